#ifndef OHMIX_USER_DIALOGS_H
#define OHMIX_USER_DIALOGS_H

#include <QMessageBox>
#include <QString>

class QPrinter;
class QWidget;

// The questions the console and the script editor put to the user. The
// standard answers are Qt's modal dialogs; tests install their own.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual QString openFileName(QWidget* parent, const QString& dir, const QString& filter);
    virtual QString saveFileName(QWidget* parent, const QString& dir, const QString& filter);
    // Yes (the default), No or Cancel, with the question icon.
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& caption,
                                                 const QString& text);
    // Critical icon, one Abort button.
    virtual void error(QWidget* parent, const QString& caption, const QString& text);
    // The printer's setup dialog; false when it was cancelled.
    virtual bool setUpPrinter(QPrinter& printer, QWidget* parent);
};

UserDialogs& Dialogs();
// Replaces the standard dialogs (null restores them). Not owned.
void InstallDialogs(UserDialogs* dialogs);

#endif
