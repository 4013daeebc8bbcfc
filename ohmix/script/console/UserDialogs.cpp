/*
 * Qt's modal dialogs give the standard answers. Dialogs returns the installed object when one is
 * set and the file's own default instance otherwise, so callers going through Dialogs() get
 * whatever InstallDialogs last put in place.
 */
#include "UserDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
UserDialogs StandardDialogs;
// Null until InstallDialogs; not owned, so the installer keeps it alive while installed.
UserDialogs* Installed = nullptr;
}

QString UserDialogs::openFileName(QWidget* parent, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), dir, filter);
}

QString UserDialogs::saveFileName(QWidget* parent, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), dir, filter);
}

QMessageBox::StandardButton UserDialogs::question(QWidget* parent, const QString& caption,
                                                  const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // exec returns the clicked button's StandardButton value, hence the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void UserDialogs::error(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Abort, parent);
    box.setDefaultButton(QMessageBox::Abort);
    box.exec();
}

bool UserDialogs::setUpPrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

UserDialogs& Dialogs() { return Installed ? *Installed : StandardDialogs; }

void InstallDialogs(UserDialogs* dialogs) { Installed = dialogs; }
