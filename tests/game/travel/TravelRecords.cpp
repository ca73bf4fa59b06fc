/*
 * Provides byte-level record helpers over files in the test's temporary folder. SaveBytes and
 * LoadBytes run a writer or reader over a bare CDoc. The weather builders load hand-made weather
 * records into new CWeather objects. SaveGame and LoadGame write and open whole games through
 * CQM3Doc, with a TravelHost routing the document to the travel module.
 */
#include "tests/game/travel/TravelRecords.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/framework/Date.h"
#include "engine/framework/Doc.h"
#include "engine/framework/FileSpecs.h"
#include "engine/framework/Str.h"
#include "game/base/save/QM3Doc.h"
#include "game/travel/Travel.h"
#include "game/travel/Weather.h"
#include "tests/support/LibraryFixtures.h"
#include "tests/support/TestEnv.h"

namespace traveltest {

namespace {

std::unique_ptr<CDoc> MakeDoc(const std::filesystem::path& path)
{
    return std::make_unique<CDoc>(nullptr, nullptr, "record",
                                  std::make_unique<CFileSpec>(qmtest::EnginePath(path).c_str()));
}

} // namespace

std::string SaveBytes(const std::function<void(CDoc&)>& write)
{
    const std::filesystem::path path = qmtest::TempDir() / "saved.rec";
    auto doc = MakeDoc(path);
    // Save errors fail the test, but the file's bytes are still returned.
    EXPECT_EQ(doc->OpenForSave({}, nullptr), CDoc::kOk);
    write(*doc);
    EXPECT_EQ(doc->CommitSave(), CDoc::kOk);
    return qmtest::ReadWholeFile(path);
}

int16_t LoadBytes(const std::string& bytes, const std::function<void(CDoc&)>& read)
{
    const std::filesystem::path path = qmtest::TempDir() / "loaded.rec";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the document opens them.
    std::ofstream(path, std::ios::binary) << bytes;
    auto doc = MakeDoc(path);
    // If opening fails, its error is answered without running `read`; otherwise the answer is the
    // error after `read` has run.
    if (doc->OpenForLoad() != CDoc::kOk)
        return doc->GetError();
    read(*doc);
    return doc->GetError();
}

namespace {

// Loads into `weather` its region and the steady days.
void LoadSteady(CWeather& weather, const SteadyDays& days)
{
    std::string record;
    // Writes each value as two bytes, high byte first: 300 becomes 0x01 then 0x2C.
    const auto word = [&](int16_t v) {
        record += static_cast<char>((v >> 8) & 0xff);
        record += static_cast<char>(v & 0xff);
    };
    // The header holds the region, then the snow depth, then two zero words.
    for (int16_t v : {weather.GetRegion(), days.snow, int16_t{0}, int16_t{0}})
        word(v);
    // Then come kHistoryDays triples of high, low and precipitation, with precipitation only on
    // day 0.
    for (int day = 0; day < CWeather::kHistoryDays; ++day)
        for (int16_t v : {days.high, days.low, day == 0 ? days.precip : int16_t{0}})
            word(v);
    EXPECT_EQ(LoadBytes(record, [&](CDoc& doc) { weather.Load(doc); }), CDoc::kOk);
}

} // namespace

std::unique_ptr<CWeather> SteadyWeather(int16_t region, const CDate& date, const SteadyDays& days)
{
    auto weather = std::make_unique<CWeather>(region, date);
    LoadSteady(*weather, days);
    return weather;
}

std::unique_ptr<CWeather> NormalMonthWeather(int16_t region, const CDate& date)
{
    auto weather = std::make_unique<CWeather>(region, date);
    // Only precipitation is given, from the region's normal for the date's month. Snow stays 0,
    // highs 80 and lows 55.
    LoadSteady(*weather, {.precip = weather->GetNormalPrecip(date.GetMonth())});
    return weather;
}

void TravelHost::SaveTravel(CQM3Doc& doc) { static_cast<CModule*>(travel_)->Save(&doc); }
void TravelHost::LoadTravel(CQM3Doc& doc) { static_cast<CModule*>(travel_)->Load(&doc); }
void TravelHost::UpdatePartyAfterLoad() { travel_->UpdatePartyAfterLoad(); }
void TravelHost::ResetTrip() { travel_->ResetTrip(); }

std::string SaveGame(TravelHost& host, CTravel& travel, const std::string& name)
{
    // The host is repointed at `travel` before the document asks it for the module.
    host.Use(travel);
    CQM3Doc doc("Trail");
    doc.SetName(std::make_unique<CStr>("Two days out"));
    // A journey on the trail is saved on disc 2: a new game's disc is never saved.
    doc.SetDisc(2);
    doc.SetFileSpec(std::make_unique<CFileSpec>(("D:\\" + name).c_str()));
    EXPECT_EQ(doc.Save(0, nullptr), CDoc::kOk);
    // The file is read back from the temporary folder, so D: must resolve there.
    return qmtest::ReadWholeFile(qmtest::TempDir() / name);
}

int16_t LoadGame(TravelHost& host, CTravel& travel, const std::string& name)
{
    host.Use(travel);
    CQM3Doc doc(std::make_unique<CFileSpec>(("D:\\" + name).c_str()));
    return doc.Load();
}

} // namespace traveltest
