#include "engine/resources/BlockCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace BlockCodec {

namespace {

// A copy may point at another copy; the chain is followed this many steps at most. Encoders
// point a copy at the block it repeats, so real chains are a step or two long, and the bound
// keeps a hostile stream from making every block walk the whole data.
constexpr int kMaxCopyHops = 1024;

// The 64 bits starting at a byte, big-endian; bytes past the end read as 0.
inline uint64_t Load64(const BitSource& bits, uint32_t byte)
{
    if (byte < bits.size && bits.size - byte >= 8) {
        uint64_t word;
        std::memcpy(&word, bits.data + byte, sizeof word);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        return word;
    }
    uint64_t word = 0;
    for (uint32_t i = 0; i < 8; ++i) {
        word <<= 8;
        if (byte + i < bits.size)
            word |= bits.data[byte + i];
    }
    return word;
}

// The bits from a position on, the first in the top bit; at least the top 57 are the data's.
inline uint64_t Peek(const BitSource& bits, uint32_t pos) { return Load64(bits, pos >> 3) << (pos & 7); }

// n bits (0 to 57 - skip) of a peeked word, after the first `skip`. Shifting right by one
// and then 63 - n keeps every shift below 64 without a test for n = 0.
inline uint32_t Field(uint64_t word, int skip, int n)
{
    return static_cast<uint32_t>(((word << skip) >> 1) >> (63 - n));
}

// A window on the bits from a position on. A peek holds at least 57 of them, and values are
// taken from its top while they fit, so one load serves several values rather than one each.
class BitWindow {
public:
    static constexpr int kBits = 57;

    BitWindow(const BitSource& bits, uint32_t pos) : bits_(bits), pos_(pos), word_(Peek(bits, pos)) {}

    // Makes sure the next n bits (at most kBits) are in the window.
    void Need(int n)
    {
        if (used_ + n > kBits) {
            pos_ += static_cast<uint32_t>(used_);
            word_ = Peek(bits_, pos_);
            used_ = 0;
        }
    }
    // The bits not yet taken, the next in the top bit; what Need asked for is there.
    uint64_t Next() const { return word_ << used_; }
    void Drop(int n) { used_ += n; }
    uint32_t Take(int n)
    {
        Need(n);
        const uint32_t v = Field(word_, used_, n);
        used_ += n;
        return v;
    }
    uint32_t Position() const { return pos_ + static_cast<uint32_t>(used_); }

private:
    BitSource bits_;
    uint32_t pos_;
    uint64_t word_;
    int used_ = 0;
};

// The prefix code of one pair (a, b) and largest value: a value is z zero bits (z < k), a one
// and then a - 1 bits (z = 0) or s bits (z > 0); or k zero bits and s + 1 bits.
//
// The form is found without branches: with real data the forms follow each other at random,
// and a mispredicted branch costs more than the whole value. The code's length, on which the
// next value waits, is worked out from z; the value, on which nothing waits, is looked up.
class PrefixCode {
public:
    static constexpr bool kChain = false;

    PrefixCode(int a, int b, int max)
    {
        s_ = a + b - 2;
        const int h = 1 << (a - 1);
        // Arithmetic shift of a possibly negative number, as the coder defines it.
        const int k = std::min(((max - h - (h << b)) >> s_) + 2, 32);
        const int zeros = std::max(k, 0);
        stop_ = uint64_t{1} << (63 - zeros);
        singleCut_ = k != 0 ? s_ - a + 1 : 0;
        for (int z = 0; z <= zeros; ++z) {
            // The k-zeros form comes first: when k is 0 every value has it (h - 2^s + r,
            // wrapping at 256), or the values from h to max could never be written.
            Form& f = forms_[z];
            if (z == k)
                f = {static_cast<uint8_t>(k), static_cast<uint8_t>(s_ + 1), h + (k - 1) * (1 << s_)};
            else if (z == 0)
                f = {1, static_cast<uint8_t>(a - 1), 0};
            else
                f = {static_cast<uint8_t>(z + 1), static_cast<uint8_t>(s_), h + (z - 1) * (1 << s_)};
        }
        longest_ = zeros + s_ + 1 - (zeros == 0 ? singleCut_ : 0); // at most 32 + 15
    }

