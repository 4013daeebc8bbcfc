/*
 * Builds a two-page preferences dialog over the shared GlobalNetSettings. One page holds a
 * label-type combo and a flag for each of six kinds of item. The other holds the power-base,
 * iteration, mismatch and acceleration fields and the Q-limit flag. The constructor builds both
 * pages and sets their texts through languageChange, then init loads every widget from the
 * settings and attaches the validators. accept checks all eight number fields before writing
 * anything, and RealFields and IntFields give init and accept one shared mapping from field to
 * setting.
 */
#include "Prefs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <vector>

#include "DialogFields.h"
#include "FormParts.h"
#include "NetSettings.h"
#include "UserDialogs.h"

namespace {

// A label and a widget in a grid row, the label its buddy.
template <typename Widget>
Widget* NewRow(QGridLayout* grid, int row, const char* labelName, const char* widgetName)
{
    // The label's object name is the key that languageChange passes to findChild, so both
    // spellings must match; an unmatched name gives a null label there.
    QLabel* label = NewLabel(nullptr, labelName);
    auto* widget = new Widget;
    widget->setObjectName(widgetName);
    AddRow(grid, row, label, widget);
    return widget;
}

QRadioButton* IndependentRadio(const char* name)
{
    // All six display radios share one parent layout, so with the default auto-exclusivity
    // checking one would uncheck the rest; without it each toggles on and off by itself.
    auto* button = new QRadioButton;
    button->setObjectName(name);
    // Each button is a choice of its own, not one of a group.
    button->setAutoExclusive(false);
    return button;
}

// A validator accepts in the C locale, with group separators refused.
QDoubleValidator* DoubleRange(QObject* parent, double bottom, double top, int decimals)
{
    auto* validator = new QDoubleValidator(bottom, top, decimals, parent);
    // Standard notation refuses exponent forms such as 1e3, so only plain decimals pass.
    validator->setNotation(QDoubleValidator::StandardNotation);
    // The C locale fixes '.' as the decimal point whatever the system locale, matching the
    // QLocale::c() parse in Acceptable; with group separators rejected, "1,000" is refused rather
    // than read as 1000.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(c);
    return validator;
}

QIntValidator* IntRange(QObject* parent, int bottom, int top)
{
    // Same locale rules as DoubleRange, so "1,000" is refused here too.
    auto* validator = new QIntValidator(bottom, top, parent);
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(c);
    return validator;
}

// Left as shown, or acceptable to the edit's validator and a number in the
// C locale: the validator judges what the user typed.
bool Acceptable(QLineEdit* edit)
{
    // When KeptValue returns a valid value the field passes at once and neither test below runs.
    if (KeptValue(edit).isValid())
        return true;
    // Both tests must pass. With the mismatch validator (0.0001 to 10, four decimals), "0.5"
    // passes, "20" is only Intermediate and "0.00005" is Invalid, so both of those fail; "0,5"
    // fails the conversion.
    QString text = edit->text();
    // validate takes text and cursor by reference; working on this copy and a local cursor leaves
    // the edit unchanged.
    int pos = 0;
    bool converts = false;
    QLocale::c().toDouble(text, &converts);
    // The validator is dereferenced unchecked, so every field passed here needs one; init sets one
    // on all eight.
    return converts && edit->validator()->validate(text, pos) == QValidator::Acceptable;
}

void FillTypes(QComboBox* box, const QStringList& types, const QString& current)
{
    // When the current setting is not in the list, indexOf gives -1 and the combo shows no item,
    // which TypeOf later treats as "keep the old setting"; with duplicate entries the first match
    // is selected.
    box->addItems(types);
    box->setCurrentIndex(types.indexOf(current));
}

// The combo's text, or the setting as it stands when the combo shows none.
QString TypeOf(const QComboBox* box, const QString& current)
{
    return box->currentIndex() < 0 ? current : box->currentText();
}

// A number field and the setting it shows and edits.
template <typename T>
struct SettingField {
    QLineEdit* edit;
    // Applied to GlobalNetSettings as s.*value, both when init shows the setting and when accept
    // reads it back.
    T NetSettings::*value;
};

std::vector<SettingField<double>> RealFields(const Prefs& prefs)
{
    // The edits come from the dialog, so these tables hold null pointers until buildNetworkPage
    // has run; a validator and an accept check are listed separately from this table.
    return {{prefs.MVABaseEdit, &NetSettings::MVABase},
            {prefs.maxNRPmisEdit, &NetSettings::NRMaxPMis},
            {prefs.maxNRQmisEdit, &NetSettings::NRMaxQMis},
            {prefs.maxGSPmisEdit, &NetSettings::GSMaxPMis},
            {prefs.maxGSQmisEdit, &NetSettings::GSMaxQMis},
            {prefs.accelGSEdit, &NetSettings::GSOmega}};
}

std::vector<SettingField<int>> IntFields(const Prefs& prefs)
{
    return {{prefs.maxNRIterEdit, &NetSettings::NRMaxIter},
            {prefs.maxGSIterEdit, &NetSettings::GSMaxIter}};
}

} // namespace

