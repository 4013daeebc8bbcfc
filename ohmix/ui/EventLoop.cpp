/*
 * Defines the shared loop pointer, which starts null.
 */
#include "EventLoop.h"

QEventLoop* EventLoop = nullptr;
