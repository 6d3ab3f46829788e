/*
 * Owns an ordered list of actions and turns it into a byte stream and back. Reading splits records
 * by code and length and decodes each body, keeping it only when writing it again gives the same
 * bytes; anything else stays as raw bytecode. insertMarkers then turns each branch offset or block
 * size that lands on a record boundary into a marker item placed before that record. Markers are
 * items of the list, and branch actions refer to them through marker slots, so Assign relinks the
 * copies and WriteToStream resets every marker before writing.
 */
#include "swf/action_list.h"

#include "swf/action_body.h"
#include "swf/action_factory.h"
#include "swf/action_flow.h"
#include "swf/swf_error.h"

#include <algorithm>
#include <map>
#include <string>

std::size_t TSWFActionList::IndexOf(const TSWFAction* action) const
{
    // This is a linear search by pointer identity. PlaceMarker uses the size() result to tell an
    // unknown marker from one already in the list.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == action)
            return i;
    return items_.size();
}

TSWFAction* TSWFActionList::Add(std::unique_ptr<TSWFAction> action)
{
    items_.push_back(std::move(action));
    return items_.back().get();
}

TSWFAction* TSWFActionList::Insert(std::size_t index, std::unique_ptr<TSWFAction> action)
{
    // An index past the end is clamped, so the action is appended.
    index = std::min(index, items_.size());
    return items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(action))->get();
}

std::unique_ptr<TSWFAction> TSWFActionList::Extract(std::size_t index)
{
    // at() throws std::out_of_range for a bad index before anything is moved or erased.
    std::unique_ptr<TSWFAction> out = std::move(items_.at(index));
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return out;
}

TSWFOffsetMarker* TSWFActionList::PlaceMarker(TSWFOffsetMarker* marker, bool jumpToBack)
{
    // With null, a fresh marker is appended and the jumpToBack argument is not applied to it.
    if (!marker) {
        auto created = std::make_unique<TSWFOffsetMarker>();
        created->Placed = true;
        TSWFOffsetMarker* raw = created.get();
        Add(std::move(created));
        return raw;
    }
    // The first action whose slot holds the marker gives up ownership, which moves into the list;
    // the pointer returned equals the argument.
    for (const auto& action : items_) {
        if (auto owned = action->ReleaseMarker(marker)) {
            owned->JumpToBack = jumpToBack;
            owned->Placed = true;
            Add(std::move(owned));
            return marker;
        }
    }
    // Both failures throw, and the message tells a marker that is already an item apart from one
    // that no action holds.
    if (IndexOf(marker) != items_.size())
        throw ESWFFormatError("The marker \"" + marker->Label + "\" is already placed in this action list");
    throw ESWFFormatError("The marker \"" + marker->Label + "\" belongs to no action of this action list");
}

int TSWFActionList::MinVersion() const
{
    // 3 is the floor, so an empty list or a list of older actions reports 3.
    int version = 3;
    for (const auto& action : items_)
        version = std::max(version, action->MinVersion());
    return version;
}

void TSWFActionList::Assign(const TSWFActionList& source)
{
    // Without this check, clearing items_ would destroy the source before it was copied.
    if (&source == this)
        return;
    items_.clear();
    // Markers are actions, so the map also pairs each source marker item with its copy.
    std::map<const TSWFAction*, TSWFAction*> copies;
    for (const auto& action : source.items_)
        copies[action.get()] = Add(CloneAction(*action));
    // A second pass is needed because a forward branch's marker comes after the branch and has no
    // copy yet during the first pass.
    for (const auto& action : source.items_) {
        TSWFAction* copy = copies[action.get()];
        for (int k = 0; k < action->MarkerCount(); ++k) {
            const TSWFOffsetMarker* marker = action->MarkerAt(k);
            if (!marker)
                continue;
            // A marker that is an item of the source links to its copy. Otherwise the copy gets a
            // marker of its own in that slot, assigned from the source's marker.
            const auto placed = copies.find(marker);
            if (placed != copies.end())
                copy->SetMarkerAt(k, static_cast<TSWFOffsetMarker*>(placed->second));
            else if (TSWFOffsetMarker* own = copy->CreateMarkerAt(k))
                own->Assign(*marker);
        }
    }
}

void TSWFActionList::WriteToStream(TBitsEngine& be)
{
    // Positions recorded by an earlier write must not resolve a branch of this one.
    for (const auto& action : items_) {
        // Marker items and markers still held in action slots are both reset.
        if (auto* marker = dynamic_cast<TSWFOffsetMarker*>(action.get()))
            marker->ResetWriteState();
        for (int k = 0; k < action->MarkerCount(); ++k)
            if (TSWFOffsetMarker* marker = action->MarkerAt(k))
                marker->ResetWriteState();
    }
    for (const auto& action : items_)
        action->WriteToStream(be);
}

// ---------------------------------------------------------------- reading

