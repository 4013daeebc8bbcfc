#ifndef OHMIX_DIALOGS_PROPERTYDIALOG_H
#define OHMIX_DIALOGS_PROPERTYDIALOG_H

#include <QDialog>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The frame every element dialog is opened with: title bar with caption,
// system menu (close button) and context help; no minimise or maximise.
extern const Qt::WindowFlags PropertyDialogFlags;

// What the element property dialogs share: the OK and Cancel buttons side by
// side at the bottom (OK runs accept(), Cancel reject()), running modally
// through the dialog seam, and reporting a bad field.
class PropertyDialog : public QDialog {
    Q_OBJECT
public:
    PropertyDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags);

    QPushButton* buttonOK = nullptr;
    QPushButton* buttonCancel = nullptr;

protected:
    // The button row, to be placed below the pages by the dialog's layout.
    QHBoxLayout* buttonRow() const { return buttons; }
    // Runs the dialog modally; 1 when accepted.
    int run();
    // Shows the message, turns the tab widget (if any) to the page holding
    // the field, focuses the field; always false.
    bool failAt(QWidget* field, const QString& message, QTabWidget* tabs = nullptr,
                QWidget* page = nullptr);
    // A label and a line edit (fixed size when size is valid) in a grid row.
    QLineEdit* addEditRow(QGridLayout* grid, int row, const char* labelName,
                          const QString& labelText, const char* editName, int maxLength,
                          const QString& whatsThis, const QSize& size = QSize());
    // Sizes the dialog to the larger of its designed size and its hint.
    void resizeToDesign(const QSize& designed);

private:
    QHBoxLayout* buttons = nullptr;
};

#endif
