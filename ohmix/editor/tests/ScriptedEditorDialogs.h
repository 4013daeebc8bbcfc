#ifndef OHMIX_SCRIPTED_EDITOR_DIALOGS_H
#define OHMIX_SCRIPTED_EDITOR_DIALOGS_H

#include <functional>

#include <QAction>
#include <QDialog>
#include <QMenu>

#include "ScriptedDialogs.h"

// The console's scripted answers plus the editor's boxes, menus and modal
// dialogs. Every question is recorded as "caption: text"; an empty queue
// answers like a cancelled box (Escape), a menu closed without a choice, or
// a rejected dialog.
struct ScriptedEditorDialogs : ScriptedDialogs {
    QList<int> choices;           // button index for choice()
    QStringList texts;            // answers for text(); a null string cancels
    QStringList menuChoices;      // object names of the actions to pick
    // Each runs one modal dialog (fill it, press its buttons) and returns
    // the result code; the dialog is given, still open.
    QList<std::function<int(QDialog&)>> dialogScripts;

    QStringList warnings;
    QStringList criticals;
    QStringList choiceQuestions;
    QStringList textQuestions;
    QStringList abouts;
    // The object names of the actions each menu offered (separators and
    // submenus as "---" and "menu:<title>").
    QList<QStringList> menus;
    QStringList dialogsRun;       // object names of the dialogs run
    QStringList fileCaptions;     // captions of the file dialogs shown
    // Filters a save-file dialog reports, in turn; the first one offered when empty.
    QStringList selectedFilters;

    QString openFileNamed(QWidget*, const QString& caption, const QString&,
                          const QString& filter) override
    {
        fileCaptions << caption;
        return nextFileName(filter);
    }
    QString saveFileNamed(QWidget*, const QString& caption, const QString&, const QString& filter,
                          QString* selectedFilter) override
    {
        fileCaptions << caption;
        if (selectedFilter)
            *selectedFilter =
                selectedFilters.isEmpty() ? filter.section(";;", 0, 0) : selectedFilters.takeFirst();
        return nextFileName(filter);
    }

    void warning(QWidget*, const QString& caption, const QString& text) override
    {
        warnings << caption + ": " + text;
    }
    void critical(QWidget*, const QString& caption, const QString& text) override
    {
        criticals << caption + ": " + text;
    }
    int choice(QWidget*, const QString& caption, const QString& text, const QStringList&, int,
               int escapeButton) override
    {
        choiceQuestions << caption + ": " + text;
        return choices.isEmpty() ? escapeButton : choices.takeFirst();
    }
    QString text(QWidget*, const QString& caption, const QString& label, bool* ok) override
    {
        textQuestions << caption + ": " + label;
        const QString answer = texts.isEmpty() ? QString() : texts.takeFirst();
        *ok = !answer.isNull();
        return answer;
    }
    void about(QWidget*, const QString& caption, const QString& text) override
    {
        abouts << caption + ": " + text;
    }
    QAction* popUpMenu(QMenu& menu, const QPoint&) override
    {
        QStringList offered;
        QList<QAction*> all;
        collect(menu, offered, all);
        menus << offered;
        if (menuChoices.isEmpty())
            return nullptr;
        const QString wanted = menuChoices.takeFirst();
        for (QAction* action : all)
            if (action->objectName() == wanted)
                return action;
        return nullptr;
    }
    int exec(QDialog& dialog) override
    {
        dialogsRun << dialog.objectName();
        if (dialogScripts.isEmpty())
            return QDialog::Rejected;
        return dialogScripts.takeFirst()(dialog);
    }

private:
    static void collect(QMenu& menu, QStringList& offered, QList<QAction*>& all)
    {
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                offered << "---";
            } else if (QMenu* sub = action->menu()) {
                offered << "menu:" + sub->title();
                collect(*sub, offered, all);
            } else {
                offered << action->objectName();
                all << action;
            }
        }
    }
};

#endif
