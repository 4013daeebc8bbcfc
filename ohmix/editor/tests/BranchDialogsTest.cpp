/*
 * Drives the branch and transformer property dialogs through scripted input and checks what each
 * dialog accepts, refuses and copies back. The Drawing fixture lays out two buses with one branch
 * and one transformer between them. Its run method queues a script that fills fields, presses OK
 * and records the tab page the dialog ends on, then opens the item's dialog. Data-driven cases
 * pair edits with the expected warning and page; a null message means the edits must be accepted,
 * which the test sees from R leaving its new-item value -1. Further tests cover identifier clashes
 * across kinds and directions, everything an accepted change updates, and a cancelled dialog
 * leaving all as it was.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "BranchPropertiesDialog.h"
#include "PolylineTestSupport.h"
#include "TransformerPropertiesDialog.h"

namespace {

using Edits = QList<QPair<QString, QString>>;

// Buses 1 and 2 with a branch ('1 ') and a transformer ('2 ') from 1 to 2.
struct Drawing : EditorFixture {
    // The points for the branch and the transformer sit near these bus points. The branch is drawn
    // first, so it takes CKT '1 ' and the transformer takes '2 '.
    BusItem* first = addBus(QPoint(124, 50));
    BusItem* second = addBus(QPoint(324, 250));
    BranchItem* branch = DrawBranch(*this, QPoint(110, 50), QPoint(310, 250));
    TransformerItem* transformer = DrawTransformer(*this, QPoint(140, 50), QPoint(340, 250));

    // Opens the item's dialog with the edits, presses OK (and, when a field
    // is refused, leaves it open no further); the tab page shown at the end.
    QString run(PolylineItem* item, const Edits& edits)
    {
        QString page;
        // page is captured by reference and filled only when a dialog runs this script; if no
        // dialog runs it, page stays null.
        dialogs.dialogScripts << [edits, &page](QDialog& dialog) {
            const int result = FillAndPressOK(edits)(dialog);
            // The current tab is read after OK is pressed, so a refusal reports the page the
            // dialog switched to for the refused field.
            page = dialog.findChild<QTabWidget*>("tabWidget")->currentWidget()->objectName();
            return result;
        };
        item->properties();
        return page;
    }
    QString lastWarning() const
    {
        // Null when no warning was shown, so an accepted case compares equal to a null expected
        // message.
        return dialogs.warnings.isEmpty() ? QString() : dialogs.warnings.last();
    }
};

const Edits ValidBranch{{"editR", "0.01"}, {"editX", "0.1"}};
const Edits ValidTransformer{{"editR", "0.01"}, {"editX", "0.1"}, {"editRATIO", "1.0"}};

// Every refusal is expected as this title followed by the page and message text.
QString Warning(const QString& text) { return "Irregular Input: " + text; }

const QString DataPage = "Tab Branch Data:\n";
const QString AdjustmentPage = "Tab Adjustment Data:\n";
const QString IdentifierMessage =
    "Tab General:\n\"Circuit Identifier\" must consist of uppercase characters\n"
    "or digits. It can not be more than two characters long !\n\n";
const QString HeldByBranch = "Specified \"CKT\" has already been occupied.\n"
                             "There is a Branch with the same \"CKT\", between the same Buses !\n\n";
const QString HeldByTransformer =
    "Specified \"CKT\" has already been occupied.\n"
    "There is a Transformer with the same \"CKT\", between the same Buses !\n\n";

// Columns are edits, message and page in that order; a null message marks a case that must be
// accepted.
void AddCase(const char* name, const Edits& edits, const QString& message, const char* page)
{
    QTest::newRow(name) << edits << message << QString(page);
}

} // namespace

class BranchDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void branchFields_data();
    void branchFields();
    void transformerFields_data();
    void transformerFields();
    void identifierIsUniqueAcrossKindsAndDirections();
    void acceptedBranchChangeIsCopiedBack();
    void acceptedTransformerChangeIsCopiedBack();
    void cancelledDialogChangesNothing();
};

// Checks shared by both dialogs (the transformer gets a valid ratio too).
static void SharedCases(const Edits& valid)
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("page");
    // The valid case's page is empty and never compared, since its message is null.
    AddCase("valid", valid, QString(), "");
    // A new item's R = X = -1 is no value to keep: both must be entered.
    AddCase("impedance not entered", Edits{}, DataPage + "\"Resistance\" must be a non-negative number !\n\n",
            "tabBranchData");
    AddCase("X alone entered", Edits{{"editX", "0.1"}},
            DataPage + "\"Resistance\" must be a non-negative number !\n\n", "tabBranchData");
    AddCase("R alone entered", Edits{{"editR", "0.01"}},
            DataPage + "\"Reactance\" must be a non-negative number !\n\n", "tabBranchData");
    // Later edits replace earlier ones for the same field: valid's R 0.01 becomes 0 here. The "R
    // and X 0" case below is refused only because of this.
    AddCase("R 0 with X", valid + Edits{{"editR", "0"}, {"editX", "0.05"}}, QString(), "");
    AddCase("R and X 0", valid + Edits{{"editR", "0"}, {"editX", "0"}},
            DataPage + "\"Resistance\" and \"Reactance\" can not be both zero !\n\n",
            "tabBranchData");
    // Only the first refused field is reported: R's message appears though X is not a number
    // either.
    AddCase("negative R", valid + Edits{{"editR", "-0.01"}, {"editX", "x"}},
            DataPage + "\"Resistance\" must be a non-negative number !\n\n", "tabBranchData");
    // Neither "inf" nor a number with a group separator is taken as a number.
    AddCase("infinite X", valid + Edits{{"editX", "inf"}},
            DataPage + "\"Reactance\" must be a non-negative number !\n\n", "tabBranchData");
    AddCase("B with group separator", valid + Edits{{"editB", "10,000"}},
            DataPage + "\"Susceptance\" must be a non-negative number !\n\n", "tabBranchData");
    // A zero rating is accepted; only a negative rating is refused.
    AddCase("rating 0", valid + Edits{{"editRATEA", "0"}}, QString(), "");
    AddCase("negative second rating", valid + Edits{{"editRATEB", "-1"}},
            DataPage + "\"Second\" Current Ratings must be a non-negative number !\n\n",
            "tabBranchData");
    // BJ may be negative, unlike B and the ratings.
    AddCase("negative shunt", valid + Edits{{"editBJ", "-0.5"}}, QString(), "");
    AddCase("empty GI", valid + Edits{{"editGI", ""}}, DataPage + "\"GI\" must be a number !\n\n",
            "tabBranchData");
    AddCase("exponent", valid + Edits{{"editGJ", "1e3"}}, QString(), "");
    AddCase("identifier 10", valid + Edits{{"editCKT", "10"}}, QString(), "");
    // Refused identifiers are: empty, lowercase, one with a space, and one with a sign. The
    // message is on the General tab, not the data tab.
    for (const char* ckt : {"", "a", "1 ", "A-"})
        AddCase(qPrintable(QString("identifier '%1'").arg(ckt)), valid + Edits{{"editCKT", ckt}},
                IdentifierMessage, "tabGeneral");
}

void BranchDialogsTest::branchFields_data() { SharedCases(ValidBranch); }

void BranchDialogsTest::branchFields()
{
    QFETCH(Edits, edits);
    QFETCH(QString, message);
    QFETCH(QString, page);
    Drawing editor;
    const QString shown = editor.run(editor.branch, edits);
    // An accepted case shows no warning at all; a refused case shows exactly the expected text as
    // its latest warning.
    QCOMPARE(editor.lastWarning(), message.isNull() ? QString() : Warning(message));
    if (!message.isNull())
        QCOMPARE(shown, page);
    // R leaves -1 only when the dialog was accepted, so the record tells whether OK went through.
    QCOMPARE(editor.branch->branch.R() != -1.0, message.isNull());
}

void BranchDialogsTest::transformerFields_data()
{
    SharedCases(ValidTransformer);
    const Edits valid = ValidTransformer;
    const char* adjustment = "tabAdjustment";
    // A zero ratio is accepted as long as the angle is not zero.
    AddCase("pure phase shifter", valid + Edits{{"editRATIO", "0"}, {"editANGLE", "30"}},
            QString(), "");
    AddCase("ratio and angle 0", valid + Edits{{"editRATIO", "0"}, {"editANGLE", "0"}},
            DataPage + "Both \"Ratio\" and \"Angle\" can not be zero !\n\n", "tabBranchData");
    AddCase("negative ratio", valid + Edits{{"editRATIO", "-1"}, {"editANGLE", "x"}},
            DataPage + "\"Ratio\" must be a non-negative number !\n\n", "tabBranchData");
    // Both ends of the angle range are accepted: -180 and 180 pass, while -180.5 is refused.
    AddCase("angle -180", valid + Edits{{"editANGLE", "-180"}}, QString(), "");
    AddCase("angle 180", valid + Edits{{"editANGLE", "180"}}, QString(), "");
    AddCase("angle -180.5", valid + Edits{{"editANGLE", "-180.5"}},
            DataPage + "\"Angle\" must be a number in range (-180.0, 180.0) !\n\n",
            "tabBranchData");
    // An empty controlled bus is accepted and stored as 0, as
    // acceptedTransformerChangeIsCopiedBack checks.
    AddCase("no controlled bus", valid + Edits{{"editICONT", ""}}, QString(), "");
    AddCase("negative controlled bus", valid + Edits{{"editICONT", "-5"}},
            AdjustmentPage + "\"Controlled Bus\" number must be a non-negative integer !\n\n",
            adjustment);
    // The upper and lower limits are not checked against each other.
    AddCase("upper limit below lower", valid + Edits{{"editRMA", "0.5"}, {"editRMI", "1.5"}},
            QString(), "");
    AddCase("limit not a number", valid + Edits{{"editVMI", "abc"}},
            AdjustmentPage + "\"Second Lower Limit\" must be a number !\n\n", adjustment);
    AddCase("step 0", valid + Edits{{"editSTEP", "0"}},
            AdjustmentPage + "\"Step Increment\" must be a positive number !\n\n", adjustment);
    AddCase("table 0", valid + Edits{{"editTABLE", "0"}}, QString(), "");
    // TABLE must be written as an integer: 2.0 is refused.
    AddCase("table 2.0", valid + Edits{{"editTABLE", "2.0"}},
            AdjustmentPage + "\"Table\" must be a non-negative integer !\n\n", adjustment);
}

void BranchDialogsTest::transformerFields()
{
    QFETCH(Edits, edits);
    QFETCH(QString, message);
    QFETCH(QString, page);
    Drawing editor;
    const QString shown = editor.run(editor.transformer, edits);
    QCOMPARE(editor.lastWarning(), message.isNull() ? QString() : Warning(message));
    if (!message.isNull())
        QCOMPARE(shown, page);
    QCOMPARE(editor.transformer->record.BranchPart().R() != -1.0, message.isNull());
}

void BranchDialogsTest::identifierIsUniqueAcrossKindsAndDirections()
{
    Drawing editor;
    BranchItem* reverse = DrawBranch(editor, QPoint(320, 250), QPoint(120, 50));
    // The third item between buses 1 and 2, drawn from 2 to 1, gets '3 ', so numbering counts
    // across both kinds and both directions.
    QCOMPARE(QString::fromStdString(reverse->branch.CKT()), QString("'3 '"));
    // Held by the branch drawn the other way, by a branch, by the transformer.
    editor.run(editor.branch, ValidBranch + Edits{{"editCKT", "3"}});
    QCOMPARE(editor.lastWarning(), Warning(HeldByBranch));
    // The warning names the kind of the item that already holds the identifier, whichever way that
    // item was drawn.
    editor.run(reverse, ValidBranch + Edits{{"editCKT", "1"}});
    QCOMPARE(editor.lastWarning(), Warning(HeldByBranch));
    editor.run(reverse, ValidBranch + Edits{{"editCKT", "2"}});
    QCOMPARE(editor.lastWarning(), Warning(HeldByTransformer));
    editor.run(editor.transformer, ValidTransformer + Edits{{"editCKT", "3"}});
    QCOMPARE(editor.lastWarning(), Warning(HeldByBranch));
    // Each item's own identifier is free for it.
    const qsizetype warned = editor.dialogs.warnings.size();
    // Submitting an item's own identifier again must add no warning.
    editor.run(reverse, ValidBranch);
    editor.run(editor.transformer, ValidTransformer);
    QCOMPARE(editor.dialogs.warnings.size(), warned);
}

void BranchDialogsTest::acceptedBranchChangeIsCopiedBack()
{
    Drawing editor;
    BranchItem* branch = editor.branch;
    // RATIO is set outside the dialog and must come back unchanged after the copy back.
    branch->branch.RATIO() = 1.5;
    // The net is built and the modified flag cleared so that the accepted change can be seen to
    // reset both.
    BringEditorNetUpToDate();
    editor.view()->modified = false;
    QString page;
    editor.dialogs.dialogScripts << [&](QDialog& dialog) {
        auto& form = static_cast<BranchPropertiesDialog&>(dialog);
        // Captures what the dialog first shows: the bus numbers, CKT without quotes, and X as -1
        // for a new branch.
        page = form.labelI->text() + "-" + form.labelJ->text() + " " + form.editCKT->text() +
               " " + form.editX->text();
        // ST is unchecked in the dialog and must come back as 0.
        form.checkST->setChecked(false);
        return FillAndPressOK({{"editCKT", "7"}, {"editR", "0.01"}, {"editX", "0.3"}})(dialog);
    };
    branch->properties();
    QCOMPARE(page, QString("1-2 1 -1"));
    QCOMPARE(QString::fromStdString(branch->branch.CKT()), QString("'7 '"));
    QCOMPARE(branch->branch.ST(), 0);
    QCOMPARE(branch->branch.RATIO(), 1.5);
    // The CKT change rekeys the registry, leaving only the (1, 2, '7 ') key.
    QCOMPARE(BranchItems.keys(), QList<BranchKey>{BranchKey({1, 2}, "'7 '")});
    QVERIFY(!EditorNetBuilt);  // the next study builds it on the records
    QVERIFY(editor.view()->modified);
    // R 0.01 prints as 0.0 at one decimal.
    QCOMPARE(branch->label.text(), QString("0.0+j0.3"));
    QCOMPARE(editor.status(), QString("Branch: 7"));
}

void BranchDialogsTest::acceptedTransformerChangeIsCopiedBack()
{
    Drawing editor;
    TransformerItem* transformer = editor.transformer;
    // A record's negative controlled bus, and its ratio and angle both 0
    // (before a build takes the ratio as 1), left as shown, are kept.
    transformer->record.AdjustmentPart().ICONT() = -1;
    PTIBranch& branch = transformer->record.BranchPart();
    branch.R() = 0.01;
    branch.X() = 0.1;
    branch.RATIO() = 0.0;
    branch.ANGLE() = 0.0;
    // Opening the dialog with no edits and pressing OK must accept these values as they stand.
    editor.run(transformer, {});
    QCOMPARE(editor.lastWarning(), QString());
    QCOMPARE(transformer->record.AdjustmentPart().ICONT(), -1);
    QCOMPARE(branch.RATIO(), 0.0);
    BringEditorNetUpToDate();
    // An empty ICONT is stored as 0, and CKT 'AB' goes into both parts.
    editor.run(transformer, ValidTransformer + Edits{{"editCKT", "AB"}, {"editICONT", ""},
                                                     {"editANGLE", "-30"}, {"editTABLE", "4"}});
    const PTITransformer& record = transformer->record;
    QCOMPARE(QString::fromStdString(record.BranchPart().CKT()), QString("'AB'"));
    QCOMPARE(QString::fromStdString(record.AdjustmentPart().CKT()), QString("'AB'"));
    QCOMPARE(record.AdjustmentPart().ICONT(), 0);
    QCOMPARE(record.AdjustmentPart().TABLE(), 4);
    QCOMPARE(record.BranchPart().ANGLE(), -30.0);
    // Only the transformer's key changes; the branch keeps '1 '.
    QCOMPARE(TransformerItems.keys(), QList<BranchKey>{BranchKey({1, 2}, "'AB'")});
    QVERIFY(BranchItems.contains({{1, 2}, "'1 '"}));
    QVERIFY(!EditorNetBuilt);  // the next study builds it on the records
    // ANGLE -30 prints with no decimals.
    QCOMPARE(transformer->label.text(), QString("0.0+j0.1\n1.0/-30"));
    QCOMPARE(editor.status(), QString("Transformer: AB"));
}

void BranchDialogsTest::cancelledDialogChangesNothing()
{
    Drawing editor;
    editor.view()->modified = false;
    editor.branch->properties();  // no script: the dialog is cancelled
    editor.transformer->properties();
    // Both dialogs were opened, in this order, although neither was accepted.
    QCOMPARE(editor.dialogs.dialogsRun,
             (QStringList{"BranchPropertiesDialog", "TransformerPropertiesDialog"}));
    QCOMPARE(editor.branch->branch.R(), -1.0);
    QVERIFY(!editor.view()->modified);
    // properties refreshes the status even when cancelled, so it shows the last item opened.
    QCOMPARE(editor.status(), QString("Transformer: 2"));
}

QTEST_MAIN(BranchDialogsTest)
#include "BranchDialogsTest.moc"
