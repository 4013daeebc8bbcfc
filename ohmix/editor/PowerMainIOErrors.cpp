// The editor window's file failure boxes.

#include "PowerMain.h"

#include "UserDialogs.h"

namespace {

void ShowIOError(const QString& text) { Dialogs().warning(nullptr, "IO Error", text); }

// The message with %1 replaced by the path (a path holding "%1" stays as it is).
QString WithPath(const QString& message, const QString& path)
{
    return QString(message).replace("%1", path);
}

} // namespace

void PowerMain::ioErrorBox(const QString& path, const QString& message, const QString& reason)
{
    ShowIOError(WithPath(message, path) + (reason.isEmpty() ? QString() : ": " + reason));
}

void PowerMain::ioErrorBoxNamed(const QString& path, const QString& message, const QString& reason)
{
    ioErrorBox(path, message, reason.isEmpty() ? path : reason);
}
