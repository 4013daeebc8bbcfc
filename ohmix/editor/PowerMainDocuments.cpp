// The editor window's document and export commands. Documents and exports
// are not built yet: the commands change nothing, and a save reports that
// nothing was saved (so closing with unsaved work after "&Save" keeps the
// window).

#include "PowerMain.h"

#include <QStatusBar>

void PowerMain::fileNew() {}

void PowerMain::fileOpen() {}

void PowerMain::openRecentFile(int) {}

void PowerMain::fileSave() { saveDocument(); }

void PowerMain::fileSaveAs() { saveDocument(); }

bool PowerMain::saveDocument()
{
    if (runInProgress())
        return false;
    statusBar()->showMessage("Failure: document has not been saved!");
    return false;
}
