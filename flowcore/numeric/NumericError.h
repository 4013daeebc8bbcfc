// Reporting of the numerical layer's errors according to the error settings.
#ifndef FLOWCORE_NUMERIC_NUMERICERROR_H
#define FLOWCORE_NUMERIC_NUMERICERROR_H

#include "MinConGenLin.h"

#include <string>
#include <vector>

// Hands the error to the installed print procedure when printing of its type is on.
void RaiseNumericError(int type, long code, const char* function, const char* message);

// While one lives on a thread, the errors raised there that would be printed
// are kept instead (by the innermost). Print() hands them on as they would
// have gone, to the holder outside it if there is one; what is not handed on
// is dropped with the holder. A study that tries a minimiser and goes on
// without it holds its errors, and prints them only where it fails.
class HeldNumericErrors {
public:
    HeldNumericErrors();
    ~HeldNumericErrors();
    HeldNumericErrors(const HeldNumericErrors&) = delete;
    HeldNumericErrors& operator=(const HeldNumericErrors&) = delete;

    void Print();

private:
    friend void RaiseNumericError(int, long, const char*, const char*);
    struct Error {
        NumericErrorPrinter printer;
        int type;
        long code;
        std::string function, message;
    };
    std::vector<Error> errors_;
    HeldNumericErrors* outer_;
};

// The error settings of imsl_error_options as they stand when one is made,
// put back when it goes: a study that sets its own leaves the next as it found it.
class SavedErrorOptions {
public:
    SavedErrorOptions();
    ~SavedErrorOptions();
    SavedErrorOptions(const SavedErrorOptions&) = delete;
    SavedErrorOptions& operator=(const SavedErrorOptions&) = delete;

private:
    std::vector<bool> print_;
    NumericErrorPrinter printer_;
};

#endif
