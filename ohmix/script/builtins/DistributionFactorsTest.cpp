// SSNetDF hands the network's factors to the script without a copy of the
// matrix, and the factors it hands on are the network's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Builtins.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "Net.h"

namespace {

const std::string kThreeBus = std::string(OHMIX_NETWORK_TEST_DATA) + "/three-bus.raw";

class DistributionFactorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net_ = new Net(kThreeBus);
        ASSERT_TRUE(net_->Valid);
        NetTable["n"] = net_;
    }

    void TearDown() override
    {
        NetTable.erase("n");
        delete net_;
        BuiltinResults.clear();
        FreeTemporaries();
    }

    const TNT::Matrix<double>& Factors()
    {
        std::vector<Data*> arguments{NewString("n", "")};
        Data* result = Builtin_SSNetDF(arguments, BuiltinResults);
        EXPECT_EQ(result->type, MatrixType);
        return static_cast<Matrix*>(result)->value;
    }

    Net* net_ = nullptr;
};

TEST_F(DistributionFactorsTest, TheResultTakesOverTheNetworksMatrix)
{
    ASSERT_EQ(net_->Df(), 1.0);
    const TNT::Matrix<double> expected = net_->DF;
    // Forming the factors again fills the matrix of the same size in place.
    const double* elements = &net_->DF[0][0];
    const TNT::Matrix<double>& factors = Factors();
    EXPECT_EQ(&factors(1, 1), elements);
    ASSERT_EQ(factors.num_rows(), expected.num_rows());
    ASSERT_EQ(factors.num_cols(), expected.num_cols());
    for (int k = 1; k <= factors.num_rows(); ++k)
        for (int c = 1; c <= factors.num_cols(); ++c)
            EXPECT_EQ(factors(k, c), expected(k, c)) << k << ", " << c;

    // A second call forms them anew, the first result staying as it was.
    const TNT::Matrix<double>& again = Factors();
    EXPECT_NE(&again(1, 1), &factors(1, 1));
    EXPECT_EQ(again(1, 1), expected(1, 1));
    EXPECT_EQ(factors(1, 1), expected(1, 1));
}

} // namespace
