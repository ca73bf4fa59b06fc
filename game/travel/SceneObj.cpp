/*
 * Reads scene records and turns them into sound and river-scene settings. CSceneRecord walks a
 * template record one line at a time, counting the lines it gets, and can read a line as a number
 * or pick one line at random from a group. CSceneObj reads a record's head (two text lines, a
 * sound id and a sound level) and starts, stops and relevels that sound. CSceneProp reads the same
 * head and then its own numbered settings and picked lines, all from a single pass over one
 * record.
 */
#include "game/travel/SceneObj.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/framework/Appl.h"
#include "engine/framework/MsgMgr.h"
#include "engine/framework/Util.h"
#include "engine/media/SndObj.h"
#include "engine/resources/LibMgr.h"
#include "engine/resources/RecReader.h"
#include "engine/resources/TplRecLoader.h"

namespace {

// NextLine keeps at most 79 characters.
constexpr int16_t kLineRoom = 80;

} // namespace

CSceneRecord::CSceneRecord(int32_t id) : reader_(std::make_unique<CRecReader>())
{
    LoadTplRec(*reader_, id, CLibMgr::kAllLibraries, false);
}

CSceneRecord::~CSceneRecord() = default;

bool CSceneRecord::Exists() const { return reader_->GetEntryCount() > 0; }

std::unique_ptr<CStr> CSceneRecord::Line()
{
    // linesRead_ counts only lines actually returned, so it stops growing once the record runs
    // out.
    std::unique_ptr<CStr> line = reader_->NextLine(index_, kLineRoom);
    if (line)
        ++linesRead_;
    return line;
}

int32_t CSceneRecord::Number(int32_t missing)
{
    std::unique_ptr<CStr> line = Line();
    if (!line)
        return missing;
    // The comment is gone; the blanks before it are not part of the number.
    std::string text(line->GetText(), static_cast<size_t>(std::min<int32_t>(line->GetLength(), 6)));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    int32_t value = 0;
    return CStr(text.c_str()).ToLong(&value) ? value : missing;
}

// Lines are read up to and including a line starting with '.', or to the record's end; the '.'
// line itself is dropped. No lines give null, and a single line is returned without a draw. Three
// lines draw Random(0, 2).
std::unique_ptr<CStr> CSceneRecord::PickFromGroup()
{
    std::vector<std::unique_ptr<CStr>> group;
    while (std::unique_ptr<CStr> line = Line()) {
        if (line->FirstChar() == '.')
            break;
        group.push_back(std::move(line));
    }
    if (group.empty())
        return nullptr;
    if (group.size() == 1)
        return std::move(group.front());
    const int32_t pick = CUtil::Random(0, static_cast<int32_t>(group.size()) - 1);
    return std::move(group[static_cast<size_t>(pick)]);
}

CSceneObj::CSceneObj(int32_t recordId) : recordId_(recordId) {}

CSceneObj::~CSceneObj() { FreeParts(); }

void CSceneObj::Reset()
{
    FreeParts();
    soundLevel_ = 0;
    soundId_ = -1;
}

void CSceneObj::FreeParts()
{
    line1_.reset();
    line2_.reset();
}

void CSceneObj::LoadHead(CSceneRecord& record)
{
    line1_ = record.Line();
    line2_ = record.Line();
    // LoadHead reads its four lines in this fixed order, so every later read starts after them.
    soundId_ = record.Number();
    soundLevel_ = static_cast<int16_t>(record.Number());
}

void CSceneObj::Load()
{
    CSceneRecord record(recordId_);
    // With no record, Load returns before touching any field, so the earlier values stay.
    if (!record.Exists())
        return;
    LoadHead(record);
    secondNumber_ = record.Number();
}

void CSceneObj::PlaySound()
{
    if (soundId_ <= 0)
        return;
    // Any sound started before is stopped first, so only one handle is held.
    StopNow();
    sound_ = PlayMusic(soundId_, kSoundFlags, static_cast<uint8_t>(soundLevel_), kSoundFade, true);
    if (CBaseAppl* appl = GetApplication())
        SendMsg(*appl, kMsgSoundStarted, 0, 0, nullptr);
    playing_ = static_cast<bool>(sound_);
}

void CSceneObj::StopNow()
{
    if (!sound_)
        return;
    StopSounds(&sound_, 0);
    sound_ = SoundHandle();
    playing_ = false;
}

