/*
 * Builds the cost model group and moves a CostCurve through its five fields. fill shows the
 * curve's quadratic part with remembered values, and each read method checks its field and writes
 * a changed value back through StoreInto. A field left as shown writes nothing, so an untouched
 * curve of any shape survives an OK unchanged, while a changed field first widens each target
 * curve to three coefficients. readMAX reads Min's field again for its comparison.
 */
#include "CostModelGroup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "DialogFields.h"
#include "FormParts.h"

CostModelGroup::CostModelGroup(const QString& element, int editWidth, QWidget* parent)
    : QGroupBox(parent), element_(element)
{
    setObjectName("GroupCostModel");
    // All five edits share the width the dialog passes in.
    editMIN = NewEdit(this, "editMIN", QSize(editWidth, 24));
    editMAX = NewEdit(this, "editMAX", QSize(editWidth, 24));
    editA = NewEdit(this, "editA", QSize(editWidth, 24));
    editB = NewEdit(this, "editB", QSize(editWidth, 24));
    editC = NewEdit(this, "editC", QSize(editWidth, 24));
    labelMIN = NewLabel(this, "labelMIN");
    labelMAX = NewLabel(this, "labelMAX");
    labelA = NewLabel(this, "labelA");
    labelB = NewLabel(this, "labelB");
    labelC = NewLabel(this, "labelC");

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Rows 0 to 4 in the order Min, Max, A, B, C, with the labels in column 0 and the edits in
    // column 1.
    for (auto [label, edit] : {std::pair{labelMIN, editMIN}, {labelMAX, editMAX}, {labelA, editA},
                               {labelB, editB}, {labelC, editC}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    // Called last, once every label and edit exists.
    languageChange();
}

void CostModelGroup::fill(const CostCurve& curve)
{
    // The fields keep the quadratic part's values, but StoreInto never stores a field left as
    // shown, so these values are not written back.
    const CostCurve shown = curve.QuadraticPart();
    ShowReal(editMIN, shown.Min);
    ShowReal(editMAX, shown.Max);
    ShowReal(editA, shown.Coefficients[0]);
    ShowReal(editB, shown.Coefficients[1]);
    ShowReal(editC, shown.Coefficients[2]);
}

namespace {

// A limit, or without one the coefficient, into each curve given. A field
// left as shown is in the curve already: storing it would widen a curve of
// fewer coefficients.
void StoreInto(const QLineEdit* edit, CostCurve& curve, CostCurve* alsoInto,
               double CostCurve::*limit, int coefficient, double value)
{
    if (KeptValue(edit).isValid())
        return;
    // The main curve first, then the second one; a null alsoInto is skipped.
    for (CostCurve* target : {&curve, alsoInto}) {
        if (!target)
            continue;
        // Widened before storing, so that the curve holds three coefficients when C is written.
        target->WidenToQuadratic();
        // A limit member when one is given; the coefficient index is then unused, which is why
        // readMIN and readMAX pass 0.
        if (limit)
            target->*limit = value;
        else
            target->Coefficients[coefficient] = value;
    }
}

} // namespace

bool CostModelGroup::readMIN(CostCurve& curve, CostCurve* alsoInto) const
{
    double value = 0.0;
    // A Min left as shown passes even when negative, since its kept value is not checked.
    if (!ReadNonNegativeReal(editMIN, value))
        return false;
    StoreInto(editMIN, curve, alsoInto, &CostCurve::Min, 0, value);
    return true;
}

bool CostModelGroup::readMAX(CostCurve& curve, CostCurve* alsoInto) const
{
    double min = 0.0;
    double value = 0.0;
    // Min is read again only for the comparison, without a sign test, and Max equal to Min passes.
    // With Min "5" and a changed Max "3" the field is refused; with both left as shown, the
    // record's limits are not compared.
    if (!ReadReal(editMIN, min) || !ReadReal(editMAX, value) ||
        (value < min && EitherChanged(editMAX, editMIN)))
        return false;
    StoreInto(editMAX, curve, alsoInto, &CostCurve::Max, 0, value);
    return true;
}

bool CostModelGroup::readA(CostCurve& curve, CostCurve* alsoInto) const
{
    return readCoefficient(editA, 0, curve, alsoInto);
}

bool CostModelGroup::readB(CostCurve& curve, CostCurve* alsoInto) const
{
    return readCoefficient(editB, 1, curve, alsoInto);
}

bool CostModelGroup::readC(CostCurve& curve, CostCurve* alsoInto) const
{
    return readCoefficient(editC, 2, curve, alsoInto);
}

// Index 0 is A, 1 is B and 2 is C of A + B*P + C*P^2.
bool CostModelGroup::readCoefficient(QLineEdit* edit, int index, CostCurve& curve,
                                     CostCurve* alsoInto) const
{
    double value = 0.0;
    if (!ReadReal(edit, value))
        return false;
    StoreInto(edit, curve, alsoInto, nullptr, index, value);
    return true;
}

QString CostModelGroup::minMessage() { return "\"Min\" must be a non-negative number !\n\n"; }

QString CostModelGroup::maxMessage()
{
    return "\"Max\" must be a non-negative number\nand it must be greater than \"Min\" !\n\n";
}

QString CostModelGroup::coefficientMessage(const char* name)
{
    return QString("\"%1\" must be a non-negative number\nand it must be between \"Min\" and \"Max\" !\n\n")
        .arg(name);
}

void CostModelGroup::languageChange()
{
    setTitle(tr("Quadratic Input-Output Curve Cost Model"));
    labelMIN->setText(tr("Min:"));
    labelMAX->setText(tr("Max:"));
    labelA->setText(tr("A:"));
    labelB->setText(tr("B:"));
    labelC->setText(tr("C:"));
    // element_ completes the Min and Max help, for example "Minimal Load".
    editMIN->setWhatsThis(tr("Minimal %1").arg(element_));
    editMAX->setWhatsThis(tr("Maximal %1").arg(element_));
    editA->setWhatsThis(tr("First polynomial coefficient in cost function:<br><i>A + B*P + C*P^2 </i>"));
    editB->setWhatsThis(tr("Second polynomial coefficient in cost function:<br><i>A + B*P + C*P^2 </i>"));
    editC->setWhatsThis(tr("Third polynomial coefficient in cost function:<br><i>A + B*P + C*P^2 </i>"));
}
