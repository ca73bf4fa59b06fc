/*
 * Encodes a run of equal-sized 8-bit paletted frames, with optional PCM sound, into a clip whose
 * signature is "SMK2". EncodeClip checks the source, then walks every frame's 4x4 blocks twice
 * through CodeFrameBlocks: the first pass counts each value into one of four WordTrees, whose
 * prefix codes are built and written once for the whole clip, and the second writes each frame's
 * values with those codes. Each frame's data holds an optional 6-bit palette, an optional sound
 * chunk (raw, or difference-coded by PackSound) and the video bits, padded to 4 bytes. Every bit
 * stream goes through LsbBits, least significant bit first, while prefix codes are emitted first
 * branch first.
 */
#include "tools/ClipEncoder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <stdexcept>
#include <string>

namespace {

constexpr int kMaxSide = 4096;
// Per-frame flag bits, kept one byte a frame in the table after the frame sizes: the frame's data
// opens with a palette chunk, a first-track sound chunk, or both.
constexpr uint32_t kPaletteFlag = 0x01;
constexpr uint32_t kTrack1Flag = 0x02;
// Bits of the top byte of the first audio rate field; the rate itself fills the low 24 bits, which
// CheckSource keeps it within.
constexpr uint32_t kSoundPresent = 0x40;
constexpr uint32_t kSoundPacked = 0x80;
constexpr uint32_t kSound16Bit = 0x20;
constexpr uint32_t kSoundStereo = 0x10;
// Code lengths the decoder's tables take: byte trees are read through three 9-bit table
// levels, the 16-bit trees node by node.
constexpr int kMaxByteCode = 24;
constexpr int kMaxWordCode = 28;

// Block types of the type tree's values (low two bits).
enum BlockKind : uint32_t { kMono = 0, kFull = 1, kSkip = 2, kFill = 3 };
// The run lengths a type value's bits 2-7 select.
constexpr std::array<uint32_t, 64> kBlockRuns = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  17,  18,  19,   20,  21, 22,
    23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,  39,  40,  41,   42,  43, 44,
    45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 128, 256, 512, 1024, 2048};

// Bits written least significant first, as the clip's readers take them.
class LsbBits {
public:
    // Only the low `count` bits of value are taken: Put(5, 3) writes 1, 0, 1.
    void Put(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            PutBit((value >> i) & 1);
    }
    void PutBit(uint32_t bit)
    {
        // A new zero byte is opened at each multiple of 8 bits, so the unused high bits of the
        // last byte stay 0.
        if (bits_ % 8 == 0)
            bytes_.push_back(0);
        if (bit)
            bytes_.back() |= static_cast<uint8_t>(1u << (bits_ % 8));
        ++bits_;
    }
    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    uint64_t bits_ = 0;
};

// Little-endian: 0x01020304 is appended as 04 03 02 01.
void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Prefix code lengths for the symbols that occur (0 for the rest), none longer than maxLength.
// One symbol alone (or none) is a tree of a single leaf, coded in no bits.
std::vector<int> CodeLengths(std::vector<uint64_t> counts, int maxLength)
{
    // Absent symbols keep length 0, and so does every symbol of a tree with fewer than two leaves.
    std::vector<int> lengths(counts.size(), 0);
    for (;;) {
        using Node = std::pair<uint64_t, int>; // weight, node index
        // std::greater on (weight, index) pops the lightest node first and breaks ties by the
        // lower index, so equal counts always give the same tree.
        std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
        std::vector<int> parent;
        for (size_t s = 0; s < counts.size(); ++s)
            if (counts[s] > 0) {
                // Leaves take indices 0..leaves-1 in symbol order, which the length loop below
                // relies on to map depths back to symbols.
                queue.push({counts[s], static_cast<int>(parent.size())});
                parent.push_back(-1);
            }
        const size_t leaves = parent.size();
        if (leaves < 2)
            return lengths;
        // Each joined node is appended after both its children, so a parent's index is always
        // larger than its children's.
        while (queue.size() > 1) {
            const Node a = queue.top();
            queue.pop();
            const Node b = queue.top();
            queue.pop();
            const int joined = static_cast<int>(parent.size());
            parent.push_back(-1);
            parent[a.second] = joined;
            parent[b.second] = joined;
            queue.push({a.first + b.first, joined});
        }
        // The root is the last node, at depth 0; walking down from the index before it meets each
        // parent before its children. Counts {5,1,1}: 1 and 2 join as node 3, node 3 and leaf 0 as
        // root 4, giving lengths {1,2,2}.
        std::vector<int> depth(parent.size(), 0);
        for (int n = static_cast<int>(parent.size()) - 2; n >= 0; --n)
            depth[n] = depth[parent[n]] + 1;
        int longest = 0;
        size_t leaf = 0;
        for (size_t s = 0; s < counts.size(); ++s)
            if (counts[s] > 0) {
                lengths[s] = depth[leaf++];
                longest = std::max(longest, lengths[s]);
            }
        if (longest <= maxLength)
            return lengths;
        // Too deep: flatten the weights and build again.
        for (auto& c : counts)
            if (c > 0)
                c = c / 2 + 1;
    }
}

