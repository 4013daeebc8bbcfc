#include <QtTest>

#include "EditorFixture.h"

class CanvasViewTest : public QObject {
    Q_OBJECT
private slots:
    void clickInAddBusModePlacesABus();
};

void CanvasViewTest::clickInAddBusModePlacesABus()
{
    EditorFixture editor;
    editor.trigger("addBusAction");
    QCOMPARE(editor.view()->mode, AddBusMode);
    QCOMPARE(editor.status(), QString("Add New Bus: Click where!"));
    editor.click(QPoint(100, 50));
    QCOMPARE(editor.view()->mode, SelectMode);
    QCOMPARE(BusItems.size(), 1);
    BusItem* bus = BusItems.first();
    QCOMPARE(bus->number(), 1);
    QCOMPARE(QString::fromStdString(bus->bus.NAME()), QString("'B1      '"));
    QCOMPARE(bus->line(), QLineF(76, 50, 124, 50));
    QVERIFY(editor.view()->modified);
    QVERIFY(bus->isVisible());
    QCOMPARE(editor.view()->selection, bus);
}

QTEST_MAIN(CanvasViewTest)
#include "CanvasViewTest.moc"
