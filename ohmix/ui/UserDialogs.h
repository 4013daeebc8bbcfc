#ifndef OHMIX_USER_DIALOGS_H
#define OHMIX_USER_DIALOGS_H

#include <QMessageBox>
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QPrinter;
#include <QStringList>
class QWidget;

// The questions the console, the script editor and the network editor put
// to the user. The standard answers are Qt's modal dialogs and menus; tests
// install their own.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual QString openFileName(QWidget* parent, const QString& dir, const QString& filter);
    virtual QString saveFileName(QWidget* parent, const QString& dir, const QString& filter);
    // The same with a caption; saving can report the filter the user chose
    // (selectedFilter may be null). Its caller asks whether to overwrite an
    // existing file: the dialog does not.
    virtual QString openFileNamed(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter);
    virtual QString saveFileNamed(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter, QString* selectedFilter = nullptr);
    // Yes (the default), No or Cancel, with the question icon.
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& caption,
                                                 const QString& text);
    // Critical icon, one Abort button.
    virtual void error(QWidget* parent, const QString& caption, const QString& text);
    // The printer's setup dialog; false when it was cancelled.
    virtual bool setUpPrinter(QPrinter& printer, QWidget* parent);
    // Warning icon, one Ok button (default and escape).
    virtual void warning(QWidget* parent, const QString& caption, const QString& text);
    // Critical icon, one OK button.
    virtual void critical(QWidget* parent, const QString& caption, const QString& text);
    // Information icon with the given buttons; the index of the button
    // chosen (escapeButton when the box is closed otherwise).
    virtual int choice(QWidget* parent, const QString& caption, const QString& text,
                       const QStringList& buttons, int defaultButton, int escapeButton);
    // A line of text; *ok tells whether the user confirmed.
    virtual QString text(QWidget* parent, const QString& caption, const QString& label,
                         bool* ok);
    virtual void about(QWidget* parent, const QString& caption, const QString& text);
    // Runs a popup menu at a global position; the action chosen, or null.
    // The chosen action is not run: the caller triggers it.
    virtual QAction* popUpMenu(QMenu& menu, const QPoint& globalPos);
    // Runs a modal dialog; its result code.
    virtual int exec(QDialog& dialog);
};

UserDialogs& Dialogs();
// Replaces the standard dialogs (null restores them). Not owned.
void InstallDialogs(UserDialogs* dialogs);

#endif