void CSceneObj::StopSound()
{
    // This stops the sound by its id and leaves playing_ and sound_ as they were, so a later Start
    // plays it again.
    if (playing_ && sound_)
        StopSounds(nullptr, soundId_);
}

void CSceneObj::Start()
{
    if (playing_)
        PlaySound();
}

void CSceneObj::ToggleSound()
{
    if (soundId_ <= 0)
        return;
    // The sound starts only when there is neither a handle nor the playing flag; otherwise it is
    // stopped.
    if (!sound_ && !playing_)
        PlaySound();
    else
        StopNow();
}

void CSceneObj::ApplyLevel()
{
    if (CSndObj* sound = GetSlotSound(sound_))
        sound->SetLevel(soundLevel_);
}

CSceneProp::CSceneProp(int32_t recordId) : CSceneObj(recordId), propRecordId_(recordId)
{
    // This qualified call runs CSceneProp's own Reset, which sets the defaults and frees the
    // lines.
    CSceneProp::Reset();
}

CSceneProp::~CSceneProp() = default;

void CSceneProp::Reset()
{
    roughness_ = 2;
    passThrough_ = 0;
    downstreamHeading_ = 0;
    movingAllowed_ = 1;
    damageLimit_ = 0.0;
    sceneryListId_ = 0;
    raftFigureSeqId_ = 0;
    panoramaImageId_ = 0;
    switch_ = 0;
    groundColour_ = -1;
    FreeParts();
}

void CSceneProp::Load()
{
    static_assert(kRoughnessLine == kHeadLines + 1, "the settings' own lines follow the head");
    CSceneRecord record(propRecordId_);
    loaded_ = record.Exists();
    numberedLinesRead_ = 0;
    // When the record is missing, the settings keep their earlier values and numberedLinesRead_
    // stays 0.
    if (!loaded_)
        return;
    LoadHead(record);
    // A line the record lacks, or one that is no number, reads -1 (the switch 0).
    std::array<int32_t, kNumberedLines + 1> value{};
    for (int32_t line = kHeadLines + 1; line <= kNumberedLines; ++line)
        value[static_cast<size_t>(line)] = record.Number(line == kSwitchLine ? 0 : -1);
    roughness_ = static_cast<int16_t>(value[kRoughnessLine]);
    passThrough_ = static_cast<uint8_t>(value[kPassThroughLine]);
    downstreamHeading_ = static_cast<int16_t>(value[kHeadingLine]);
    movingAllowed_ = static_cast<uint8_t>(value[kMovingLine]);
    damageLimit_ = static_cast<double>(value[kDamageLimitLine]);
    sceneryListId_ = value[kSceneryListLine];
    raftFigureSeqId_ = value[kRaftFigureLine];
    panoramaImageId_ = value[kPanoramaLine];
    switch_ = value[kSwitchLine];
    groundColour_ = value[kGroundColourLine];
    // This count covers the head and settings lines the record has, taken before the picked groups
    // are read.
    numberedLinesRead_ = record.LinesRead();
    // Each slot takes one line from the next group in order; a slot past the record's groups gets
    // null.
    for (std::unique_ptr<CStr>& line : picked_)
        line = record.PickFromGroup();
}

const char* CSceneProp::DescribeLine(Line line)
{
    switch (line) {
    case kNameLine: return "the river's name";
    case kDescriptionLine: return "the description";
    case kSoundIdLine: return "the sound id";
    case kSoundLevelLine: return "the sound level";
    case kRoughnessLine: return "the roughness";
    case kPassThroughLine: return "the pass-through switch";
    case kHeadingLine: return "the downstream heading";
    case kMovingLine: return "the moving switch";
    case kDamageLimitLine: return "the damage limit";
    case kSceneryListLine: return "the scenery list";
    case kRaftFigureLine: return "the raft figure";
    case kPanoramaLine: return "the panorama picture";
    case kSwitchLine: return "the switch";
    case kGroundColourLine: return "the ground colour";
    }
    // This is reached for a value that matches none of the cases.
    return "a line past the settings";
}

const CStr* CSceneProp::GetPicked(int32_t i) const
{
    return i >= 0 && i < kPickedLines ? picked_[static_cast<size_t>(i)].get() : nullptr;
}
