#include <QtTest>

#include <QComboBox>

#include "AngleConversions.h"
#include "ThreeBusDrawing.h"

namespace {

using Edits = QList<QPair<QString, QString>>;

// Opens the bus's property dialog, sets the bus type (combo index, -1 keeps
// it) and the edits, and presses OK.
void EditBus(ThreeBuses& editor, BusItem* bus, int typeIndex, const Edits& edits)
{
    editor.dialogs.dialogScripts << [typeIndex, edits](QDialog& dialog) {
        if (typeIndex >= 0)
            dialog.findChild<QComboBox*>("comboIDE")->setCurrentIndex(typeIndex);
        return FillAndPressOK(edits)(dialog);
    };
    bus->properties();
}

} // namespace

// A Newton-Raphson run after a bus was changed in its property dialog solves
// the changed data, although the saved network is not rebuilt for every run.
class BusEditRunTest : public QObject {
    Q_OBJECT
private slots:
    void runSolvesTheEditedBuses();
};

// Expected voltages solved by hand for the edited drawing (per unit, radians).
void BusEditRunTest::runSolvesTheEditedBuses()
{
    QTemporaryDir dir;
    ThreeBuses editor;
    editor.dialogs.fileNames << dir.filePath("three.nvx");
    editor.trigger("fileSaveAsAction");
    editor.trigger("actionNewtonRaphsonPF");
    const PTIBus& load = editor.loadBus->bus;
    QVERIFY(std::abs(load.VM() - HandLoadBusMagnitude) < 1e-4);

    // A shunt of 15 Mvar on the load bus beside the capacitor's 15 Mvar.
    EditBus(editor, editor.loadBus, -1, {{"editBL", "15"}});
    QCOMPARE(load.BL(), 15.0);
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(std::abs(load.VM() - 1.012743) < 1e-4, qPrintable(QString::number(load.VM())));
    QVERIFY(std::abs(DegToRad(load.VA()) + 0.023639) < 1e-4);

    // The swing bus moves to bus 3; bus 1 holds 1.04 pu with no real power.
    EditBus(editor, editor.loadBus, -1, {{"editBL", "0"}});
    EditBus(editor, editor.pvBus, 2, {});     // "slack"
    EditBus(editor, editor.swing, 1, {});     // "generator"
    QCOMPARE(editor.pvBus->bus.IDE(), 3);
    QCOMPARE(editor.swing->bus.IDE(), 2);
    editor.slack->generator.PG() = 0.0;
    editor.trigger("actionNewtonRaphsonPF");
    QVERIFY2(editor.status().startsWith("Solved in "),
             qPrintable(editor.status()));
    // Angles against the new swing bus, which keeps the angle it was given.
    const auto angleOf = [&](const BusItem* bus) {
        return DegToRad(bus->bus.VA() - editor.pvBus->bus.VA());
    };
    QVERIFY2(std::abs(angleOf(editor.swing) + 0.025293) < 1e-4,
             qPrintable(QString::number(angleOf(editor.swing))));
    QVERIFY(std::abs(load.VM() - 1.008904) < 1e-4);
    QVERIFY(std::abs(angleOf(editor.loadBus) + 0.039738) < 1e-4);
    QCOMPARE(editor.pvBus->bus.VM(), 1.01);
}

QTEST_MAIN(BusEditRunTest)
#include "BusEditRunTest.moc"
