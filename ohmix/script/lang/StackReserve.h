#ifndef OHMIX_STACK_RESERVE_H
#define OHMIX_STACK_RESERVE_H

// Script functions call each other on the thread's own stack. True when
// less than a quarter of it is left, so that one more call is refused
// instead of overflowing the stack.
bool StackReserveReached();

#endif
