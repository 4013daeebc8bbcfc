#ifndef OHMIX_CONSOLE_PROCESSSETUP_H
#define OHMIX_CONSOLE_PROCESSSETUP_H

// The console program's process-wide set-up, made once its QApplication
// exists (Qt takes the user's locale as it starts; main holds the closed
// standard descriptors before Qt opens anything,
// HoldClosedStandardDescriptors): SIGINT, SIGTERM and SIGHUP, whichever
// thread (Qt's among them) takes them, wait for the commit of files replaced
// together and remove a write's temporary files before they end the
// program, a write past the limit on file sizes (ulimit -f) fails and is
// reported instead of ending it, and numbers are read and written with a
// decimal point whatever the locale.
void SetUpConsoleProcess();

#endif
