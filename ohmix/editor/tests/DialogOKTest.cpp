/*
 * Checks what pressing OK in each property dialog of a three-bus drawing does to the element, to
 * the drawing's modified flag and to a later power flow. Each dialog row fills the element with
 * values carrying more digits than a short format shows. `Run` then opens the dialog with scripted
 * line-edit texts and clicks OK, and records the element as exact text, the flag, the warnings and
 * the bus voltages a console power flow computes. The three tests compare an OK with nothing typed
 * against no dialog at all, and a single typed field against the same change made directly. They
 * also check that records outside the dialogs' checks are accepted untouched, and that typed
 * fields are refused with exact messages. Bus voltage limits and the net settings are globals, so
 * `ResetSettings` runs before every drawing and after every test.
 */
#include <QtTest>

#include <functional>
#include <sstream>

#include "BusPropertiesDialog.h"
#include "ConsoleOutput.h"
#include "Interpreter.h"
#include "NetSettings.h"
#include "ThreeBusDrawing.h"

namespace {

using Edits = QList<QPair<QString, QString>>;

// Every digit of a record: the raw writer gives each real back exactly.
template <typename Record>
QString Exact(const Record& record)
{
    // The text comes from the record type's own stream operator, so every field it writes takes
    // part in the comparison.
    std::ostringstream out;
    out << record;
    return QString::fromStdString(out.str());
}

// Seventeen significant digits in 'g' form are enough to give any double back unchanged;
// 0.33333333333333331 prints as written.
QString Exact(double value) { return QString::number(value, 'g', 17); }

// Writes Min, then Max, a colon, and each coefficient in order, so a change to a single
// coefficient or bound changes the text.
QString Exact(const CostCurve& curve)
{
    QString text = " cost " + Exact(curve.Min) + " " + Exact(curve.Max) + ":";
    for (const double c : curve.Coefficients)
        text += " " + Exact(c);
    return text;
}

// One dialog: the values it is filled from (every digit significant), how it
// is opened, everything it edits as exact text, one field changed and that
// change made by hand.
struct DialogRow {
    // Used by `RowNamed` to find the row and as the prefix of every failure message.
    const char* name;
    // Sets the element's values before the network is built.
    std::function<void(ThreeBuses&)> fill;
    std::function<void(ThreeBuses&)> open;
    // Exact text of everything the dialog edits; two runs agree only if every digit agrees.
    std::function<QString(const ThreeBuses&)> state;
    // Object name of a line edit and the text typed into it.
    QPair<QString, QString> change;
    // The same change made directly on the element, giving the state the typed change must reach.
    std::function<void(ThreeBuses&)> changeByHand;
    // Expected value of the view's modified flag after the one-field OK; only the preferences row
    // expects false.
    bool editsTheDrawing;
};

void FillBus(ThreeBuses& e)
{
    PTIBus& bus = e.loadBus->bus;
    bus.NAME() = "'BUS-2       '";  // longer than the dialog's eight characters
    bus.BASKV() = 132.00000000001;
    bus.VM() = 1.0195151506750444;
    bus.VA() = -8.7738078;
    bus.GL() = 0.12345678901;
    bus.BL() = -19.000000000123;
    // These limits are globals, not part of the bus record, so `ResetSettings` puts them back to 0
    // and 2.
    busLowVoltageLimit = 0.94000000001;
    busHighVoltageLimit = 1.0600000000001;
}

void FillGenerator(ThreeBuses& e)
{
    PTIGenerator& g = e.pv->generator;
    g.PT() = 100.00000000001;
    g.PB() = 10.0000000001;
    g.PG() = 40.000000000123;
    g.QT() = 50.123456789;
    g.QB() = -40.987654321;
    g.QG() = 25.123456789012;
    g.VS() = 1.0123456789;
    g.MBASE() = 100.0000000001;
    g.ZR() = 0.00123456789;
    g.ZX() = 0.23456789012;
    g.RT() = 0.0111111111;
    g.XT() = 0.1234567891;
    g.GTAP() = 1.0123456789;
    g.RMPCT() = 99.99999999;
    e.pv->cost = CostCurve({2.0000000001, 25.123456789}, 10.123456789, 80.987654321);
}

void FillLoad(ThreeBuses& e)
{
    PTILoad& l = e.load->load;
    l.PL() = 90.123456789012;
    l.QL() = 30.987654321098;
    l.IP() = 1.23456789012;
    l.IQ() = -0.987654321;
    l.YP() = 0.5555555555;
    l.YQ() = -0.4444444444;
    e.load->cost = CostCurve({0.0, 40.000000001, -0.05000000001}, 0.0, 120.00000001);
}

// Shared by the branch row and by the branch part of the transformer.
void FillBranch(PTIBranch& b)
{
    b.R() = 0.019380000000001;
    b.X() = 0.059170000000001;
    b.B() = 0.052800000000001;
    b.RATEA() = 100.00000001;
    b.RATEB() = 110.0000001;
    b.RATEC() = 120.0000001;
    b.GI() = 0.0012345678901;
    b.BI() = -0.0023456789;
    b.GJ() = 0.003456789;
    b.BJ() = -0.004567891;
}

void FillTransformer(ThreeBuses& e)
{
    PTIBranch& b = e.transformer->record.BranchPart();
    FillBranch(b);
    b.RATIO() = 0.978000000001;
    b.ANGLE() = -2.12345678901;
    PTITransformerAdjustment& a = e.transformer->record.AdjustmentPart();
    a.RMA() = 1.1000000001;
    a.RMI() = 0.9000000001;
    a.VMA() = 1.0500000001;
    a.VMI() = 0.9500000001;
    a.STEP() = 0.00625000001;
}

void FillCapacitor(ThreeBuses& e)
{
    PTISwitchedShunt& s = e.capacitor->shunt;
    s.MODSW() = 1;
    s.VSWHI() = 1.0512345678901;
    s.VSWLO() = 0.9512345678901;
    s.VDES() = 1.0012345678901;
    s.BINIT() = 15.123456789012;
    s.N(0) = 2;
    s.B(0) = 10.123456789012;
    s.noBlocks() = 2;  // as read from a record that ends in an empty pair
}

void FillPreferences(ThreeBuses& e)
{
    NetSettings& s = GlobalNetSettings;
    s.MVABase = 100.00000000001;
    s.NRMaxPMis = 0.0012345678901;
    s.NRMaxQMis = 0.0023456789012;
    s.GSMaxPMis = 0.012345678901;
    s.GSMaxQMis = 0.023456789012;
    s.GSOmega = 0.33333333333333331;
    e.window->mvaBase = s.MVABase;  // as a window opened with these settings takes it
}

// Ignores the drawing and reads only the global settings; the two iteration counts end the text,
// so typing 7 into maxNRIterEdit changes its last numbers.
QString PreferencesState(const ThreeBuses&)
{
    const NetSettings& s = GlobalNetSettings;
    QString text;
    for (const double v : {s.MVABase, s.NRMaxPMis, s.NRMaxQMis, s.GSMaxPMis, s.GSMaxQMis, s.GSOmega})
        text += Exact(v) + " ";
    return text + QString("%1 %2").arg(s.NRMaxIter).arg(s.GSMaxIter);
}

// The unit's record and curve, and the type of its bus, which its dialog
// sets when the unit changed.
QString GeneratorState(const ThreeBuses& e)
{
    // The bus type comes last, after the record and the curve.
    return Exact(e.pv->generator) + Exact(e.pv->cost) + QString(" bus type %1").arg(e.pvBus->bus.IDE());
}

const DialogRow Rows[] = {
    {"bus", FillBus, [](ThreeBuses& e) { e.loadBus->properties(); },
     [](const ThreeBuses& e) {
         // The voltage limits are appended because the dialog edits them even though the bus
         // record does not hold them.
         return Exact(e.loadBus->bus) + " limits " + Exact(busLowVoltageLimit) + " " +
                Exact(busHighVoltageLimit);
     },
     {"editZONE", "7"}, [](ThreeBuses& e) { e.loadBus->bus.ZONE() = 7; }, true},
    // A change of the unit gives up the output a study left it.
    {"generator", FillGenerator, [](ThreeBuses& e) { e.pv->properties(); },
     GeneratorState, {"editIREG", "7"},
     [](ThreeBuses& e) {
         e.pv->generator.IREG() = 7;
         e.pv->generator.QG() = 0.0;
     },
     true},
    // Its cost curve is not the unit's record: the output stays.
    {"generator cost", FillGenerator, [](ThreeBuses& e) { e.pv->properties(); },
     GeneratorState, {"editA", "2.5"},
     [](ThreeBuses& e) { e.pv->cost = CostCurve({2.5, 25.123456789, 0.0}, 10.123456789, 80.987654321); },
     true},
    {"load", FillLoad, [](ThreeBuses& e) { e.load->properties(); },
     [](const ThreeBuses& e) {
         // The cast chooses the stream operator for the fields part, so only those fields and the
         // curve are compared.
         return Exact(static_cast<const PTILoadFields&>(e.load->load)) + Exact(e.load->cost);
     },
     {"editAREA", "3"}, [](ThreeBuses& e) { e.load->load.AREA() = 3; }, true},
    {"branch", [](ThreeBuses& e) { FillBranch(e.line12->branch); },
     [](ThreeBuses& e) { e.line12->properties(); },
     [](const ThreeBuses& e) { return Exact(e.line12->branch); }, {"editRATEC", "150"},
     [](ThreeBuses& e) { e.line12->branch.RATEC() = 150.0; }, true},
    {"transformer", FillTransformer, [](ThreeBuses& e) { e.transformer->properties(); },
     [](const ThreeBuses& e) {
         // Both halves of the transformer record are written, so a change to either one shows.
         return Exact(e.transformer->record.BranchPart()) + " " +
                Exact(e.transformer->record.AdjustmentPart());
     },
     {"editTABLE", "4"}, [](ThreeBuses& e) { e.transformer->record.AdjustmentPart().TABLE() = 4; },
     true},
    {"capacitor", FillCapacitor, [](ThreeBuses& e) { e.capacitor->properties(); },
     [](const ThreeBuses& e) {
         // The block count is appended on its own, so a count that differs from the filled blocks
         // shows.
         return Exact(e.capacitor->shunt) + QString(" blocks %1").arg(e.capacitor->shunt.noBlocks());
     },
     {"editSWREM", "2"}, [](ThreeBuses& e) { e.capacitor->shunt.SWREM() = 2; }, true},
    {"preferences", FillPreferences, [](ThreeBuses& e) { e.trigger("actionConfig"); },
     PreferencesState, {"maxNRIterEdit", "7"},
     [](ThreeBuses&) { GlobalNetSettings.NRMaxIter = 7; }, false},
};

// Linear search by name; an unknown name stops the test through qFatal, so there is no return
// after the loop.
const DialogRow& RowNamed(const char* name)
{
    for (const DialogRow& row : Rows)
        if (qstrcmp(row.name, name) == 0)
            return row;
    qFatal("no dialog row %s", name);
}

// A dialog's row with `odd` filled after the row's own values.
DialogRow WithRecord(const char* dialog, std::function<void(ThreeBuses&)> odd)
{
    // A copy, so the shared table keeps its own fill.
    DialogRow row = RowNamed(dialog);
    // The old fill is captured by value; capturing `row.fill` itself would make the new function
    // call itself once assigned.
    row.fill = [fill = row.fill, odd](ThreeBuses& e) {
        fill(e);
        odd(e);
    };
    return row;
}

// Records as a raw case or the console leave them, each refused by its
// dialog's checks when typed.
struct RecordAsRead {
    // Name of the row in `Rows` whose dialog and state are used.
    const char* dialog;
    // Used only in failure messages.
    const char* what;
    // Runs after the row's own fill, overwriting some of its values.
    std::function<void(ThreeBuses&)> fill;
};

const RecordAsRead RecordsAsRead[] = {
    {"bus", "magnitude below the limits, angle past 180, negative base and area",
     [](ThreeBuses& e) {
         PTIBus& b = e.loadBus->bus;
         b.VM() = 0.93;
         b.VA() = -190.0;
         b.BASKV() = -1.0;
         b.AREA() = -1;
     }},
    {"branch", "series capacitor: R 0, negative X, B and rating",
     [](ThreeBuses& e) {
         SetLine(e.line12->branch, 0.0, -0.02, -0.01);
         e.line12->branch.RATEA() = -1.0;
     }},
    {"branch", "R and X 0, which Run refuses as the network does",
     [](ThreeBuses& e) { SetLine(e.line12->branch, 0.0, 0.0, 0.03); }},
    {"branch", "status 2", [](ThreeBuses& e) { e.line12->branch.ST() = 2; }},
    {"branch", "status -1", [](ThreeBuses& e) { e.line12->branch.ST() = -1; }},
    {"transformer", "negative controlled bus and table, angle past 180, step 0",
     [](ThreeBuses& e) {
         PTITransformerAdjustment& a = e.transformer->record.AdjustmentPart();
         a.ICONT() = -1;
         a.TABLE() = -1;
         a.STEP() = 0.0;
         e.transformer->record.BranchPart().ANGLE() = 200.0;
     }},
    {"transformer", "negative ratio and X",
     [](ThreeBuses& e) {
         PTIBranch& b = e.transformer->record.BranchPart();
         b.RATIO() = -0.978;
         b.X() = -0.08;
     }},
    {"capacitor", "a block without steps, set point outside its band, negative remote bus",
     [](ThreeBuses& e) {
         PTISwitchedShunt& s = e.capacitor->shunt;
         s.N(0) = 0;
         s.VDES() = 1.2;
         s.SWREM() = -1;
     }},
    {"capacitor", "steps without a block, then a block after it",
     [](ThreeBuses& e) {
         PTISwitchedShunt& s = e.capacitor->shunt;
         // Block 1 gets steps but a zero value and block 2 follows it; a count of 3 covers all
         // three blocks.
         s.B(1) = 0.0;
         s.N(1) = 3;
         s.B(2) = 5.0;
         s.N(2) = 1;
         s.noBlocks() = 3;
     }},
    {"generator", "outputs beyond their limits, RMPCT 150, negative base and ratio",
     [](ThreeBuses& e) {
         PTIGenerator& g = e.pv->generator;
         g.PB() = 110.0;
         g.QB() = 60.0;
         g.RMPCT() = 150.0;
         g.MBASE() = -1.0;
         g.GTAP() = -1.0;
     }},
    {"generator", "in service at a load bus", [](ThreeBuses& e) { e.pvBus->bus.IDE() = 1; }},
    {"generator", "in service at an isolated bus", [](ThreeBuses& e) { e.pvBus->bus.IDE() = 4; }},
    {"generator", "out of service at a generator bus",
     [](ThreeBuses& e) { e.pv->generator.STAT() = 0; }},
    {"generator cost", "negative Min, Max below it",
     [](ThreeBuses& e) { e.pv->cost = CostCurve({2.0, 25.0, 0.0}, -5.0, -10.0); }},
    {"load", "negative area and zone, Max below Min",
     [](ThreeBuses& e) {
         e.load->load.AREA() = -1;
         e.load->load.ZONE() = -1;
         e.load->cost = CostCurve({0.0, 40.0, -0.05}, 10.0, 5.0);
     }},
};

// A field typed beside fields left as shown: checked as typed, and against
// the values the others hold, shown or typed. A null message: accepted.
struct TypedBeside {
    const char* dialog;
    // Used only in failure messages.
    const char* what;
    // May be null; the test then passes a function that does nothing.
    std::function<void(ThreeBuses&)> fill;
    // Every pair is typed before OK; the other fields keep what the dialog showed.
    Edits edits;
    // Compared after the "Irregular Input: " prefix, as the only warning or critical expected.
    const char* message;
};

void SeriesCapacitor(ThreeBuses& e) { SetLine(e.line12->branch, 0.0, -0.02, 0.03); }

void BlockWithoutSteps(ThreeBuses& e) { e.capacitor->shunt.N(0) = 0; }

void BusBelowItsLimits(ThreeBuses& e)
{
    e.loadBus->bus.VM() = 0.93;
    // With limits of 0.95 to 1.05 the magnitude of 0.93 is below both; typing a high limit of 1.1
    // is still accepted, while typing a low limit of 0.94 is refused.
    busLowVoltageLimit = 0.95;
    busHighVoltageLimit = 1.05;
}

const TypedBeside TypedBesideShown[] = {
    {"branch", "R typed beside a negative X", SeriesCapacitor, {{"editR", "0.01"}}, nullptr},
    {"branch", "X typed 0 beside R 0", SeriesCapacitor, {{"editX", "0"}},
     "Tab Branch Data:\n\"Resistance\" and \"Reactance\" can not be both zero !\n\n"},
    {"branch", "negative X typed", SeriesCapacitor, {{"editX", "-0.03"}},
     "Tab Branch Data:\n\"Reactance\" must be a non-negative number !\n\n"},
    {"generator", "maximum typed below the output shown", nullptr, {{"editPT", "30"}},
     "Tab Generator Output:\n\"Real Power Output\" must be a number\nbetween specified max and min "
     "values !\n\n"},
    {"generator", "minimum typed above the maximum shown", nullptr, {{"editPB", "101"}},
     "Tab Generator Output:\n\"Minimum Real Power Output\" must be a number and\nmust be less than "
     "\"Maximum Real Power Output\" !\n\n"},
    {"capacitor", "the block of a pair without steps typed", BlockWithoutSteps, {{"editB1", "12"}},
     "Block and corresponding Step must be\neither both empty or both non-empty !\n\n"},
    {"capacitor", "a pair added after a block without steps", BlockWithoutSteps,
     {{"editB2", "4"}, {"editN2", "1"}}, nullptr},
    {"capacitor", "a block typed after an empty one", BlockWithoutSteps,
     {{"editB3", "4"}, {"editN3", "1"}},
     "\"Block j\" may exist only if every \"Block i\" (i=1,...,j-1) already exists !"},
    {"bus", "high limit typed above the magnitude shown", BusBelowItsLimits, {{"editHVL", "1.1"}},
     nullptr},
    {"bus", "low limit typed above the magnitude shown", BusBelowItsLimits, {{"editLVL", "0.94"}},
     "\"Voltage Magnitude\" must be between values\nof Low Voltage Limit and High Voltage Limit !\n\n"},
    {"generator cost", "Max typed below the Min shown", nullptr, {{"editMAX", "9"}},
     "\"Max\" must be a non-negative number\nand it must be greater than \"Min\" !\n\n"},
};

// Run at the start of every drawing and after every test, so globals set by one row never reach
// the next.
void ResetSettings()
{
    GlobalNetSettings = NetSettings();
    busLowVoltageLimit = 0.0;
    busHighVoltageLimit = 2.0;
}

} // namespace

