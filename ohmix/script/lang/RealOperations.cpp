/*
 * Implements arithmetic, comparison and logical operations where the Real is the right operand,
 * chosen by the left operand's type. A String left operand is always rejected through
 * WrongArguments, and so is a Matrix in comparisons and logic. Arithmetic with a Matrix applies
 * the scalar to each element through ElementWise; comparisons and logic yield Truth values.
 */
#include "ValueOperations.h"

// Typed operations of Real: this is the RIGHT operand r, the argument the
// left operand l (or L for a matrix).

Data* Real::operator!() { return Truth(value == 0); }

Data* Real::add(String&) { WrongArguments("Real", "add", "String"); }
Data* Real::add(Matrix& l) { const double r = value; return ElementWise(l.value, [r](double x) { return x + r; }); }
Data* Real::add(Real& l) { return NewReal(l.value + value, ""); }

Data* Real::sub(String&) { WrongArguments("Real", "sub", "String"); }
Data* Real::sub(Matrix& l) { const double r = value; return ElementWise(l.value, [r](double x) { return x - r; }); }
Data* Real::sub(Real& l) { return NewReal(l.value - value, ""); }

Data* Real::mul(String&) { WrongArguments("Real", "mul", "String"); }
Data* Real::mul(Matrix& l) { const double r = value; return ElementWise(l.value, [r](double x) { return x * r; }); }
Data* Real::mul(Real& l) { return NewReal(l.value * value, ""); }

Data* Real::div(String&) { WrongArguments("Real", "div", "String"); }
Data* Real::div(Matrix& l)
{
    const double r = value;
    // Only a matrix with elements is rejected: a 2×2 divided by 0 raises the error, while a 0×3
    // matrix passes to ElementWise.
    if (r == 0 && l.value.num_rows() > 0 && l.value.num_cols() > 0)
        RaiseDataError("Division by zero: Real::div(Matrix &rv)");
    return ElementWise(l.value, [r](double x) { return x / r; });
}
// No test of the divisor: 1 / 0 is infinity, 0 / 0 not-a-number.
Data* Real::div(Real& l) { return NewReal(l.value / value, ""); }

Data* Real::greater(String&) { WrongArguments("Real", "greater", "String"); }
Data* Real::greater(Matrix&) { WrongArguments("Real", "greater", "Matrix"); }
// Any comparison with not-a-number is false, so greater yields false for it.
Data* Real::greater(Real& l) { return Truth(l.value > value); }

Data* Real::equal(String&) { WrongArguments("Real", "equal", "String"); }
Data* Real::equal(Matrix&) { WrongArguments("Real", "equal", "Matrix"); }
Data* Real::equal(Real& l) { return Truth(l.value == value); }

Data* Real::And(String&) { WrongArguments("Real", "and", "String"); }
Data* Real::And(Matrix&) { WrongArguments("Real", "and", "Matrix"); }
// Any nonzero value counts as true: 2 and -1 gives true, and not-a-number, being unequal to 0,
// counts as true.
Data* Real::And(Real& l) { return Truth(l.value != 0 && value != 0); }

Data* Real::Or(String&) { WrongArguments("Real", "or", "String"); }
Data* Real::Or(Matrix&) { WrongArguments("Real", "or", "Matrix"); }
Data* Real::Or(Real& l) { return Truth(l.value != 0 || value != 0); }
