/*
 * Tests the engine's date class: converting to and from day numbers that start at the 14 September
 * 1752 cut-off, checking fields, doing day, month and year arithmetic, and formatting through
 * %-pattern strings. The calendar tests use plain CDate values. The formatting fixture installs a
 * FakeLocale through plat::SetLocale before each test and removes it after. CDate then takes its
 * names, orders, separator and long date pictures from the fake. The tests show that names and
 * patterns are read when the first date comes into being, shared while any date lives, and
 * released when the last one goes; read counts and pointer comparisons check this.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/Date.h"
#include "platform/system/Clock.h"
#include "platform/system/Locale.h"

namespace {

// Turns a possibly null string into text that EXPECT_EQ can compare and print. A null result reads
// "(null)", so it stays distinct from an empty text.
std::string Text(const std::unique_ptr<CStr>& s) { return s ? s->GetText() : "(null)"; }
std::string Text(const CStr* s) { return s ? s->GetText() : "(null)"; }

// ---- Calendar -------------------------------------------------------------------------

TEST(Date, TheFirstDayIsThursdayFourteenthOfSeptember1752)
{
    // A default-constructed date sits on kFirstDay. Weekdays run 1-7 with Sunday as 1 (see the day
    // name tests), so 5 is Thursday.
    const CDate first;
    EXPECT_EQ(first.GetDayNumber(), 2361222);
    EXPECT_EQ(CDate(1752, 9, 14).GetDayNumber(), 2361222);
    EXPECT_EQ(first.GetDayOfWeek(), 5);
    EXPECT_EQ(first.GetYear(), 1752);
    EXPECT_EQ(first.GetMonth(), 9);
    EXPECT_EQ(first.GetDay(), 14);
}

TEST(Date, InvalidFieldsGiveTheFirstDay)
{
    struct Case {
        int16_t year, month, day;
    };
    // In order: a year before the cut-off, month 13, 31 April, month 0, 29 February of a common
    // year, 29 February of 1900 (a century not divisible by 400), and day 0.
    const Case cases[] = {{1751, 12, 31}, {1848, 13, 1}, {1848, 4, 31}, {1848, 0, 1},
                          {1849, 2, 29},  {1900, 2, 29}, {1848, 1, 0}};
    for (const Case& c : cases) {
        // The constructor falls back to the first day, while ToDayNumber reports the same fields
        // as -1.
        EXPECT_EQ(CDate(c.year, c.month, c.day).GetDayNumber(), CDate::kFirstDay) << c.year << "-" << c.month;
        EXPECT_EQ(CDate::ToDayNumber({c.year, c.month, c.day}), -1) << c.year << "-" << c.month;
    }
    // Leap days of 1848 (divisible by 4) and 2000 (divisible by 400) are accepted.
    EXPECT_NE(CDate(1848, 2, 29).GetDayNumber(), CDate::kFirstDay);
    EXPECT_NE(CDate(2000, 2, 29).GetDayNumber(), CDate::kFirstDay);
}

TEST(Date, RoundTripsAcrossTheCutOff)
{
    // Known day numbers: the cut-off, the game's start, a leap day, a century, and later.
    struct Case {
        int16_t year, month, day;
        int32_t number;
        int16_t weekday;
    };
    // Each case is checked three ways: fields to number, number back to fields, and the weekday of
    // the number.
    const Case cases[] = {
        {1752, 9, 14, 2361222, 5}, {1752, 12, 31, 2361330, 1}, {1848, 3, 1, 2396088, 4},
        {1848, 2, 29, 2396087, 3}, {1900, 1, 1, 2415021, 2},   {2000, 1, 1, 2451545, 7},
        {2000, 2, 29, 2451604, 3}, {1970, 1, 1, 2440588, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDate::ToDayNumber({c.year, c.month, c.day}), c.number) << c.year << "-" << c.month;
        CDateFields f;
        CDate::FromDayNumber(f, c.number);
        EXPECT_EQ(f.year, c.year);
        EXPECT_EQ(f.month, c.month);
        EXPECT_EQ(f.day, c.day);
        EXPECT_EQ(CDate(c.number).GetDayOfWeek(), c.weekday) << c.number;
    }
    // Days spread over two whole 400-year cycles from the cut-off come back whole.
    for (int32_t n = CDate::kFirstDay; n < CDate::kFirstDay + 2 * 146097; n += 17) {
        // A step of 17 is prime to 7 and to every month length, so the samples hit every weekday
        // and many day-of-month positions. 146097 is the number of days in a 400-year Gregorian
        // cycle.
        CDateFields f;
        CDate::FromDayNumber(f, n);
        // ASSERT stops at the first mismatch, so a broken conversion does not flood the output
        // with thousands of failures.
        ASSERT_EQ(CDate::ToDayNumber(f), n);
    }
}

TEST(Date, DaysBeforeTheCutOffReadAsZero)
{
    // Only the year is tested against 1752, so 13 September 1752 converts.
    EXPECT_EQ(CDate::ToDayNumber({1752, 9, 13}), 2361221);
    // The number is stored as computed, but every field getter reports 0 for a day before
    // kFirstDay.
    const CDate early(1752, 9, 13);
    EXPECT_EQ(early.GetDayNumber(), 2361221);
    EXPECT_EQ(early.GetDay(), 0);
    EXPECT_EQ(early.GetMonth(), 0);
    EXPECT_EQ(early.GetYear(), 0);
    EXPECT_EQ(CDate(1752, 1, 1).GetYear(), 0);
    CDate first;
    // AddDays may step below the cut-off. The number stays exact and the fields then read 0.
    first.AddDays(-1);
    EXPECT_EQ(first.GetDayNumber(), 2361221);
    EXPECT_EQ(first.GetMonth(), 0);
    EXPECT_EQ(CDate(-5).GetDayOfWeek(), 4); // any number has a weekday in 1-7
}

TEST(Date, MonthLengthsAndLeapYears)
{
    // Months outside 1-12 give -1 instead of a length.
    EXPECT_EQ(CDate::DaysInMonth(0, 1848), -1);
    EXPECT_EQ(CDate::DaysInMonth(13, 1848), -1);
    EXPECT_EQ(CDate::DaysInMonth(2, 1848), 29);
    EXPECT_EQ(CDate::DaysInMonth(2, 1849), 28);
    EXPECT_EQ(CDate::DaysInMonth(4, 1849), 30);
    EXPECT_EQ(CDate::DaysInMonth(12, 1849), 31);
    EXPECT_TRUE(CDate::IsLeapYear(2000));
    EXPECT_FALSE(CDate::IsLeapYear(1900));
    EXPECT_TRUE(CDate::IsLeapYear(1848));
    EXPECT_FALSE(CDate::IsLeapYear(1849));
    const CDate march(1848, 3, 1);
    EXPECT_EQ(march.GetDayOfWeek(), 4);
    CDateFields f;
    // Stepping back one day from 1 March must land on 29 February in a leap year.
    CDate::FromDayNumber(f, march.GetDayNumber() - 1);
    EXPECT_EQ(f.year, 1848);
    EXPECT_EQ(f.month, 2);
    EXPECT_EQ(f.day, 29);
}

TEST(Date, DayArithmetic)
{
    CDate d(1848, 4, 1);
    // 1 April plus 30 days is 1 May, because April has 30 days. Minus 31 then goes back through
    // April's 30 days to 31 March.
    d += 30;
    EXPECT_EQ(d.GetMonth(), 5);
    EXPECT_EQ(d.GetDay(), 1);
    d -= 31;
    EXPECT_EQ(d.GetMonth(), 3);
    EXPECT_EQ(d.GetDay(), 31);
    const CDate later = d + 1;
    EXPECT_EQ(later.GetMonth(), 4);
    const CDate earlier = d - 30;
    EXPECT_EQ(earlier.GetDay(), 1);
    // AddDays returns the date itself, so the call can be chained. Plain day arithmetic has no
    // lower bound here, unlike AddMonths and AddYears.
    EXPECT_EQ(d.AddDays(-32767).GetDayNumber(), CDate(1848, 3, 31).GetDayNumber() - 32767);
    CDate wrap(INT32_MAX);
    wrap.AddDays(1);
    EXPECT_EQ(wrap.GetDayNumber(), INT32_MIN);
}

TEST(Date, MonthAndYearArithmetic)
{
    struct Case {
        int16_t year, month, day;
        bool years; // AddYears instead of AddMonths
        int16_t n;
        bool ok;
        int16_t toYear, toMonth, toDay;
    };
    // These cases show that AddMonths clamps the day to the target month's length: 31 January plus
    // one month is 29 February in 1848 and 28 February in 1849. AddYears from 29 February into a
    // common year fails. Any result before 14 September 1752 fails, so 1 September 1752 is refused
    // and 20 September 1752 is allowed. A step of 32000 months also fails.
    const Case cases[] = {
        {1848, 1, 31, false, 1, true, 1848, 2, 29},    {1849, 1, 31, false, 1, true, 1849, 2, 28},
        {1849, 3, 31, false, -1, true, 1849, 2, 28},   {1848, 2, 29, false, 12, true, 1849, 2, 28},
        {1848, 11, 15, false, 3, true, 1849, 2, 15},   {1848, 2, 29, true, 1, false, 1848, 2, 29},
        {1848, 2, 29, true, 4, true, 1852, 2, 29},     {1752, 10, 1, false, -1, false, 1752, 10, 1},
        {1753, 9, 1, true, -1, false, 1753, 9, 1},     {1753, 9, 20, true, -1, true, 1752, 9, 20},
        {1848, 6, 1, false, 32000, false, 1848, 6, 1},
    };
    for (const Case& c : cases) {
        CDate d(c.year, c.month, c.day);
        // Both adders return whether they succeeded. On failure the expected fields equal the
        // starting ones, so the date is left unchanged.
        EXPECT_EQ(c.years ? d.AddYears(c.n) : d.AddMonths(c.n), c.ok)
            << c.year << "-" << c.month << " " << c.n;
        EXPECT_EQ(d.GetDayNumber(), CDate(c.toYear, c.toMonth, c.toDay).GetDayNumber())
            << c.year << "-" << c.month << " " << c.n;
    }
    // A date before the cut-off refuses month and year steps even when the result would be valid.
    CDate early(1752, 9, 13);
    EXPECT_FALSE(early.AddMonths(1));
    EXPECT_FALSE(early.AddYears(1));
}

TEST(Date, YearDigitsAndToday)
{
    // With true, GetYear gives the year modulo 100 without padding, so 1905 gives 5.
    EXPECT_EQ(CDate(1848, 5, 1).GetYear(true), 48);
    EXPECT_EQ(CDate(1905, 5, 1).GetYear(true), 5);
    const plat::WallTime fixed{1999, 12, 31, 23, 59, 59, 5};
    // Today reads the overridden wall clock, so the result is fixed. The time of day does not move
    // it off 31 December.
    plat::SetWallTimeOverride(&fixed);
    const std::unique_ptr<CDate> today = CDate::Today();
    EXPECT_EQ(today->GetDayNumber(), CDate(1999, 12, 31).GetDayNumber());
}

// ---- Locale and formatting ------------------------------------------------------------

// A locale whose every value a test can set, counting the reads and logging the writes.
class FakeLocale : public plat::LocaleProvider {
public:
    // Full names are the abbreviations with "uary" or "day" appended. Outputs such as "Marchuary"
    // and "Wedday" therefore show which table a format drew on.
    FakeLocale()
    {
        const char* months[] = {"Jan.", "Feb.", "March", "April", "May",  "June",
                                "July", "Aug.", "Sept.", "Oct.",  "Nov.", "Dec."};
        const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (int i = 1; i <= 12; ++i) {
            values[{plat::LocaleValue::MonthName, i}] = std::string(months[i - 1]) + "uary";
            values[{plat::LocaleValue::AbbrevMonthName, i}] = months[i - 1];
        }
        for (int i = 1; i <= 7; ++i) {
            values[{plat::LocaleValue::DayName, i}] = std::string(days[i - 1]) + "day";
            values[{plat::LocaleValue::AbbrevDayName, i}] = days[i - 1];
        }
        // Calendar type 1 is one of the two values the calendar test treats as Gregorian, so the
        // default fixture triggers no calendar writes. Orders 0 give month first.
        values[{plat::LocaleValue::CalendarType, 0}] = "1";
        values[{plat::LocaleValue::ShortDateOrder, 0}] = "0";
        values[{plat::LocaleValue::DateSeparator, 0}] = "/";
        values[{plat::LocaleValue::LongDateOrder, 0}] = "0";
        values[{plat::LocaleValue::LongDatePicture, 0}] = "dddd, MMMM dd, yyyy";
    }
    // Every lookup counts as a read, including misses, so tests can tell whether a new date went
    // to the locale at all.
    std::optional<std::string> Get(plat::LocaleValue value, int index) const override
    {
        ++reads;
        const auto it = values.find({value, index});
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    // Every write is logged and stored under index 0, where Get finds it. The calendar test reads
    // this log.
    bool Set(plat::LocaleValue value, const std::string& text) override
    {
        writes.push_back(text);
        values[{value, 0}] = text;
        return true;
    }
    // A nullopt stands for a listing that failed. An empty vector stands for a listing that
    // succeeded and matched nothing.
    std::optional<std::vector<std::string>> LongDatePictures() const override { return pictures; }

    std::map<std::pair<plat::LocaleValue, int>, std::string> values;
    std::optional<std::vector<std::string>> pictures =
        std::vector<std::string>{"dddd, MMMM dd, yyyy", "MMMM dd, yyyy"};
    std::vector<std::string> writes;
    // This is mutable so the const Get can count.
    mutable int reads = 0;
};

class DateFormat : public ::testing::Test {
protected:
    void SetUp() override { plat::SetLocale(&locale_); }
    void TearDown() override { plat::SetLocale(nullptr); }
    // The patterns exist only while a date lives, so a date is held across the six GetFormat
    // calls. Each call of Kinds usually starts from no live date and so re-reads the locale, which
    // lets tests change the fake between calls.
    std::vector<std::string> Kinds()
    {
        const CDate alive;
        std::vector<std::string> kinds;
        for (int kind = 0; kind < 6; ++kind)
            kinds.push_back(Text(CDate::GetFormat(kind)));
        return kinds;
    }
    FakeLocale locale_;
};

TEST_F(DateFormat, LocalePicturesGiveTheSixPatterns)
{
    // The six kinds, in order, are: long with day name, long, abbreviated with day name,
    // abbreviated, short with four-digit year and padding, and short. Locale tokens such as MMMM
    // become lowercase %-codes.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"%dddd, %mmmm %dd, %yyyy", "%mmmm %dd, %yyyy",
                                                 "%ddd, %mmm %dd, %yyyy", "%mmm %dd, %yyyy", "%mm/%dd/%yyyy",
                                                 "%m/%d/%yy"}));
    const CDate march(1848, 3, 1);
    EXPECT_EQ(Text(march.Format(CDate::kShortFull)), "03/01/1848");
    EXPECT_EQ(Text(march.Format(CDate::kShort)), "3/1/48");
    EXPECT_EQ(Text(march.Format(CDate::kLongWithDayName)), "Wedday, Marchuary 01, 1848");
    EXPECT_EQ(Text(march.Format(CDate::kAbbrevWithDayName)), "Wed, March 01, 1848");
    // With kPattern and no pattern, the date formats as kind 0.
    EXPECT_EQ(Text(march.Format(CDate::kPattern, nullptr)), Text(march.Format(CDate::kLongWithDayName)));
    EXPECT_EQ(Text(march.FormatWith(nullptr)), Text(march.Format(CDate::kLongWithDayName)));
    // Kinds outside the table give an empty text, not null.
    EXPECT_EQ(Text(march.Format(7)), "");
    EXPECT_EQ(Text(march.Format(-1)), "");
    EXPECT_EQ(CDate::GetFormat(6), nullptr);
}

TEST_F(DateFormat, TheResetForgetsLiveDatesNamesAndPatterns)
{
    // A date left alive (as a failed test may leave one) keeps the names it read.
    auto leaked = std::make_unique<CDate>(1848, 3, 1);
    EXPECT_EQ(Text(CDate::MonthName(3, false)), "Marchuary");
    // The reset drops the shared names and patterns even while a date is alive.
    CDate::ResetLocaleState();
    EXPECT_EQ(CDate::MonthName(3, false), nullptr);
    EXPECT_EQ(CDate::GetFormat(CDate::kShort), nullptr);
    // A date from before the reset going later counts nothing.
    leaked.reset();
    // The next date reads the locale afresh, and the last one to go frees what it read.
    locale_.values[{plat::LocaleValue::MonthName, 3}] = "Marzo";
    {
        // This is the first date after the reset, so it reads the locale again and picks up the
        // new March name.
        const CDate fresh(1848, 3, 1);
        EXPECT_EQ(Text(fresh.GetMonthName(false)), "Marzo");
    }
    // The fresh date was the only one counted, so destroying it released the names.
    EXPECT_EQ(CDate::MonthName(3, false), nullptr);
}

TEST_F(DateFormat, OneMatchingPictureCompletesTheOtherHalf)
{
    // With only the day-name picture listed, the plain long pattern is that picture minus its
    // leading day name. The abbreviated kinds follow from it.
    locale_.pictures = std::vector<std::string>{"dddd, MMMM dd, yyyy"};
    EXPECT_EQ(Kinds()[1], "%mmmm %dd, %yyyy");
    EXPECT_EQ(Kinds()[3], "%mmm %dd, %yyyy");
    // A non-matching entry is ignored. The day-name kinds are built by putting "%dddd, " or "%ddd,
    // " in front of the plain picture.
    locale_.pictures = std::vector<std::string>{"something else", "MMMM dd, yyyy"};
    EXPECT_EQ(Kinds()[0], "%dddd, %mmmm %dd, %yyyy");
    EXPECT_EQ(Kinds()[2], "%ddd, %mmm %dd, %yyyy");
}

TEST_F(DateFormat, OrdersAndSeparators)
{
    // Order 1 puts the day first and uses the locale separator. The full short kind pads to two
    // digits; the short kind does not pad and uses a two-digit year.
    locale_.values[{plat::LocaleValue::ShortDateOrder, 0}] = "1";
    locale_.values[{plat::LocaleValue::DateSeparator, 0}] = ".";
    locale_.values[{plat::LocaleValue::LongDateOrder, 0}] = "1";
    locale_.pictures = std::vector<std::string>{"dddd d. MMMM yyyy", "dd MMMM yyyy"};
    std::vector<std::string> kinds = Kinds();
    EXPECT_EQ(kinds[4], "%dd.%mm.%yyyy");
    EXPECT_EQ(kinds[5], "%d.%m.%yy");
    EXPECT_EQ(kinds[1], "%dd %mmmm %yyyy");
    EXPECT_EQ(kinds[0], "%dddd, %dd %mmmm %yyyy"); // the three-word picture, with the day name put in front

    locale_.values[{plat::LocaleValue::ShortDateOrder, 0}] = "2";
    // Order 2 puts the year first. With no separator to read, "/" is used.
    locale_.values.erase({plat::LocaleValue::DateSeparator, 0});
    locale_.values[{plat::LocaleValue::LongDateOrder, 0}] = "2";
    locale_.pictures = std::vector<std::string>{};
    kinds = Kinds();
    EXPECT_EQ(kinds[4], "%yyyy/%mm/%dd");
    EXPECT_EQ(kinds[5], "%yy/%m/%d");
    // No picture matched: the long patterns come from the one long date picture.
    EXPECT_EQ(kinds[0], "%dddd, %mmmm %dd, %yyyy");
    EXPECT_EQ(kinds[1], "%mmmm %dd, %yyyy");

    // Nothing can be read: the US order, "/" and the default long patterns of order 0.
    locale_.values.clear();
    // With nothing readable, every kind falls back to defaults.
    locale_.pictures = std::nullopt;
    kinds = Kinds();
    EXPECT_EQ(kinds[0], "%dddd, %mmmm %dd, %yyyy");
    EXPECT_EQ(kinds[3], "%mmm %dd, %yyyy");
    EXPECT_EQ(kinds[4], "%mm/%dd/%yyyy");
    EXPECT_EQ(Text(CDate(1848, 3, 1).Format(0)), ",  01, 1848"); // names that cannot be read are empty
}

TEST_F(DateFormat, DefaultLongPatternsByOrder)
{
    locale_.pictures = std::nullopt; // a failed listing leaves the defaults
    locale_.values[{plat::LocaleValue::LongDateOrder, 0}] = "1";
    EXPECT_EQ(Kinds(),
              (std::vector<std::string>{"%dddd, %dd %mmmm %yyyy", "%dd %mmmm %yyyy", "%ddd, %dd %mmm %yyyy",
                                        "%dd %mmm %yyyy", "%mm/%dd/%yyyy", "%m/%d/%yy"}));
    locale_.values[{plat::LocaleValue::LongDateOrder, 0}] = "2";
    EXPECT_EQ(Kinds()[1], "%yyyy %mmmm, %dd");
    locale_.values[{plat::LocaleValue::LongDateOrder, 0}] = "7";
    EXPECT_EQ(Kinds()[0], "");
}

TEST_F(DateFormat, DerivedFromTheLongDatePicture)
{
    // Every case derives all four long kinds from the single long date picture. A picture without
    // a day name gets "%dddd, " or "%ddd, " in front. A picture with a day name keeps its own
    // punctuation, as in "%dddd %d". Name tokens are widened to full names for the full kinds and
    // shortened for the abbreviated ones, whatever the picture used. A picture with a numeric
    // month, such as yyyy-MM-dd, gives the order-0 defaults.
    locale_.pictures = std::vector<std::string>{}; // listed, but none matches
    struct Case {
        const char* picture;
        const char* kinds[4];
    };
    const Case cases[] = {
        {"dddd, MMMM dd, yyyy",
         {"%dddd, %mmmm %dd, %yyyy", "%mmmm %dd, %yyyy", "%ddd, %mmm %dd, %yyyy", "%mmm %dd, %yyyy"}},
        {"dddd d MMM yyyy", {"%dddd %d %mmm %yyyy", "%d %mmm %yyyy", "%ddd %d %mmm %yyyy", "%d %mmm %yyyy"}},
        {"ddd, dd MMM yyyy",
         {"%dddd, %dd %mmmm %yyyy", "%dd %mmmm %yyyy", "%ddd, %dd %mmm %yyyy", "%dd %mmm %yyyy"}},
        {"ddd, dd MMMM yyyy",
         {"%dddd, %dd %mmmm %yyyy", "%dd %mmmm %yyyy", "%ddd, %dd %mmm %yyyy", "%dd %mmm %yyyy"}},
        {"yyyy MMMM d", {"%dddd, %yyyy %mmmm %d", "%yyyy %mmmm %d", "%ddd, %yyyy %mmm %d", "%yyyy %mmm %d"}},
        {"d MMM yy", {"%dddd, %d %mmmm %yy", "%d %mmmm %yy", "%ddd, %d %mmm %yy", "%d %mmm %yy"}},
        {"yyyy-MM-dd",
         {"%dddd, %mmmm %dd, %yyyy", "%mmmm %dd, %yyyy", "%ddd, %mmm %dd, %yyyy", "%mmm %dd, %yyyy"}},
    };
    for (const Case& c : cases) {
        locale_.values[{plat::LocaleValue::LongDatePicture, 0}] = c.picture;
        const std::vector<std::string> kinds = Kinds();
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_EQ(kinds[static_cast<size_t>(kind)], c.kinds[kind]) << c.picture << " kind " << kind;
    }
}

TEST_F(DateFormat, PatternExpansion)
{
    const CDate d(1848, 3, 1);
    struct Case {
        const char* pattern;
        const char* text;
    };
    // A doubled % gives a literal %. An unknown code such as %q or %D is dropped together with its
    // %, and a trailing % vanishes. %yyy reads as %yy followed by a literal y. The longer d and m
    // runs pin down how letter runs beyond every known code come out.
    const Case cases[] = {
        {"%%", "%"},
        {"a%qb", "ab"},
        {"end%", "end"},
        {"%yyy", "48y"},
        {"%ddddd", ""},
        {"%dddddd", "d"},
        {"%d.%m.%y", "1.3.48"},
        {"%dd/%mm/%yy", "01/03/48"},
        {"%yyyy", "1848"},
        {"%ddd %dddd", "Wed Wedday"},
        {"%mmm|%mmmm", "March|Marchuary"},
        {"%mmmmm!", "!"},
        {"100%% %D", "100% "},
        {"", ""},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        const CStr pattern(c.pattern);
        EXPECT_EQ(Text(d.FormatWith(&pattern)), c.text) << c.pattern;
        // Formatting with kPattern and a pattern must match FormatWith exactly.
        EXPECT_EQ(Text(d.Format(CDate::kPattern, &pattern)), c.text) << c.pattern;
    }
    const CStr year("%y|%yy");
    // %y leaves the two-digit year unpadded; %yy pads it to "05".
    EXPECT_EQ(Text(CDate(1905, 1, 2).FormatWith(&year)), "5|05");
}

TEST_F(DateFormat, LongNamesNeverOverrunTheText)
{
    locale_.values[{plat::LocaleValue::MonthName, 3}] = std::string(1000, 'M');
    const CDate d(1848, 3, 1);
    const CStr many("%mmmm%mmmm%mmmm");
    // Three 1000-character names give exactly 3000 characters, so the output grows with its
    // contents and is not cut at any fixed size.
    EXPECT_EQ(d.FormatWith(&many)->GetLength(), 3000);
}

TEST_F(DateFormat, NamesAreSharedWhileDatesLive)
{
    EXPECT_EQ(CDate::DayName(1, false), nullptr); // no date alive
    auto first = std::make_unique<CDate>();
    // The snapshot follows the first date's creation, so the reads it did are excluded from the
    // later check.
    const int readsAfterFirst = locale_.reads;
    // Day index 1 maps to the locale's seventh day name, since the date class counts from Sunday
    // and the locale from Monday.
    EXPECT_EQ(Text(CDate::DayName(1, false)), "Sunday");
    EXPECT_EQ(Text(CDate::DayName(7, true)), "Sat");
    EXPECT_EQ(Text(CDate::MonthName(12, false)), "Dec.uary");
    // Day indices outside 1-7 and month indices outside 1-12 give null.
    EXPECT_EQ(CDate::DayName(0, false), nullptr);
    EXPECT_EQ(CDate::DayName(8, false), nullptr);
    EXPECT_EQ(CDate::MonthName(0, true), nullptr);
    EXPECT_EQ(CDate::MonthName(13, true), nullptr);
    EXPECT_EQ(Text(CDate(1848, 3, 1).GetDayName(false)), "Wedday");
    EXPECT_EQ(Text(CDate(1848, 3, 1).GetMonthName(true)), "March");

    const CStr* shared = CDate::DayName(1, false);
    // A copied date joins the share without reading the locale. The pointer stays the same until
    // the last date goes.
    auto second = std::make_unique<CDate>(*first);
    EXPECT_EQ(locale_.reads, readsAfterFirst); // the second date reads nothing
    first.reset();
    EXPECT_EQ(CDate::DayName(1, false), shared);
    second.reset();
    EXPECT_EQ(CDate::DayName(1, false), nullptr);
    EXPECT_EQ(CDate::GetFormat(0), nullptr);

    // A later first date reads the locale again and sees its changes.
    locale_.values[{plat::LocaleValue::DayName, 7}] = "Domingo";
    const CDate again;
    EXPECT_GT(locale_.reads, readsAfterFirst);
    EXPECT_EQ(Text(CDate::DayName(1, false)), "Domingo");
}

TEST_F(DateFormat, ANonGregorianCalendarIsSwitchedWhileDatesLive)
{
    // Calendar type 3 is not Gregorian. The first live date writes "1" to switch the locale,
    // nested dates write nothing, and the last date to go writes back the value it found.
    locale_.values[{plat::LocaleValue::CalendarType, 0}] = "3";
    {
        const CDate a;
        EXPECT_EQ(locale_.writes, std::vector<std::string>{"1"});
        {
            const CDate b;
            EXPECT_EQ(locale_.writes.size(), 1u);
        }
        EXPECT_EQ(locale_.writes.size(), 1u);
    }
    EXPECT_EQ(locale_.writes, (std::vector<std::string>{"1", "3"}));

    // Both 1 and 2 count as Gregorian, so neither causes any write.
    for (const char* gregorian : {"1", "2"}) {
        locale_.writes.clear();
        locale_.values[{plat::LocaleValue::CalendarType, 0}] = gregorian;
        {
            const CDate c;
        }
        EXPECT_TRUE(locale_.writes.empty()) << gregorian;
    }
}

TEST(DateDefaultLocale, UsEnglishNamesAndNoWrites)
{
    // Without the fixture the default provider is used. It returns true from Set but keeps
    // reporting calendar 1, and it supplies US English names and order.
    plat::LocaleProvider& locale = plat::GetLocale();
    EXPECT_TRUE(locale.Set(plat::LocaleValue::CalendarType, "3"));
    EXPECT_EQ(locale.Get(plat::LocaleValue::CalendarType), "1"); // accepted and ignored
    const CDate d(1848, 3, 1);
    EXPECT_EQ(Text(d.Format(CDate::kLongWithDayName)), "Wednesday, March 01, 1848");
    EXPECT_EQ(Text(d.Format(CDate::kAbbrev)), "Mar 01, 1848");
    EXPECT_EQ(Text(d.Format(CDate::kShortFull)), "03/01/1848");
}

} // namespace
