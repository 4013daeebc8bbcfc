#include "CostModelGroup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "DialogFields.h"
#include "FormParts.h"

namespace {

QLineEdit* costEdit(const char* name, int width, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedSize(width, 24);
    return edit;
}

QLabel* costLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

CostModelGroup::CostModelGroup(const QString& element, int editWidth, QWidget* parent)
    : QGroupBox(parent), element_(element)
{
    setObjectName("GroupCostModel");
    editMIN = costEdit("editMIN", editWidth, this);
    editMAX = costEdit("editMAX", editWidth, this);
    editA = costEdit("editA", editWidth, this);
    editB = costEdit("editB", editWidth, this);
    editC = costEdit("editC", editWidth, this);
    labelMIN = costLabel("labelMIN", this);
    labelMAX = costLabel("labelMAX", this);
    labelA = costLabel("labelA", this);
    labelB = costLabel("labelB", this);
    labelC = costLabel("labelC", this);

    auto* grid = new QGridLayout(this);
    int row = 0;
    for (auto [label, edit] : {std::pair{labelMIN, editMIN}, {labelMAX, editMAX}, {labelA, editA},
                               {labelB, editB}, {labelC, editC}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    languageChange();
}

void CostModelGroup::fill(const CostCurve& curve)
{
    editMIN->setText(ShowReal(curve.Min));
    editMAX->setText(ShowReal(curve.Max));
    editA->setText(ShowReal(curve.Coefficients.at(0)));
    editB->setText(ShowReal(curve.Coefficients.at(1)));
    editC->setText(ShowReal(curve.Coefficients.at(2)));
}

QString CostModelGroup::read(CostCurve& curve, CostCurve* alsoInto, QLineEdit*& failed) const
{
    const auto store = [&curve, alsoInto](double CostCurve::*limit, int coefficient, double value) {
        for (CostCurve* target : {&curve, alsoInto}) {
            if (!target)
                continue;
            target->WidenToQuadratic();
            if (limit)
                target->*limit = value;
            else
                target->Coefficients[coefficient] = value;
        }
    };
    double min = 0.0;
    double value = 0.0;
    if (!ReadReal(editMIN->text(), min) || min < 0.0) {
        failed = editMIN;
        return QString("\"Min\" must be a non-negative number !\n\n");
    }
    store(&CostCurve::Min, 0, min);
    if (!ReadReal(editMAX->text(), value) || value < min) {
        failed = editMAX;
        return QString("\"Max\" must be a non-negative number\nand it must be greater than \"Min\" !\n\n");
    }
    store(&CostCurve::Max, 0, value);
    const struct {
        QLineEdit* edit;
        const char* name;
    } coefficients[] = {{editA, "A"}, {editB, "B"}, {editC, "C"}};
    for (int k = 0; k < 3; ++k) {
        if (!ReadReal(coefficients[k].edit->text(), value)) {
            failed = coefficients[k].edit;
            return QString("\"%1\" must be a non-negative number\nand it must be between \"Min\" and \"Max\" !\n\n")
                .arg(coefficients[k].name);
        }
        store(nullptr, k, value);
    }
    return QString();
}

void CostModelGroup::languageChange()
{
    setTitle(tr("Quadratic Input-Output Curve Cost Model"));
    labelMIN->setText(tr("Min:"));
    labelMAX->setText(tr("Max:"));
    labelA->setText(tr("A:"));
    labelB->setText(tr("B:"));
    labelC->setText(tr("C:"));
    editMIN->setWhatsThis(tr("Minimal %1").arg(element_));
    editMAX->setWhatsThis(tr("Maximal %1").arg(element_));
    editA->setWhatsThis(tr("First polynomial coefficient in cost function:<br><i>A + B*P + C*P^2 </i>"));
    editB->setWhatsThis(tr("Second polynomial coefficient in cost function:<br><i>A + B*P + C*P^2 </i>"));
    editC->setWhatsThis(tr("Third polynomial coefficient in cost function:<br><i>A + B*P + C*P^2 </i>"));
}
