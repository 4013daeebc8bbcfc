/*
 * Drives fopen, fprintf and fclose through the BuiltinFunction signature and reads the file back
 * after calls. The tests check the written text, the return values, the messages of refused calls
 * and failed writes, and that a refused call leaves the file unchanged. A last test checks the
 * text RaiseWriteFailure builds for each kind of FileWriteFailure.
 */
#include "Builtins.h"
#include "DataError.h"
#include "DataFactory.h"
#include "FileErrors.h"
#include "InterpreterTables.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// fopen, fprintf and fclose called as the evaluator calls them, on files in
// a fresh temporary folder.
class FileBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so pattern then names a fresh folder created for
        // this test alone.
        char pattern[] = "/tmp/ohmix-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        path_ = folder_ + "/out.txt";
    }
    void TearDown() override
    {
        // The path is closed whether or not the test opened it, since fclose of an unknown name
        // only returns 0.
        std::vector<Data*> arguments{NewString(path_, "")}, results;
        Builtin_fclose(arguments, results);
        FreeTemporaries();
        // The folder is removed together with everything the test wrote in it.
        std::system(("rm -rf '" + folder_ + "'").c_str());
    }

    double call(BuiltinFunction handler, std::vector<Data*> arguments)
    {
        std::vector<Data*> results;
        // The first result is read as a Real, which holds for the three file handlers used here.
        return static_cast<Real*>(handler(arguments, results))->value;
    }
    std::string error(BuiltinFunction handler, std::vector<Data*> arguments)
    {
        try {
            call(handler, arguments);
        } catch (const DataError& e) {
            return e.message;
        }
        // A call that succeeded yields this text, so an expected error shows up as a mismatch.
        return "no error";
    }
    std::string contents() const
    {
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Data* text(const std::string& s) { return NewString(s, ""); }
    Data* number(double v) { return NewReal(v, ""); }
    // A named matrix, as a variable holds it: never queued, so kept here.
    Data* named(const TNT::Matrix<double>& m, const char* name)
    {
        named_.emplace_back(NewMatrix(m, name));
        return named_.back().get();
    }

    std::string folder_, path_;
    std::vector<std::unique_ptr<Data>> named_;
};

TEST_F(FileBuiltinsTest, WritesValuesAndMatricesFlushedAfterEveryCall)
{
    ASSERT_EQ(call(Builtin_fopen, {text(path_), text("w")}), 1);
    // The format "%5.2f" pads 2 to " 2.00", and "%d" prints 3.7 as 3.
    EXPECT_EQ(call(Builtin_fprintf, {text(path_), text("%g|%5.2f|%d\n"), number(1), number(2), number(3.7)}), 3);
    EXPECT_EQ(contents(), "1| 2.00|3\n");

    TNT::Matrix<double> m(2, 2, 0.0);
    m(1, 1) = 1; m(1, 2) = 2; m(2, 1) = 3; m(2, 2) = 4;
    // Named matrix A prints as "A = [", one line per row with each element through "%g " and ";"
    // between rows, then "]". The unnamed sum that follows has no prefix, and the empty matrix E
    // gives only its brackets.
    EXPECT_EQ(call(Builtin_fprintf, {text(path_), text("%g "), named(m, "A")}), 0);
    TNT::Matrix<double> doubled = m + m;
    EXPECT_EQ(call(Builtin_fprintf, {text(path_), text("%g,"), NewMatrix(doubled, "")}), 0);
    EXPECT_EQ(call(Builtin_fprintf, {text(path_), text("%g"), named(TNT::Matrix<double>(), "E")}), 0);
    // A doubled percent sign prints a single one.
    EXPECT_EQ(call(Builtin_fprintf, {text(path_), text("100%% done\n")}), 0);
    EXPECT_EQ(contents(), "1| 2.00|3\n"
                          "A = [\n1 2 ;\n3 4 \n]\n"
                          "[\n2,4,;\n6,8,\n]\n"
                          "E = [\n]\n"
                          "100% done\n");
    EXPECT_EQ(call(Builtin_fclose, {text(path_)}), 1);
    // The first close forgot the name, so the second close returns 0.
    EXPECT_EQ(call(Builtin_fclose, {text(path_)}), 0);
}

