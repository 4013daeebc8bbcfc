#ifndef OHMIX_POLYLINE_TEST_SUPPORT_H
#define OHMIX_POLYLINE_TEST_SUPPORT_H

#include <functional>

#include <QDataStream>
#include <QList>
#include <QPoint>

#include "BranchItem.h"
#include "EditorFixture.h"
#include "PolylineSegment.h"
#include "TransformerItem.h"

// Add Branch / Add Transformer, then clicks on the two buses at a and b; the
// new item (null when none was made).
inline BranchItem* DrawBranch(EditorFixture& editor, const QPoint& a, const QPoint& b)
{
    editor.trigger("addBrunchAction");
    editor.click(a);
    editor.click(b);
    return dynamic_cast<BranchItem*>(editor.view()->selection);
}

inline TransformerItem* DrawTransformer(EditorFixture& editor, const QPoint& a, const QPoint& b)
{
    editor.trigger("addTransformerAction");
    editor.click(a);
    editor.click(b);
    return dynamic_cast<TransformerItem*>(editor.view()->selection);
}

// The polyline's points from the from end to the to end.
inline QList<QPoint> Joints(const PolylineItem* item)
{
    QList<QPoint> points{item->segments.first()->points().p1()};
    for (const PolylineSegment* segment : item->segments)
        points << segment->points().p2();
    return points;
}

// Shift+click at p.
inline void ShiftClick(const EditorFixture& editor, const QPoint& p)
{
    editor.press(p, Qt::LeftButton, Qt::ShiftModifier);
    editor.release(p);
}

inline void CtrlClick(const EditorFixture& editor, const QPoint& p)
{
    editor.press(p, Qt::LeftButton, Qt::ControlModifier);
    editor.release(p);
}

// A case-document stream over a byte array.
inline QByteArray Written(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_3_3);
    write(s);
    return bytes;
}

#endif
