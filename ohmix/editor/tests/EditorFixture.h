#ifndef OHMIX_EDITOR_FIXTURE_H
#define OHMIX_EDITOR_FIXTURE_H

#include <memory>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "BusItem.h"
#include "CanvasView.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "PowerMain.h"
#include "ScriptedEditorDialogs.h"

// An editor window on the offscreen platform with its settings in a
// temporary folder and every box answered by `dialogs`. The mouse helpers
// send real button events to the view's viewport at scene points.
struct EditorFixture {
    QTemporaryDir settingsDir;
    ScriptedEditorDialogs dialogs;
    QPointer<PowerMain> window;

    EditorFixture()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        open();
    }
    ~EditorFixture() { closeWindow(); }

    void open()
    {
        window = new PowerMain(nullptr, "Net Editor");
        EditorWindow = window;
        window->show();
        QApplication::setActiveWindow(window);
    }
    // Deletes the window without any question.
    void closeWindow()
    {
        if (!window)
            return;
        window->canvasView->modified = false;
        delete window;
        EditorWindow = nullptr;
    }

    CanvasView* view() const { return window->canvasView; }
    QWidget* viewport() const { return view()->viewport(); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    void trigger(const char* name) const { action(name)->trigger(); }
    QString status() const { return window->statusBar()->currentMessage(); }

    void send(QEvent::Type type, const QPoint& scenePoint, Qt::MouseButton button,
              Qt::MouseButtons buttons, Qt::KeyboardModifiers keys = Qt::NoModifier) const
    {
        const QPointF local = view()->mapFromScene(scenePoint);
        QMouseEvent event(type, local, viewport()->mapToGlobal(local), button, buttons, keys);
        QApplication::sendEvent(viewport(), &event);
    }
    void press(const QPoint& p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = Qt::NoModifier) const
    {
        send(QEvent::MouseButtonPress, p, button, button, keys);
    }
    void moveHeld(const QPoint& p, Qt::MouseButton button = Qt::LeftButton) const
    {
        send(QEvent::MouseMove, p, Qt::NoButton, button);
    }
    void release(const QPoint& p, Qt::MouseButton button = Qt::LeftButton) const
    {
        send(QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    }
    void click(const QPoint& p, Qt::MouseButton button = Qt::LeftButton) const
    {
        press(p, button);
        release(p, button);
    }
    void doubleClick(const QPoint& p) const
    {
        click(p);
        send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        release(p);
    }
    // Press at `from`, move in steps of at most 4 px to `to`, release.
    void drag(const QPoint& from, const QPoint& to) const
    {
        press(from);
        QPoint at = from;
        while (at != to) {
            const QPoint d = to - at;
            at += QPoint(qBound(-4, d.x(), 4), qBound(-4, d.y(), 4));
            moveHeld(at);
        }
        release(to);
    }
    // Add Bus, then a click at p; the new bus.
    BusItem* addBus(const QPoint& p) const
    {
        trigger("addBusAction");
        click(p);
        return qgraphicsitem_cast<BusItem*>(view()->selection);
    }
};

// A dialog script: sets edit texts by object name, then presses OK; the
// dialog's result (0 when a bad field kept it open).
inline std::function<int(QDialog&)> FillAndPressOK(const QList<QPair<QString, QString>>& edits)
{
    return [edits](QDialog& dialog) {
        for (const auto& edit : edits)
            dialog.findChild<QLineEdit*>(edit.first)->setText(edit.second);
        dialog.setResult(QDialog::Rejected);
        dialog.findChild<QPushButton*>("buttonOK")->click();
        return dialog.result();
    };
}

#endif
