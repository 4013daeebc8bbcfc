#include "UserDialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QInputDialog>
#include <QHash>
#include <QMenu>
#include <QMimeDatabase>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// The answers used whenever nothing is installed.
UserDialogs StandardDialogs;
// Set by InstallDialogs and not owned; null means StandardDialogs answer.
UserDialogs* Installed = nullptr;

// Tells files apart by their names alone. Qt's own provider reads the first
// bytes of a file to name its type, and such a read never returns on files
// like /proc/kmsg: the dialog would hang as soon as it lists /proc.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    // Roots get the drive icon and every other entry the folder or file icon, all chosen from the
    // QFileInfo without opening the file.
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QFileDialog::tr("Drive");
        if (info.isDir())
            return QFileDialog::tr("Folder");
        // MatchExtension makes the MIME database judge by the file name's extension only, never by
        // its content; the type's comment is the text given.
        return mimeTypes.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }

private:
    QMimeDatabase mimeTypes;
};

// A save whose caller asks the overwrite question itself gets no other.
enum class FileDialogMode { Open, Save, SaveAskedByCaller };

// The standard file dialogs, run on a provider that never reads a file.
QString RunFileDialog(FileDialogMode mode, QWidget* parent, const QString& caption,
                      const QString& dir, const QString& filter, QString* selectedFilter = nullptr)
{
    // Static because the dialog keeps only a pointer to its provider, which must outlive every
    // dialog made here.
    static NameOnlyIconProvider icons;
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setIconProvider(&icons);
    // Qt's own overwrite question is switched off only when the caller asks it; a plain Save keeps
    // it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, mode == FileDialogMode::SaveAskedByCaller);
    // Both save modes accept a name to write to; opening only accepts a file that exists.
    if (mode != FileDialogMode::Open)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    else
        dialog.setFileMode(QFileDialog::ExistingFile);
    // An absent or empty filter leaves Qt's initial choice of filter.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // A cancelled dialog gives a null string and leaves *selectedFilter as it was.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    // value(0) gives an empty string rather than failing if the list of selected files is empty.
    return dialog.selectedFiles().value(0);
}
} // namespace

QString UserDialogs::openFileName(QWidget* parent, const QString& dir, const QString& filter)
{
    return RunFileDialog(FileDialogMode::Open, parent, QString(), dir, filter);
}

QString UserDialogs::saveFileName(QWidget* parent, const QString& dir, const QString& filter)
{
    return RunFileDialog(FileDialogMode::Save, parent, QString(), dir, filter);
}

QString UserDialogs::openFileNamed(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter)
{
    return RunFileDialog(FileDialogMode::Open, parent, caption, dir, filter);
}

QString UserDialogs::saveFileNamed(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, QString* selectedFilter)
{
    // Only the captioned save reports the chosen filter, and it is the one mode that leaves
    // overwriting to the caller.
    return RunFileDialog(FileDialogMode::SaveAskedByCaller, parent, caption, dir, filter,
                         selectedFilter);
}

QMessageBox::StandardButton UserDialogs::question(QWidget* parent, const QString& caption,
                                                  const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // The result of exec is the standard button pressed, cast back to its enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void UserDialogs::error(QWidget* parent, const QString& caption, const QString& text)
{
    // Abort is the only button and the default, so Enter dismisses the box.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Abort, parent);
    box.setDefaultButton(QMessageBox::Abort);
    box.exec();
}

bool UserDialogs::setUpPrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void UserDialogs::warning(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void UserDialogs::critical(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

int UserDialogs::choice(QWidget* parent, const QString& caption, const QString& text,
                        const QStringList& buttons, int defaultButton, int escapeButton)
{
    // NoButton starts the box empty; every label becomes an ActionRole button, kept in `made` in
    // the order of `buttons`.
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::NoButton, parent);
    QList<QPushButton*> made;
    for (const QString& label : buttons)
        made << box.addButton(label, QMessageBox::ActionRole);
    // Indices outside the list, such as -1, leave Qt's default and escape choice in place.
    if (defaultButton >= 0 && defaultButton < made.size())
        box.setDefaultButton(made[defaultButton]);
    if (escapeButton >= 0 && escapeButton < made.size())
        box.setEscapeButton(made[escapeButton]);
    box.exec();
    // Maps the clicked button back to its index in `buttons`; when no made button was clicked
    // indexOf gives -1 and escapeButton is returned, e.g. buttons {"Keep", "Drop"} with
    // escapeButton 1 closed another way gives 1.
    const int chosen = made.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen < 0 ? escapeButton : chosen;
}

QString UserDialogs::text(QWidget* parent, const QString& caption, const QString& label, bool* ok)
{
    return QInputDialog::getText(parent, caption, label, QLineEdit::Normal, QString(), ok);
}

void UserDialogs::about(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::about(parent, caption, text);
}

namespace {

// A menu of stand-ins for the menu's entries (texts, icons, keys, states,
// separators and submenus), so that choosing one runs nothing; `originals`
// maps each stand-in to its action.
void CopyEntries(const QMenu& menu, QMenu& copy, QHash<QAction*, QAction*>& originals)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            copy.addSeparator();
        } else if (QMenu* sub = action->menu()) {
            CopyEntries(*sub, *copy.addMenu(sub->icon(), sub->title()), originals);
        } else {
            QAction* standIn = copy.addAction(action->icon(), action->text());
            standIn->setShortcut(action->shortcut());
            standIn->setCheckable(action->isCheckable());
            standIn->setChecked(action->isChecked());
            standIn->setEnabled(action->isEnabled());
            originals.insert(standIn, action);
        }
    }
}

} // namespace

QAction* UserDialogs::popUpMenu(QMenu& menu, const QPoint& globalPos)
{
    QMenu copy;
    QHash<QAction*, QAction*> originals;
    CopyEntries(menu, copy, originals);
    return originals.value(copy.exec(globalPos));
}

// Goes through a virtual call so a test can answer a dialog without running a modal loop.
int UserDialogs::exec(QDialog& dialog) { return dialog.exec(); }

// An installed set takes precedence over the standard one.
UserDialogs& Dialogs() { return Installed ? *Installed : StandardDialogs; }

// Only the pointer is kept, so the caller must reinstall null before the object dies, as
// ScriptedDialogs does in its destructor.
void InstallDialogs(UserDialogs* dialogs) { Installed = dialogs; }