// What OK takes from a dialog: a field left as it was shown keeps the whole
// value it was filled from, in every dialog and in the preferences. An OK
// with nothing typed leaves the element, the drawing and what the console
// studies as they were; one changed field changes that field alone.
class DialogOKTest : public QObject {
    Q_OBJECT
private slots:
    // The interpreter must be ready before `Run` sends console commands.
    void initTestCase() { InitInterpreter(); }
    void cleanup() { ResetSettings(); }
    void fieldsLeftAsShownKeepEveryDigit();
    void recordsAsReadCloseOnAnUnchangedOK();
    void typedFieldsAreCheckedAgainstTheOthers();

private:
    struct Outcome {
        // Stays -1 when no dialog ran, because only the script sets it.
        int result = -1;
        QString state;
        bool modified = false;
        QStringList warnings;
        QString studied;  // what a power flow on "enet" makes of the drawing after
    };
    // One drawing filled by the row, the dialog run with `edits` and OK
    // (nothing run when `edits` is null), or the change made by hand.
    static Outcome Run(const DialogRow& row, const Edits* edits, bool byHand);
};

// The order matters: fill, build the net, clear the modified flag, change by hand, run the dialog,
// take the state, then run the study.
DialogOKTest::Outcome DialogOKTest::Run(const DialogRow& row, const Edits* edits, bool byHand)
{
    ResetSettings();
    Outcome outcome;
    ThreeBuses editor;
    row.fill(editor);
    // Builds the network from the filled values, and clearing the flag afterwards leaves only
    // later changes to mark the view.
    editor.window->buildNet();
    editor.view()->modified = false;
    if (byHand)
        row.changeByHand(editor);
    if (edits) {
        // The script fills the named line edits and clicks OK; its return value becomes the
        // dialog's result.
        editor.dialogs.dialogScripts << [&outcome, edits](QDialog& dialog) {
            for (const auto& edit : *edits)
                dialog.findChild<QLineEdit*>(edit.first)->setText(edit.second);
            // Rejected is set first, so Accepted can come only from the click.
            dialog.setResult(QDialog::Rejected);
            // The preferences name their button buttonOk.
            dialog.findChildren<QPushButton*>(QRegularExpression("^buttonO[Kk]$")).first()->click();
            outcome.result = dialog.result();
            return outcome.result;
        };
        row.open(editor);
    }
    // The state is taken before the power flow, whose voltages are read back from the same bus
    // records below.
    outcome.state = row.state(editor);
    outcome.modified = editor.view()->modified;
    outcome.warnings = editor.dialogs.warnings + editor.dialogs.criticals;
    // Throws away what the console prints during the study.
    struct : ConsoleSink {
        void write(const std::string&) override {}
    } quiet;
    InstallConsoleSink(&quiet);
    RunConsoleCommand("SSNetNRPF(\"enet\", [1e-9, 1e-9, 30]);\n");
    // Uninstalls the quiet sink, which goes out of scope when `Run` returns.
    InstallConsoleSink(nullptr);
    // The load bus and the generator bus give two lines, each holding an exact magnitude and
    // angle.
    for (const BusItem* bus : {editor.loadBus, editor.pvBus})
        outcome.studied += Exact(bus->bus.VM()) + " " + Exact(bus->bus.VA()) + "\n";
    return outcome;
}

