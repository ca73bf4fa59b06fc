/*
 * Builds a debug window that shows one route node's fields as text lines. Lines formats each field
 * as a label and value, turning codes into names through the tables below: sparse id tables are
 * searched by Lookup, and dense name arrays are indexed by Indexed with a fallback name. MakeRoot
 * stacks one text frame per line in a frame the size of the window, and the constructor hands that
 * frame and the OK button's rectangle to CDebugInfoWnd.
 */
#include "game/shell/NodeDebugWnd.h"

#include <array>
#include <functional>
#include <utility>

#include "engine/controls/Frame.h"
#include "engine/controls/TextFrame.h"
#include "engine/framework/Str.h"
#include "game/travel/RouteNode.h"

namespace {

// Event types to names. The ids have gaps (23, 57, 58 and others are absent), so they are searched
// rather than indexed, and an absent id names as "".
constexpr std::pair<int16_t, const char*> kEventNames[] = {
    {1, "Abandoned Wagon"},
    {2, "Accident Gunshot"},
    {3, "Animal Death"},
    {4, "Anim Alkali Sick."},
    {5, "Aminal Quicksand"},
    {6, "Animal Exhausted"},
    {7, "Amin Step Hole"},
    {8, "Bad Cold"},
    {9, "Beriberi"},
    {10, "Bite"},
    {11, "Broken Bone"},
    {12, "Broken OxYoke"},
    {13, "Broken Axle"},
    {14, "Broken Tongue"},
    {15, "Broken Wheel"},
    {16, "Buffalo Stampede"},
    {17, "Burns"},
    {18, "Cholera"},
    {19, "Concussion"},
    {20, "Consumption"},
    {21, "Abrasions"},
    {22, "Death"},
    {24, "River Delay"},
    {25, "Diptheria"},
    {26, "Dismissed"},
    {27, "Drowning"},
    {28, "Dysentery"},
    {29, "Extreme Cold"},
    {30, "Extreme Heat"},
    {31, "Fallen Rocks"},
    {32, "Fallen Timbers"},
    {33, "Wagon Fire"},
    {34, "Flooded Trail"},
    {35, "Food Poisoning"},
    {36, "Freezing"},
    {37, "Frostbite"},
    {38, "Gangrene"},
    {39, "Animal Ill"},
    {40, "Independence Day"},
    {41, "Infection"},
    {42, "Injured Livestock"},
    {43, "Internal Injuries"},
    {44, "Lightning Animal"},
    {45, "Lock Jaw"},
    {46, "Lost Supplies"},
    {47, "Low Food"},
    {48, "Main Death"},
    {49, "Malaria"},
    {50, "Mauling"},
    {51, "Measles"},
    {52, "Missing Livestock1"},
    {53, "Missing Person"},
    {54, "Morale Low 1"},
    {55, "Mountain Fever"},
    {56, "Muddy Trail"},
    {59, "No Grass"},
    {61, "Pers Alkali Sick"},
    {62, "Pneumonia"},
    {66, "Prarie Fire"},
    {67, "Quicksand Ahead"},
    {68, "Rabies"},
    {69, "Rafting Losses"},
    {72, "Reelected"},
    {73, "Runaway Wagon"},
    {74, "Runover by Wagon"},
    {75, "Scarlet Fever"},
    {76, "Scurvy"},
    {77, "Sick Livestock"},
    {79, "Smallpox"},
    {80, "Snakebite"},
    {81, "Snowbound"},
    {82, "Sprain"},
    {83, "Starvation"},
    {85, "Swamped Wagon"},
    {86, "Wagon Theft"},
    {87, "The Grippe"},
    {89, "Thirst"},
    {90, "Wagon Tipped"},
    {91, "Turn for Worse"},
    {92, "Typhoid"},
    {93, "Typhus"},
    {94, "Mud-stuck Wagon"},
    {95, "Sand-stuck Wagon"},
    {96, "Wagon Through Ice"},
    {97, "Water Poisoning"},
    {98, "Wound"},
    {99, "You're Fired"},
    {100, "Cholera Likely"},
    {101, "Dust Likely"},
    {103, "Injury"},
    {105, "Quicksand Certain"},
    {106, "Rocks Likely"},
    {107, "Wagon Accident"},
    {108, "Bad Mosquitos"},
    {109, "Blizzard"},
    {110, "Duststorm"},
    {111, "Hailstorm"},
    {112, "Heavy Fog"},
    {113, "Locusts"},
    {114, "Sev. Thunderstorm"},
};

// Fauna ids to names, searched the same way; 0 and any unlisted id name as "".
constexpr std::pair<int16_t, const char*> kFaunaNames[] = {
    {5601, "GSQUIRREL"}, {5602, "RABBIT"}, {5603, "BBEAR"},   {5604, "BHSHEEP"}, {5605, "BUFFALO"},
    {5606, "DEER"},      {5607, "ELK"},    {5608, "GBEAR"},   {5609, "MOOSE"},   {5611, "PRONGHORN"},
    {5612, "DUCK"},      {5613, "GOOSE"},  {5633, "MTNGOAT"},
};

// Indexed directly by route type: 0 is "NORMAL" and 9 is "LNDMARK".
constexpr std::array<const char*, 10> kRouteTypeNames = {
    "NORMAL", "SAND", "UPHILL", "DOWNHILL", "ROUGH", "MUDDY", "FLOATING", "DESERT", "RIVER", "LNDMARK"};
// Indexed by node kind, 0 through 6.
constexpr std::array<const char*, 7> kKindNames = {"STARTPOINT", "TRAILSEG", "FORCEDSTOP", "OPTIONALSTOP",
                                                   "ENDPOINT",   "MAPONLY",  "NEVERSTOP"};
// Indexed by landmark class less one, because classes are numbered from 1.
constexpr std::array<const char*, 4> kLmClassNames = {"A", "B", "C", "D"};

// Scans in table order and returns the first match. It returns "", never null, so callers can
// build a std::string from the result or test its first character.
template <size_t N> const char* Lookup(const std::pair<int16_t, const char*> (&table)[N], int16_t id)
{
    for (const auto& [key, name] : table)
        if (key == id)
            return name;
    return "";
}

// Checks both bounds, so a negative i falls to other as well. With 10 names, i = 10 returns other
// and i = 9 returns names[9].
template <size_t N> const char* Indexed(const std::array<const char*, N>& names, int32_t i, const char* other)
{
    return i >= 0 && i < static_cast<int32_t>(N) ? names[static_cast<size_t>(i)] : other;
}

// Calls value for 0 to count-1 and separates the results with ", ". Values 3 and 7 give "3, 7"; a
// count of 0 gives "".
std::string Joined(int count, const std::function<int16_t(int16_t)>& value)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? ", " : "") + std::to_string(value(static_cast<int16_t>(i)));
    return text;
}

