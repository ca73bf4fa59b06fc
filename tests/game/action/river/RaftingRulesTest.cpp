// The rafting module's rules alone: the damage a run did as a percent of the river's limit, and
// the course of a landmark searched in a course record of any length. The module rafting the
// sample river in the game is tested with the shell (tests/game/shell/RaftingModuleTest.cpp).
#include <gtest/gtest.h>

#include <memory>

#include "engine/framework/Str.h"
#include "engine/resources/RecReader.h"
#include "game/action/river/RaftingModule.h"

namespace rafting_rules_test {

TEST(RaftingRules, TheDamagePercentAndTheCourseIndex)
{
    struct Percent {
        double damage, limit;
        int16_t percent;
    };
    for (const Percent& p : {Percent{300, 600, 50}, Percent{59.9, 600, 9}, Percent{700, 600, 100},
                             Percent{50, 0, 0}, Percent{50, -5, 0}, Percent{-10, 600, 0}})
        EXPECT_EQ(CRaftingModule::DamagePercent(p.damage, p.limit), p.percent)
            << p.damage << " of " << p.limit;
}

namespace {

// A course record that reads its entries only where they are: a search whose counter wraps
// (a 16-bit counter past entry 32767 asks for entry -32768) fails with a message and is then
// answered with the landmark sought, so that it ends with a wrong index rather than running on.
class CountedCourses : public CRecReader {
public:
    // Each search starts with no reads; a wrapped one is answered with landmark `sought`.
    void Seek(const char* sought)
    {
        sought_ = CStr(sought);
        reads_ = 0;
    }
    CStr* GetEntry(int32_t i) const override
    {
        if (i >= 0 && i < GetEntryCount() && ++reads_ <= GetEntryCount())
            return CRecReader::GetEntry(i);
        ADD_FAILURE() << "the search asked for entry " << i << " after " << reads_ << " reads of a record of "
                      << GetEntryCount() << " entries: its counter wrapped";
        return &sought_;
    }

private:
    mutable CStr sought_;
    mutable int32_t reads_ = 0;
};

} // namespace

TEST(RaftingRules, TheCourseIndexSearchesARecordOfAnyLength)
{
    // 40,000 courses: landmark 9 at entry 35,000, every other entry landmark 1.
    constexpr int32_t kCourses = 40000;
    CountedCourses courses;
    for (int32_t i = 0; i < kCourses; ++i)
        courses.Add(std::make_unique<CStr>(i == 35000 ? "9" : "1"));
    courses.Seek("9");
    EXPECT_EQ(CRaftingModule::CourseIndex(9, courses), 35000);
    courses.Seek("2");
    EXPECT_EQ(CRaftingModule::CourseIndex(2, courses), kCourses) << "not listed: the entry count";
    EXPECT_EQ(CRaftingModule::CourseIndex(-1, courses), -1);
}

} // namespace rafting_rules_test
