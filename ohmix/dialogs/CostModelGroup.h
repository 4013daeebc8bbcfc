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

    // Shows the limits and the first three coefficients (0 for those the
    // curve does not hold).
    void fill(const CostCurve& curve);
    // The readers of the five fields, read in this order by the dialogs:
    // each checks its field and stores a value the user changed into `curve`
    // (and `alsoInto` when given), widened to three coefficients; false,
    // storing nothing, when the field is refused. Min is a non-negative
    // number, Max a number not below Min, A, B and C numbers.
    bool readMIN(CostCurve& curve, CostCurve* alsoInto) const;
    bool readMAX(CostCurve& curve, CostCurve* alsoInto) const;
    bool readA(CostCurve& curve, CostCurve* alsoInto) const;
    bool readB(CostCurve& curve, CostCurve* alsoInto) const;
    bool readC(CostCurve& curve, CostCurve* alsoInto) const;
    // Their refusal messages; the coefficient's named "A", "B" or "C".
    static QString minMessage();
    static QString maxMessage();
    static QString coefficientMessage(const char* name);

    void languageChange();

    QLineEdit* editMIN;
    QLineEdit* editMAX;
    QLineEdit* editA;
    QLineEdit* editB;
    QLineEdit* editC;

private:
    bool readCoefficient(QLineEdit* edit, int index, CostCurve& curve, CostCurve* alsoInto) const;

    QString element_;
    QLabel* labelMIN;
    QLabel* labelMAX;
    QLabel* labelA;
    QLabel* labelB;
    QLabel* labelC;
};

#endif
