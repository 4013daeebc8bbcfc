#include "MatrixFile.h"

#include "NumericConversion.h"
#include "RegularFile.h"

#include <fstream>

bool ReadMatrixFile(const std::string& fileName, TNT::Matrix<double>& result)
{
    std::ifstream in;
    int m = 0, n = 0;
    if (!OpenRegularFile(fileName, in) || !(in >> m >> n))
        return false;
    // The header is checked before anything is allocated.
    if (!MatrixSizeAllowed(m, n, 0))
        return false;
    TNT::Matrix<double> value(m, n, 0.0);
    bool readable = true;
    for (int i = 1; i <= m && readable; ++i) {
        for (int j = 1; j <= n && readable; ++j) {
            double element;
            readable = static_cast<bool>(in >> element);
            if (readable)
                value(i, j) = element;
        }
    }
    result = value;
    return true;
}