namespace {

std::unique_ptr<TSWFAction> rawRecord(TBitsEngine& be, std::size_t start, std::size_t end)
{
    // The stream seeks back to start, so the raw record includes the code and length bytes already
    // read.
    be.Stream().SetPosition(start);
    auto raw = std::make_unique<TSWFActionByteCode>();
    raw->Data = be.ReadBytes(end - start);
    return raw;
}

// Decodes the body of a record into the action; false when it does not decode or would not be written
// back as the same bytes.
bool decodeBody(TBitsEngine& be, TSWFAction& action, std::size_t bodyStart, std::size_t bodyEnd, std::size_t listEnd)
{
    TStream& stream = be.Stream();
    try {
        // A constant pool's strings may run past its stated length; its length is then corrected.
        TReadLimitScope bound(be, action.ActionCode == actConstantPool ? listEnd : bodyEnd);
        // The read is bounded by the body's end, or by the list's end for a constant pool. A
        // format error marks the body as undecodable.
        action.ReadData(be);
    } catch (const ESWFFormatError&) {
        return false;
    }
    const std::size_t consumed = stream.Position() - bodyStart;
    // A constant pool may consume more or fewer bytes than its stated length; every other action
    // must consume exactly its body.
    if (action.ActionCode != actConstantPool && consumed != bodyEnd - bodyStart)
        return false;
    TMemoryStream again;
    TBitsEngine writer(again);
    try {
        action.WriteActionBody(writer);
        // Flushing pads a partly filled last byte, so the rewritten size is counted in whole
        // bytes.
        writer.FlushLastByte(true);
    } catch (const ESWFFormatError&) {
        return false;
    }
    // A size mismatch fails before the byte comparison, for example when a string is written back
    // with a different length.
    if (again.size() != consumed)
        return false;
    // The original bytes are read again from the stream, which leaves it at bodyStart + consumed,
    // ready for the next record.
    stream.SetPosition(bodyStart);
    const std::vector<std::uint8_t> original = be.ReadBytes(consumed);
    return original == again.Bytes();
}

std::size_t recordSize(const TSWFAction& action)
{
    // Raw records count their stored bytes and markers take no space. A code below 0x80 is one
    // byte; any other takes the code, a two-byte length and the body, so 0x96 with Length 4 is 7
    // bytes.
    if (const auto* raw = dynamic_cast<const TSWFActionByteCode*>(&action))
        return raw->Data.size();
    if (action.ActionCode == actOffsetMarker)
        return 0;
    return action.ActionCode < 0x80 ? 1 : 3 + static_cast<std::size_t>(action.Length);
}

} // namespace

bool TSWFActionList::ReadFromStream(TBitsEngine& be, std::size_t endPosition)
{
    items_.clear();
    TStream& stream = be.Stream();
    // endPosition is clamped to the stream size so that a larger limit never reads past the data.
    endPosition = std::min(endPosition, stream.Size());
    TReadLimitScope bound(be, endPosition);
    bool endFlag = false;
    while (stream.Position() < endPosition) {
        const std::size_t start = stream.Position();
        const std::uint8_t code = be.ReadByte();
        // The end code is consumed but not stored; only the return value reports it.
        if (code == actEnd) {
            endFlag = true;
            break;
        }
        // Codes below 0x80 have no length field. An unknown one is kept as a single raw byte.
        if (code < 0x80) {
            auto action = CreateActionByCode(code);
            Add(action ? std::move(action) : rawRecord(be, start, start + 1));
            continue;
        }
        // When fewer than two bytes remain for the length word, the remaining bytes are kept raw
        // and reading stops.
        if (endPosition - stream.Position() < 2) {
            Add(rawRecord(be, start, endPosition));
            break;
        }
        const std::uint16_t length = be.ReadWord();
        const std::size_t bodyStart = start + 3;
        const std::size_t bodyEnd = bodyStart + length;
        // A body running past endPosition keeps everything from start as raw bytes and ends the
        // loop.
        if (bodyEnd > endPosition) {
            Add(rawRecord(be, start, endPosition));
            break;
        }
        auto action = CreateActionByCode(code);
        // The ByteCode and OffsetMarker codes are never decoded from a file; they are always kept
        // as raw bytes.
        if (action && code != actByteCode && code != actOffsetMarker) {
            // Length keeps the length read from the file, which recordSize later uses to find
            // record boundaries.
            action->Length = length;
            if (decodeBody(be, *action, bodyStart, bodyEnd, endPosition)) {
                Add(std::move(action));
                continue;
            }
        }
        // The whole record becomes raw bytes, and rawRecord leaves the stream at bodyEnd.
        Add(rawRecord(be, start, bodyEnd));
    }
    // Markers are placed only after every record is read, so forward targets can be found among
    // later records.
    insertMarkers();
    return endFlag;
}

