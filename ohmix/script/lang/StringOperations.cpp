/*
 * Implements String's side of the typed operations, where the right operand's method receives the
 * left one. Only adding two strings gives a value. Every other pairing raises through
 * WrongArguments, which never returns, so these bodies need no return statement.
 */
#include "ValueOperations.h"

// Typed operations of String: this is the RIGHT operand, the argument the
// left. Strings support concatenation only.

Data* String::operator!() { RaiseDataError("Wrong arguments: String::!()"); }

// The left operand's text comes first: "ab" + "c" gives a new unnamed String "abc".
Data* String::add(String& l) { return NewString(l.value + value, ""); }
Data* String::add(Matrix&) { WrongArguments("String", "add", "Matrix"); }
Data* String::add(Real&) { WrongArguments("String", "add", "Real"); }

Data* String::sub(String&) { WrongArguments("String", "sub", "String"); }
Data* String::sub(Matrix&) { WrongArguments("String", "sub", "Matrix"); }
// For 1 - "a" the Real is the argument, so the message reads Wrong arguments: String::sub(Real &).
Data* String::sub(Real&) { WrongArguments("String", "sub", "Real"); }

Data* String::mul(String&) { WrongArguments("String", "mul", "String"); }
Data* String::mul(Matrix&) { WrongArguments("String", "mul", "Matrix"); }
Data* String::mul(Real&) { WrongArguments("String", "mul", "Real"); }

Data* String::div(String&) { WrongArguments("String", "div", "String"); }
Data* String::div(Matrix&) { WrongArguments("String", "div", "Matrix"); }
Data* String::div(Real&) { WrongArguments("String", "div", "Real"); }

Data* String::greater(String&) { WrongArguments("String", "greater", "String"); }
Data* String::greater(Matrix&) { WrongArguments("String", "greater", "Matrix"); }
Data* String::greater(Real&) { WrongArguments("String", "greater", "Real"); }

// Even two strings cannot be compared for equality: this raises like any other pairing.
Data* String::equal(String&) { WrongArguments("String", "equal", "String"); }
Data* String::equal(Matrix&) { WrongArguments("String", "equal", "Matrix"); }
Data* String::equal(Real&) { WrongArguments("String", "equal", "Real"); }

// The logical operations name their operation in lower case in the message.
Data* String::And(String&) { WrongArguments("String", "and", "String"); }
Data* String::And(Matrix&) { WrongArguments("String", "and", "Matrix"); }
Data* String::And(Real&) { WrongArguments("String", "and", "Real"); }

Data* String::Or(String&) { WrongArguments("String", "or", "String"); }
Data* String::Or(Matrix&) { WrongArguments("String", "or", "Matrix"); }
Data* String::Or(Real&) { WrongArguments("String", "or", "Real"); }
