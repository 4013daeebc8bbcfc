#ifndef OHMIX_EDITOR_LOCKWAITSTATUS_H
#define OHMIX_EDITOR_LOCKWAITSTATUS_H

#include <functional>
#include <string>

#include <QString>

class QStatusBar;

// For the life of one of the window's writes: a wait for a file that
// another process holds locked is said in the status bar as well as where
// LockWait() said it before (the console), and stays there while the
// writer waits. When the write is over, a bar still saying so gets back the
// message it had, for the write's own outcome to replace.
class LockWaitStatus {
public:
    explicit LockWaitStatus(QStatusBar* bar);
    ~LockWaitStatus();
    LockWaitStatus(const LockWaitStatus&) = delete;
    LockWaitStatus& operator=(const LockWaitStatus&) = delete;

private:
    QStatusBar* bar_;
    QString before_;
    QString waiting_;
    std::function<void(const std::string&)> notice_;
};

#endif
