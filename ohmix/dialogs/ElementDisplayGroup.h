#ifndef OHMIX_DIALOGS_ELEMENTDISPLAYGROUP_H
#define OHMIX_DIALOGS_ELEMENTDISPLAYGROUP_H

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The frame of the generator and load dialogs: their outer layout, named
// layoutName, with the "Display Properties" group (the number of the
// element's bus, shown, and the element's identifier, edited, two characters
// at most) above the pages' tab widget. Texts are set later by the dialog's
// languageChange.
QVBoxLayout* NewElementDialogFrame(QWidget* dialog, const char* layoutName, QGroupBox*& displayGroup,
                                   QLabel*& labelBusNumber, QLabel*& labelI, QLabel*& labelID,
                                   QLineEdit*& editID, QTabWidget*& tabWidget);

#endif