TEST_F(FileBuiltinsTest, RefusedCallsWriteNothingAndKeepTheFirstFile)
{
    ASSERT_EQ(call(Builtin_fopen, {text(path_), text("w")}), 1);
    // The refused second fopen keeps the first file open, as the later "kept" line shows.
    EXPECT_EQ(error(Builtin_fopen, {text(path_), text("a")}), "File already opened");
    TNT::Matrix<double> m(1, 2, 5.0);
    const std::string illegal = "Illegal argument to fprintf() function";
    // A string for "%g", a number for "%s", too few values, a two-value format for a matrix, a
    // missing format, and a number as the format are all refused with the same message.
    EXPECT_EQ(error(Builtin_fprintf, {text(path_), text("%g\n"), number(1), text("x")}), illegal);
    EXPECT_EQ(error(Builtin_fprintf, {text(path_), text("%s\n"), number(1)}), illegal);
    EXPECT_EQ(error(Builtin_fprintf, {text(path_), text("%g %g\n"), number(1)}), illegal);
    EXPECT_EQ(error(Builtin_fprintf, {text(path_), text("%g %g"), named(m, "M")}), illegal);
    EXPECT_EQ(error(Builtin_fprintf, {text(path_)}), illegal);
    EXPECT_EQ(error(Builtin_fprintf, {text(path_), number(1)}), illegal);
    std::vector<Data*> eight{text(path_), text("%g")};
    for (int i = 0; i < 8; ++i)
        eight.push_back(number(i));
    // Eight values after the format draw their own message, not the illegal-argument one.
    EXPECT_EQ(error(Builtin_fprintf, eight), "Too many arguments to fprintf() function");
    // No refused call wrote anything.
    EXPECT_EQ(contents(), "");

    EXPECT_EQ(call(Builtin_fprintf, {text(path_), text("kept\n")}), 0);
    EXPECT_EQ(contents(), "kept\n");
    EXPECT_EQ(error(Builtin_fopen, {text(folder_ + "/missing/x.txt"), text("w")}),
              "fopen() failed: " + folder_ + "/missing/x.txt: " + std::strerror(ENOENT));
    // A failed open leaves no FileTable entry.
    EXPECT_EQ(FileTable.count(folder_ + "/missing/x.txt"), 0u);
}

TEST_F(FileBuiltinsTest, AppendModeIsPassedThrough)
{
    // The existing line survives because mode "a" reaches the C library unchanged.
    std::ofstream(path_) << "first\n";
    ASSERT_EQ(call(Builtin_fopen, {text(path_), text("a")}), 1);
    call(Builtin_fprintf, {text(path_), text("%g\n"), number(2)});
    EXPECT_EQ(contents(), "first\n2\n");
}

// /dev/full takes the text into the C library's buffer and refuses it on the
// flush: fprintf must say so instead of returning success. The file stays
// open until fclose (the C library has dropped the refused text by then).
TEST_F(FileBuiltinsTest, AFileThatRefusesTheTextIsAnError)
{
    const std::string full = "/dev/full";
    if (!std::filesystem::exists(full))
        GTEST_SKIP() << "no " << full;
    ASSERT_EQ(call(Builtin_fopen, {text(full), text("w")}), 1);
    EXPECT_EQ(error(Builtin_fprintf, {text(full), text("%g\n"), number(1)}),
              "fprintf() failed to write /dev/full: No space left on device");
    TNT::Matrix<double> m(2, 2, 1.0);
    EXPECT_EQ(error(Builtin_fprintf, {text(full), text("%g "), named(m, "M")}),
              "fprintf() failed to write /dev/full: No space left on device");
    // The failed writes leave the file in FileTable, and fclose still closes it and returns 1.
    EXPECT_EQ(FileTable.count(full), 1u);
    EXPECT_EQ(call(Builtin_fclose, {text(full)}), 1);
    EXPECT_EQ(FileTable.count(full), 0u);
}

// A failed write names the copy that keeps the old text, where one does,
// the copy that could not be made, or the lock another process held.
TEST(WriteFailureText, NamesTheCopyThatKeepsTheOldText)
{
    struct Case {
        FileWriteFailure failure;
        const char* text;
    };
    // The third field names the copy that kept the old text, and its message is appended. The
    // fourth field names a copy that could not be made, and the reason is attached to that copy
    // instead. Opening uses a different prefix, and EWOULDBLOCK is reported as a lock held by
    // another process.
    const Case cases[] = {
        {{FileWriteFailure::Writing, EFBIG, "", ""}, "SSNetPrint() failed to write r.txt: File too large"},
        {{FileWriteFailure::Writing, EFBIG, "/d/r.txt.old-x8Yq2W", ""},
         "SSNetPrint() failed to write r.txt: File too large; the old text is kept in /d/r.txt.old-x8Yq2W"},
        {{FileWriteFailure::Writing, EACCES, "", "r.txt in /d"},
         "SSNetPrint() failed to write r.txt: cannot keep a copy of the old text of r.txt in /d: Permission denied"},
        {{FileWriteFailure::Opening, EACCES, "", ""}, "Cannot open file for writing: r.txt: Permission denied"},
        {{FileWriteFailure::Writing, EWOULDBLOCK, "", ""},
         "SSNetPrint() failed to write r.txt: it is locked by another process"},
    };
    for (const Case& c : cases) {
        try {
            RaiseWriteFailure("SSNetPrint", "r.txt", c.failure);
            ADD_FAILURE() << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
}

} // namespace
