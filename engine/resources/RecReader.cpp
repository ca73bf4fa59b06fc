/*
 * Reads a string list as the lines of a table. NextLine walks the entries from an index the caller
 * keeps, drops leading spaces and stops each line at '#' or ';'. The number readers parse only an
 * entry's first six characters.
 */
#include "engine/resources/RecReader.h"

#include <string>

#include "engine/framework/Str.h"
#include "engine/resources/TplRecLoader.h"

CRecReader::CRecReader(int32_t id) { LoadTplRec(*this, id, 0xFFFFFFFF, true); }

std::unique_ptr<CStr> CRecReader::NextLine(int16_t& index, int16_t n) const
{
    // With n of 1 or less, room is 0, so every line comes out empty; NextLine then passes over all
    // remaining entries and returns null.
    const size_t room = n > 1 ? static_cast<size_t>(n - 1) : 0;
    while (index >= 0 && index < GetEntryCount()) {
        const CStr* entry = GetEntry(index);
        // The index moves on before the empty test, so a returned line leaves it at the entry
        // after that line.
        ++index;
        const char* text = entry ? entry->GetText() : "";
        while (*text == ' ')
            ++text;
        std::string line;
        for (; *text && *text != '#' && *text != ';' && line.size() < room; ++text)
            line += *text;
        if (!line.empty())
            return std::make_unique<CStr>(line.c_str());
    }
    return nullptr;
}

int32_t CRecReader::GetNumber(int32_t i) const
{
    int32_t value = -1;
    return ReadNumber(i, value) ? value : -1;
}

bool CRecReader::ReadNumber(int32_t i, int32_t& value) const
{
    const CStr* entry = GetEntry(i);
    if (!entry)
        return false;
    const CStr head(entry->GetText(), 6);
    int32_t read = 0;
    if (!head.ToLong(&read))
        return false;
    value = read;
    return true;
}
