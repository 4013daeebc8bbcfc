#ifndef OHMIX_DIALOGS_ELEMENTDISPLAYGROUP_H
#define OHMIX_DIALOGS_ELEMENTDISPLAYGROUP_H

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// The "Display Properties" group at the top of the generator and load
// dialogs: the number of the element's bus, shown, and the element's
// identifier, edited (two characters at most). Texts are set later by the
// dialog's languageChange.
QGroupBox* NewElementDisplayGroup(QWidget* parent, QLabel*& labelBusNumber, QLabel*& labelI,
                                  QLabel*& labelID, QLineEdit*& editID);

#endif
