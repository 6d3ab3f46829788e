// Reading an existing SWF file into the tag objects the library writes: the header, the list of tag
// records with their frames, decoding through the tag factory, character renumbering and re-serialising.
#pragma once

#include "swf/based_stream.h"
#include "swf/swf_object.h"
#include "swf/tag_context.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One tag record of a read body. A top-level info owns its object; the infos of a sprite's tags (SubTags)
// point at the objects the DefineSprite owns.
class TSWFTagInfo {
public:
    using TInfoList = std::vector<std::unique_ptr<TSWFTagInfo>>;

    std::uint32_t BodySize = 0;
    std::uint16_t Frame = 0;        // counted from 1; a ShowFrame belongs to the frame it ends
    bool IsLongHeader = false;
    std::uint32_t Position = 0;     // offset of the record header in the body stream
    TInfoList SubTags;              // DefineSprite only
    std::uint16_t TagID = 0;        // tagByteCode (240) after a failed decode
    // The stream-sound format in force when the tag was read: what a SoundStreamBlock is decoded with.
    std::uint8_t StreamSoundFormat = 0;

    // With createObject the object is made by the tag factory at once.
    TSWFTagInfo(std::uint16_t tagId, bool createObject);
    TSWFTagInfo(const TSWFTagInfo&) = delete;
    TSWFTagInfo& operator=(const TSWFTagInfo&) = delete;

    TSWFObject* SWFObject() const { return object_; }
    bool OwnsObject() const { return owned_ != nullptr; }
    // Takes the object over (null: no object).
    void SetObject(std::unique_ptr<TSWFObject> object);
    // Refers to an object owned elsewhere.
    void SetObjectRef(TSWFObject* object);
    std::unique_ptr<TSWFObject> ReleaseObject();

    std::uint32_t HeaderLength() const { return IsLongHeader ? 6 : 2; }

private:
    std::unique_ptr<TSWFObject> owned_;
    TSWFObject* object_ = nullptr;
};

// A read SWF movie. Header fields and BodyStream come from the base class; LoadFromStream fills them,
// ReadBody splits the body into TagList, MakeStream rebuilds the body from the objects.
//
// MakeStream writes every decoded tag through its own writer. The writers normalise a few encodings that
// other tools vary (field widths of MATRIX records, a missing end flag); so that a movie read and written
// unchanged keeps its bytes, a tag whose written record differs from the one read is written as read when
// decoding the read bytes again gives the same record, i.e. when the object was not changed since.
class TSWFStreamReader : public TBasedSWFStream {
public:
    using TReadTagEvent = std::function<void(TSWFStreamReader& sender, TSWFTagInfo& info, bool& decode)>;
    using TRenumberEvent = std::function<void(TSWFStreamReader& sender, TSWFObject& tag, bool& renumber)>;

    // Twips and version 5 like any new movie stream; with a file name the file is loaded.
    explicit TSWFStreamReader(const std::string& fileName = std::string());
    explicit TSWFStreamReader(TStream& stream);
    ~TSWFStreamReader() override;

    // The result of the last CheckHeader.
    bool Valid() const { return valid_; }
    // True when the stream holds at least 4 bytes starting with "FWS" or "CWS" (read from its start);
    // sets Compressed for "CWS".
    bool CheckHeader(TStream& stream);
    // Opening errors throw EStreamError naming the file.
    void LoadFromFile(const std::string& fileName);
    // Loads header and body (inflated for "CWS") from the start of the stream. A stream that is not SWF
    // loads nothing. An inflate error throws ESWFFormatError; a compressed body cut short keeps what
    // inflates.
    void LoadFromStream(TStream& stream);
    // Part 0: whole header; 1: signature, version and file length; 2: rectangle, frame rate and count.
    // Returns the number of bytes read.
    int ReadHeader(TStream& stream, int part);

    // Builds TagList from BodyStream. With parseObjects every tag gets an object (unless OnReadTag says
    // not to decode it); with parseActions action records are decoded, else kept as raw blocks. A tag that
    // does not decode is kept as a TSWFByteCodeTag holding its body, under TagID 240. The list ends with
    // the first End record; whatever follows it goes to TrailingData.
    void ReadBody(bool parseObjects, bool parseActions);

    TSWFTagInfo::TInfoList& TagList() { return tags_; }
    const TSWFTagInfo::TInfoList& TagList() const { return tags_; }
    std::size_t TagCount() const { return tags_.size(); }
    TSWFTagInfo& TagInfo(std::size_t index) { return *tags_.at(index); }

    // 0 for frame 0 or no tags; else the index of the frame-th ShowFrame, or the last index.
    int FrameTagIndex(std::uint16_t frame) override;
    // Re-serialises every tag into a new body, then TrailingData; a tag without an object is copied as
    // read. When a writer throws, the body and the infos stay as they were.
    void MakeStream() override;
    // Gives the characters defined by the top-level tags the ids startId, startId + 1, ... in file order
    // and rewrites every reference to them. Returns startId + the number of ids handed out.
    std::uint16_t RenumberCharacters(std::uint16_t startId);
    // Moves the bitmap, font and sound definitions of frames startFrom..endFrom (0-based; endFrom -1: to
    // the last frame) to the start of frame toFrame, keeping their order.
    void MoveResource(int toFrame, int startFrom, int endFrom) override;

    TReadTagEvent OnReadTag;
    TRenumberEvent OnRenumber;

    // The bytes after the End record, kept as one block and written back after the tags by MakeStream. A
    // player never looks past End; read as records, a few kilobytes of padding would become millions of
    // tag objects.
    std::vector<std::uint8_t> TrailingData;

private:
    void decodeTag(TSWFTagInfo& info, std::size_t bodyStart, TSWFReadContext& context);
    bool unchangedSinceRead(const TSWFTagInfo& info, std::uint16_t code, const std::uint8_t* written,
                            std::size_t writtenSize);
    void renumberFrames();

    TSWFTagInfo::TInfoList tags_;
    bool valid_ = false;
    // The context of the last ReadBody, for decoding a tag again.
    std::uint8_t readVersion_ = 5;
    bool readParseActions_ = true;
};
