// The bus's property dialog, context menu and custom label.

#include "BusItem.h"

#include <QAction>
#include <QMenu>

#include "ActionMenu.h"
#include "BusPropertiesDialog.h"
#include "CanvasView.h"
#include "EditorGlobals.h"
#include "UserDialogs.h"

void BusItem::properties()
{
    const int old = bus.I();
    BusPropertiesDialog dialog(nullptr, "BusPropertiesDialog", true, PropertyDialogFlags);
    if (dialog.setDataAndExec(&bus) == 1 && dialog.recordCopy != bus) {
        bus = dialog.recordCopy;
        if (bus.I() != old)
            renumber(old);
        // The network holds the bus's number, type, voltage and shunt as
        // it was built.
        MarkEditorNetOutOfDate();
        MarkDrawingModified();
        if (!labelIsCustom)
            dataLabel();
    }
    EditorStatus("Bus: " + QString::fromLatin1(bus.NAME().c_str()));
}

void BusItem::customLabel()
{
    // A cancelled question still leaves the present text as a fixed text.
    labelIsCustom = true;
    bool ok = false;
    const QString text = Dialogs().text(nullptr, "Custom Bus Label", "Enter an arbitrary string!",
                                        &ok);
    if (ok && !text.isEmpty() && text != label.text()) {
        label.setText(text);
        placeLabel();
    }
    update();
}

void BusItem::contextMenu(const QPoint& globalPos)
{
    QAction* data = EditorAction("dataLabel");
    QAction* custom = EditorAction("customLabel");
    if (!data || !custom)
        return;
    QMenu menu;
    AddEditorActions(menu, {"cutAction", "copyAction", "deleteAction", "", "rotateCWAction",
                            "rotateCCWAction", "", "bringToFrontAction", "sendToBackAction", ""});
    QMenu labelType("Label Type", EditorView());
    if (label.isVisible()) {
        labelType.addAction(data);
        labelType.addAction(custom);
        menu.addMenu(&labelType);
    }
    AddEditorActions(menu, {label.isVisible() ? "hideLabelAction" : "showLabelAction",
                            "propertiesAction"});
    // Matching the label's state must not change the label.
    auto setOn = [](QAction* action, bool on) {
        const bool blocked = action->blockSignals(true);
        action->setChecked(on);
        action->blockSignals(blocked);
    };
    setOn(custom, labelIsCustom);
    setOn(data, !labelIsCustom);
    if (QAction* chosen = Dialogs().popUpMenu(menu, globalPos))
        chosen->trigger();
    setOn(custom, false);
    setOn(data, false);
}
