/*
 * Holds the standard descriptors, builds the application and the main window, publishes the event
 * loop and the window through globals while exec runs, and clears them before returning.
 */
#include "EventLoop.h"
#include "ProcessSetUp.h"
#include "StandardDescriptors.h"
#include "netEditMainWindow.h"

#include <cstring>
#include <iostream>

#include <QApplication>
#include <QEventLoop>
#include <QFont>

int main(int argc, char** argv)
{
    // Before Qt opens anything, so no file takes the number of a closed
    // standard stream.
    const StandardDescriptorsHeld held = HoldClosedStandardDescriptors();
    if (held.error != 0) {
        std::cerr << "ohmix: cannot open /dev/null: " << std::strerror(held.error) << "\n";
        return 1;
    }
    QApplication application(argc, argv);
    SetUpConsoleProcess();
    QEventLoop eventLoop;
    // The global points at this local loop only while main runs.
    EventLoop = &eventLoop;
    QApplication::setFont(QFont("helvetica", 10));

    netEditMainWindow window;
    ConsoleWindow = &window;
    window.setWindowTitle("OHMIX");
    window.resize(640, 480);
    window.show();

    // Closing the last window ends exec and so the program.
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application,
                     &QCoreApplication::quit);
    const int code = QApplication::exec();
    // Cleared before the window and the loop are destroyed at return, so the globals never point
    // at an object that is gone.
    ConsoleWindow = nullptr;
    EventLoop = nullptr;
    return code;
}
