/*
 * Answers the date code's locale queries from fixed US English tables held in this process, and
 * keeps a pointer to the provider in use, which starts at the built-in default. Tests install
 * their own provider through SetLocale and go back through ResetLocale.
 */
#include "platform/system/Locale.h"

namespace plat {
namespace {

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthsShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Monday first, as the locale counts.
const char* const kDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kDaysShort[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

UsEnglishLocale g_default;
LocaleProvider* g_locale = &g_default;

// Entry index (1-based) of a table of names; nullopt outside it.
template <size_t N> std::optional<std::string> NameAt(const char* const (&names)[N], int index)
{
    // Indices are 1-based. For the 12 month names, 1 gives "January" and 12 gives "December". An
    // index of 0, 13 or below 0 gives nullopt, so a caller can tell a bad index from a name.
    if (index < 1 || static_cast<size_t>(index) > N)
        return std::nullopt;
    return names[index - 1];
}

} // namespace

std::optional<std::string> UsEnglishLocale::Get(LocaleValue value, int index) const
{
    // Every enumerator returns inside the switch, so the nullopt after it is reached only for a
    // value outside the enumeration.
    switch (value) {
    case LocaleValue::CalendarType: return "1";
    case LocaleValue::MonthName: return NameAt(kMonths, index);
    case LocaleValue::AbbrevMonthName: return NameAt(kMonthsShort, index);
    case LocaleValue::DayName: return NameAt(kDays, index);
    case LocaleValue::AbbrevDayName: return NameAt(kDaysShort, index);
    // The order codes follow the header's scheme: "0" is month-day-year, which matches the long
    // picture below.
    case LocaleValue::ShortDateOrder: return "0";
    case LocaleValue::DateSeparator: return "/";
    case LocaleValue::LongDateOrder: return "0";
    case LocaleValue::LongDatePicture: return "dddd, MMMM dd, yyyy";
    }
    return std::nullopt;
}

// Writes are accepted and dropped, so a caller that checks the result carries on as if the setting
// had changed.
bool UsEnglishLocale::Set(LocaleValue, const std::string&) { return true; }

std::optional<std::vector<std::string>> UsEnglishLocale::LongDatePictures() const
{
    return std::vector<std::string>{"dddd, MMMM dd, yyyy", "MMMM dd, yyyy"};
}

LocaleProvider& GetLocale() { return *g_locale; }
void SetLocale(LocaleProvider* provider) { g_locale = provider ? provider : &g_default; }
void ResetLocale()
{
    // Repoints to the built-in default, which is the same result as SetLocale(nullptr).
    g_default = UsEnglishLocale{};
    g_locale = &g_default;
}

} // namespace plat
