#ifndef OHMIX_DIALOGS_FORMPARTS_H
#define OHMIX_DIALOGS_FORMPARTS_H

#include <QList>
#include <QSize>
#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Building blocks of the element dialogs' forms; texts are set later by the
// dialog's languageChange.
QGroupBox* NewGroup(QWidget* parent, const char* name);
QLabel* NewLabel(QWidget* parent, const char* name);
// A line edit of the fixed size the forms use (100 x 24 unless given).
QLineEdit* NewEdit(QWidget* parent, const char* name, const QSize& size = QSize(100, 24));
// A label left of its field in a grid row.
void AddRow(QGridLayout* grid, int row, QLabel* label, QWidget* field);

// Chains the focus through the widgets in order.
void SetTabOrder(const QList<QWidget*>& order);

// Numbers bounded by other fields. A bound is not checked between the
// field and a bound that were both left as shown.
// A number no greater than the number in `bound` (equal passes).
bool ReadRealAtMost(const QLineEdit* edit, const QLineEdit* bound, double& value);
// A number within the numbers in `low` and `high`, both included.
bool ReadRealBetween(const QLineEdit* edit, const QLineEdit* low, const QLineEdit* high, double& value);

#endif
