#pragma once
// CCelList: the cels of a run-length sprite ("RLS") over its resource block, which it owns,
// with one row offset table per cel (where each row's runs start) for the scaled drawing. The
// tables are kept as the block's derived data (CMemoryDerived), so they go whenever its bytes
// may change and are built again from the new bytes when next asked for; the cel count is read
// from the bytes at each use, so a cel the bytes no longer hold is refused. The block is read
// through RleCelTable.
#include <memory>
#include <vector>

#include "engine/framework/Memory.h"
#include "engine/framework/Rect.h"
#include "engine/graphics/RsrcColl.h"

class CCelList : public CRsrcColl {
public:
    // Row offset tables, one per cel: height + 1 offsets from the block's start (empty for a
    // cel the table refuses).
    using RowOffsets = std::vector<std::vector<uint32_t>>;

    explicit CCelList(std::unique_ptr<CMemory> block);
    ~CCelList() override;

    // The cels the block's bytes hold now.
    int16_t GetCount() const override;
    // (width, height) of a cel; (0, 0) when the block yields no data or the cel is damaged;
    // nothing is written for an index out of range.
    void GetEntrySize(CPoint& size, int16_t index) override;
    // A new bitmap of the cel's size filled with 255, the cel drawn into it with index 0
    // transparent; null for a cel that cannot be drawn.
    std::unique_ptr<CDibSect> MakeBitmap(int16_t index) override;
    // The size of the resource block.
    int32_t GetByteSize() override;

    // (0, 0, height, width) of a cel, with the same rules as GetEntrySize.
    void GetCelRect(CRect& rect, int16_t index);
    CMemory* GetBlock() const { return block_.get(); }
    // The tables of the block's bytes as they are now, built when the block keeps none; null
    // without a block, or while a writable lock on it is out.
    const RowOffsets* GetRowOffsets() const;
    // Keeps the tables with the block in place of any it keeps.
    void SetRowOffsets(std::unique_ptr<RowOffsets> offsets) const;

private:
    // The cel's width and height; false when it has none to give.
    bool CelSize(int16_t index, int16_t& width, int16_t& height);
    std::unique_ptr<RowOffsets> BuildRowOffsets() const;

    std::unique_ptr<CMemory> block_;
};
