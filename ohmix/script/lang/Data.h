#ifndef OHMIX_DATA_H
#define OHMIX_DATA_H

#include <ostream>
#include <string>

#include <tnt_cmat.h>

// Script values: numbers (Real), one-based matrices of doubles (Matrix) and
// texts (String). Every operation returns a new unnamed value (queued in
// TemporaryValues) or throws DataError; operands are never changed.
//
// Double dispatch: left.add(right) calls right.add(left-as-its-class), so the
// typed operation that runs belongs to the RIGHT operand's class and receives
// the LEFT operand; its error message names the right class first, e.g.
// 1 + "a" raises "Wrong arguments: String::add(Real &)".

class Real;
class Matrix;
class String;

// Type tags of Data::type.
enum DataType : int { RealType = 1, MatrixType = 2, StringType = 3 };

// Number of live values (every constructor adds one, the destructor
// subtracts one); printed by lsMem.
extern int DataCount;

class Data {
public:
    virtual ~Data();

    // Binary operations on any right operand (dispatch to the typed ones).
    virtual Data* add(Data& r) = 0;
    virtual Data* sub(Data& r) = 0;
    virtual Data* mul(Data& r) = 0;
    virtual Data* div(Data& r) = 0;
    virtual Data* greater(Data& r) = 0;
    virtual Data* equal(Data& r) = 0;
    virtual Data* And(Data& r) = 0;   // logical and: "and" in messages
    virtual Data* Or(Data& r) = 0;    // logical or: "or" in messages
    // Logical negation: Real 1.0 for 0, else 0.0.
    virtual Data* operator!() = 0;

    // Typed operations: this is the right operand, the argument the left.
    virtual Data* add(String& l) = 0;
    virtual Data* add(Matrix& l) = 0;
    virtual Data* add(Real& l) = 0;
    virtual Data* sub(String& l) = 0;
    virtual Data* sub(Matrix& l) = 0;
    virtual Data* sub(Real& l) = 0;
    virtual Data* mul(String& l) = 0;
    virtual Data* mul(Matrix& l) = 0;
    virtual Data* mul(Real& l) = 0;
    virtual Data* div(String& l) = 0;
    virtual Data* div(Matrix& l) = 0;
    virtual Data* div(Real& l) = 0;
    virtual Data* greater(String& l) = 0;
    virtual Data* greater(Matrix& l) = 0;
    virtual Data* greater(Real& l) = 0;
    virtual Data* equal(String& l) = 0;
    virtual Data* equal(Matrix& l) = 0;
    virtual Data* equal(Real& l) = 0;
    virtual Data* And(String& l) = 0;
    virtual Data* And(Matrix& l) = 0;
    virtual Data* And(Real& l) = 0;
    virtual Data* Or(String& l) = 0;
    virtual Data* Or(Matrix& l) = 0;
    virtual Data* Or(Real& l) = 0;

    // FreeTemporaries deletes a queued value only while this is set; a
    // function definition clears it for the values its tree holds.
    bool deletable = true;
    // Variable name, empty for an unnamed temporary.
    std::string name;
    // RealType, MatrixType or StringType.
    int type;

protected:
    Data(int type, const std::string& name);
    explicit Data(int type);  // unnamed
    Data(const Data& other);
    Data& operator=(const Data&) = delete;
};

// Implements the eight untyped operations of a value class once: each calls
// the right operand's typed operation with this value as the left operand.
template <class Self>
class DispatchingData : public Data {
public:
    Data* add(Data& r) override { return r.add(self()); }
    Data* sub(Data& r) override { return r.sub(self()); }
    Data* mul(Data& r) override { return r.mul(self()); }
    Data* div(Data& r) override { return r.div(self()); }
    Data* greater(Data& r) override { return r.greater(self()); }
    Data* equal(Data& r) override { return r.equal(self()); }
    Data* And(Data& r) override { return r.And(self()); }
    Data* Or(Data& r) override { return r.Or(self()); }
    using Data::add;
    using Data::sub;
    using Data::mul;
    using Data::div;
    using Data::greater;
    using Data::equal;
    using Data::And;
    using Data::Or;

protected:
    using Data::Data;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// Declares the typed operations of one value class (keeping the untyped
// one visible).
#define OHMIX_TYPED_OPERATIONS(op)  \
    using Data::op;                 \
    Data* op(String& l) override;   \
    Data* op(Matrix& l) override;   \
    Data* op(Real& l) override;

class Real : public DispatchingData<Real> {
public:
    Real(double value, const std::string& name);
    // An unnamed number: the result of every operation, made without a name
    // to copy.
    explicit Real(double value);
    Real(const Real& other);

    // Loops make and release numbers by the million: their blocks are kept
    // for reuse instead of going back to the heap (RealBlocks.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    Data* operator!() override;
    OHMIX_TYPED_OPERATIONS(add)
    OHMIX_TYPED_OPERATIONS(sub)
    OHMIX_TYPED_OPERATIONS(mul)
    OHMIX_TYPED_OPERATIONS(div)
    OHMIX_TYPED_OPERATIONS(greater)
    OHMIX_TYPED_OPERATIONS(equal)
    OHMIX_TYPED_OPERATIONS(And)
    OHMIX_TYPED_OPERATIONS(Or)

    double value;
};

class Matrix : public DispatchingData<Matrix> {
public:
    Matrix(const TNT::Matrix<double>& value, const std::string& name);
    // Takes over the storage of `taken`, which is left 0 x 0: a computed
    // matrix becomes a value without a copy of its elements.
    Matrix(TNT::Matrix<double>&& taken, const std::string& name);
    Matrix(const Matrix& other);

    Data* operator!() override;
    OHMIX_TYPED_OPERATIONS(add)
    OHMIX_TYPED_OPERATIONS(sub)
    OHMIX_TYPED_OPERATIONS(mul)
    OHMIX_TYPED_OPERATIONS(div)
    OHMIX_TYPED_OPERATIONS(greater)
    OHMIX_TYPED_OPERATIONS(equal)
    OHMIX_TYPED_OPERATIONS(And)
    OHMIX_TYPED_OPERATIONS(Or)

    // One-based: value(1, 1) is the first element.
    TNT::Matrix<double> value;
};

class String : public DispatchingData<String> {
public:
    String(const std::string& value, const std::string& name);
    String(const String& other);

    Data* operator!() override;
    OHMIX_TYPED_OPERATIONS(add)
    OHMIX_TYPED_OPERATIONS(sub)
    OHMIX_TYPED_OPERATIONS(mul)
    OHMIX_TYPED_OPERATIONS(div)
    OHMIX_TYPED_OPERATIONS(greater)
    OHMIX_TYPED_OPERATIONS(equal)
    OHMIX_TYPED_OPERATIONS(And)
    OHMIX_TYPED_OPERATIONS(Or)

    std::string value;
};

#undef OHMIX_TYPED_OPERATIONS

// Writes a value by its tag: a Real with the stream's formatting, a Matrix
// with PrintMatrix, a String as its text. An unknown tag throws DataError.
std::ostream& operator<<(std::ostream& os, const Data& d);
std::ostream& operator<<(std::ostream& os, const String& s);

// Writes each row's elements each followed by " ", then "\n" per row.
void PrintMatrix(std::ostream& os, const TNT::Matrix<double>& m);

#endif
