#include "MatrixFile.h"
#include "Builtins.h"
#include "DataFactory.h"
#include "InterpreterTables.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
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
        TNT::Matrix<double> m;
        ASSERT_TRUE(ReadMatrixFile(write(c.text), m)) << c.text;
        EXPECT_EQ(m.num_rows(), c.rows) << c.text;
        EXPECT_EQ(m.num_cols(), c.cols) << c.text;
        EXPECT_EQ(Elements(m), c.elements) << c.text;
    }
}

TEST_F(MatrixFileTest, RefusesMissingFilesAndBadHeadersWithoutAllocating)
{
    const char* headers[] = {"", "abc", "2", "2.5 3", "-1 3", "3 -1", "2147483648 1",
                             "100000 100000", "2000000000 2000000000"};
    TNT::Matrix<double> m(1, 1, 7.0);
    for (const char* text : headers) {
        EXPECT_FALSE(ReadMatrixFile(write(text), m)) << text;
        EXPECT_EQ(m.num_rows(), 1);
        EXPECT_EQ(m(1, 1), 7.0);
    }
    EXPECT_FALSE(ReadMatrixFile(folder_ + "/missing.txt", m));
}

// A named pipe would block the read until a writer comes; it is refused at
// once, as the built-in says with the file's name and the reason.
TEST_F(MatrixFileTest, ANamedPipeIsRefused)
{
    const std::string fifo = folder_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    TNT::Matrix<double> m;
    EXPECT_FALSE(ReadMatrixFile(fifo, m));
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