    // The value a word starts with, and in `bits` the length of its code.
    uint8_t Decode(uint64_t word, int& bits) const
    {
        // The run of leading zeros, at most k long: the stop bit ends longer runs.
        const int z = std::countl_zero(word | stop_);
        // z + 1 + s bits, except for the single form (z = 0 ending before k), a bits.
        bits = z + 1 + s_ - (z == 0 ? singleCut_ : 0);
        const Form& f = forms_[z];
        return static_cast<uint8_t>(f.base + static_cast<int>(Field(word, f.skip, f.bits)));
    }
    uint8_t Read(BitWindow& w) const
    {
        w.Need(longest_);
        int bits;
        const uint8_t v = Decode(w.Next(), bits);
        w.Drop(bits);
        return v;
    }
    bool Pairable() const { return true; }

private:
    // A value whose code starts with z zeros: skip the zeros and the one ending them, then
    // the value is base plus the next `bits` bits.
    struct Form {
        uint8_t skip;
        uint8_t bits;
        int32_t base;
    };
    int s_;
    int singleCut_; // how much shorter than s + 1 bits the single form is
    int longest_;   // the longest code
    uint64_t stop_; // the bit after k leading zeros
    Form forms_[33];
};

// The chain code: a bits; when all are ones, b bits more, again while those are all ones and
// the largest value is not yet passed.
struct ChainCode {
    static constexpr bool kChain = true;
    int a, b, max;
    uint32_t allA, allB;
    bool oneStep; // the largest value is reached after at most one step of b bits

    ChainCode(int a_, int b_, int max_)
        : a(a_), b(b_), max(max_), allA((1u << a_) - 1), allB((1u << b_) - 1),
          oneStep(max_ - static_cast<int>(allA) <= static_cast<int>(allB))
    {
    }

    // With at most one step a value's code is at most a + b bits long and is read in one go,
    // the step taken by selection as the prefix code's forms are: whether a value has one is as
    // random as the value.
    bool Pairable() const { return oneStep; }
    // The value a word starts with, and in `bits` the length of its code (one step at most).
    uint8_t Decode(uint64_t word, int& bits) const
    {
        const uint32_t v = Field(word, 0, a);
        // All ones when the value takes a step, else zero.
        const uint32_t step = 0u - static_cast<uint32_t>(v == allA);
        bits = a + static_cast<int>(step & static_cast<uint32_t>(b));
        return static_cast<uint8_t>(v + (Field(word, a, b) & step));
    }
    uint8_t Read(BitWindow& w) const
    {
        if (oneStep) {
            w.Need(a + b);
            int bits;
            const uint8_t v = Decode(w.Next(), bits);
            w.Drop(bits);
            return v;
        }
        uint32_t v = w.Take(a);
        if (v == allA) {
            // `rest` falls by at least 1 per step, so the loop ends after at most `max` steps.
            int rest = max - static_cast<int>(allA);
            uint32_t x;
            do {
                x = w.Take(b);
                v += x;
                rest -= static_cast<int>(allB);
            } while (x == allB && rest > 0);
        }
        return static_cast<uint8_t>(v);
    }
};

// Two values at one lookup: by the next kPairBits bits of a code, the values those bits begin
// with (two when both codes fit in them, else one) and how many bits they take. Read one at a
// time, each value waits for the length of the one before it; a table halves those waits.
constexpr int kPairBits = 10;

class PairTable {
public:
    // An entry: first value, second value, bits taken, values (0: the first code is longer than
    // kPairBits), a byte each from the lowest.
    uint32_t At(uint64_t next) const { return entries_[next >> (64 - kPairBits)]; }

