/*
 * Builds sprite cel resources in memory for RLE tests and patches fields of them. MakeRls lays out
 * a big-endian 16-bit cel count, then one 12-byte entry per cel (height, width, offset of its
 * runs, length of its runs), then every cel's run bytes in order. PutBe16 and PutBe32 overwrite a
 * field in place so a test can damage one. BlockOf copies the bytes into a CMemory block that the
 * engine code reads.
 */
#include "tests/support/RleFixtures.h"

#include <stdexcept>

#include "engine/framework/Memory.h"
#include "engine/resources/BigEndian.h"

namespace qmtest {

std::vector<uint8_t> MakeRls(const std::vector<RleCelSpec>& cels)
{
    if (cels.size() > 0x7FFF)
        throw std::logic_error("MakeRls: too many cels");
    std::vector<uint8_t> out;
    AppendBigEndian16(out, static_cast<uint16_t>(cels.size()));
    // The whole entry table is sized before any runs are appended. Each offset taken from
    // out.size() then points past the table: with two cels whose first has 5 run bytes, the table
    // ends at 2 + 24 = 26, so the offsets are 26 and 31.
    out.resize(2 + 12 * cels.size());
    for (size_t i = 0; i < cels.size(); ++i) {
        const size_t entry = 2 + 12 * i;
        PutBigEndian16(out.data() + entry, static_cast<uint16_t>(cels[i].height));
        PutBigEndian16(out.data() + entry + 2, static_cast<uint16_t>(cels[i].width));
        PutBigEndian32(out.data() + entry + 4, static_cast<uint32_t>(out.size()));
        PutBigEndian32(out.data() + entry + 8, static_cast<uint32_t>(cels[i].runs.size()));
        out.insert(out.end(), cels[i].runs.begin(), cels[i].runs.end());
    }
    return out;
}

void PutBe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    // A patch that would reach past the end throws instead of writing outside the vector.
    if (at + 4 > bytes.size())
        throw std::logic_error("PutBe32: outside the resource");
    PutBigEndian32(bytes.data() + at, value);
}

void PutBe16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
    if (at + 2 > bytes.size())
        throw std::logic_error("PutBe16: outside the resource");
    PutBigEndian16(bytes.data() + at, value);
}

std::unique_ptr<CMemory> BlockOf(const std::vector<uint8_t>& bytes)
{
    auto block = std::make_unique<CMemory>(static_cast<int32_t>(bytes.size()));
    // An empty resource gives a zero-sized block and no copy.
    if (!bytes.empty())
        block->PutBytes(bytes.data(), static_cast<int32_t>(bytes.size()), 0);
    return block;
}

} // namespace qmtest
