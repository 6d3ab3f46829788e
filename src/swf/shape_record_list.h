// The records of one shape or glyph outline, kept in memory blocks that the list owns: a drawing has
// thousands of small edge records, and one heap object per record made reading them mostly malloc/free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class TSWFShapeRecord;
class TSWFEndShapeRecord;
class TSWFStraightEdgeRecord;
class TSWFCurvedEdgeRecord;

// One entry of a TSWFShapeRecordList: the record it holds, or none. The list owns the record; an entry
// only ever reaches callers by const reference or as a copy, which observes the record and owns nothing.
class TSWFShapeRecordEntry {
public:
    TSWFShapeRecord* get() const { return record_; }
    TSWFShapeRecord* operator->() const { return record_; }
    TSWFShapeRecord& operator*() const { return *record_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    friend class TSWFShapeRecordList;
    // How the list lets go of the record: delete it, run its destructor in the list's blocks, or nothing
    // (an edge or end record of the library's own classes, whose destructor has nothing to do).
    enum class TStore : std::uint8_t { Heap, Block, PlainBlock };

    TSWFShapeRecordEntry(TSWFShapeRecord* record, TStore store) : record_(record), store_(store) {}

    TSWFShapeRecord* record_;
    TStore store_;
};

// The records of a shape in order. Records made with emplace_back live in the list's own blocks; a record
// handed over with push_back stays where it was made. A copy copies every record (an empty entry stays
// empty); a move or swap hands the records over without moving them, so pointers to them stay valid.
// Entries are read-only: records change through the pointers, the list through its own members.
class TSWFShapeRecordList {
    using TEntries = std::vector<TSWFShapeRecordEntry>;

public:
    using value_type = TSWFShapeRecordEntry;
    using size_type = std::size_t;
    using const_reference = const TSWFShapeRecordEntry&;
    using reference = const_reference;
    using const_iterator = TEntries::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = TEntries::const_reverse_iterator;
    using reverse_iterator = const_reverse_iterator;

    TSWFShapeRecordList() = default;
    TSWFShapeRecordList(const TSWFShapeRecordList& other);
    TSWFShapeRecordList(TSWFShapeRecordList&& other) noexcept;
    TSWFShapeRecordList& operator=(const TSWFShapeRecordList& other);
    TSWFShapeRecordList& operator=(TSWFShapeRecordList&& other) noexcept;
    ~TSWFShapeRecordList();

    // Makes a record of class T in the list's blocks and appends it.
    template <class T, class... Args>
    T& emplace_back(Args&&... args);
    // Appends a record made elsewhere (or an empty entry), taking it over.
    void push_back(std::unique_ptr<TSWFShapeRecord> record);
    // Destroys every record; the blocks stay for the records that follow.
    void clear();
    void reserve(std::size_t count) { entries_.reserve(count); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const TSWFShapeRecordEntry& operator[](std::size_t index) const { return entries_[index]; }
    const TSWFShapeRecordEntry& at(std::size_t index) const { return entries_.at(index); }
    const TSWFShapeRecordEntry& front() const { return entries_.front(); }
    const TSWFShapeRecordEntry& back() const { return entries_.back(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_reverse_iterator rbegin() const { return entries_.rbegin(); }
    const_reverse_iterator rend() const { return entries_.rend(); }

    friend void swap(TSWFShapeRecordList& a, TSWFShapeRecordList& b) noexcept { a.swapWith(b); }

private:
    // Room for one record in the current block, or in the next (a new one twice the size of the last).
    void* allocate(std::size_t size, std::size_t alignment)
    {
        if (blockIndex_ < blocks_.size()) {
            const TBlock& block = blocks_[blockIndex_];
            const std::size_t offset = (blockUsed_ + alignment - 1) & ~(alignment - 1);
            if (offset <= block.size && size <= block.size - offset) {
                blockUsed_ = offset + size;
                return block.bytes.get() + offset;
            }
        }
        return allocateInNextBlock(size, alignment);
    }
    void* allocateInNextBlock(std::size_t size, std::size_t alignment);
    void appendCopyOf(const TSWFShapeRecord& record);
    void destroyAll() noexcept;
    void swapWith(TSWFShapeRecordList& other) noexcept;
    // Records whose destructor does nothing need not have it run: they hold nothing but numbers.
    template <class T>
    static constexpr bool plainRecord()
    {
        return std::is_same_v<T, TSWFEndShapeRecord> || std::is_same_v<T, TSWFStraightEdgeRecord> ||
               std::is_same_v<T, TSWFCurvedEdgeRecord>;
    }

    struct TBlock {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0;
    };

    TEntries entries_;
    std::vector<TBlock> blocks_;
    std::size_t blockIndex_ = 0;  // the block allocate takes from
    std::size_t blockUsed_ = 0;   // bytes of it handed out
    // Entries whose record needs deleting or its destructor run: with none, letting go is freeing blocks.
    std::size_t owning_ = 0;
};

template <class T, class... Args>
T& TSWFShapeRecordList::emplace_back(Args&&... args)
{
    static_assert(std::is_base_of_v<TSWFShapeRecord, T>, "a shape-record list holds shape records");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks are aligned as new aligns");
    void* room = allocate(sizeof(T), alignof(T));
    T* record = new (room) T(std::forward<Args>(args)...);
    const auto store = plainRecord<T>() ? TSWFShapeRecordEntry::TStore::PlainBlock
                                        : TSWFShapeRecordEntry::TStore::Block;
    try {
        entries_.push_back(TSWFShapeRecordEntry(record, store));
    } catch (...) {
        record->~T();
        throw;
    }
    if (store != TSWFShapeRecordEntry::TStore::PlainBlock)
        ++owning_;
    return *record;
}
