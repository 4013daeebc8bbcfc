#ifndef OHMIX_DIALOGS_COSTMODELGROUP_H
#define OHMIX_DIALOGS_COSTMODELGROUP_H

#include <QGroupBox>
#include <QString>

#include "CostCurve.h"

class QLabel;
class QLineEdit;

// The group "Quadratic Input-Output Curve Cost Model" of the generator and
// load dialogs: the limits Min and Max and the coefficients A, B and C of
// A + B*P + C*P^2.
class CostModelGroup : public QGroupBox {
    Q_OBJECT
public:
    // `element` names what the limits bound in their help texts ("Generation",
    // "Load"); every edit gets the fixed size editWidth x 24.
    CostModelGroup(const QString& element, int editWidth, QWidget* parent);

    void fill(const CostCurve& curve);
    // Reads Min, Max, A, B and C in this order into `curve` (and `alsoInto`
    // when given). Null when all five are good; otherwise the first failing
    // field's message, with that field in `failed`.
    QString read(CostCurve& curve, CostCurve* alsoInto, QLineEdit*& failed) const;

    void languageChange();

    QLineEdit* editMIN;
    QLineEdit* editMAX;
    QLineEdit* editA;
    QLineEdit* editB;
    QLineEdit* editC;

private:
    QString element_;
    QLabel* labelMIN;
    QLabel* labelMAX;
    QLabel* labelA;
    QLabel* labelB;
    QLabel* labelC;
};

#endif