    template <class Code> void Build(const Code& code)
    {
        constexpr uint32_t kSize = 1u << kPairBits;
        // First each position's own code: a code of n bits covers 2^(kPairBits - n) positions.
        uint8_t value[kSize];
        uint8_t bits[kSize];
        for (uint32_t i = 0; i < kSize;) {
            int n;
            const uint8_t v = code.Decode(uint64_t{i} << (64 - kPairBits), n);
            const uint32_t span = n <= kPairBits ? 1u << (kPairBits - n) : 1;
            std::memset(value + i, v, span);
            std::memset(bits + i, n <= kPairBits ? n : 0, span);
            i += span;
        }
        for (uint32_t i = 0; i < kSize; ++i) {
            const uint32_t first = bits[i];
            const uint32_t rest = first ? (i << first) & (kSize - 1) : 0;
            const uint32_t second = bits[rest];
            if (first == 0)
                entries_[i] = 0;
            else if (second == 0 || first + second > kPairBits)
                entries_[i] = value[i] | first << 16 | 1u << 24;
            else
                entries_[i] = value[i] | uint32_t{value[rest]} << 8 | (first + second) << 16 | 2u << 24;
        }
    }

private:
    uint32_t entries_[1u << kPairBits];
};

// The pair tables of the codes one decode uses often. A table costs about as much to build as
// a few blocks take to read, so a code gets one only once it has been used a few times.
class PairTables {
public:
    // The table of the code of (chain or prefix, a, b, max), or null while it has none.
    template <class Code> const PairTable* For(const Code& code, int a, int b, int max)
    {
        if (!code.Pairable() || max < 0 || max > 255)
            return nullptr;
        const uint32_t key = uint32_t{Code::kChain} << 20 | static_cast<uint32_t>(a) << 16 |
                             static_cast<uint32_t>(b) << 12 | static_cast<uint32_t>(max);
        Slot* slot = std::find_if(slots_, slots_ + kSlots, [&](const Slot& x) { return x.key == key; });
        if (slot == slots_ + kSlots) {
            slot = &slots_[next_];
            next_ = (next_ + 1) % kSlots;
            slot->key = key;
            slot->uses = 0;
            slot->built = false;
        }
        if (!slot->built && ++slot->uses >= kUsesBeforeTable) {
            if (!slot->table)
                slot->table = std::make_unique<PairTable>();
            slot->table->Build(code);
            slot->built = true;
        }
        return slot->built ? slot->table.get() : nullptr;
    }

private:
    static constexpr int kSlots = 8;
    static constexpr int kUsesBeforeTable = 4;
    struct Slot {
        uint32_t key = UINT32_MAX;
        int uses = 0;
        bool built = false;
        std::unique_ptr<PairTable> table;
    };
    Slot slots_[kSlots];
    int next_ = 0;
};

// The value readers over a window. Each stores map[value] for every value it reads: the
// palette entries a block's values stand for (looked up while the next value is read, which
// waits on other things), or kSame for the values themselves. Each works on a local copy of the
// window: the values it stores are bytes, which may alias anything, so a window reached through
// a reference would be read again after every store.
constexpr std::array<uint8_t, 256> kSame = [] {
    std::array<uint8_t, 256> same{};
    for (int i = 0; i < 256; ++i)
        same[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return same;
}();

void ReadValues(BitWindow& window, int a, int count, const uint8_t* map, uint8_t* out)
{
    BitWindow w = window;
    for (int i = 0; i < count; ++i)
        out[i] = map[w.Take(a)];
    window = w;
}

template <class Code>
void ReadCoded(BitWindow& window, const Code& code, int count, const uint8_t* map, uint8_t* out)
{
    BitWindow w = window;
    for (int i = 0; i < count; ++i)
        out[i] = map[code.Read(w)];
    window = w;
}

template <class Code>
void ReadPaired(BitWindow& window, const Code& code, const PairTable& table, int count, const uint8_t* map,
                uint8_t* out)
{
    BitWindow w = window;
    int i = 0;
    while (i + 1 < count) {
        w.Need(kPairBits);
        const uint32_t e = table.At(w.Next());
        const int values = static_cast<int>(e >> 24);
        if (values == 0) {
            out[i++] = map[code.Read(w)]; // a code longer than the table's bits
            continue;
        }
        out[i] = map[e & 0xFF];
        out[i + 1] = map[(e >> 8) & 0xFF]; // the next value's slot when there is one only
        w.Drop(static_cast<int>((e >> 16) & 0xFF));
        i += values;
    }
    if (i < count)
        out[i] = map[code.Read(w)];
    window = w;
}

// The values of a code of (a, b) and largest value: plain a-bit numbers when the largest
// value fits in a bits, else in the code itself.
template <class Code>
void ReadCodedValues(BitWindow& w, int a, int b, int max, int count, const uint8_t* map, uint8_t* out,
                     PairTables* tables)
{
    if (max < (1 << a))
        return ReadValues(w, a, count, map, out);
    const Code code(a, b, max);
    if (const PairTable* table = tables ? tables->For(code, a, b, max) : nullptr)
        ReadPaired(w, code, *table, count, map, out);
    else
        ReadCoded(w, code, count, map, out);
}

// The local palette of a palette block: the whole map, or a selection of map entries.
struct LocalPalette {
    const uint8_t* entries;
    int count;
    uint8_t chosen[256];
};

void SelectPalette(const DecoderState& state, BitWindow& r, LocalPalette& pal, PairTables* tables)
{
    pal.entries = state.map;
    pal.count = state.mapCount;
    if (state.selectionWidth == 0)
        return;
    const uint32_t mode = r.Take(state.selectionWidth);
    if (mode == 0)
        return;
    const int n = static_cast<int>(r.Take(6));
    const uint32_t ab = r.Take(6);
    uint8_t values[64];
    ReadCodedValues<PrefixCode>(r, static_cast<int>(ab >> 3) + 1, static_cast<int>(ab & 7) + 1,
                                state.mapCount - 1, n, kSame.data(), values, tables);
    std::memset(pal.chosen, 0, sizeof pal.chosen);
    pal.entries = pal.chosen;
    pal.count = 0;
    if (mode == 1) {
        // A running index from -1, each value stepping it by value + 1, wrapping at 256.
        uint8_t index = 255;
        for (int k = 0; k < n; ++k) {
            index = static_cast<uint8_t>(index + values[k] + 1);
            pal.chosen[pal.count++] = state.map[index];
        }
        return;
    }
    // The first value is an index, later ones steps from it; a zero step means the value after
    // it is the next index outright.
    if (n == 0)
        return;
    uint8_t index = values[0];
    pal.chosen[pal.count++] = state.map[index];
    for (int k = 1; k < n; ++k) {
        if (values[k] != 0) {
            index = static_cast<uint8_t>(index + values[k]);
        } else {
            if (++k >= n)
                break;
            index = values[k];
        }
        pal.chosen[pal.count++] = state.map[index];
    }
}

void DecodePaletteBlock(const DecoderState& state, BitWindow& r, bool chain, uint8_t* out, PairTables* tables)
{
    LocalPalette pal;
    SelectPalette(state, r, pal, tables);
    const uint32_t ab = r.Take(6);
    const int a = static_cast<int>(ab >> 3) + 1;
    const int b = static_cast<int>(ab & 7) + 1;
    if (chain)
        ReadCodedValues<ChainCode>(r, a, b, pal.count - 1, kBlockValues, pal.entries, out, tables);
    else
        ReadCodedValues<PrefixCode>(r, a, b, pal.count - 1, kBlockValues, pal.entries, out, tables);
}

// Decodes a block that is not a copy; returns its repeat count.
uint16_t DecodeOwnBlock(const DecoderState& state, BitWindow& r, uint32_t kind, uint8_t* out,
                        PairTables* tables)
{
    if (kind == 3) {
        const uint8_t value = static_cast<uint8_t>(r.Take(8));
        const uint16_t repeat = r.Take(1) ? static_cast<uint16_t>(r.Take(16)) : 0;
        std::memset(out, value, kBlockValues);
        return repeat;
    }
    DecodePaletteBlock(state, r, kind == 0, out, tables);
    return 0;
}

} // namespace

const char* StatusText(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::Truncated: return "the coded data ends too early";
    case Status::BadHeader: return "the image header does not fit the data";
    case Status::BadCopy: return "a copy block does not point at an earlier block";
    case Status::BadTarget: return "the bitmap rows are narrower than its width";
    }
    return "unknown";
}

