// Reporting of the numerical layer's errors according to the error settings.
#ifndef FLOWCORE_NUMERIC_NUMERICERROR_H
#define FLOWCORE_NUMERIC_NUMERICERROR_H

// Hands the error to the installed print procedure when printing of its type is on.
void RaiseNumericError(int type, long code, const char* function, const char* message);

#endif