// A prefix code over symbols 0..n-1: canonical codes, the first bit of a code being its
// first branch in the tree.
struct PrefixCode {
    std::vector<int> length;
    std::vector<uint32_t> code;
    std::vector<uint32_t> order; // the symbols that occur, by code
    uint32_t single = 0;         // the symbol of a one-leaf tree

    void Put(LsbBits& bits, uint32_t symbol) const
    {
        for (int i = length[symbol] - 1; i >= 0; --i)
            bits.PutBit((code[symbol] >> i) & 1);
    }
};

PrefixCode BuildCode(const std::vector<uint64_t>& counts, int maxLength)
{
    PrefixCode pc;
    pc.length = CodeLengths(counts, maxLength);
    pc.code.assign(counts.size(), 0);
    for (uint32_t s = 0; s < counts.size(); ++s)
        if (counts[s] > 0)
            pc.order.push_back(s);
    // The stable sort keeps symbols of equal length in value order, which fixes the canonical
    // order the decoder rebuilds.
    std::stable_sort(pc.order.begin(), pc.order.end(),
                     [&](uint32_t a, uint32_t b) { return pc.length[a] < pc.length[b]; });
    // Each code is the previous one plus one, shifted left by the growth in length: lengths
    // {1,2,2} get 0, 10 and 11.
    uint32_t next = 0;
    int previous = 0;
    for (uint32_t s : pc.order) {
        next <<= (pc.length[s] - previous);
        previous = pc.length[s];
        pc.code[s] = next++;
    }
    if (pc.order.size() == 1)
        pc.single = pc.order[0];
    if (pc.order.empty())
        pc.order.push_back(0); // an empty tree is written as one leaf of value 0
    return pc;
}

// Writes the tree of the codes order[first, last) below a branch at `depth`: 1 for a branch
// (its 0 side, then its 1 side), 0 and the leaf's value for a leaf. Counts every entry.
void PutTree(LsbBits& bits, const PrefixCode& pc, size_t first, size_t last, int depth,
             const std::function<void(uint32_t)>& putLeaf, uint32_t& entries)
{
    // Branches and leaves are counted alike.
    ++entries;
    const uint32_t s = pc.order[first];
    // A one-leaf tree's symbol has length 0, so it is a leaf at the root and no branch bit is
    // written.
    if (last - first == 1 && pc.length[s] == depth) {
        bits.PutBit(0);
        putLeaf(s);
        return;
    }
    // Codes in order are prefix-ascending, so within the range those whose bit at this depth is 0
    // come first. Codes 0, 10, 11 give bits 1 0 v0 1 0 v1 0 v2 and 5 entries.
    size_t split = first;
    while (split < last && ((pc.code[pc.order[split]] >> (pc.length[pc.order[split]] - 1 - depth)) & 1) == 0)
        ++split;
    bits.PutBit(1);
    PutTree(bits, pc, first, split, depth + 1, putLeaf, entries);
    PutTree(bits, pc, split, last, depth + 1, putLeaf, entries);
}

uint32_t PutWholeTree(LsbBits& bits, const PrefixCode& pc, const std::function<void(uint32_t)>& putLeaf)
{
    uint32_t entries = 0;
    PutTree(bits, pc, 0, pc.order.size(), 0, putLeaf, entries);
    return entries;
}

PrefixCode ByteCode(const std::vector<uint64_t>& counts) { return BuildCode(counts, kMaxByteCode); }

// A byte tree preceded by its presence bit and followed by its end bit.
void PutByteTree(LsbBits& bits, const PrefixCode& pc)
{
    bits.PutBit(1);
    PutWholeTree(bits, pc, [&](uint32_t v) { bits.Put(v, 8); });
    bits.PutBit(0);
}