BitSource::BitSource(const uint8_t* bytes, size_t count)
    : data(bytes), size(static_cast<uint32_t>(std::min<size_t>(count, kMaxBytes)))
{
}

DecoderState DecoderState::Identity()
{
    DecoderState state;
    for (int i = 0; i < 256; ++i)
        state.map[i] = static_cast<uint8_t>(i);
    return state;
}

uint32_t ReadBits(const BitSource& bits, uint32_t pos, int n) { return Field(Peek(bits, pos), 0, n); }

uint32_t ReadValues(const BitSource& bits, uint32_t pos, int a, int count, uint8_t* out)
{
    BitWindow w(bits, pos);
    ReadValues(w, a, count, kSame.data(), out);
    return w.Position();
}

uint32_t ReadChainValues(const BitSource& bits, uint32_t pos, int a, int b, int max, int count, uint8_t* out)
{
    BitWindow w(bits, pos);
    ReadCodedValues<ChainCode>(w, a, b, max, count, kSame.data(), out, nullptr);
    return w.Position();
}

uint32_t ReadPrefixValues(const BitSource& bits, uint32_t pos, int a, int b, int max, int count, uint8_t* out)
{
    BitWindow w(bits, pos);
    ReadCodedValues<PrefixCode>(w, a, b, max, count, kSame.data(), out, nullptr);
    return w.Position();
}

