#ifndef OHMIX_SCRIPTED_DIALOGS_H
#define OHMIX_SCRIPTED_DIALOGS_H

#include "UserDialogs.h"

#include <QPrinter>
#include <QStringList>

// Answers the console's and the script editor's questions from queues set up
// by a test, and records what was asked. An empty queue answers like a
// cancelled dialog.
struct ScriptedDialogs : UserDialogs {
    QStringList fileNames;
    QList<QMessageBox::StandardButton> answers;
    QString pdfFile;  // printing goes to this PDF; empty cancels the printer setup

    QStringList questions;
    QStringList errors;
    QStringList fileFilters;

    ScriptedDialogs() { InstallDialogs(this); }
    ~ScriptedDialogs() override { InstallDialogs(nullptr); }

    QString openFileName(QWidget*, const QString&, const QString& filter) override
    {
        return nextFileName(filter);
    }
    QString saveFileName(QWidget*, const QString&, const QString& filter) override
    {
        return nextFileName(filter);
    }
    QMessageBox::StandardButton question(QWidget*, const QString& caption,
                                         const QString& text) override
    {
        questions << caption + ": " + text;
        return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
    }
    void error(QWidget*, const QString& caption, const QString& text) override
    {
        errors << caption + ": " + text;
    }
    bool setUpPrinter(QPrinter& printer, QWidget*) override
    {
        if (pdfFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        return true;
    }

protected:
    QString nextFileName(const QString& filter)
    {
        fileFilters << filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
};

#endif