// One of the four 16-bit trees of the video.
class WordTree {
public:
    // One count for each possible 16-bit value.
    WordTree() : counts_(65536, 0) {}
    void Count(uint32_t value) { ++counts_[value]; }
    void Build()
    {
        code_ = BuildCode(counts_, kMaxWordCode);
        // Each distinct leaf value counts once, not by how often it occurs, because the byte codes
        // only code the leaves as they are written in the tree.
        std::vector<uint64_t> low(256, 0);
        std::vector<uint64_t> high(256, 0);
        for (uint32_t v : code_.order) {
            ++low[v & 0xFF];
            ++high[v >> 8];
        }
        low_ = ByteCode(low);
        high_ = ByteCode(high);
    }
    // Writes the tree; answers its size field: 4 bytes for each entry and three more.
    uint32_t Put(LsbBits& bits) const
    {
        // Order: presence bit, low-byte tree, high-byte tree, three 16-bit escape values, the main
        // tree with each leaf as its low byte then its high byte, end bit.
        bits.PutBit(1);
        PutByteTree(bits, low_);
        PutByteTree(bits, high_);
        for (uint32_t e : Escapes())
            bits.Put(e, 16);
        const uint32_t entries = PutWholeTree(bits, code_, [&](uint32_t v) {
            low_.Put(bits, v & 0xFF);
            high_.Put(bits, v >> 8);
        });
        bits.PutBit(0);
        // A tree of 5 entries gives 12 + 20 = 32.
        return 12 + 4 * entries;
    }
    void PutValue(LsbBits& bits, uint32_t value) const { code_.Put(bits, value); }

private:
    // Three values that are not leaves: they mark the decoder's recent-value slots, which
    // this encoder never uses.
    std::array<uint32_t, 3> Escapes() const
    {
        std::array<uint32_t, 3> out{};
        size_t n = 0;
        // The first three values never counted. For an empty tree, order holds 0 as a leaf with no
        // count, so 0 is passed over.
        for (uint32_t v = 0; v < 65536 && n < 3; ++v)
            if (counts_[v] == 0 && !(code_.order.size() == 1 && code_.order[0] == v))
                out[n++] = v;
        // More than 65533 distinct values leave fewer than three unused.
        if (n < 3)
            throw std::runtime_error("the picture holds too many different pixel pairs for one clip");
        return out;
    }

    std::vector<uint64_t> counts_;
    PrefixCode code_;
    PrefixCode low_;
    PrefixCode high_;
};

// These indices are also the order in which the trees are written and the order of the header's
// four tree-size fields.
enum TreeId { kMapTree = 0, kColorTree = 1, kFullTree = 2, kTypeTree = 3 };
using ValueSink = std::function<void(TreeId, uint32_t)>;

struct BlockCode {
    uint32_t kind = kFull;
    uint8_t fill = 0;
    uint32_t colors = 0; // two-colour blocks: high << 8 | low
    uint32_t map = 0;
    std::array<uint32_t, 8> pairs{};
};

BlockCode CodeBlock(const ClipSource& src, const ClipFrame& frame, const ClipFrame* previous, int bx, int by)
{
    std::array<uint8_t, 16> px{};
    // Only a frame with a previous frame can skip, and an unchanged block skips even when it is of
    // one colour.
    bool same = previous != nullptr;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const size_t at = static_cast<size_t>(by * 4 + y) * src.width + bx * 4 + x;
            px[y * 4 + x] = frame.pixels[at];
            same = same && previous->pixels[at] == frame.pixels[at];
        }
    BlockCode b;
    if (same) {
        b.kind = kSkip;
        return b;
    }
    const uint8_t lo = *std::min_element(px.begin(), px.end());
    const uint8_t hi = *std::max_element(px.begin(), px.end());
    // lo == hi also passes this test, so the fill case is checked first.
    const bool two = std::all_of(px.begin(), px.end(), [&](uint8_t p) { return p == lo || p == hi; });
    if (lo == hi) {
        b.kind = kFill;
        b.fill = lo;
    } else if (two) {
        b.kind = kMono;
        // hi goes in the high byte; map bit i stands for pixel i in row order and is set where the
        // pixel is hi.
        b.colors = uint32_t{hi} << 8 | lo;
        for (int i = 0; i < 16; ++i)
            if (px[i] == hi)
                b.map |= 1u << i;
    } else {
        b.kind = kFull;
        // Each row gives its right pair before its left: pixels 10, 20, 30, 40 give 0x281E, then
        // 0x140A.
        for (int y = 0; y < 4; ++y) {
            b.pairs[y * 2] = px[y * 4 + 2] | px[y * 4 + 3] << 8;
            b.pairs[y * 2 + 1] = px[y * 4] | px[y * 4 + 1] << 8;
        }
    }
    return b;
}