// Runs each row four times: with no dialog, with an OK and nothing typed, with one field typed,
// and with that change made by hand.
void DialogOKTest::fieldsLeftAsShownKeepEveryDigit()
{
    const Edits none;
    for (const DialogRow& row : Rows) {
        const Outcome untouched = Run(row, nullptr, false);

        // An empty edit list still opens the dialog and clicks OK, unlike a null one.
        const Outcome unchanged = Run(row, &none, false);
        QVERIFY2(unchanged.result == QDialog::Accepted,
                 qPrintable(QString(row.name) + ": " + unchanged.warnings.join("; ")));
        QVERIFY2(unchanged.state == untouched.state,
                 qPrintable(QString(row.name) + ":\n" + unchanged.state + "\nwas\n" + untouched.state));
        QVERIFY2(!unchanged.modified, row.name);
        // Also checks that an OK with nothing typed leaves the network a study sees unchanged, not
        // only the record.
        QVERIFY2(unchanged.studied == untouched.studied, row.name);

        const Edits one = {row.change};
        const Outcome changed = Run(row, &one, false);
        // No dialog runs, so `expected.result` stays -1 and only the state is compared.
        const Outcome expected = Run(row, nullptr, true);
        QVERIFY2(changed.result == QDialog::Accepted,
                 qPrintable(QString(row.name) + ": " + changed.warnings.join("; ")));
        QVERIFY2(changed.state == expected.state,
                 qPrintable(QString(row.name) + ":\n" + changed.state + "\nexpected\n" + expected.state));
        // The preferences row expects the drawing to stay unmodified even after a real change.
        QVERIFY2(changed.modified == row.editsTheDrawing, row.name);
    }
}

