// The editor window's document and export commands. Documents and exports
// are not written by this build yet: each command says so in the status bar
// and changes nothing.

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

void PowerMain::fileSaveCase() {}

void PowerMain::exportImage() {}

void PowerMain::exportMat() {}