void TSWFActionList::ReadRawBody(TBitsEngine& be, std::size_t endPosition)
{
    items_.clear();
    TStream& stream = be.Stream();
    endPosition = std::min(endPosition, stream.Size());
    const std::size_t start = stream.Position();
    // An empty or exhausted range leaves the list empty.
    if (start >= endPosition)
        return;
    std::vector<std::uint8_t> bytes = be.ReadBytes(endPosition - start);
    // A trailing zero byte is dropped, so {0x07, 0x00} keeps {0x07} and a lone zero leaves the
    // list empty.
    if (bytes.back() == 0)
        bytes.pop_back();
    if (bytes.empty())
        return;
    auto raw = std::make_unique<TSWFActionByteCode>();
    raw->Data = std::move(bytes);
    Add(std::move(raw));
}

void TSWFActionList::insertMarkers()
{
    // Record boundaries as byte offsets from the start of the list.
    std::vector<std::size_t> starts;
    // starts has one entry more than items_; the last entry is the list's total size, a valid
    // target for a branch to the end.
    starts.reserve(items_.size() + 1);
    std::size_t offset = 0;
    for (const auto& action : items_) {
        starts.push_back(offset);
        offset += recordSize(*action);
    }
    starts.push_back(offset);

    struct TPlacement {
        std::size_t index;
        std::unique_ptr<TSWFOffsetMarker> marker;
    };
    std::vector<TPlacement> placements;
    // One counter numbers the labels of all branching actions in list order. A Try uses one number
    // for its three labels.
    int counter = 1;

    // Attaches the marker of slot k to the record that starts at target (a byte offset, possibly outside
    // the list); a target between boundaries keeps the marker with the action, labelled as an error.
    auto attach = [&](TSWFAction& action, int k, std::int64_t target, std::int64_t offsetValue, bool back,
                      const std::string& label) {
        // The marker is made in slot k first. It leaves the action only when its target is a
        // boundary; otherwise it stays in the slot with the error label.
        TSWFOffsetMarker* marker = action.CreateMarkerAt(k);
        marker->JumpToBack = back;
        marker->Label = label;
        // starts is ascending, so lower_bound finds an exact boundary. With starts {0, 3, 8, 13},
        // target 8 places the marker before item 2, while target 9 gets the error label. A
        // negative target is never a boundary.
        const auto found = target >= 0 ? std::lower_bound(starts.begin(), starts.end(), static_cast<std::size_t>(target))
                                       : starts.end();
        if (found == starts.end() || *found != static_cast<std::size_t>(target)) {
            marker->Label = "Error Size offset: " + std::to_string(offsetValue);
            return;
        }
        placements.push_back(TPlacement{static_cast<std::size_t>(found - starts.begin()), action.ReleaseMarker(marker)});
    };

    for (std::size_t i = 0; i < items_.size(); ++i) {
        TSWFAction& action = *items_[i];
        // Offsets count from the end of the record. A 5-byte jump at offset 0 with branch -5
        // targets 0 and is marked as a backward jump.
        const std::int64_t recordEnd = static_cast<std::int64_t>(starts[i + 1]);
        if (auto* jump = dynamic_cast<TSWFActionJump*>(&action)) {
            const std::int64_t branch = jump->BranchOffset();
            attach(action, 0, recordEnd + branch, branch, branch < 0, "label " + std::to_string(counter++));
        } else if (auto* block = dynamic_cast<TSWFBlockAction*>(&action)) {
            const std::int64_t size = block->CodeSize();
            attach(action, 0, recordEnd + size, size, false, "label " + std::to_string(counter++));
        } else if (auto* t = dynamic_cast<TSWFActionTry*>(&action)) {
            const std::string n = std::to_string(counter++);
            // Each Try block ends where the next one starts: catch counts from tryEnd, and finally
            // from catchEnd.
            const std::int64_t tryEnd = recordEnd + t->TrySize();
            const std::int64_t catchEnd = tryEnd + t->CatchSize();
            attach(action, 0, tryEnd, t->TrySize(), false, "Try " + n);
            attach(action, 1, catchEnd, t->CatchSize(), false, "Catch " + n);
            attach(action, 2, catchEnd + t->FinallySize(), t->FinallySize(), false, "Finally " + n);
        }
    }
    if (placements.empty())
        return;

    // A stable sort keeps markers for the same boundary in the order they were made.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const TPlacement& a, const TPlacement& b) { return a.index < b.index; });
    TItems merged;
    merged.reserve(items_.size() + placements.size());
    std::size_t next = 0;
    // i runs up to items_.size() inclusive, so markers that target the list's end come last. Each
    // other marker goes before the record it targets.
    for (std::size_t i = 0; i <= items_.size(); ++i) {
        for (; next < placements.size() && placements[next].index == i; ++next) {
            placements[next].marker->Placed = true;
            merged.push_back(std::move(placements[next].marker));
        }
        if (i < items_.size())
            merged.push_back(std::move(items_[i]));
    }
    items_ = std::move(merged);
}
