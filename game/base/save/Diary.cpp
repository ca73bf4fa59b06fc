/*
 * Builds the diary's text piece by piece. PostString and PostDiary put a date line from the
 * save-game host before their text when the entry is dated, and AppendLine ends each piece with CR
 * LF. The constructor loads the entry list once; PostString reads from it and PostDateHeading
 * requires it.
 */
#include "game/base/save/Diary.h"

#include "engine/framework/Diag.h"
#include "engine/framework/Doc.h"
#include "engine/resources/TplRecLoader.h"
#include "game/base/save/NamedText.h"
#include "game/base/save/SaveGameHost.h"

namespace {

const CStr kLineEnd("\r\n");

} // namespace

CDiary::CDiary() : entries_(CreateTplRec(kStringList, 0xFFFFFFFFu, false)) {}

void CDiary::AppendLine(const CStr* text)
{
    if (text)
        text_.Append(*text);
    text_.Append(kLineEnd);
}

void CDiary::PostString(int16_t n, const char* name)
{
    if (!entries_ || n >= kEntryCount)
        return;
    const CStr* entry = entries_->GetEntry(n);
    if (!entry || entry->IsEmpty())
        return;
    // Entries up to kLastDatedEntry get the date line first; later ones do not.
    if (n >= 0 && n <= kLastDatedEntry)
        PostDateHeading();
    const CStr line(
        NameInText(std::string_view(entry->GetText(), static_cast<size_t>(entry->GetLength())), name)
            .c_str());
    AppendLine(&line);
}

void CDiary::PostDiary(std::unique_ptr<CStr> text)
{
    if (!text) {
        ReportError(kReportFatal, "Post diary with NULL Cstring", "diary", 189);
        return;
    }
    if (text->IsEmpty())
        return;
    PostDateHeading();
    AppendLine(text.get());
}

void CDiary::PostDateHeading()
{
    if (!entries_) {
        ReportError(kReportFatal, "Diary String List not found.", "diary", 213);
        return;
    }
    const std::optional<CDate> date = GetSaveGameHost().GetCurDate();
    // A trip without a current date gets no heading, and the text still follows.
    if (!date)
        return;
    const std::unique_ptr<CStr> line = date->Format(CDate::kLongWithDayName);
    if (line && !line->IsEmpty())
        AppendLine(line.get());
}

void CDiary::Save(CDoc& doc) const { doc.WriteShort(kRecordTag).WriteString(text_); }

void CDiary::Load(CDoc& doc)
{
    CStr stored;
    doc.ReadString(stored);
    // A failed read leaves the current text as it was.
    if (doc.GetError() == CDoc::kOk)
        text_ = stored;
}
