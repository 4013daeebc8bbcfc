#ifndef OHMIX_DIALOGS_PROPERTYDIALOG_H
#define OHMIX_DIALOGS_PROPERTYDIALOG_H

#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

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

public slots:
    // The "Irregular Input" warning box with the message.
    virtual void fireWarning(const QString& message);

protected:
    // One form row's texts: the label found by object name gets `text`, the
    // input gets `help` as its What's This. A label not in the dialog or a
    // null input is passed over.
    struct RowTexts {
        const char* label;
        const char* text;
        QWidget* input;
        const char* help;
    };

    // The button row, to be placed below the pages by the dialog's layout.
    QHBoxLayout* buttonRow() const { return buttons; }
    // Runs the dialog modally; 1 when accepted.
    int run();
    // Shows the message, turns the tab widget (if any) to the page holding
    // the field, focuses the field; always false.
    bool failAt(QWidget* field, const QString& message, QTabWidget* tabs = nullptr,
                QWidget* page = nullptr);
    // One check of accept(): the reader, a member of the dialog or a callable
    // (false refuses the field), the field and its page (null on a dialog
    // without pages), the message.
    template <typename Dialog>
    struct FieldCheck {
        FieldCheck(bool (Dialog::*member)(), QWidget* field, QWidget* page, QString message)
            : read([member](Dialog& dialog) { return (dialog.*member)(); }), field(field), page(page),
              message(std::move(message))
        {
        }
        FieldCheck(std::function<bool()> reader, QWidget* field, QWidget* page, QString message)
            : read([reader = std::move(reader)](Dialog&) { return reader(); }), field(field), page(page),
              message(std::move(message))
        {
        }
        std::function<bool(Dialog&)> read;
        QWidget* field;
        QWidget* page;
        QString message;
    };
    // Runs the readers in order; at the first refusal failAt that field, on
    // that page of `tabs`, and false. True when every reader took its field.
    template <typename Dialog>
    bool readFields(Dialog* dialog, std::initializer_list<FieldCheck<Dialog>> checks,
                    QTabWidget* tabs = nullptr)
    {
        for (const FieldCheck<Dialog>& check : checks)
            if (!check.read(*dialog))
                return failAt(check.field, check.message, tabs, check.page);
        return true;
    }
    // A label and a line edit (fixed size when size is valid) in a grid row.
    QLineEdit* addEditRow(QGridLayout* grid, int row, const char* labelName,
                          const QString& labelText, const char* editName, int maxLength,
                          const QString& whatsThis, const QSize& size = QSize());
    void setRowTexts(std::initializer_list<RowTexts> rows);
    // Sizes the dialog to the larger of its designed size and its hint.
    void resizeToDesign(const QSize& designed);

private:
    QHBoxLayout* buttons = nullptr;
};

#endif
