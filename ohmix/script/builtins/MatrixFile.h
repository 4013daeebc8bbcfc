#ifndef OHMIX_MATRIX_FILE_H
#define OHMIX_MATRIX_FILE_H

#include <string>

#include <tnt_cmat.h>

// Reads a matrix text file: the row count m and the column count n, then
// the m x n elements in row order, all separated by white space. The matrix
// starts zero-filled; from the first element that cannot be read on (the
// file ends early or holds no number there) the elements stay 0.
// Raises "Failed to open file for reading: <file>: <reason>" when the file
// is no regular file (a named pipe could block for ever) or cannot be
// opened, does not begin with two integers, or gives a negative count or a
// size beyond the matrix size limit; and "Failed to read file: <file>:
// <reason>", with the system's reason, when a read fails anywhere in it, so
// a file cut short by a failing disk gives no matrix.
TNT::Matrix<double> ReadMatrixFile(const std::string& fileName);

#endif
