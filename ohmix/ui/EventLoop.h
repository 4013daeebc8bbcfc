#ifndef OHMIX_EVENT_LOOP_H
#define OHMIX_EVENT_LOOP_H

class QEventLoop;

// The program's event loop, made by main once the application exists; null
// before and after. The network built-ins' refresh of an open editor lets it
// process pending events.
extern QEventLoop* EventLoop;

#endif
