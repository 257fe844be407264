/*
 * Checks weightText over a table of weights: digit grouping, fixed decimals and sign below 1e15,
 * and an exponent form from there on.
 */
#include "model/figure_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ardix {
namespace {

TEST(WeightText, GroupsTheDigitsADoubleHoldsAndGivesAnExponentBeyond)
{
    struct Case {
        double weight;
        int decimals;
        const char* text;
    };
    // 999999999999999 is the largest whole number of 15 digits and is still grouped; one more,
    // 1e15, switches the form. There the decimals no longer count: 1e20 with 2 gives 1e+20.
    for (const Case& c : std::vector<Case>{{0, 0, "0"},
                                           {1234.5, 2, "1,234.50"},
                                           {-1234.5, 2, "-1,234.50"},
                                           {999999999999999, 0, "999,999,999,999,999"},
                                           {1e15, 0, "1e+15"},
                                           {1e20, 2, "1e+20"},
                                           {18446744073709551616.0, 0, "1.8446744073709552e+19"},
                                           {1.5e300, 0, "1.5e+300"},
                                           {std::numeric_limits<double>::max(), 2, "1.7976931348623157e+308"}})
        EXPECT_EQ(weightText(c.weight, c.decimals), c.text) << c.weight;
}

} // namespace
} // namespace ardix
