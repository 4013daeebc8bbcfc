/*
 * Transformer property dialog: adds an Adjustment Data page to the branch pages from
 * BranchDataDialog and fills every field from a copy of the item's record. On OK it runs one chain
 * of field readers over both pages, each parsing one edit and, when it passes, writing into
 * recordCopy. Display and reading mirror each other; for example, a controlled bus of 0 shows as
 * an empty field and an empty field reads back as 0.
 */
#include "TransformerPropertiesDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogFields.h"
#include "FormParts.h"
#include "TransformerItem.h"

namespace {

// Every edit on the adjustment page gets this fixed size.
const QSize FieldSize(100, 24);
// The toolkit's default maximum length of a line edit.
const int DefaultMaxLength = 32767;

} // namespace

TransformerPropertiesDialog::TransformerPropertiesDialog(QWidget* parent, const char* name,
                                                         bool modal, Qt::WindowFlags flags)
    : BranchDataDialog(parent, name ? name : "TransformerPropertiesDialog", modal, flags, true)
{
    // The page must exist before languageChange, which finds its tab by indexOf(tabAdjustment) and
    // fills its labels through setRowTexts.
    buildAdjustmentPage();
    languageChange();
    resizeToDesign(QSize(387, 482));
    setBranchTabOrder();
    SetTabOrder({editBJ, editICONT, editRMA, editRMI, editVMA, editVMI, editSTEP, editTABLE,
                 buttonOK, buttonCancel});
}

void TransformerPropertiesDialog::buildAdjustmentPage()
{
    tabAdjustment = new QWidget;
    tabAdjustment->setObjectName("tabAdjustment");
    auto* page = new QVBoxLayout(tabAdjustment);
    auto* controlled = new QGridLayout;
    // Controlled bus is capped at 32 characters; each label starts empty and gets its text in
    // languageChange.
    editICONT = addEditRow(controlled, 0, "labelICONT_2", QString(), "editICONT", 32, QString(),
                           FieldSize);
    page->addLayout(controlled);
    groupLimits = new QGroupBox;
    groupLimits->setObjectName("groupLimits");
    auto* limits = new QGridLayout(groupLimits);
    editRMA = addEditRow(limits, 0, "labelRMA", QString(), "editRMA", DefaultMaxLength,
                         QString(), FieldSize);
    editRMI = addEditRow(limits, 1, "labelRMI", QString(), "editRMI", DefaultMaxLength,
                         QString(), FieldSize);
    editVMA = addEditRow(limits, 2, "labelVMA", QString(), "editVMA", DefaultMaxLength,
                         QString(), FieldSize);
    editVMI = addEditRow(limits, 3, "labelVMI", QString(), "editVMI", DefaultMaxLength,
                         QString(), FieldSize);
    page->addWidget(groupLimits);
    groupAdjustment = new QGroupBox;
    groupAdjustment->setObjectName("groupAdjustment");
    auto* adjustment = new QGridLayout(groupAdjustment);
    editSTEP = addEditRow(adjustment, 0, "labelSTEP", QString(), "editSTEP", DefaultMaxLength,
                          QString(), FieldSize);
    editTABLE = addEditRow(adjustment, 1, "labelTABLE", QString(), "editTABLE",
                           DefaultMaxLength, QString(), FieldSize);
    page->addWidget(groupAdjustment);
    page->addStretch();
    tabWidget->addTab(tabAdjustment, QString());
}

void TransformerPropertiesDialog::languageChange()
{
    setWindowTitle(tr("Transformer Properties"));
    languageChangeBranchPages();
    tabWidget->setTabText(tabWidget->indexOf(tabAdjustment), tr("Adjustment Data"));
    groupLimits->setTitle(tr("Limits"));
    groupAdjustment->setTitle(tr("Adjustment"));
    setRowTexts({
        {"labelICONT_2", "Controlled Bus:", editICONT,
         "Number of bus to control. If different from I or J, sign of ICONT determines "
         "control. Positive sign, close to impedance (untapped) bus of transformer. Negative "
         "sign, opposite."},
        {"labelRMA", "First Upper Limit:", editRMA, "Upper limit of turns ratio or phase shift"},
        {"labelRMI", "First Lower Limit:", editRMI, "Lower limit of turns ratio or phase shift"},
        {"labelVMA", "Second Upper Limit:", editVMA, "Upper limit of controlled volts, MW or MVAR"},
        {"labelVMI", "Second Lower Limit:", editVMI, "Lower limit of controlled volts, MW or MVAR"},
        {"labelSTEP", "Turns Ratio Step Increment:", editSTEP, "Turns ratio step increment"},
        {"labelTABLE", "Table:", editTABLE,
         "Zero, or number of a transformer impedance correction"},
    });
}

int TransformerPropertiesDialog::setDataAndExec(TransformerItem* item)
{
    // The record is copied so the readers in accept write into recordCopy rather than
    // item->record; editedItem is kept for the identifier steps in accept.
    editedItem = item;
    recordCopy = item->record;
    fillBranchPages();
    const PTITransformerAdjustment& adjustment = recordCopy.AdjustmentPart();
    // A controlled bus of 0 shows as an empty field, which readICONT reads back as 0.
    FillField(editICONT, adjustment.ICONT() == 0 ? QString() : ShowInt(adjustment.ICONT()),
              adjustment.ICONT());
    ShowReal(editRMA, adjustment.RMA());
    ShowReal(editRMI, adjustment.RMI());
    ShowReal(editVMA, adjustment.VMA());
    ShowReal(editVMI, adjustment.VMI());
    ShowReal(editSTEP, adjustment.STEP());
    ShowInt(editTABLE, adjustment.TABLE());
    return run();
}

