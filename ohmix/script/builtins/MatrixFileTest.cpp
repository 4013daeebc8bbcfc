#include "MatrixFile.h"
#include "Builtins.h"
#include "DataFactory.h"
#include "FailingReads.h"
#include "InterpreterTables.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

class MatrixFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ohmix-matrixfile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    std::string write(const std::string& text)
    {
        std::string path = folder_ + "/m" + std::to_string(count_++) + ".txt";
        std::ofstream(path) << text;
        return path;
    }

    std::string folder_;
    int count_ = 0;
};

// The message ReadMatrixFile refuses `path` with; empty when it reads it.
std::string Refusal(const std::string& path)
{
    try {
        ReadMatrixFile(path);
    } catch (const DataError& error) {
        return error.message;
    }
    return std::string();
}

std::vector<double> Elements(const TNT::Matrix<double>& m)
{
    std::vector<double> v;
    for (int i = 1; i <= m.num_rows(); ++i)
        for (int j = 1; j <= m.num_cols(); ++j)
            v.push_back(m(i, j));
    return v;
}

TEST_F(MatrixFileTest, ReadsElementsAndZeroFillsFromTheFirstUnreadable)
{
    struct Case {
        const char* text;
        int rows, cols;
        std::vector<double> elements;
    } cases[] = {
        {"2 2\n1 2\n3 4\n", 2, 2, {1, 2, 3, 4}},
        {"2\t3 1.5 -2\n\n3e2 4", 2, 3, {1.5, -2, 300, 4, 0, 0}},
        {"2 2 1 x 3 4", 2, 2, {1, 0, 0, 0}},
        {"1 2 1e999 5", 1, 2, {0, 0}},
        {"0 3", 0, 3, {}},
    };
    for (const Case& c : cases) {
        const TNT::Matrix<double> m = ReadMatrixFile(write(c.text));
        EXPECT_EQ(m.num_rows(), c.rows) << c.text;
        EXPECT_EQ(m.num_cols(), c.cols) << c.text;
        EXPECT_EQ(Elements(m), c.elements) << c.text;
    }
}

TEST_F(MatrixFileTest, RefusesMissingFilesAndBadHeadersWithoutAllocating)
{
    const char* headers[] = {"", "abc", "2", "2.5 3", "-1 3", "3 -1", "2147483648 1",
                             "100000 100000", "2000000000 2000000000"};
    for (const char* text : headers) {
        const std::string file = write(text);
        EXPECT_EQ(Refusal(file), "Failed to open file for reading: " + file
                                     + ": no valid row and column count at its start") << text;
    }
    const std::string missing = folder_ + "/missing.txt";
    EXPECT_EQ(Refusal(missing), "Failed to open file for reading: " + missing + ": " + std::strerror(ENOENT));
}

// A read that fails, in the counts or among the elements, gives no matrix
// (not the elements read before it with zeros after them): the message
// names the file and the system's reason. A read the system interrupts is
// taken again.
TEST_F(MatrixFileTest, AFailedReadGivesNoMatrix)
{
    const std::string file = write("2 2\n1 2\n3 4\n");
    for (const std::size_t bytes : {0, 2, 6, 11}) {
        const FailingReads failing(bytes);
        EXPECT_EQ(Refusal(file), "Failed to read file: " + file + ": " + std::strerror(EIO)) << bytes;
    }
    const FailingReads interrupted(6, EINTR);
    EXPECT_EQ(Elements(ReadMatrixFile(file)), (std::vector<double>{1, 2, 3, 4}));
}

// A named pipe would block the read until a writer comes; it is refused at
// once, as the built-in says with the file's name and the reason.
TEST_F(MatrixFileTest, ANamedPipeIsRefused)
{
    const std::string fifo = folder_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<Data*> arguments{NewString(fifo, "")};
    try {
        Builtin_Matrix(arguments, BuiltinResults);
        ADD_FAILURE() << "read";
    } catch (const DataError& error) {
        EXPECT_EQ(error.message, "Failed to open file for reading: " + fifo + ": not a regular file");
    }
    FreeTemporaries();
}

} // namespace