// The values of one frame's blocks, in the order the decoder reads them.
void CodeFrameBlocks(const ClipSource& src, const ClipFrame& frame, const ClipFrame* previous,
                     const ValueSink& sink)
{
    const int bw = src.width / 4;
    const int blocks = bw * (src.height / 4);
    std::vector<BlockCode> codes;
    codes.reserve(blocks);
    for (int i = 0; i < blocks; ++i)
        codes.push_back(CodeBlock(src, frame, previous, i % bw, i / bw));
    int i = 0;
    while (i < blocks) {
        const BlockCode& head = codes[i];
        int run = 1;
        // A run joins blocks of one kind, and fill blocks only of the same colour.
        while (i + run < blocks && codes[i + run].kind == head.kind &&
               (head.kind != kFill || codes[i + run].fill == head.fill))
            ++run;
        while (run > 0) {
            // The largest entry not above the run: a run of 70 is sent as 59 (r 58) and then 11 (r
            // 10); one of 300 as 256 (r 60) and then 44 (r 43).
            size_t r = kBlockRuns.size() - 1;
            while (kBlockRuns[r] > static_cast<uint32_t>(run))
                --r;
            // fill is 0 in any block that is not a fill, so the high byte is 0 there.
            sink(kTypeTree, head.kind | static_cast<uint32_t>(r) << 2 | uint32_t{head.fill} << 8);
            for (uint32_t k = 0; k < kBlockRuns[r]; ++k, ++i) {
                const BlockCode& b = codes[i];
                // Per block, a two-colour block sends its colours and then its map, a full block
                // its eight pairs; skip and fill blocks send nothing beyond the type value.
                if (b.kind == kMono) {
                    sink(kColorTree, b.colors);
                    sink(kMapTree, b.map);
                } else if (b.kind == kFull) {
                    for (uint32_t p : b.pairs)
                        sink(kFullTree, p);
                }
            }
            run -= static_cast<int>(kBlockRuns[r]);
        }
    }
}

// The sound of one frame, difference-coded: the first frame's samples as they are, then each
// sample's difference from the one before in its channel, one code per byte.
std::vector<uint8_t> PackSound(const uint8_t* pcm, size_t bytes, int channels, int bits)
{
    const bool wide = bits == 16;
    // One byte code per channel, and two per channel for 16-bit sound (low byte, high byte).
    const size_t lanes = static_cast<size_t>(channels) * (wide ? 2 : 1);
    const size_t samples = wide ? bytes / 2 : bytes;
    auto sample = [&](size_t i) -> uint32_t { return wide ? pcm[2 * i] | pcm[2 * i + 1] << 8 : pcm[i]; };
    std::vector<std::vector<uint64_t>> counts(lanes, std::vector<uint64_t>(256, 0));
    std::vector<uint32_t> deltas;
    // Each delta is taken from the sample one channel stride back and wraps: 8-bit samples 100
    // then 98 give 254.
    for (size_t i = static_cast<size_t>(channels); i < samples; ++i) {
        const uint32_t d = (sample(i) - sample(i - channels)) & (wide ? 0xFFFF : 0xFF);
        deltas.push_back(d);
        const size_t lane = (i % channels) * (wide ? 2 : 1);
        ++counts[lane][d & 0xFF];
        if (wide)
            ++counts[lane + 1][d >> 8];
    }
    std::vector<PrefixCode> codes;
    codes.reserve(counts.size());
    for (const auto& c : counts)
        codes.push_back(ByteCode(c));
    LsbBits out;
    // Chunk flags: present, stereo, 16-bit.
    out.PutBit(1);
    out.PutBit(channels == 2);
    out.PutBit(wide);
    for (const auto& code : codes) {
        out.PutBit(1);
        PutWholeTree(out, code, [&](uint32_t v) { out.Put(v, 8); });
        out.PutBit(0);
    }
    // The first samples go in reverse channel order, and a 16-bit one has its bytes swapped, so
    // its high byte is written first.
    for (int c = channels - 1; c >= 0; --c) {
        const uint32_t first = sample(static_cast<size_t>(c));
        out.Put(wide ? ((first & 0xFF) << 8 | first >> 8) : first, wide ? 16 : 8);
    }
    for (size_t k = 0; k < deltas.size(); ++k) {
        // Delta k belongs to sample k + channels, so this picks that sample's channel.
        const size_t lane = ((k + channels) % channels) * (wide ? 2 : 1);
        codes[lane].Put(out, deltas[k] & 0xFF);
        if (wide)
            codes[lane + 1].Put(out, deltas[k] >> 8);
    }
    // The decoded size, then the bits: sized once rather than grown from empty.
    std::vector<uint8_t> chunk(4 + out.Bytes().size());
    // The decoded size is the raw byte count of the frame's PCM, little-endian.
    for (int i = 0; i < 4; ++i)
        chunk[static_cast<size_t>(i)] = static_cast<uint8_t>(bytes >> (8 * i));
    std::copy(out.Bytes().begin(), out.Bytes().end(), chunk.begin() + 4);
    return chunk;
}

