#include "EventLoop.h"
#include "InterruptCleanup.h"
#include "netEditMainWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>

#include <clocale>
#include <csignal>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    RemoveTemporariesOnInterrupt();
    std::signal(SIGXFSZ, SIG_IGN); // a write past ulimit -f fails and is reported
    QEventLoop eventLoop;
    EventLoop = &eventLoop;
    // Qt takes the user's locale; scripts, raw cases and reports read and
    // write numbers with a decimal point whatever it is.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setFont(QFont("helvetica", 10));

    netEditMainWindow window;
    ConsoleWindow = &window;
    window.setWindowTitle("OHMIX");
    window.resize(640, 480);
    window.show();

    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application,
                     &QCoreApplication::quit);
    const int code = QApplication::exec();
    ConsoleWindow = nullptr;
    EventLoop = nullptr;
    return code;
}