// Each line takes a 20-unit row from the top down. With the 20 lines from Lines, the last row ends
// at 5 + 20 × 20 = 405.
constexpr int16_t kLeft = 10;
constexpr int16_t kLineHeight = 20;
constexpr int16_t kTop = 5;

// OK at the bottom right.
CRect OkRect()
{
    constexpr int16_t kOkWidth = 70, kOkHeight = 20, kMargin = 10;
    // The rectangle is given as top, left, bottom, right. The button is 70 wide and 20 high, 10 in
    // from the window's bottom and right edges.
    return CRect(CNodeDebugWnd::kHeight - kMargin - kOkHeight, CNodeDebugWnd::kWidth - kMargin - kOkWidth,
                 CNodeDebugWnd::kHeight - kMargin, CNodeDebugWnd::kWidth - kMargin);
}

CFrame* MakeRoot(const CRouteNode& node)
{
    // The root covers the whole window, from the origin to kHeight by kWidth.
    auto* root = new CFrame(CFrame::kKindFrame, CBaseObj::kNewId,
                            CRect(0, 0, CNodeDebugWnd::kHeight, CNodeDebugWnd::kWidth), false);
    int16_t top = kTop;
    for (const std::string& line : CNodeDebugWnd::Lines(node)) {
        // Each line spans the window's width less 10 on each side.
        const CRect rect(top, kLeft, static_cast<int16_t>(top + kLineHeight), CNodeDebugWnd::kWidth - kLeft);
        root->AddChild(
            new CTextFrame(CBaseObj::kNewId, rect, std::make_unique<CStr>(line.c_str()), 1, false, false),
            false);
        top = static_cast<int16_t>(top + kLineHeight);
    }
    return root;
}

} // namespace

