#include <QtTest>

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "UserDialogs.h"

// The standard context-menu answer returns the chosen action without
// running it, so that the caller's trigger runs it exactly once.
class MenuSeamTest : public QObject {
    Q_OBJECT
private slots:
    void theChosenActionIsReturnedNotRun();
};

void MenuSeamTest::theChosenActionIsReturnedNotRun()
{
    QMenu menu;
    QAction* swap = menu.addAction("Swap Direction");
    swap->setCheckable(true);
    int runs = 0;
    connect(swap, &QAction::triggered, this, [&runs] { ++runs; });
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QAction* chosen = Dialogs().popUpMenu(menu, QPoint(10, 10));
    QCOMPARE(chosen, swap);
    QCOMPARE(runs, 0);
    QVERIFY(!swap->isChecked());
}

QTEST_MAIN(MenuSeamTest)
#include "MenuSeamTest.moc"
