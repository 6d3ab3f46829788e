// An owning list of actions: the body of DoAction and DoInitAction, of a clip action or of a button
// condition. Reads records with their branch targets turned into markers, and writes them back.
#pragma once

#include "swf/action.h"

#include <cstddef>
#include <memory>
#include <vector>

class TSWFActionList {
public:
    using TItems = std::vector<std::unique_ptr<TSWFAction>>;

    TSWFActionList() = default;
    TSWFActionList(const TSWFActionList&) = delete;
    TSWFActionList& operator=(const TSWFActionList&) = delete;
    TSWFActionList(TSWFActionList&&) = default;
    TSWFActionList& operator=(TSWFActionList&&) = default;

    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    TSWFAction* Action(std::size_t index) const { return items_.at(index).get(); }
    TSWFAction* operator[](std::size_t index) const { return items_.at(index).get(); }
    TItems::const_iterator begin() const { return items_.begin(); }
    TItems::const_iterator end() const { return items_.end(); }
    // The index of an action of this list, or Count() when it is not in it.
    std::size_t IndexOf(const TSWFAction* action) const;

    TSWFAction* Add(std::unique_ptr<TSWFAction> action);
    template <class T>
    T* Add()
    {
        auto action = std::make_unique<T>();
        T* raw = action.get();
        Add(std::move(action));
        return raw;
    }
    TSWFAction* Insert(std::size_t index, std::unique_ptr<TSWFAction> action);
    std::unique_ptr<TSWFAction> Extract(std::size_t index);
    void Clear() { items_.clear(); }

    // Puts a marker at the end of the list. With null a new marker is made (JumpToBack true) for a
    // backward branch; otherwise the marker must be one that an action of this list created and still
    // holds, which the list takes over, with JumpToBack set from the argument.
    TSWFOffsetMarker* PlaceMarker(TSWFOffsetMarker* marker = nullptr, bool jumpToBack = true);

    // The highest minimum version of the actions (3 for an empty list).
    int MinVersion() const;
    // A deep copy; the copied branches refer to the copied markers.
    void Assign(const TSWFActionList& source);

    // Writes every action in order (the list's end flag is the caller's).
    void WriteToStream(TBitsEngine& be);
    // Reads records up to an end flag (consumed, not stored) or to endPosition, then places a labelled
    // marker at every branch target and block end that falls on a record boundary. Records that do not
    // decode, or would not be written back to the same bytes, are kept as raw bytecode; a record that runs
    // past endPosition keeps the remaining bytes raw. Returns true when the end flag was read.
    bool ReadFromStream(TBitsEngine& be, std::size_t endPosition);
    // Keeps everything up to endPosition as one raw block, without a final zero byte (consumed).
    void ReadRawBody(TBitsEngine& be, std::size_t endPosition);

private:
    void insertMarkers();

    TItems items_;
};