Prefs::Prefs(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(name ? name : "Prefs");
    setModal(modal);
    setSizeGripEnabled(true);
    auto* layout = new QGridLayout(this);
    layout->setObjectName("PrefsLayout");
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    tabDisplay = new QTabWidget(this);
    tabDisplay->setObjectName("tabDisplay");
    // The tab bar takes no keyboard focus, so Tab moves only through the fields and buttons.
    tabDisplay->setFocusPolicy(Qt::NoFocus);
    // Pages are added untitled; languageChange names tabs 0 and 1, so it depends on this order.
    tabDisplay->addTab(buildDisplayPage(), QString());
    tabDisplay->addTab(buildNetworkPage(), QString());
    layout->addWidget(tabDisplay, 0, 0, 1, 2);
    auto* confirm = new QHBoxLayout;
    confirm->setObjectName("ConfirmLayout");
    buttonHelp = new QPushButton(this);
    buttonHelp->setObjectName("buttonHelp");
    buttonOk = new QPushButton(this);
    buttonOk->setObjectName("buttonOk");
    buttonCancel = new QPushButton(this);
    buttonCancel->setObjectName("buttonCancel");
    // With autoDefault on and OK the default, Enter in a line edit triggers OK and so the checks
    // in accept.
    for (QPushButton* button : {buttonHelp, buttonOk, buttonCancel})
        button->setAutoDefault(true);
    buttonOk->setDefault(true);
    confirm->addWidget(buttonHelp);
    confirm->addStretch();
    confirm->addWidget(buttonOk);
    confirm->addWidget(buttonCancel);
    layout->addLayout(confirm, 1, 0, 1, 2);
    languageChange();
    // Texts are set first so minimumSizeHint counts them; a hint of 600 by 300 gives a 600 by 416
    // window.
    resize(QSize(521, 416).expandedTo(minimumSizeHint()));
    // accept is virtual, so OK reaches Prefs::accept, which may refuse and keep the dialog open;
    // Cancel closes it with the settings untouched.
    connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetTabOrder({buttonHelp, buttonOk, buttonCancel, MVABaseEdit, maxNRIterEdit, maxNRPmisEdit,
                 maxNRQmisEdit, maxGSIterEdit, maxGSPmisEdit, maxGSQmisEdit, accelGSEdit,
                 busLabelBox, loadLabelBox, generatorLabelBox, branchLabelBox,
                 transformerLabelBox, shuntLabelBox});
    init();
}

QWidget* Prefs::buildDisplayPage()
{
    auto* page = new QWidget;
    page->setObjectName("DisplayWidget");
    auto* pageLayout = new QGridLayout(page);
    pageLayout->setObjectName("DisplayWidgetLayout");
    auto* box = new QGroupBox;
    box->setObjectName("labelsBox");
    auto* boxLayout = new QHBoxLayout(box);
    auto* types = new QGridLayout;
    types->setObjectName("layout17");
    auto* radios = new QVBoxLayout;
    radios->setObjectName("layout15");
    busLabelBox = NewRow<QComboBox>(types, 0, "busLabel", "busLabelBox");
    loadLabelBox = NewRow<QComboBox>(types, 1, "loadLabel", "loadLabelBox");
    generatorLabelBox = NewRow<QComboBox>(types, 2, "generatorLabel", "generatorLabelBox");
    branchLabelBox = NewRow<QComboBox>(types, 3, "branchLabel", "branchLabelBox");
    transformerLabelBox = NewRow<QComboBox>(types, 4, "transformerLabel", "transformerLabelBox");
    shuntLabelBox = NewRow<QComboBox>(types, 5, "shuntLabel", "shuntLabelBox");
    busHradioButton = IndependentRadio("busHradioButton");
    loadHradioButton = IndependentRadio("loadHradioButton");
    generatorHradioButton = IndependentRadio("generatorHradioButton");
    branchRradioButton = IndependentRadio("branchRradioButton");
    transformerRradioButton = IndependentRadio("transformerRradioButton");
    shuntHradioButton = IndependentRadio("shuntHradioButton");
    for (QRadioButton* radio : {busHradioButton, loadHradioButton, generatorHradioButton,
                                branchRradioButton, transformerRradioButton, shuntHradioButton})
        radios->addWidget(radio);
    boxLayout->addLayout(types);
    boxLayout->addLayout(radios);
    pageLayout->addWidget(box, 0, 0);
    // Spare space goes to the empty column 1 and row 1, holding the labels box at its natural size
    // in the top-left corner.
    pageLayout->setColumnStretch(1, 1);
    pageLayout->setRowStretch(1, 1);
    return page;
}

