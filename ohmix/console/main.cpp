#include "EventLoop.h"
#include "ProcessSetUp.h"
#include "netEditMainWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    SetUpConsoleProcess();
    QEventLoop eventLoop;
    EventLoop = &eventLoop;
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
