// The base of all action records, the version levels, raw bytecode and the position markers through which
// branches and block lengths are resolved at write time.
#pragma once

#include "swf/action_codes.h"
#include "swf/bits_engine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TSWFOffsetMarker;

// One action record. WriteToStream writes the code, and for codes of 0x80 and above the UI16 length and
// the body produced by WriteActionBody. ReadData decodes a body whose length is already in Length.
class TSWFAction {
public:
    const std::uint8_t ActionCode;
    std::uint16_t Length = 0;

    explicit TSWFAction(std::uint8_t code) : ActionCode(code) {}
    virtual ~TSWFAction() = default;
    TSWFAction(const TSWFAction&) = delete;
    TSWFAction& operator=(const TSWFAction&) = delete;

    // Copies the fields of a source of the same class (markers are not shared; see TSWFActionList::Assign).
    virtual void Assign(const TSWFAction& source);
    virtual int MinVersion() const { return 3; }
    // Default: skips Length bytes.
    virtual void ReadData(TBitsEngine& be);
    virtual void WriteActionBody(TBitsEngine& be);
    virtual void WriteToStream(TBitsEngine& be);

    // The markers this action refers to (slots may be empty), so that lists can place, copy and reset them.
    virtual int MarkerCount() const { return 0; }
    virtual TSWFOffsetMarker* MarkerAt(int /*index*/) const { return nullptr; }
    // Makes the slot refer to a marker owned by a list.
    virtual void SetMarkerAt(int /*index*/, TSWFOffsetMarker* /*marker*/) {}
    // The slot's marker, created (and owned by this action) on first use.
    virtual TSWFOffsetMarker* CreateMarkerAt(int /*index*/) { return nullptr; }
    // Hands over a marker this action still owns (one never placed in a list); null if it is not one of them.
    virtual std::unique_ptr<TSWFOffsetMarker> ReleaseMarker(TSWFOffsetMarker* marker);

protected:
    // Position of this record's first byte in the stream being written; valid during WriteActionBody.
    std::size_t recordStart_ = 0;
    // Position in the finished stream of a field about to be written into the body engine.
    std::size_t FieldPosition(TBitsEngine& body) const { return recordStart_ + 3 + body.Stream().Position(); }
};

// The first step of every Assign: the base fields, then the source as the caller's class (null when the
// source is of another class, in which case only the base fields are copied).
template <class T>
const T* AssignBase(TSWFAction& target, const TSWFAction& source)
{
    target.TSWFAction::Assign(source);
    return dynamic_cast<const T*>(&source);
}

// Version levels: each concrete action derives from the level of the SWF version that introduced it.
class TSWFAction4 : public TSWFAction {
public:
    using TSWFAction::TSWFAction;
    int MinVersion() const override { return 4; }
};

class TSWFAction5 : public TSWFAction {
public:
    using TSWFAction::TSWFAction;
    int MinVersion() const override { return 5; }
};

class TSWFAction6 : public TSWFAction {
public:
    using TSWFAction::TSWFAction;
    int MinVersion() const override { return 6; }
};

class TSWFAction7 : public TSWFAction {
public:
    using TSWFAction::TSWFAction;
    int MinVersion() const override { return 7; }
};

// Raw bytes written verbatim: an unknown or undecodable action record (header included), or a whole
// undecoded action body.
class TSWFActionByteCode : public TSWFAction {
public:
    std::vector<std::uint8_t> Data;
    bool OwnsData = true;  // the block is always owned; the flag only travels with copies

    TSWFActionByteCode() : TSWFAction(actByteCode) {}

    std::uint32_t DataSize() const { return static_cast<std::uint32_t>(Data.size()); }
    void Assign(const TSWFAction& source) override;
    void WriteToStream(TBitsEngine& be) override;
    // Two upper-case hex digits per byte.
    std::string HexText() const;
    // Reads pairs of hex digits, ignoring anything else; an odd last digit is dropped.
    void SetHexText(const std::string& text);
};

// A place in an action list that a branch or a block length refers to. It writes no bytes of its own:
// when it is written it records its position and patches the fields of the forward references that are
// waiting for it.
class TSWFOffsetMarker : public TSWFAction {
public:
    bool Placed = false;
    bool JumpToBack = true;  // stands before the action that refers to it
    bool Enabled = true;
    std::string Label;
    std::uint8_t SizeOffset = 2;  // width of the referring field: 2 or 4

    TSWFOffsetMarker() : TSWFAction(actOffsetMarker) {}

    void Assign(const TSWFAction& source) override;
    void WriteToStream(TBitsEngine& be) override;

    // Called by a referring action while it writes its field into its body engine. The field's value is the
    // marker position less the base (basePosition, or baseMarker's recorded position when given). A marker
    // already written in this pass is resolved at once; otherwise zeros hold the place until it is written.
    void WriteReference(TBitsEngine& body, std::size_t fieldPosition, std::size_t basePosition,
                        const TSWFOffsetMarker* baseMarker = nullptr);
    // Forgets the position and pending references of an earlier write.
    void ResetWriteState();
    std::optional<std::size_t> WrittenPosition() const { return position_; }

private:
    struct TPending {
        std::size_t field;
        std::size_t base;
        const TSWFOffsetMarker* baseMarker;
    };
    void writeValue(TBitsEngine& be, std::int64_t value) const;

    std::optional<std::size_t> position_;
    std::vector<TPending> pending_;
};

// The markers of ActionTry: the ends of its try, catch and finally blocks.
class TSWFTryOffsetMarker : public TSWFOffsetMarker {
public:
    TSWFTryOffsetMarker() = default;
};

// One marker reference of an action: either a marker the action owns (created on first use, not yet
// placed) or a marker owned by a list.
class TMarkerSlot {
public:
    TSWFOffsetMarker* Get() const { return ref_; }
    // Creates an owned marker of type T on first use.
    template <class T = TSWFOffsetMarker>
    TSWFOffsetMarker* GetOrCreate()
    {
        if (!ref_) {
            owned_ = std::make_unique<T>();
            ref_ = owned_.get();
        }
        return ref_;
    }
    void Set(TSWFOffsetMarker* marker)
    {
        if (marker != owned_.get())
            owned_.reset();
        ref_ = marker;
    }
    std::unique_ptr<TSWFOffsetMarker> Release(TSWFOffsetMarker* marker)
    {
        if (!marker || marker != owned_.get())
            return nullptr;
        return std::move(owned_);
    }

private:
    TSWFOffsetMarker* ref_ = nullptr;
    std::unique_ptr<TSWFOffsetMarker> owned_;
};

// The record of a simple action: the code alone (or, at 0x80 and above, with a zero length).
template <std::uint8_t Code, class Level>
class TSWFSimpleAction : public Level {
public:
    TSWFSimpleAction() : Level(Code) {}
};