void CheckSource(const ClipSource& src)
{
    // Sides must be multiples of 4 because frames are coded in whole 4x4 blocks.
    if (src.width < 4 || src.height < 4 || src.width > kMaxSide || src.height > kMaxSide ||
        src.width % 4 != 0 || src.height % 4 != 0)
        throw std::runtime_error("frames must be 4 to 4096 pixels wide and high, multiples of 4 (got " +
                                 std::to_string(src.width) + " x " + std::to_string(src.height) + ")");
    if (src.fps < 1 || src.fps > 100)
        throw std::runtime_error("fps out of range: " + std::to_string(src.fps));
    if (src.frames.empty())
        throw std::runtime_error("a clip needs at least one frame");
    const size_t pixels = static_cast<size_t>(src.width) * src.height;
    for (const auto& f : src.frames)
        if (f.pixels.size() != pixels)
            throw std::runtime_error("every frame must have the first frame's size");
    if (src.sound) {
        const PcmSound& s = *src.sound;
        if ((s.bits != 8 && s.bits != 16) || (s.channels != 1 && s.channels != 2))
            throw std::runtime_error("the sound must be 8 or 16 bits, mono or stereo");
        if (s.rate == 0 || s.rate > 0xFFFFFF)
            throw std::runtime_error("sound rate out of range: " + std::to_string(s.rate));
    }
}

std::array<uint8_t, 768> SixBitPalette(const ClipFrame& f)
{
    std::array<uint8_t, 768> p{};
    // Stored 6-bit values run from 0 to 63. Palettes are compared after this shift, so a change
    // only in the low two bits sends no new palette.
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = f.palette[i] >> 2;
    return p;
}

} // namespace

// A negative field in units of 1/100000 s: fps 15 gives -6667, fps 30 gives -3333.
int32_t ClipFrameTimeField(int fps) { return -static_cast<int32_t>(std::lround(100000.0 / fps)); }

SampleSpan ClipSamplesOfFrame(uint32_t k, uint32_t frameCount, uint64_t totalFrames, uint32_t rate,
                              int32_t frameTimeField)
{
    const uint64_t unit = static_cast<uint64_t>(-static_cast<int64_t>(frameTimeField));
    // A frame's first sample frame is frame * rate * unit / 100000, clamped to the total. At 22050
    // Hz and field -6667, frame 1 starts at 1470 and frame 2 at 2940. The last frame also takes
    // any remainder.
    auto at = [&](uint64_t frame) { return std::min(totalFrames, frame * rate * unit / 100000); };
    SampleSpan s{at(k), at(k + 1)};
    if (k + 1 == frameCount)
        s.end = totalFrames;
    return s;
}

