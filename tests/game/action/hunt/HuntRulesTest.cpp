// The hunting module's rules alone: the season a month hunts in and the cursor each part of the
// field shows. The hunt played in the game started on the sample data is tested with the shell
// (tests/game/shell/HuntScreenTest.cpp and HuntModuleTest.cpp).
#include <gtest/gtest.h>

#include "game/action/hunt/HuntModule.h"

TEST(HuntRules, SeasonsAndCursors)
{
    const int32_t seasons[12] = {1, 1, 2, 2, 2, 0, 0, 0, 2, 2, 2, 1};
    for (int16_t month = 1; month <= 12; ++month)
        EXPECT_EQ(CHuntModule::SeasonOf(month), seasons[month - 1]) << month;
    struct Case {
        int16_t h, v;
        int32_t cursor;
    } cases[] = {{601, 200, 690000}, {600, 200, 690002}, {39, 200, 690001},
                 {40, 200, 690002},  {630, 400, 690002}, {320, 10, 690002}};
    for (const Case& c : cases)
        EXPECT_EQ(CHuntModule::CursorFor(c.h, c.v), c.cursor) << c.h << ", " << c.v;
}