void TransformerPropertiesDialog::storeCircuitId(const std::string& ckt)
{
    // Both parts carry the circuit id and are set together so they stay equal.
    recordCopy.BranchPart().CKT() = ckt;
    recordCopy.AdjustmentPart().CKT() = ckt;
}

void TransformerPropertiesDialog::accept()
{
    // Messages are prefixed with the tab holding the field, e.g. "Tab Adjustment Data:\n\"First
    // Upper Limit\" must be a number !".
    const QString data = "Tab Branch Data:\n";
    const QString adjustment = "Tab Adjustment Data:\n";
    const QString limit = "\" must be a number !\n\n";
    QWidget* page = tabAdjustment;
    // checkRATIO and checkANGLE only validate, parsing into locals; readRatioAngle writes both
    // values, so neither reaches recordCopy unless all three steps pass.
    const QList<CheckStep> ratio = {
        Step([this] { return checkRATIO(); },
             data + "\"Ratio\" must be a non-negative number !\n\n", editRATIO, tabBranchData),
        Step([this] { return checkANGLE(); },
             data + "\"Angle\" must be a number in range (-180.0, 180.0) !\n\n", editANGLE,
             tabBranchData),
        Step([this] { return readRatioAngle(); },
             data + "Both \"Ratio\" and \"Angle\" can not be zero !\n\n", editRATIO,
             tabBranchData),
    };
    const QList<CheckStep> adjustmentSteps = {
        Step([this] { return readICONT(); },
             adjustment + "\"Controlled Bus\" number must be a non-negative integer !\n\n",
             editICONT, page),
        Step([this] { return readRMA(); }, adjustment + "\"First Upper Limit" + limit, editRMA,
             page),
        Step([this] { return readRMI(); }, adjustment + "\"First Lower Limit" + limit, editRMI,
             page),
        Step([this] { return readVMA(); }, adjustment + "\"Second Upper Limit" + limit, editVMA,
             page),
        Step([this] { return readVMI(); }, adjustment + "\"Second Lower Limit" + limit, editVMI,
             page),
        Step([this] { return readSTEP(); },
             adjustment + "\"Step Increment\" must be a positive number !\n\n", editSTEP, page),
        Step([this] { return readTABLE(); },
             adjustment + "\"Table\" must be a non-negative integer !\n\n", editTABLE, page),
    };
    // The step lists are joined into one list in this order: identifier, impedance, ratio and
    // angle, ratings and shunts, then the adjustment page.
    runChain(identifierSteps(editedItem) + impedanceSteps() + ratio + ratingAndShuntSteps() +
             adjustmentSteps);
}

bool TransformerPropertiesDialog::checkRATIO()
{
    double ratio = 0.0;
    return ReadNonNegativeReal(editRATIO, ratio);
}

bool TransformerPropertiesDialog::checkANGLE()
{
    double angle = 0.0;
    return ReadRealInRange(editANGLE, -180.0, 180.0, angle);
}

bool TransformerPropertiesDialog::readRatioAngle()
{
    double ratio = 0.0;
    double angle = 0.0;
    // A parse failure in either edit refuses before the zero test. Zero ratio with zero angle is
    // refused only when EitherChanged returns true for the two edits, while ratio 0 with angle 30
    // is stored.
    if (!ReadReal(editRATIO, ratio) || !ReadReal(editANGLE, angle) ||
        (ratio == 0.0 && angle == 0.0 && EitherChanged(editRATIO, editANGLE)))
        return false;
    recordCopy.BranchPart().RATIO() = ratio;
    recordCopy.BranchPart().ANGLE() = angle;
    return true;
}

bool TransformerPropertiesDialog::readICONT()
{
    // Any text other than empty must be a non-negative integer, so "-3" is refused.
    if (editICONT->text().isEmpty()) {
        recordCopy.AdjustmentPart().ICONT() = 0;
        return true;
    }
    return ReadNonNegativeInt(editICONT, recordCopy.AdjustmentPart().ICONT());
}

bool TransformerPropertiesDialog::readRMA()
{
    // The four limit readers take any real, negative values included.
    return ReadReal(editRMA, recordCopy.AdjustmentPart().RMA());
}

bool TransformerPropertiesDialog::readRMI()
{
    return ReadReal(editRMI, recordCopy.AdjustmentPart().RMI());
}

bool TransformerPropertiesDialog::readVMA()
{
    return ReadReal(editVMA, recordCopy.AdjustmentPart().VMA());
}

bool TransformerPropertiesDialog::readVMI()
{
    return ReadReal(editVMI, recordCopy.AdjustmentPart().VMI());
}

bool TransformerPropertiesDialog::readSTEP()
{
    // Step must be strictly positive: 0 is refused, 0.0125 accepted.
    return ReadPositiveReal(editSTEP, recordCopy.AdjustmentPart().STEP());
}

bool TransformerPropertiesDialog::readTABLE()
{
    // TABLE only needs to be non-negative, so 0 is accepted, unlike STEP.
    return ReadNonNegativeInt(editTABLE, recordCopy.AdjustmentPart().TABLE());
}
