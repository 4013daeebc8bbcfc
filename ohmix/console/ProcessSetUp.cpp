/*
 * Called after QApplication exists, so that the C numeric locale set here is not replaced when Qt
 * takes the user's locale.
 */
#include "ProcessSetUp.h"

#include <clocale>
#include <csignal>

#include "UnnamedFile.h"

void SetUpConsoleProcess()
{
    RemoveTemporariesOnInterrupt();
    std::signal(SIGXFSZ, SIG_IGN);
    std::setlocale(LC_NUMERIC, "C");
}
