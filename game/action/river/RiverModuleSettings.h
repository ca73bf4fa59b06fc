#pragma once
// A river module's settings record, an id an entry (the rafting's STR 7000, the bank's STR
// 9500), and the check of the string lists among them that the module cannot run without. A
// module whose settings fail the check refuses the river at its stop, naming the record, the
// entry and what it names, and the game goes on; a fatal report would lose the journey since
// the last save. The check reads without a fatal report, and so does OpenList.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

class CRecReader;

// An entry that names a string list the module cannot run without, and what the list is, as
// the refusal names it ("the hit texts").
struct NeededSettingsList {
    int16_t entry;
    const char* what;
};

// Why the settings record `id`, called `name` ("the rafting settings"), will not do, as "the
// rafting settings STR 7000 name the hit texts STR 0 (entry 9), which is missing"; empty when
// each entry of `lists` names a list the data holds. The record is missing when the data lacks
// it and empty when no entry holds a character; it ends before an entry it lacks; an entry
// that is no number is quoted ("the courses \"none\" (entry 11), which is no number"); a list
// the data lacks, a negative number or 0 among them, is missing. The first fault in the order
// of `lists` is told.
std::string UnusableSettings(const char* name, int32_t id, std::initializer_list<NeededSettingsList> lists);

// String list `id` as a reader, empty (no entry) when the data lacks it.
std::unique_ptr<CRecReader> OpenList(int32_t id);