QWidget* Prefs::buildNetworkPage()
{
    auto* page = new QWidget;
    page->setObjectName("NetworkWidget");
    auto* pageLayout = new QGridLayout(page);
    pageLayout->setObjectName("NetworkWidgetLayout");
    auto* base = new QGroupBox;
    base->setObjectName("MVABaseBox");
    auto* baseGrid = new QGridLayout(base);
    MVABaseEdit = NewRow<QLineEdit>(baseGrid, 0, "MVABaseLabel", "MVABaseEdit");
    auto* limits = new QGroupBox;
    limits->setObjectName("QLimitsEdit");
    auto* limitsLayout = new QVBoxLayout(limits);
    QlimitsRadioButton = IndependentRadio("QlimitsRadioButton");
    limitsLayout->addWidget(QlimitsRadioButton);
    auto* nr = new QGroupBox;
    nr->setObjectName("NRBox");
    auto* nrGrid = new QGridLayout(nr);
    maxNRIterEdit = NewRow<QLineEdit>(nrGrid, 0, "maxNRIterLabel", "maxNRIterEdit");
    maxNRPmisEdit = NewRow<QLineEdit>(nrGrid, 1, "maxNRPmisLabel", "maxNRPmisEdit");
    maxNRQmisEdit = NewRow<QLineEdit>(nrGrid, 2, "maxNRQmisLabel", "maxNRQmisEdit");
    auto* gs = new QGroupBox;
    gs->setObjectName("GSBox");
    auto* gsGrid = new QGridLayout(gs);
    maxGSIterEdit = NewRow<QLineEdit>(gsGrid, 0, "maxGSIterLabel", "maxGSIterEdit");
    maxGSPmisEdit = NewRow<QLineEdit>(gsGrid, 1, "maxGSPMis", "maxGSPmisEdit");
    maxGSQmisEdit = NewRow<QLineEdit>(gsGrid, 2, "maxGSQmisLabel", "maxGSQmisEdit");
    accelGSEdit = NewRow<QLineEdit>(gsGrid, 3, "accelGSLabel", "accelGSEdit");
    pageLayout->addWidget(base, 0, 0);
    pageLayout->addWidget(limits, 1, 0);
    // The Newton-Raphson box spans rows 0 and 1 beside the base and limits boxes; row 3 takes the
    // spare height.
    pageLayout->addWidget(nr, 0, 1, 2, 1);
    pageLayout->addWidget(gs, 2, 1);
    pageLayout->setRowStretch(3, 1);
    return page;
}

