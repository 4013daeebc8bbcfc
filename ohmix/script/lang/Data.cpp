/*
 * Builds the three kinds of script value, keeping DataCount equal to the number alive, and writes
 * values to streams by their type tag. TNT gives no way to move a matrix, so a matrix made from a
 * temporary TNT matrix takes its storage by exchanging all of its fields with an empty one; the
 * other matrix constructors copy the elements.
 */
#include "Data.h"
#include "DataFactory.h"

#include <utility>

// Starts at 0. All three Data constructors add one and the destructor subtracts one, so each Real,
// Matrix or String counts once, whichever constructor made it.
int DataCount = 0;

namespace {

// TNT's matrix has no move: its storage (the elements, the row pointers and
// their one-based views) changes hands by exchanging its protected members,
// which a derived class may name.
struct MatrixStorage : TNT::Matrix<double> {
    static void Exchange(TNT::Matrix<double>& a, TNT::Matrix<double>& b)
    {
        // All seven fields move together, because the row pointers and one-based views point into
        // the element block; exchanging only some would leave a matrix indexing the other's
        // elements. Each field is named through MatrixStorage because a protected member's address
        // can only be taken through the derived class.
        Swap(a, b, &MatrixStorage::m_);
        Swap(a, b, &MatrixStorage::n_);
        Swap(a, b, &MatrixStorage::mn_);
        Swap(a, b, &MatrixStorage::v_);
        Swap(a, b, &MatrixStorage::row_);
        Swap(a, b, &MatrixStorage::vm1_);
        Swap(a, b, &MatrixStorage::rowm1_);
    }

private:
    template <class Member>
    static void Swap(TNT::Matrix<double>& a, TNT::Matrix<double>& b, Member TNT::Matrix<double>::*member)
    {
        std::swap(a.*member, b.*member);
    }
};

} // namespace

Data::Data(int type, const std::string& name) : name(name), type(type) { ++DataCount; }

Data::Data(int type) : type(type) { ++DataCount; }

Data::Data(const Data& other) : name(other.name), type(other.type) { ++DataCount; }

Data::~Data() { --DataCount; }

Real::Real(double value, const std::string& name) : DispatchingData(RealType, name), value(value) {}

Real::Real(double value) : DispatchingData(RealType), value(value) {}

Real::Real(const Real& other) : DispatchingData(other), value(other.value) {}

Matrix::Matrix(const TNT::Matrix<double>& value, const std::string& name)
    : DispatchingData(MatrixType, name), value(value) {}

Matrix::Matrix(TNT::Matrix<double>&& taken, const std::string& name) : DispatchingData(MatrixType, name)
{
    // value starts as TNT's empty 0 x 0 matrix, and the exchange hands that to `taken`. The
    // destructor of `taken` then frees nothing that the new value holds.
    MatrixStorage::Exchange(value, taken);
}

Matrix::Matrix(const Matrix& other) : DispatchingData(other), value(other.value) {}

String::String(const std::string& value, const std::string& name)
    : DispatchingData(StringType, name), value(value) {}

String::String(const String& other) : DispatchingData(other), value(other.value) {}

std::ostream& operator<<(std::ostream& os, const Data& d)
{
    switch (d.type) {
    case RealType:
        return os << static_cast<const Real&>(d).value;
    case MatrixType:
        PrintMatrix(os, static_cast<const Matrix&>(d).value);
        return os;
    case StringType:
        // The cast to String picks the String overload below rather than this one calling itself.
        return os << static_cast<const String&>(d);
    }
    RaiseDataError("Unknown data type: operator<<(std::ostream &os, const Data &d)");
}

std::ostream& operator<<(std::ostream& os, const String& s) { return os << s.value; }

void PrintMatrix(std::ostream& os, const TNT::Matrix<double>& m)
{
    // Indices run from 1 because TNT's operator() is one-based. A 2 x 2 identity prints the lines
    // "1 0 " and "0 1 "; a 0 x 0 matrix prints nothing.
    for (int i = 1; i <= m.num_rows(); ++i) {
        for (int j = 1; j <= m.num_cols(); ++j)
            os << m(i, j) << " ";
        os << "\n";
    }
}
