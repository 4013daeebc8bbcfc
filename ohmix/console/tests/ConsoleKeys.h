#ifndef OHMIX_CONSOLE_KEYS_H
#define OHMIX_CONSOLE_KEYS_H

#include <QRegularExpression>
#include <QTest>

// Types a key script into a widget: plain characters as typed, and named keys
// in angle brackets: <Ret>, <S-Ret> (Shift+Return), <Enter> (keypad),
// <Left>, <Right>, <BS>, <Del>, <Up>, <Down>, <F5>, <PgUp>, <C-x> (Control+x).
inline void TypeKeys(QWidget* widget, const QString& script)
{
    static const QRegularExpression token("<([^>]+)>|(.)");
    for (auto it = token.globalMatch(script); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(2).size()) {
            QTest::keyClicks(widget, match.captured(2));
            continue;
        }
        const QString name = match.captured(1);
        if (name.startsWith("C-")) {
            QTest::keyClick(widget, name.at(2).toLatin1(), Qt::ControlModifier);
            continue;
        }
        static const QMap<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
            {"Ret", {Qt::Key_Return, Qt::NoModifier}},
            {"S-Ret", {Qt::Key_Return, Qt::ShiftModifier}},
            {"Enter", {Qt::Key_Enter, Qt::KeypadModifier}},
            {"Left", {Qt::Key_Left, Qt::NoModifier}},
            {"Right", {Qt::Key_Right, Qt::NoModifier}},
            {"BS", {Qt::Key_Backspace, Qt::NoModifier}},
            {"Del", {Qt::Key_Delete, Qt::NoModifier}},
            {"Up", {Qt::Key_Up, Qt::NoModifier}},
            {"Down", {Qt::Key_Down, Qt::NoModifier}},
            {"F5", {Qt::Key_F5, Qt::NoModifier}},
            {"PgUp", {Qt::Key_PageUp, Qt::NoModifier}},
        };
        QVERIFY2(keys.contains(name), qPrintable("unknown key " + name));
        QTest::keyClick(widget, keys[name].first, keys[name].second);
    }
}

#endif