void Prefs::languageChange()
{
    setWindowTitle(tr("Preferences"));
    tabDisplay->setTabText(0, tr("Display"));
    tabDisplay->setTabText(1, tr("Network"));
    // Lookups are by object name with no null check, so each name must match one given in the page
    // builders.
    findChild<QGroupBox*>("labelsBox")->setTitle(tr("Labels"));
    const struct {
        const char* label;
        const char* text;
    } labels[] = {
        {"busLabel", "Bus"}, {"loadLabel", "Load"}, {"generatorLabel", "Generator"},
        {"branchLabel", "Branch"}, {"transformerLabel", "Transformer"}, {"shuntLabel", "Shunt"},
        {"MVABaseLabel", "MVABase"}, {"maxNRIterLabel", "Max Iterations"},
        {"maxNRPmisLabel", "Max MW Mis"}, {"maxNRQmisLabel", "Max MVAR Mis"},
        {"maxGSIterLabel", "Max Iterations"}, {"maxGSPMis", "Max MW Mis"},
        {"maxGSQmisLabel", "Max MVAR Mis"}, {"accelGSLabel", "Acceleration"},
    };
    for (const auto& label : labels)
        findChild<QLabel*>(label.label)->setText(tr(label.text));
    busLabelBox->setToolTip(tr("Bus label type"));
    loadLabelBox->setToolTip(tr("Load label type"));
    generatorLabelBox->setToolTip(tr("Generator label type"));
    branchLabelBox->setToolTip(tr("Branch label type"));
    transformerLabelBox->setToolTip(tr("Transformer label type"));
    shuntLabelBox->setToolTip(tr("Shunt label type"));
    // Four kinds say Horizontal and branch and transformer say Rotated, matching the settings each
    // radio is bound to in init and accept.
    for (QRadioButton* radio : {busHradioButton, loadHradioButton, generatorHradioButton,
                                shuntHradioButton})
        radio->setText(tr("Horizontal"));
    branchRradioButton->setText(tr("Rotated"));
    transformerRradioButton->setText(tr("Rotated"));
    auto* base = findChild<QGroupBox*>("MVABaseBox");
    base->setTitle(tr("MVA Base"));
    base->setToolTip(tr("MVABase greater then 1.0 and one decimal place at most "));
    findChild<QGroupBox*>("QLimitsEdit")->setTitle(tr("Q Gen Limits Check"));
    QlimitsRadioButton->setText(tr("Check Q Limits"));
    findChild<QGroupBox*>("NRBox")->setTitle(tr("Newton-Raphson Power Flow"));
    findChild<QGroupBox*>("GSBox")->setTitle(tr("Gauss-Seidel Power Flow"));
    MVABaseEdit->setToolTip(
        tr("Network power base between 1.0 and 10,000.0MW, one decimal place accuracy"));
    maxNRIterEdit->setToolTip(tr("Maximum number of iterations (1,100)"));
    maxNRPmisEdit->setToolTip(tr("Maximum MW mismatch"));
    maxNRQmisEdit->setToolTip(tr("Maximum MVar mismatch"));
    maxGSIterEdit->setToolTip(tr("Maximum number of iterations"));
    maxGSPmisEdit->setToolTip(tr("Maximum MW mismatch"));
    maxGSQmisEdit->setToolTip(tr("Maximum MVar mismatch"));
    accelGSEdit->setToolTip(tr("Acceleration factor in (0.010, 1.000) range."));
    buttonHelp->setText(tr("&Help"));
    // Only Help gets a key shortcut; OK and Cancel keep their & mnemonics, and any earlier
    // shortcut is cleared on each call.
    buttonHelp->setShortcut(QKeySequence(tr("F1")));
    buttonOk->setText(tr("&OK"));
    buttonOk->setShortcut(QKeySequence());
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence());
}

void Prefs::init()
{
    const NetSettings& s = GlobalNetSettings;
    FillTypes(busLabelBox, s.BusLabelTypes, s.BusLabelType);
    FillTypes(loadLabelBox, s.LoadLabelTypes, s.LoadLabelType);
    FillTypes(generatorLabelBox, s.GeneratorLabelTypes, s.GeneratorLabelType);
    FillTypes(branchLabelBox, s.BranchLabelTypes, s.BranchLabelType);
    FillTypes(transformerLabelBox, s.TransformerLabelTypes, s.TransformerLabelType);
    FillTypes(shuntLabelBox, s.ShuntLabelTypes, s.ShuntLabelType);
    busHradioButton->setChecked(s.BusLabelHorizontal);
    loadHradioButton->setChecked(s.LoadLabelHorizontal);
    generatorHradioButton->setChecked(s.GeneratorLabelHorizontal);
    branchRradioButton->setChecked(s.BranchLabelRotated);
    transformerRradioButton->setChecked(s.TransformerLabelRotated);
    shuntHradioButton->setChecked(s.ShuntLabelHorizontal);
    QlimitsRadioButton->setChecked(s.QLimitsCheck);
    // Every digit shown: what the user typed here comes back as typed.
    for (const auto& field : RealFields(*this))
        FillField(field.edit, QString::number(s.*field.value, 'g', QLocale::FloatingPointShortest),
                  s.*field.value);
    for (const auto& field : IntFields(*this))
        FillField(field.edit, ShowInt(s.*field.value), s.*field.value);
    // QLineEdit does not re-check existing text on setValidator, so a stored value outside these
    // ranges still appears as placed. MVA base runs 1 to 10000 and acceleration 0.001 to 1, each
    // with three decimals.
    MVABaseEdit->setValidator(DoubleRange(this, 1, 10000, 3));
    accelGSEdit->setValidator(DoubleRange(this, 0.001, 1, 3));
    // One validator object, owned by the dialog, serves all four mismatch fields.
    QDoubleValidator* mismatch = DoubleRange(this, 0.0001, 10, 4);
    for (QLineEdit* edit : {maxNRPmisEdit, maxNRQmisEdit, maxGSPmisEdit, maxGSQmisEdit})
        edit->setValidator(mismatch);
    // "0" or "250" in the Newton-Raphson field is only Intermediate, so Acceptable refuses it.
    maxNRIterEdit->setValidator(IntRange(this, 1, 200));
    maxGSIterEdit->setValidator(IntRange(this, 1, 400));
}