// Whatever a record holds, an OK with nothing typed takes it as it stands.
void DialogOKTest::recordsAsReadCloseOnAnUnchangedOK()
{
    const Edits none;
    for (const RecordAsRead& record : RecordsAsRead) {
        // Each row gets its own odd values on top of the dialog's normal fill.
        const DialogRow row = WithRecord(record.dialog, record.fill);
        const QString name = QString(record.dialog) + ", " + record.what;
        const Outcome untouched = Run(row, nullptr, false);
        const Outcome unchanged = Run(row, &none, false);
        QVERIFY2(unchanged.result == QDialog::Accepted,
                 qPrintable(name + ": " + unchanged.warnings.join("; ")));
        QVERIFY2(unchanged.state == untouched.state,
                 qPrintable(name + ":\n" + unchanged.state + "\nwas\n" + untouched.state));
        // Only the result, the state and the flag are checked; the study is not compared here.
        QVERIFY2(!unchanged.modified, qPrintable(name));
    }
}

void DialogOKTest::typedFieldsAreCheckedAgainstTheOthers()
{
    for (const TypedBeside& typed : TypedBesideShown) {
        // `WithRecord` calls its function unconditionally, so a null fill becomes a function that
        // does nothing.
        const DialogRow row = WithRecord(typed.dialog, typed.fill ? typed.fill : [](ThreeBuses&) {});
        const QString name = QString(typed.dialog) + ", " + typed.what;
        const Outcome outcome = Run(row, &typed.edits, false);
        // A null message expects no warnings at all; otherwise exactly one, made of the prefix and
        // the message.
        const QStringList expected =
            typed.message ? QStringList("Irregular Input: " + QString(typed.message)) : QStringList();
        QVERIFY2(outcome.warnings == expected, qPrintable(name + ": " + outcome.warnings.join("; ")));
        // The dialog must close as Accepted exactly when no message is expected.
        QVERIFY2((outcome.result == QDialog::Accepted) == !typed.message, qPrintable(name));
    }
}

// Expands to a main function that builds the application object and runs every private slot as a
// test.
QTEST_MAIN(DialogOKTest)
#include "DialogOKTest.moc"
