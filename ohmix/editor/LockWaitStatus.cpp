#include "LockWaitStatus.h"

#include <QFile>
#include <QStatusBar>

#include "FileLock.h"

LockWaitStatus::LockWaitStatus(QStatusBar* bar)
    : bar_(bar), before_(bar->currentMessage()), notice_(LockWait().notice)
{
    LockWait().notice = [this](const std::string& message) {
        // The path in it is as the file system has it.
        waiting_ = QFile::decodeName(QByteArray::fromStdString(message));
        bar_->showMessage(waiting_);
        // Painted before the wait holds the event loop.
        bar_->repaint();
        if (notice_)
            notice_(message);
    };
}

LockWaitStatus::~LockWaitStatus()
{
    LockWait().notice = notice_;
    if (!waiting_.isNull() && bar_->currentMessage() == waiting_)
        bar_->showMessage(before_);
}
