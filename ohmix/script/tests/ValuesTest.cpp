/*
 * Tests the value factories and the queue of temporary values: unnamed values, whether made by
 * NewReal, NewString, NewMatrix or returned by arithmetic, go onto TemporaryValues, while named
 * ones and named copies do not. DataCount counts live values, so each test checks deletions
 * through it. FreeTemporaries empties the queue but deletes only entries still marked deletable.
 * FreeTemporariesFrom looks only at entries after a mark and keeps those in a sorted list. The
 * fixture's TearDown frees what each test leaves queued, so counts never carry over between tests.
 */
#include "Data.h"
#include "DataFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace {

struct ValuesTest : ::testing::Test {
    void TearDown() override { FreeTemporaries(); }
};

TEST_F(ValuesTest, FactoriesQueueOnlyUnnamedValues)
{
    const int before = DataCount;
    // Four values are made here and below (named, unnamed, renamed, keepsName), hence DataCount
    // rises by four while only the unnamed one is queued.
    Real* named = NewReal(2.0, "x");
    Real* unnamed = NewReal(3.0, "");
    EXPECT_EQ(TemporaryValues.size(), 1u);
    EXPECT_EQ(TemporaryValues.back(), unnamed);

    Real* renamed = NewReal(*named, "y");
    EXPECT_EQ(renamed->name, "y");
    // A copy given an empty name keeps the source's name "x", so it is still named and is not
    // queued.
    Real* keepsName = NewReal(*named, "");
    EXPECT_EQ(keepsName->name, "x");
    EXPECT_EQ(TemporaryValues.size(), 1u);  // neither copy is queued

    EXPECT_EQ(DataCount, before + 4);
    // Returns 1 for the one queued value and deletes it; the three named values are never queued
    // and must be deleted by hand to bring DataCount back.
    EXPECT_EQ(FreeTemporaries(), 1);
    EXPECT_EQ(DataCount, before + 3);
    delete named;
    delete renamed;
    delete keepsName;
    EXPECT_EQ(DataCount, before);
}

TEST_F(ValuesTest, FreeTemporariesKeepsValuesOfDefinitions)
{
    String* kept = NewString("a", "");
    // A value that is not deletable, as the value of a definition is, leaves the queue without
    // being deleted: two entries are removed but DataCount drops by one.
    kept->deletable = false;
    NewString("b", "");
    const int before = DataCount;
    EXPECT_EQ(FreeTemporaries(), 2);
    EXPECT_EQ(DataCount, before - 1);
    EXPECT_TRUE(TemporaryValues.empty());
    delete kept;
}

TEST_F(ValuesTest, FreeTemporariesFromReleasesOnlyWhatFollowsTheMark)
{
    Real* older = NewReal(1.0, "");
    // The mark is the queue length now, so older stays out of reach of FreeTemporariesFrom.
    const std::size_t mark = TemporaryValues.size();
    NewReal(2.0, "");
    Real* stored = NewReal(3.0, "");
    String* ofDefinition = NewString("d", "");
    ofDefinition->deletable = false;
    NewString("e", "");
    Real* alsoStored = NewReal(4.0, "");
    std::vector<Data*> kept{alsoStored, stored};
    // The keep list is handed over sorted by pointer value.
    std::sort(kept.begin(), kept.end());

    const int before = DataCount;
    FreeTemporariesFrom(mark, kept);
    // Of the five entries after the mark, 2.0 and "e" are deleted, the undeletable "d" only leaves
    // the queue, and stored and alsoStored stay queued after older in their order.
    EXPECT_EQ(DataCount, before - 2);
    EXPECT_EQ(TemporaryValues, (std::deque<Data*>{older, stored, alsoStored}));
    delete ofDefinition;
}

TEST_F(ValuesTest, AMatrixHandedOnKeepsItsStorage)
{
    TNT::Matrix<double> computed(2, 3, 0.0);
    computed[1][2] = 7.0;
    const double* elements = &computed[0][0];
    Matrix* m = NewMatrix(std::move(computed), "");
    // TNT's () is 1-based and [] 0-based, so (1,1) and [0][0] are one element; equal addresses
    // show the storage was moved, not copied, leaving the source 0 by 0.
    EXPECT_EQ(&m->value(1, 1), elements);
    EXPECT_EQ(m->value(2, 3), 7.0);
    EXPECT_EQ(m->value.num_rows(), 2);
    EXPECT_EQ(m->value.num_cols(), 3);
    EXPECT_EQ(computed.num_rows(), 0);
    EXPECT_EQ(computed.num_cols(), 0);
    EXPECT_EQ(TemporaryValues.back(), m);
    computed = TNT::Matrix<double>(1, 1, 2.0);  // what is left is usable
    EXPECT_EQ(computed(1, 1), 2.0);
}

TEST_F(ValuesTest, ResultsAreNewUnnamedValues)
{
    Matrix* m = NewMatrix(TNT::Matrix<double>(1, 2, 4.0), "m");
    Real* two = NewReal(2.0, "two");
    // Each operand order of mul and div, matrix by real and real by matrix, yields a new unnamed
    // matrix on the queue; TearDown frees them.
    for (Data* r : {m->mul(*two), two->mul(*m), m->div(*two), two->div(*m)}) {
        EXPECT_TRUE(r->name.empty());
        EXPECT_EQ(r->type, MatrixType);
        EXPECT_NE(std::find(TemporaryValues.begin(), TemporaryValues.end(), r), TemporaryValues.end());
    }
    EXPECT_EQ(m->value(1, 1), 4.0);  // operands unchanged
    delete m;
    delete two;
}

TEST_F(ValuesTest, NegationAndDivisionByZero)
{
    Real zero(0.0, "z");
    Real one(1.0, "o");
    // Negating a Real gives 1 for zero and 0 for any other value.
    EXPECT_EQ(static_cast<Real*>(!zero)->value, 1.0);
    EXPECT_EQ(static_cast<Real*>(!one)->value, 0.0);
    // Called through Data& so the virtual dispatch the evaluator uses is exercised; dividing by
    // zero gives infinity, not an error.
    Data& divisor = zero;  // through Data&, as the evaluator calls: 1 / 0
    EXPECT_TRUE(std::isinf(static_cast<Real*>(one.div(divisor))->value));
    Matrix m(TNT::Matrix<double>(1, 1, 1.0), "m");
    String s("a", "s");
    // Negation has no meaning for a Matrix or a String: both throw DataError, the matrix one with
    // code -1.
    try {
        !m;
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.message, "Wrong arguments: Matrix::operator!()");
        EXPECT_EQ(e.code, -1);
    }
    EXPECT_THROW(!s, DataError);
}

TEST_F(ValuesTest, Printing)
{
    std::ostringstream out;
    TNT::Matrix<double> values(2, 2);
    values(1, 1) = 1;
    values(1, 2) = 2.5;
    values(2, 1) = 3;
    values(2, 2) = 1.0 / 3.0;
    out << Real(1.0 / 3.0, "") << "|" << Matrix(values, "") << "|" << String("t", "");
    // A Real prints with six significant digits; a Matrix prints each element followed by a space
    // and ends each row with a newline; a String prints its text.
    EXPECT_EQ(out.str(), "0.333333|1 2.5 \n3 0.333333 \n|t");
    FreeTemporaries();
}

} // namespace
