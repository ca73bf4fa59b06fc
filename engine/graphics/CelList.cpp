/*
 * Wraps a memory block of run-length-encoded cels. The count and cel sizes are read through a cel
 * table over a lock taken for each call. Per-cel row offset tables are built on first request and
 * stored as derived data on the block, so they stay with the bytes they were built from.
 * MakeBitmap sizes a cel, makes an 8-bit bitmap for it and draws the cel into it.
 */
#include "engine/graphics/CelList.h"

#include "engine/graphics/DibSect.h"
#include "engine/graphics/RleDraw.h"
#include "engine/graphics/RleSprite.h"

namespace {

// The cel table over a locked block.
RleCelTable CelTable(const CMemoryLock& locked) { return RleCelTable(locked.Data(), locked.Size()); }

// The row offset tables, kept with the bytes they were built from.
class RowOffsetsOfBlock : public CMemoryDerived {
public:
    explicit RowOffsetsOfBlock(std::unique_ptr<CCelList::RowOffsets> tables) : offsets(std::move(tables)) {}
    std::unique_ptr<CCelList::RowOffsets> offsets;
};

} // namespace

CCelList::CCelList(std::unique_ptr<CMemory> block) : block_(std::move(block)) {}

CCelList::~CCelList() = default;

std::unique_ptr<CCelList::RowOffsets> CCelList::BuildRowOffsets() const
{
    const CMemoryLock locked(block_.get());
    const RleCelTable table = CelTable(locked);
    // One row offset table per cel, in cel order.
    auto offsets = std::make_unique<RowOffsets>(static_cast<size_t>(table.GetCount()));
    for (size_t i = 0; i < offsets->size(); ++i)
        BuildRleRowOffsets(table, static_cast<int32_t>(i), (*offsets)[i]);
    return offsets;
}

const CCelList::RowOffsets* CCelList::GetRowOffsets() const
{
    if (!block_)
        return nullptr;
    if (const auto* kept = block_->GetDerived<RowOffsetsOfBlock>())
        return kept->offsets.get();
    // After storing, the table is read back from the block, so later calls find the same tables.
    SetRowOffsets(BuildRowOffsets());
    const auto* made = block_->GetDerived<RowOffsetsOfBlock>();
    return made ? made->offsets.get() : nullptr;
}

void CCelList::SetRowOffsets(std::unique_ptr<RowOffsets> offsets) const
{
    if (!block_)
        return;
    // An existing entry is replaced in place, so a block never holds two sets of tables.
    if (auto* kept = block_->GetDerived<RowOffsetsOfBlock>())
        kept->offsets = std::move(offsets);
    else
        block_->AddDerived(std::make_unique<RowOffsetsOfBlock>(std::move(offsets)));
}

int16_t CCelList::GetCount() const
{
    const CMemoryLock locked(block_.get());
    return CelTable(locked).GetCount();
}

bool CCelList::CelSize(int16_t index, int16_t& width, int16_t& height)
{
    width = height = 0;
    const CMemoryLock locked(block_.get());
    const RleCelTable table = CelTable(locked);
    if (index < 0 || index >= table.GetCount())
        return false;
    RleCel cel;
    // A cel in range that cannot be read still answers true, with size 0 by 0, which MakeBitmap
    // turns into no bitmap.
    if (table.GetCel(index, cel)) {
        width = cel.width;
        height = cel.height;
    }
    return true;
}

void CCelList::GetEntrySize(CPoint& size, int16_t index)
{
    int16_t width, height;
    if (CelSize(index, width, height))
        size.Set(width, height);
}

void CCelList::GetCelRect(CRect& rect, int16_t index)
{
    int16_t width, height;
    if (CelSize(index, width, height))
        rect.Set(0, 0, height, width);
}

std::unique_ptr<CDibSect> CCelList::MakeBitmap(int16_t index)
{
    CRect rect;
    GetCelRect(rect, index);
    if (rect.GetWidth() <= 0 || rect.GetHeight() <= 0)
        return nullptr;
    auto bitmap = std::make_unique<CDibSect>(rect, 8, 0xFF);
    // The record points at the local rect, which lives until the draw call returns.
    DrawRecord record{DrawRleCel, {index, reinterpret_cast<intptr_t>(&rect)}, 0};
    DrawRleCel(block_.get(), bitmap.get(), rect, &record);
    return bitmap;
}

int32_t CCelList::GetByteSize() { return block_ ? block_->GetSize() : 0; }
