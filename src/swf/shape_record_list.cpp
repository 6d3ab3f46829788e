/*
 * Copies, moves, destroys and grows the shape-record list. Records made in place sit in byte
 * blocks that the list owns, and owning_ counts the entries whose record still needs deleting or
 * its destructor run, so destroyAll can stop as soon as that count is zero. A copy rebuilds each
 * record in the new list's own blocks through appendCopyOf. Moves and both assignments hand whole
 * vectors over through swapWith, so the records themselves never move.
 */
#include "swf/shape_record_list.h"

#include "swf/shape_records.h"

#include <algorithm>
#include <typeinfo>

namespace {

// A glyph needs a few hundred bytes; a drawing's blocks double up to the largest size, so that a shape of
// thousands of edges takes a handful of allocations and a small one wastes little.
constexpr std::size_t kFirstRecordBlock = 512;
// The sizes run 512, 1024, 2048 and so on, each block twice the last, until they reach 65536 and
// stay there.
constexpr std::size_t kLargestRecordBlock = 64 * 1024;

} // namespace

TSWFShapeRecordList::TSWFShapeRecordList(const TSWFShapeRecordList& other)
{
    // Reserving first means the entries vector grows only once. An empty entry is copied through
    // push_back(nullptr), which adds no ownership.
    entries_.reserve(other.entries_.size());
    for (const TSWFShapeRecordEntry& entry : other.entries_) {
        if (entry)
            appendCopyOf(*entry);
        else
            push_back(nullptr);
    }
}

TSWFShapeRecordList::TSWFShapeRecordList(TSWFShapeRecordList&& other) noexcept
    : entries_(std::move(other.entries_)), blocks_(std::move(other.blocks_)), blockIndex_(other.blockIndex_),
      blockUsed_(other.blockUsed_), owning_(other.owning_)
{
    // The moved-from list is left with zero counters and no entries, so its destructor's
    // destroyAll frees nothing a second time.
    other.entries_.clear();
    other.blocks_.clear();
    other.blockIndex_ = other.blockUsed_ = other.owning_ = 0;
}

TSWFShapeRecordList& TSWFShapeRecordList::operator=(const TSWFShapeRecordList& other)
{
    // Copy-and-swap: if copying a record throws, this list is unchanged. After the swap, this
    // list's old records die with copy at the end of the block.
    if (this != &other) {
        TSWFShapeRecordList copy(other);
        swapWith(copy);
    }
    return *this;
}

TSWFShapeRecordList& TSWFShapeRecordList::operator=(TSWFShapeRecordList&& other) noexcept
{
    // The old records end up in taken and are destroyed when it goes out of scope, not when other
    // is.
    if (this != &other) {
        TSWFShapeRecordList taken(std::move(other));
        swapWith(taken);
    }
    return *this;
}

TSWFShapeRecordList::~TSWFShapeRecordList()
{
    destroyAll();
}

void TSWFShapeRecordList::push_back(std::unique_ptr<TSWFShapeRecord> record)
{
    // The entry is stored before release: if the vector's push_back throws, the unique_ptr still
    // owns the record and deletes it. owning_ counts only non-null records.
    entries_.push_back(TSWFShapeRecordEntry(record.get(), TSWFShapeRecordEntry::TStore::Heap));
    if (record.release())
        ++owning_;
}

void TSWFShapeRecordList::clear()
{
    destroyAll();
    // The blocks are kept. Starting again at block 0, offset 0 reuses them in order before any new
    // block is made.
    blockIndex_ = 0;
    blockUsed_ = 0;
}

void* TSWFShapeRecordList::allocateInNextBlock(std::size_t size, std::size_t alignment)
{
    // One kept from before a clear, or a new one.
    const std::size_t next = blockIndex_ < blocks_.size() ? blockIndex_ + 1 : blocks_.size();
    if (next == blocks_.size()) {
        const std::size_t grown =
            blocks_.empty() ? kFirstRecordBlock : std::min(2 * blocks_.back().size, kLargestRecordBlock);
        // size + alignment leaves room for the record wherever alignment rounds the offset. For
        // example, a 70000-byte record with alignment 8 gets a 70008-byte block instead of one of
        // 64 KB.
        const std::size_t blockSize = std::max(grown, size + alignment);
        blocks_.push_back(TBlock{std::make_unique_for_overwrite<std::byte[]>(blockSize), blockSize});
    }
    blockIndex_ = next;
    blockUsed_ = 0;
    return allocate(size, alignment);
}

void TSWFShapeRecordList::appendCopyOf(const TSWFShapeRecord& record)
{
    // The library's own classes are copied into the blocks; a class of someone else's clones itself.
    const std::type_info& type = typeid(record);
    // An exact typeid match is used, so a subclass of one of these goes to Clone and is never
    // copied as its base. The same holds for the style change, which derives from the straight
    // edge.
    if (type == typeid(TSWFStraightEdgeRecord))
        emplace_back<TSWFStraightEdgeRecord>(static_cast<const TSWFStraightEdgeRecord&>(record));
    else if (type == typeid(TSWFCurvedEdgeRecord))
        emplace_back<TSWFCurvedEdgeRecord>(static_cast<const TSWFCurvedEdgeRecord&>(record));
    else if (type == typeid(TSWFStyleChangeRecord))
        emplace_back<TSWFStyleChangeRecord>(static_cast<const TSWFStyleChangeRecord&>(record));
    else if (type == typeid(TSWFEndShapeRecord))
        emplace_back<TSWFEndShapeRecord>(static_cast<const TSWFEndShapeRecord&>(record));
    else
        push_back(record.Clone());
}

void TSWFShapeRecordList::destroyAll() noexcept
{
    // The walk stops once owning_ reaches 0, so a list that holds only plain records is let go
    // without visiting its entries.
    for (std::size_t i = 0; owning_ > 0 && i < entries_.size(); ++i) {
        const TSWFShapeRecordEntry& entry = entries_[i];
        switch (entry.store_) {
        case TSWFShapeRecordEntry::TStore::Heap:
            if (entry.record_) {
                delete entry.record_;
                --owning_;
            }
            break;
        case TSWFShapeRecordEntry::TStore::Block:
            // Only the destructor runs here; the record's bytes belong to a block and are freed
            // with it.
            entry.record_->~TSWFShapeRecord();
            --owning_;
            break;
        case TSWFShapeRecordEntry::TStore::PlainBlock:
            break;
        }
    }
    entries_.clear();
}

void TSWFShapeRecordList::swapWith(TSWFShapeRecordList& other) noexcept
{
    // The blocks travel with the entries, so each record pointer still points into memory owned by
    // the list that holds it.
    entries_.swap(other.entries_);
    blocks_.swap(other.blocks_);
    std::swap(blockIndex_, other.blockIndex_);
    std::swap(blockUsed_, other.blockUsed_);
    std::swap(owning_, other.owning_);
}
