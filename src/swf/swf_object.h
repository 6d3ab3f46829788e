// The base classes of everything written into a movie, and of every SWF tag with its record framing.
#pragma once

#include "swf/bits_engine.h"
#include "swf/copy_of.h"
#include "swf/tag_codes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Root of everything that can be written into a movie: SWF tags (library level 0) and the high-level
// movie objects (level 1).
class TBasedSWFObject {
public:
    virtual ~TBasedSWFObject() = default;
    TBasedSWFObject() = default;
    TBasedSWFObject(const TBasedSWFObject&) = delete;
    TBasedSWFObject& operator=(const TBasedSWFObject&) = delete;

    // Deep copy of the source's fields that this class knows; a source of another class copies only what
    // the two have in common.
    virtual void Assign(const TBasedSWFObject& source);
    virtual int LibraryLevel() const { return 0; }
    virtual int MinVersion() const { return 1; }
    // The whole record, header included.
    virtual void WriteToStream(TBitsEngine& be) = 0;
};

// Base of all tags. WriteToStream frames the body written by WriteTagBody with the record header;
// ReadFromStream decodes a body whose length is already in BodySize, with the engine at its first byte.
class TSWFObject : public TBasedSWFObject {
public:
    std::uint32_t BodySize = 0;
    std::uint16_t TagID = 0;

    explicit TSWFObject(std::uint16_t tagId) : TagID(tagId) {}

    void Assign(const TBasedSWFObject& source) override;
    // A new tag of the same class with the same fields and code. A class that has no copy of its own
    // gives a raw tag of its record instead: the body it writes, under its code.
    virtual std::unique_ptr<TSWFObject> Clone() const;
    void WriteToStream(TBitsEngine& be) override;
    virtual void ReadFromStream(TBitsEngine& be);
    virtual void WriteTagBody(TBitsEngine& be);

    // Tags that are always written with the long record header, whatever their length.
    static bool AlwaysLongHeader(std::uint16_t tagId);
    // The record header for a body of the given size (short below 63 bytes unless the code needs long).
    static void WriteRecordHeader(TBitsEngine& be, std::uint16_t tagId, std::uint32_t bodySize);

protected:
    // A copy keeps the code it was made from; an assignment takes the fields and leaves the code, which
    // stays what the object is written as.
    TSWFObject(const TSWFObject& other) : TBasedSWFObject(), BodySize(other.BodySize), TagID(other.TagID) {}
    TSWFObject& operator=(const TSWFObject& other)
    {
        BodySize = other.BodySize;
        return *this;
    }

    // Writes the body through WriteTagBody into memory, then header and body under the given code.
    void WriteFramed(TBitsEngine& be, std::uint16_t code);
};

// Tags whose fields are all values get Clone and Assign from this helper: their implicit copy is the whole
// copy. A tag that owns objects a member-wise copy would not duplicate writes its own Assign instead.
template <class Derived, class Base = TSWFObject>
class TSWFTagOf : public TSWFCopyOf<Derived, Base, TSWFObject, TBasedSWFObject> {
protected:
    using TSWFCopyOf<Derived, Base, TSWFObject, TBasedSWFObject>::TSWFCopyOf;
};

// Clone for the tags that write their own Assign: a new object of the class, given this one's code and
// then its fields.
template <class Derived, class Base = TSWFObject>
class TSWFAssignedTagOf : public Base {
public:
    std::unique_ptr<TSWFObject> Clone() const override
    {
        auto copy = std::make_unique<Derived>();
        copy->TagID = this->TagID;
        copy->Assign(*this);
        return copy;
    }

protected:
    using Base::Base;
};

// Base of tags whose body ends in an opaque data block. OnDataWrite, when set, writes that part instead of
// Data. Data is always owned by the object; OwnsData is kept only as the flag that copies carry.
class TSWFDataObject : public TSWFObject {
public:
    using TDataWriteEvent = std::function<void(TSWFDataObject& sender, TBitsEngine& be)>;

    std::vector<std::uint8_t> Data;
    TDataWriteEvent OnDataWrite;
    bool OwnsData = true;

    explicit TSWFDataObject(std::uint16_t tagId) : TSWFObject(tagId) {}

    std::uint32_t DataSize() const { return static_cast<std::uint32_t>(Data.size()); }
    void SetData(const void* data, std::size_t size);
    // With OnDataWrite the event copies over and the block does not; otherwise the block is copied.
    void Assign(const TBasedSWFObject& source) override;

protected:
    // Copies follow the rule of Assign, so that the tags built on this one can copy member-wise.
    TSWFDataObject(const TSWFDataObject& other) : TSWFObject(other) { takeData(other); }
    TSWFDataObject& operator=(const TSWFDataObject& other)
    {
        TSWFObject::operator=(other);
        takeData(other);
        return *this;
    }

    // Data, or the event's output when there is one.
    void WriteData(TBitsEngine& be);

private:
    void takeData(const TSWFDataObject& source);
};

// The reason text of a raw tag made for a code the tag factory does not know.
inline constexpr const char* kUnknownTagText = "Uniknow tag";

// A tag kept as raw bytes: a code the factory does not know, or a tag that failed to decode. The object's
// own TagID is 240; it is written under RawTagID, as often as needed.
// Copies take the block, RawTagID and the text, so that a copy is written under the original code.
class TSWFByteCodeTag : public TSWFTagOf<TSWFByteCodeTag, TSWFDataObject> {
public:
    std::uint16_t RawTagID = 0;
    std::string Text;  // why the tag is raw

    TSWFByteCodeTag() : TSWFTagOf(tagByteCode) {}

    void WriteToStream(TBitsEngine& be) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};
