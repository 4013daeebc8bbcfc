/*
 * Reads a matrix text file through a FileReadBuffer wrapped in an istream. ReadMatrixFile opens
 * the file and turns on exceptions only for badbit. ReadMatrix then parses the header and the
 * elements, and a read failure that escapes it becomes an error naming the file.
 */
#include "MatrixFile.h"

#include "FileErrors.h"
#include "FileReadBuffer.h"
#include "NumericConversion.h"

#include <ios>
#include <istream>

namespace {

// The matrix the stream holds; a failed read passes on as the buffer's
// std::ios_base::failure.
TNT::Matrix<double> ReadMatrix(std::istream& in, const std::string& fileName)
{
    int m = 0, n = 0;
    // The header is checked before anything is allocated.
    if (!(in >> m >> n) || !MatrixSizeAllowed(m, n, 0))
        RaiseFileError("Failed to open file for reading", fileName, "no valid row and column count at its start");
    TNT::Matrix<double> value(m, n, 0.0);
    // Goes false at the first element that cannot be parsed and stops both loops, so "2 2 1 x 3 4"
    // gives 1 0 0 0.
    bool readable = true;
    for (int i = 1; i <= m && readable; ++i) {
        for (int j = 1; j <= n && readable; ++j) {
            double element;
            readable = static_cast<bool>(in >> element);
            if (readable)
                value(i, j) = element;
        }
    }
    return value;
}

} // namespace

TNT::Matrix<double> ReadMatrixFile(const std::string& fileName)
{
    FileReadBuffer file;
    if (!file.open(fileName))
        RaiseFileError("Failed to open file for reading", fileName, ReadFailureReason(fileName));
    std::istream in(&file);
    // Only badbit throws; a failbit from text that is not a number ends the elements quietly.
    in.exceptions(std::ios::badbit);
    try {
        return ReadMatrix(in, fileName);
    } catch (const std::ios_base::failure& failure) {
        // The failure's error code gives the system's reason text.
        RaiseFileError("Failed to read file", fileName, failure.code().message());
    }
}