namespace {

// The blocks copies have led to, by the copy's target position, so that a block copied many
// times (a tile repeated across a picture) is decoded once. Belongs to one decode of one
// bitstream with one decoder state: a target's block depends on nothing else.
class CopyCache {
public:
    const uint8_t* Find(uint32_t target) const
    {
        const Slot& slot = slots_[SlotOf(target)];
        return slot.target == target ? slot.block : nullptr;
    }
    void Keep(uint32_t target, const uint8_t* block)
    {
        Slot& slot = slots_[SlotOf(target)];
        slot.target = target;
        std::memcpy(slot.block, block, kBlockValues);
    }

private:
    static constexpr int kSlotBits = 6;
    static size_t SlotOf(uint32_t target) { return (target * 0x9E3779B1u) >> (32 - kSlotBits); }

    struct Slot {
        uint32_t target = UINT32_MAX; // targets are 24-bit positions: this is none
        uint8_t block[kBlockValues];
    };
    Slot slots_[1 << kSlotBits];
};

// What one decode of one bitstream keeps from block to block.
struct DecodeCaches {
    CopyCache copies;
    PairTables tables;
};

// Decodes the block a copy points at into `out`: follows copies of copies back to a block with
// its own code. Every step must go strictly backwards, so the walk cannot loop.
Status DecodeCopied(const DecoderState& state, const BitSource& bits, uint32_t copyPos, uint32_t target,
                    uint8_t* out, DecodeCaches* caches)
{
    if (target >= copyPos)
        return Status::BadCopy;
    if (const uint8_t* kept = caches ? caches->copies.Find(target) : nullptr) {
        std::memcpy(out, kept, kBlockValues);
        return Status::Ok;
    }
    uint32_t limit = copyPos;
    uint32_t at = target;
    for (int hops = 1;; ++hops) {
        if (at >= limit || hops > kMaxCopyHops)
            return Status::BadCopy;
        BitWindow t(bits, at);
        const uint32_t kind = t.Take(2);
        if (kind != 2) {
            DecodeOwnBlock(state, t, kind, out, caches ? &caches->tables : nullptr); // a copy never repeats
            break;
        }
        limit = at;
        at = t.Take(24);
    }
    if (caches)
        caches->copies.Keep(target, out);
    return Status::Ok;
}

BlockCode DecodeBlock(const DecoderState& state, const BitSource& bits, uint32_t pos, uint8_t* out,
                      DecodeCaches* caches)
{
    BlockCode code;
    BitWindow r(bits, pos);
    code.kind = static_cast<uint8_t>(r.Take(2));
    if (code.kind != 2) {
        code.repeat = DecodeOwnBlock(state, r, code.kind, out, caches ? &caches->tables : nullptr);
        code.next = r.Position();
    } else {
        const uint32_t target = r.Take(24);
        code.next = r.Position();
        if (code.next > bits.Bits()) {
            code.status = Status::Truncated;
            return code;
        }
        code.status = DecodeCopied(state, bits, pos, target, out, caches);
        if (code.status != Status::Ok)
            return code;
    }
    if (code.next > bits.Bits())
        code.status = Status::Truncated;
    return code;
}

} // namespace

