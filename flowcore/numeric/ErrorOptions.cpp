// Error settings of the numerical layer: which error types are printed and by
// which procedure. Nothing here ends the process.
#include "NumericError.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

const int MaxErrorType = 7;

// Printing per error type (index 1 to 7): on for fatal and terminal errors.
bool PrintType[MaxErrorType + 1] = {false, false, false, false, true, true, false, false};

void PrintToStandardError(int type, long code, const char* function, const char* message)
{
    std::fprintf(stderr, "*** Error type %d, code %ld, from %s: %s\n", type, code, function, message);
}

NumericErrorPrinter Printer = PrintToStandardError;

// The innermost holder of this thread's errors, if any.
thread_local HeldNumericErrors* Holder = nullptr;

} // namespace

void RaiseNumericError(int type, long code, const char* function, const char* message)
{
    if (type < 1 || type > MaxErrorType || !PrintType[type])
        return;
    if (Holder)
        Holder->errors_.push_back({Printer, type, code, function, message});
    else
        Printer(type, code, function, message);
}

HeldNumericErrors::HeldNumericErrors() : outer_(Holder)
{
    Holder = this;
}

HeldNumericErrors::~HeldNumericErrors()
{
    Holder = outer_;
}

void HeldNumericErrors::Print()
{
    for (const Error& error : errors_) {
        if (outer_)
            outer_->errors_.push_back(error);
        else
            error.printer(error.type, error.code, error.function.c_str(), error.message.c_str());
    }
    errors_.clear();
}

SavedErrorOptions::SavedErrorOptions() : print_(PrintType, PrintType + MaxErrorType + 1), printer_(Printer) {}

SavedErrorOptions::~SavedErrorOptions()
{
    std::copy(print_.begin(), print_.end(), PrintType);
    Printer = printer_;
}

void imsl_error_options(int code, ...)
{
    va_list args;
    va_start(args, code);
    for (; code != 0; code = va_arg(args, int)) {
        if (code == ErrorSetPrint) {
            int type = va_arg(args, int);
            int setting = va_arg(args, int);
            if (type < 1 || type > MaxErrorType) {
                RaiseNumericError(NumericTerminal, NumericBadOption, "imsl_error_options", "error type out of range");
                break;
            }
            PrintType[type] = setting != 0;
        } else if (code == ErrorPrintProc) {
            NumericErrorPrinter printer = va_arg(args, NumericErrorPrinter);
            Printer = printer ? printer : PrintToStandardError;
        } else {
            // The values of an unknown code cannot be skipped: stop reading.
            RaiseNumericError(NumericTerminal, NumericBadOption, "imsl_error_options", "unknown option code");
            break;
        }
    }
    va_end(args);
}