// Unknown ids return "", which Lines relies on to leave fauna out.
const char* CNodeDebugWnd::EventName(int16_t type) { return Lookup(kEventNames, type); }
const char* CNodeDebugWnd::FaunaName(int16_t id) { return Lookup(kFaunaNames, id); }
const char* CNodeDebugWnd::RouteTypeName(int16_t type) { return Indexed(kRouteTypeNames, type, "UNKNOWN"); }
const char* CNodeDebugWnd::KindName(int16_t kind) { return Indexed(kKindNames, kind, "INVALID"); }
const char* CNodeDebugWnd::LmClassName(int16_t lmClass)
{
    // Class 1 gives "A" and 4 gives "D"; 0 becomes index -1 and 5 becomes index 4, so both give
    // "INVALID".
    return Indexed(kLmClassNames, lmClass - 1, "INVALID");
}

std::vector<std::string> CNodeDebugWnd::Lines(const CRouteNode& node)
{
    auto number = [](int16_t v) { return std::to_string(v); };
    std::string events;
    // Every event slot is listed, including unknown types as empty names, and each is followed by
    // ", ". Events 18 and 0 give "Cholera, , ".
    for (int16_t i = 0; i < CRouteNode::kEventCount; ++i)
        events += std::string(EventName(node.GetEvent(i))) + ", ";
    std::string next;
    // A next node of 0 means no link and is skipped. The separator goes only between kept entries,
    // so links 0, 12, 0 give "12".
    for (int16_t i = 0; i < CRouteNode::kNextCount; ++i)
        if (node.GetNextNode(i) != 0)
            next += (next.empty() ? "" : ", ") + number(node.GetNextNode(i));
    std::string fauna;
    // Checks fauna slots 0 to 14. A slot whose id has no name has "" as its name, whose first
    // character is the terminator, so the slot is skipped.
    for (int16_t i = 0; i < 15; ++i)
        if (*FaunaName(node.GetFauna(i)))
            fauna += (fauna.empty() ? "" : ", ") + std::string(FaunaName(node.GetFauna(i)));
    // The second effect belongs to the second next node: shown only when there is one.
    std::string sfx = number(node.GetSfx(0));
    if (node.GetNextNode(1) != 0)
        sfx += ", " + number(node.GetSfx(1));
    // The lines appear top to bottom in this order.
    return {
        "ID " + number(node.GetId()),
        "Kind: " + std::string(KindName(node.GetKind())),
        "Images " + Joined(CRouteNode::kImageCount, [&](int16_t i) { return node.GetImage(i); }),
        "Resource " + number(node.GetResource()),
        "Landmark #: " + number(node.LandmarkNumber()),
        "MapID: " + number(node.GetMapId()),
        "LM Class: " + std::string(LmClassName(node.GetLmClass())),
        "Music: " + Joined(CRouteNode::kMusicCount, [&](int16_t i) { return node.GetMusic(i); }),
        "CostFactor: " + number(node.GetCostFactor()),
        "Events: " + events,
        "MoraleMod: " + number(node.GetMoraleMod()),
        "NextNode: " + next,
        "Length: " + number(node.GetLength()),
        "Route type: " + std::string(RouteTypeName(node.GetRouteType())),
        "Weather: " + number(node.GetWeatherId()),
        "Fauna: " + fauna,
        "Plants: " + number(node.GetPlants()),
        "Terrain: " + number(node.GetTerrain()),
        "Inset: " + number(node.GetInset()),
        "SFX: " + sfx,
    };
}

// The root frame and the OK rectangle are built before the base class, from the node and the
// window's size constants.
CNodeDebugWnd::CNodeDebugWnd(const CRouteNode& node) : CDebugInfoWnd(MakeRoot(node), OkRect()) {}