BlockCode DecodeBlock(const DecoderState& state, const BitSource& bits, uint32_t pos, uint8_t* out)
{
    return DecodeBlock(state, bits, pos, out, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Tiles

TileWriter::TileWriter(uint8_t* pixels, int16_t width, int16_t height, int32_t bytesPerRow)
    : TileWriter(pixels, width, height, bytesPerRow, width,
                 static_cast<int16_t>(height > 0 ? height : -static_cast<int>(height)))
{
}

TileWriter::TileWriter(uint8_t* pixels, int16_t width, int16_t height, int32_t bytesPerRow,
                       int16_t imageWidth, int16_t imageHeight)
    : pixels_(pixels), width_(width), height_(height > 0 ? height : -static_cast<int>(height)),
      imageWidth_(imageWidth), imageHeight_(imageHeight), bytesPerRow_(bytesPerRow), bottomUp_(height <= 0)
{
    if (imageHeight_ <= 0 || !Valid())
        tileX_ = imageWidth_; // nothing is written
}

bool TileWriter::Valid() const
{
    // An empty bitmap is valid and takes nothing.
    return width_ <= 0 || height_ <= 0 || (pixels_ && bytesPerRow_ >= width_);
}

uint8_t* TileWriter::Row(int y) const
{
    const int stored = bottomUp_ ? height_ - 1 - y : y;
    return pixels_ + static_cast<ptrdiff_t>(stored) * bytesPerRow_;
}

void TileWriter::Advance()
{
    tileY_ += kTileSize;
    if (tileY_ >= imageHeight_) {
        tileY_ = 0;
        tileX_ += kTileSize;
    }
}

void TileWriter::Write(const uint8_t* block)
{
    if (Full())
        return;
    const int rows = std::min(kTileSize, height_ - tileY_);
    const int cols = std::min(kTileSize, width_ - tileX_);
    if (rows <= 0 || cols <= 0) { // the tile lies outside the bitmap
        Advance();
        return;
    }
    // Row addresses are stepped rather than worked out again for each row.
    uint8_t* dst = Row(tileY_) + tileX_;
    const ptrdiff_t step = bottomUp_ ? -static_cast<ptrdiff_t>(bytesPerRow_) : bytesPerRow_;
    for (int y = 0; y < rows; ++y, dst += step) {
        if (cols == kTileSize)
            std::memcpy(dst, block + y * kTileSize, kTileSize);
        else
            std::memcpy(dst, block + y * kTileSize, static_cast<size_t>(cols));
    }
    top_ = static_cast<int16_t>(std::min<int>(top_, tileY_));
    left_ = static_cast<int16_t>(std::min<int>(left_, tileX_));
    bottom_ = static_cast<int16_t>(std::max<int>(bottom_, tileY_ + kTileSize));
    right_ = static_cast<int16_t>(std::max<int>(right_, tileX_ + kTileSize));
    Advance();
}

void TileWriter::Skip()
{
    if (!Full())
        Advance();
}

// ---------------------------------------------------------------------------------------------
// Images

namespace {

uint32_t Le32(const uint8_t* p)
{
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

struct ImageHeader {
    DecoderState state;
    BitSource bits;
    uint64_t blocks = 0;
};

Status ReadImageHeader(const uint8_t* image, size_t size, ImageHeader& header)
{
    if (!image || size < kImageHeaderSize)
        return Status::BadHeader;
    const int offset = static_cast<int16_t>(image[0] | (image[1] << 8));
    if (offset < static_cast<int>(kImageHeaderSize) || static_cast<size_t>(offset) > size)
        return Status::BadHeader;
    header.state = DecoderState::Identity();
    size_t start = static_cast<size_t>(offset);
    if (image[3] & 1) {
        if (start >= size)
            return Status::BadHeader;
        const size_t entries = size_t{image[start]} + 1;
        if (entries > size - start - 1)
            return Status::BadHeader;
        header.state.mapCount = static_cast<uint16_t>(entries);
        std::memcpy(header.state.map, image + start + 1, entries);
        header.state.selectionWidth = 2;
        start += 1 + entries;
    }
    header.bits = BitSource(image + start, size - start);
    header.blocks = (uint64_t{Le32(image + 8)} + 63) / 64;
    return Status::Ok;
}

Status Decode(const uint8_t* image, size_t size, BlockWriter& writer, bool masked)
{
    ImageHeader header;
    if (const Status s = ReadImageHeader(image, size, header); s != Status::Ok)
        return s;
    uint8_t block[kBlockValues];
    DecodeCaches caches;
    uint32_t pos = 0;
    uint64_t left = header.blocks;
    while (left > 0 && !writer.Full()) {
        if (pos >= header.bits.Bits())
            return Status::Truncated;
        const BlockCode code = DecodeBlock(header.state, header.bits, pos, block, &caches);
        if (code.status != Status::Ok)
            return code.status;
        pos = code.next;
        const bool skip = masked && code.kind == 3 && block[0] == 0;
        for (uint32_t n = 0; n <= code.repeat && left > 0 && !writer.Full(); ++n, --left) {
            if (skip)
                writer.Skip();
            else
                writer.Write(block);
        }
    }
    return Status::Ok;
}

} // namespace

Status DecodeImage(const uint8_t* image, size_t size, BlockWriter& writer)
{
    return Decode(image, size, writer, false);
}

Status DecodeImageMasked(const uint8_t* image, size_t size, BlockWriter& writer)
{
    return Decode(image, size, writer, true);
}

Status DecodeToBitmap(const uint8_t* image, size_t size, int16_t width, int16_t height, uint8_t* pixels,
                      int32_t bytesPerRow)
{
    TileWriter writer(pixels, width, height, bytesPerRow);
    if (!writer.Valid())
        return Status::BadTarget;
    return DecodeImage(image, size, writer);
}

Status DecodeToBitmapMasked(const uint8_t* image, size_t size, int16_t width, int16_t height, uint8_t* pixels,
                            int32_t bytesPerRow, CRect& bounds)
{
    TileWriter writer(pixels, width, height, bytesPerRow);
    if (!writer.Valid()) {
        bounds.Set(30000, 30000, 0, 0);
        return Status::BadTarget;
    }
    const Status status = DecodeImageMasked(image, size, writer);
    bounds.Set(writer.Top(), writer.Left(), writer.Bottom(), writer.Right());
    return status;
}

} // namespace BlockCodec