void Prefs::accept()
{
    const struct {
        QLineEdit* edit;
        const char* caption;
        const char* text;
    } checks[] = {
        {MVABaseEdit, "MVA Base Error",
         "MVA Base is in range (1.0, 10000.0)\n with less then 4 decimal places"},
        {accelGSEdit, "Gauss-Seidel Accelerator Error",
         "Gauss-Seidel Accelerator is in (0.001,1.000) range \n with less then 4 decimal places"},
        {maxNRIterEdit, "Newton-Raphson Iterations Error",
         "Newton-Raphson number of iterations is in (1,200) range."},
        {maxNRPmisEdit, "Newton-Raphson P mismatch Error",
         "Newton-Raphson P mismatch is in (0.0001,10) range\n with less then 5 decimal places."},
        {maxNRQmisEdit, "Newton-Raphson Q mismatch Error",
         "Newton-Raphson Q mismatch is in (0.0001,10) range\n with less then 5 decimal places."},
        {maxGSIterEdit, "Gauss-Seidel Iterations Error",
         "Gauss-Seidel number of iterations is in (1,400) range."},
        {maxGSPmisEdit, "Gauss-Seidel P mismatch Error",
         "Gauss-Seidel mismatch is in (0.0001,10) range\n with less then 5 decimal places."},
        {maxGSQmisEdit, "Gauss-Seidel Q mismatch Error",
         "Gauss-Seidel Q mismatch is in (0.0001,10) range\n with less then 5 decimal places."},
    };
    // All eight fields are checked before any write, so a refusal returns with GlobalNetSettings
    // untouched and the dialog still open.
    for (const auto& check : checks)
        if (!Acceptable(check.edit)) {
            Dialogs().critical(this, tr(check.caption), tr(check.text));
            return;
        }
    NetSettings& s = GlobalNetSettings;
    for (const auto& field : RealFields(*this))
        ReadReal(field.edit, s.*field.value);
    for (const auto& field : IntFields(*this))
        ReadInt(field.edit, s.*field.value);
    s.QLimitsCheck = QlimitsRadioButton->isChecked();
    s.BusLabelHorizontal = busHradioButton->isChecked();
    s.LoadLabelHorizontal = loadHradioButton->isChecked();
    s.GeneratorLabelHorizontal = generatorHradioButton->isChecked();
    s.BranchLabelRotated = branchRradioButton->isChecked();
    s.TransformerLabelRotated = transformerRradioButton->isChecked();
    s.ShuntLabelHorizontal = shuntHradioButton->isChecked();
    // A combo with no selection keeps its old type, since TypeOf returns the passed setting at
    // index -1.
    s.BusLabelType = TypeOf(busLabelBox, s.BusLabelType);
    s.LoadLabelType = TypeOf(loadLabelBox, s.LoadLabelType);
    s.GeneratorLabelType = TypeOf(generatorLabelBox, s.GeneratorLabelType);
    s.BranchLabelType = TypeOf(branchLabelBox, s.BranchLabelType);
    s.TransformerLabelType = TypeOf(transformerLabelBox, s.TransformerLabelType);
    s.ShuntLabelType = TypeOf(shuntLabelBox, s.ShuntLabelType);
    QDialog::accept();
}