std::vector<uint8_t> EncodeClip(const ClipSource& src)
{
    CheckSource(src);
    const auto frameCount = static_cast<uint32_t>(src.frames.size());
    const int32_t frameTime = ClipFrameTimeField(src.fps);

    // The four trees from every value of every frame.
    std::array<WordTree, 4> trees;
    // Counting pass. It must see the same values in the same order as the writing pass below,
    // since a code exists only for values that were counted.
    for (uint32_t k = 0; k < frameCount; ++k)
        CodeFrameBlocks(src, src.frames[k], k ? &src.frames[k - 1] : nullptr,
                        [&](TreeId t, uint32_t v) { trees[t].Count(v); });
    LsbBits treeBits;
    std::array<uint32_t, 4> treeSizes{};
    // All four trees share one bit stream; each size is kept for its header field.
    for (int t = 0; t < 4; ++t) {
        trees[t].Build();
        treeSizes[t] = trees[t].Put(treeBits);
    }

    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint8_t> frameFlags;
    uint32_t largestSound = 0;
    for (uint32_t k = 0; k < frameCount; ++k) {
        std::vector<uint8_t> data;
        uint8_t flags = 0;
        const auto palette = SixBitPalette(src.frames[k]);
        if (k == 0 || palette != SixBitPalette(src.frames[k - 1])) {
            flags |= kPaletteFlag;
            // The palette chunk: 1 byte of size, 768 of palette and 3 of padding, 772 bytes in
            // all.
            data.push_back(193); // (1 + 768 + 3) / 4: the chunk's size in 4-byte units
            data.insert(data.end(), palette.begin(), palette.end());
            data.resize(193 * 4, 0);
        }
        if (src.sound) {
            const PcmSound& s = *src.sound;
            const uint32_t fb = s.FrameBytes();
            // Sample frames, not bytes: data.size() / FrameBytes().
            const SampleSpan span = ClipSamplesOfFrame(k, frameCount, s.data.size() / fb, s.rate, frameTime);
            if (span.end > span.first) {
                flags |= kTrack1Flag;
                const uint8_t* pcm = s.data.data() + span.first * fb;
                const size_t bytes = (span.end - span.first) * fb;
                // The largest decoded (not packed) size goes in the first audio size field.
                largestSound = std::max(largestSound, static_cast<uint32_t>(bytes));
                std::vector<uint8_t> chunk = src.rawSound ? std::vector<uint8_t>(pcm, pcm + bytes)
                                                          : PackSound(pcm, bytes, s.channels, s.bits);
                // The chunk's length field counts its own 4 bytes.
                PutLe32(data, static_cast<uint32_t>(chunk.size() + 4));
                data.insert(data.end(), chunk.begin(), chunk.end());
            }
        }
        LsbBits video;
        CodeFrameBlocks(src, src.frames[k], k ? &src.frames[k - 1] : nullptr,
                        [&](TreeId t, uint32_t v) { trees[t].PutValue(video, v); });
        video.Bytes().push_back(0); // the picture never ends the frame empty
        data.insert(data.end(), video.Bytes().begin(), video.Bytes().end());
        // Rounds up to a multiple of 4: 13 bytes become 16.
        data.resize((data.size() + 3) & ~size_t{3}, 0);
        frames.push_back(std::move(data));
        frameFlags.push_back(flags);
    }

    // Header: signature, width, height, frame count, frame time field, flags, seven audio sizes,
    // tree bytes, four tree sizes, seven audio rate fields and one zero field.
    std::vector<uint8_t> out = {'S', 'M', 'K', '2'};
    PutLe32(out, static_cast<uint32_t>(src.width));
    PutLe32(out, static_cast<uint32_t>(src.height));
    PutLe32(out, frameCount);
    PutLe32(out, static_cast<uint32_t>(frameTime));
    PutLe32(out, 0); // no header flags
    for (int t = 0; t < 7; ++t)
        PutLe32(out, t == 0 ? largestSound : 0);
    PutLe32(out, static_cast<uint32_t>(treeBits.Bytes().size()));
    for (int t = 0; t < 4; ++t)
        PutLe32(out, treeSizes[t]);
    for (int t = 0; t < 7; ++t) {
        uint32_t field = 0;
        if (t == 0 && src.sound) {
            const PcmSound& s = *src.sound;
            // A 22050 Hz 16-bit mono packed track gives 0xE0005622.
            field = s.rate | (kSoundPresent | (src.rawSound ? 0 : kSoundPacked) |
                              (s.bits == 16 ? kSound16Bit : 0) | (s.channels == 2 ? kSoundStereo : 0))
                                 << 24;
        }
        PutLe32(out, field);
    }
    PutLe32(out, 0);
    for (const auto& f : frames)
        PutLe32(out, static_cast<uint32_t>(f.size()));
    // After the header come the frame flags, the tree bits and then each frame's data, in frame
    // order.
    out.insert(out.end(), frameFlags.begin(), frameFlags.end());
    out.insert(out.end(), treeBits.Bytes().begin(), treeBits.Bytes().end());
    for (const auto& f : frames)
        out.insert(out.end(), f.begin(), f.end());
    return out;
}
