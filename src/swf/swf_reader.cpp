/*
 * Loads an SWF movie, plain or zlib-compressed, splits its tag records into TSWFTagInfo entries,
 * decodes them through the tag factory and writes them back. LoadFromStream must come first: it
 * checks the signature, reads the header and leaves the record bytes in BodyStream. ReadBody then
 * walks those records, counting frames and carrying one read context from tag to tag, and gives
 * each info an object or a raw byte-code fallback. MakeStream rebuilds the body from the objects,
 * keeping the read bytes of any record whose object still matches them, and only then moves the
 * infos to their new offsets. RenumberCharacters and MoveResource edit the decoded list in place.
 */
#include "swf/swf_reader.h"

#include "swf/bits_engine.h"
#include "swf/renumber.h"
#include "swf/sprite_tags.h"
#include "swf/swf_error.h"
#include "swf/tag_factory.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// One parsed record header: headerLength is 2 for the short form and 6 when a 32-bit length
// follows.
struct TRecordHeader {
    std::uint16_t code = 0;
    std::uint32_t length = 0;
    bool isLong = false;
    std::size_t headerLength = 2;
};

// The record header at offset; false when the header itself does not fit in the data.
bool parseHeader(const std::uint8_t* data, std::size_t size, std::size_t offset, TRecordHeader& header)
{
    // Written as a subtraction so that an offset near SIZE_MAX cannot overflow offset + 2.
    if (offset > size || size - offset < 2)
        return false;
    const std::uint16_t word = static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
    // The little-endian word holds the code in its upper 10 bits and the length in its lower 6.
    // Example: bytes 0x3F 0x03 give word 0x033F, code 12, length 63, so the long form is read
    // next.
    header.code = static_cast<std::uint16_t>(word >> 6);
    header.length = word & 63;
    header.isLong = header.length == 63;
    header.headerLength = 2;
    if (header.isLong) {
        if (size - offset < 6)
            return false;
        const std::uint8_t* p = data + offset + 2;
        header.length = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        header.headerLength = 6;
    }
    return true;
}

// True when the whole record (header and body) lies inside the data.
bool recordFits(const TRecordHeader& header, std::size_t offset, std::size_t size)
{
    // Each difference is checked before the next one is taken, so no sum of offset, header and
    // length can wrap.
    return offset <= size && size - offset >= header.headerLength &&
           size - offset - header.headerLength >= header.length;
}

TSWFTagFactory readerTagFactory()
{
    // Handed to the read context so that tags nested in other tags are created by the same factory
    // as top-level ones.
    return [](std::uint16_t code) { return CreateTagByID(code); };
}

// Infos for the tags of a sprite, with the positions, frames and header forms of their records inside the
// sprite's record, which starts at info.Position in data.
void fillSubTags(TSWFTagInfo& info, const TSWFDefineSprite& sprite, const std::uint8_t* data, std::size_t size)
{
    info.SubTags.clear();
    info.SubTags.reserve(sprite.Tags().size());
    // The sprite's own tags start after its record header and the two 16-bit fields, sprite id and
    // frame count, that begin a DefineSprite body in the SWF format.
    std::size_t cursor = static_cast<std::size_t>(info.Position) + info.HeaderLength() + 4;
    // Clamped to the data size so that a sprite whose stated length runs past the data cannot send
    // parseHeader beyond it.
    const std::size_t end = std::min<std::size_t>(size, static_cast<std::size_t>(info.Position) +
                                                            info.HeaderLength() + info.BodySize);
    std::uint16_t frame = 1;
    for (const auto& tag : sprite.Tags()) {
        // Sub-infos only refer to objects the sprite owns; they must not outlive the sprite
        // object.
        auto sub = std::make_unique<TSWFTagInfo>(tag->TagID, false);
        sub->SetObjectRef(tag.get());
        sub->BodySize = tag->BodySize;
        sub->Frame = frame;
        if (tag->TagID == tagShowFrame)
            ++frame;
        TRecordHeader header;
        // Once the records run out before the decoded tags do, the remaining sub-infos keep the
        // decoded BodySize and a zero Position.
        if (cursor < end && parseHeader(data, end, cursor, header)) {
            sub->Position = static_cast<std::uint32_t>(cursor);
            sub->IsLongHeader = header.isLong;
            sub->BodySize = header.length;
            cursor += header.headerLength + header.length;
        }
        info.SubTags.push_back(std::move(sub));
    }
}

// Decodes one body held in data[bodyStart, bodyStart + bodySize) into the tag. An empty body is not
// decoded at all: the tag keeps its defaults.
void readTagBody(TSWFObject& tag, TMemoryStream& body, std::size_t bodyStart, std::uint32_t bodySize,
                 TSWFReadContext& context)
{
    // Context is left untouched too, so an empty record changes nothing for the tags after it.
    if (bodySize == 0)
        return;
    // The context is applied before the read and updated after it, so each tag sees the state left
    // by the tags before it.
    ApplyReadContext(tag, context);
    tag.BodySize = bodySize;
    body.SetPosition(bodyStart);
    TBitsEngine be(body);
    {
        // The limit is the end of this body, and the scope closes before the context is updated.
        TReadLimitScope bound(be, bodyStart + bodySize);
        tag.ReadFromStream(be);
    }
    UpdateReadContextAfter(tag, context);
}

constexpr std::size_t kChunk = 64 * 1024;

} // namespace

// ---------------------------------------------------------------- TSWFTagInfo

TSWFTagInfo::TSWFTagInfo(std::uint16_t tagId, bool createObject) : TagID(tagId)
{
    // Without createObject the info starts with no object; ReadBody and fillSubTags attach one
    // later.
    if (createObject)
        SetObject(CreateTagByID(tagId));
}

void TSWFTagInfo::SetObject(std::unique_ptr<TSWFObject> object)
{
    // object_ and owned_ point at the same object, so an owning info is known by owned_ being
    // non-null.
    owned_ = std::move(object);
    object_ = owned_.get();
}

void TSWFTagInfo::SetObjectRef(TSWFObject* object)
{
    // Any object owned before is destroyed here.
    owned_.reset();
    object_ = object;
}

std::unique_ptr<TSWFObject> TSWFTagInfo::ReleaseObject()
{
    object_ = nullptr;
    // For an info made by SetObjectRef this returns null, and the object stays with its real
    // owner.
    return std::move(owned_);
}

// ---------------------------------------------------------------- loading

TSWFStreamReader::TSWFStreamReader(const std::string& fileName)
{
    // An empty name leaves the reader with no header and no body; Valid stays false.
    if (!fileName.empty())
        LoadFromFile(fileName);
}

TSWFStreamReader::TSWFStreamReader(TStream& stream)
{
    LoadFromStream(stream);
}

TSWFStreamReader::~TSWFStreamReader() = default;

bool TSWFStreamReader::CheckHeader(TStream& stream)
{
    stream.SetPosition(0);
    char head[4] = {};
    const std::size_t got = stream.Read(head, sizeof head);
    const bool plain = std::memcmp(head, "FWS", 3) == 0;
    const bool compressed = std::memcmp(head, "CWS", 3) == 0;
    // Fewer than 4 bytes read makes the stream invalid even when the first three match;
    // compressed_ then keeps its old value.
    valid_ = got == sizeof head && (plain || compressed);
    if (valid_)
        compressed_ = compressed;
    return valid_;
}

void TSWFStreamReader::LoadFromFile(const std::string& fileName)
{
    TFileStream file(fileName, TFileMode::Read);
    LoadFromStream(file);
}

int TSWFStreamReader::ReadHeader(TStream& stream, int part)
{
    const std::size_t start = stream.Position();
    TBitsEngine be(stream);
    // Part 1 covers the 8 bytes stored uncompressed even in "CWS" files; part 2 covers the fields
    // that are inside the compressed data.
    if (part == 0 || part == 1) {
        std::array<char, 3> signature{};
        be.ReadBuffer(signature.data(), signature.size());
        signature_ = signature;
        version_ = be.ReadByte();
        fileLength_ = be.ReadDWord();
    }
    if (part == 0 || part == 2) {
        const std::size_t rectStart = stream.Position();
        movieRect_ = be.ReadRect();
        // The RECT's bytes as stored, for writing the header back as it was.
        const std::size_t rectEnd = stream.Position();
        readRect_ = movieRect_;
        readRectBytes_.clear();
        // After a short read the rectangle's bytes are not kept, and readRectBytes_ stays empty.
        if (!be.ShortRead() && rectEnd > rectStart) {
            readRectBytes_.resize(rectEnd - rectStart);
            stream.SetPosition(rectStart);
            // Shrunk to the number of bytes the stream actually gave back.
            readRectBytes_.resize(stream.Read(readRectBytes_.data(), readRectBytes_.size()));
            stream.SetPosition(rectEnd);
        }
        fps_ = be.ReadWord();
        framesCount_ = be.ReadWord();
    }
    return static_cast<int>(stream.Position() - start);
}

void TSWFStreamReader::LoadFromStream(TStream& stream)
{
    // All state is cleared before the signature check, so a stream that is not SWF leaves an empty
    // reader rather than the last movie.
    tags_.clear();
    TrailingData.clear();
    readRectBytes_.clear();
    BodyStream().Clear();
    if (!CheckHeader(stream))
        return;
    stream.SetPosition(0);
    if (!compressed_) {
        ReadHeader(stream, 0);
        TMemoryStream& body = BodyStream();
        const std::size_t size = stream.Size();
        const std::size_t position = stream.Position();
        if (position < size) {
            body.SetSize(size - position);
            // The size is set again to what Read returned, so a stream shorter than its Size()
            // leaves no unread bytes in the body.
            body.SetSize(stream.Read(body.data(), size - position));
        }
        body.SetPosition(0);
        return;
    }

    ReadHeader(stream, 1);
    // The stored length counts the 8 uncompressed header bytes. Example: a stored length of 1000
    // means 992 bytes should inflate; a length of 8 or less means none.
    const std::size_t wanted = fileLength_ > 8 ? fileLength_ - 8 : 0;
    std::vector<std::uint8_t> inflated;
    // The stored length is only a claim: the buffer grows with what actually inflates.
    const std::size_t compressedSize = stream.Size() > stream.Position() ? stream.Size() - stream.Position() : 0;
    // Example: 10 000 compressed bytes claiming 4 GB reserve only 10 000 × 8 + 65 536 = 145 536
    // bytes.
    inflated.reserve(std::min<std::size_t>(wanted, compressedSize * 8 + kChunk));

    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EStreamError("Cannot start the zlib decompressor");
    std::vector<std::uint8_t> input(kChunk);
    std::size_t produced = 0;
    bool ended = false;
    try {
        // The loop stops at the claimed length even when more data would inflate; anything past it
        // is dropped.
        while (produced < wanted && !ended) {
            if (z.avail_in == 0) {
                const std::size_t got = stream.Read(input.data(), input.size());
                if (got == 0)
                    break;  // the file ends before the compressed body: keep what inflated
                z.next_in = input.data();
                z.avail_in = static_cast<uInt>(got);
            }
            // Example: wanted 100 000 and produced 65 536 gives room 34 464, so output never
            // passes the claimed length.
            const std::size_t room = std::min(kChunk, wanted - produced);
            inflated.resize(produced + room);
            z.next_out = inflated.data() + produced;
            z.avail_out = static_cast<uInt>(room);
            const int rc = inflate(&z, Z_NO_FLUSH);
            // Only the bytes inflate really wrote are counted, and the buffer is shrunk back to
            // them.
            produced += room - z.avail_out;
            inflated.resize(produced);
            if (rc == Z_STREAM_END) {
                ended = true;
            } else if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR) {
                throw ESWFFormatError(std::string("The compressed SWF body is corrupt (zlib: ") +
                                      (z.msg ? z.msg : "data error") + ")");
            } else if (rc == Z_MEM_ERROR) {
                throw std::bad_alloc();
            } else if (rc == Z_BUF_ERROR && z.avail_in != 0) {
                throw ESWFFormatError("The compressed SWF body does not inflate");
            }
        }
    } catch (...) {
        // Frees zlib's state on every exception, including a bad_alloc from resize, before
        // rethrowing.
        inflateEnd(&z);
        throw;
    }
    inflateEnd(&z);

    auto rest = std::make_unique<TMemoryStream>(std::move(inflated));
    // The rectangle, frame rate and frame count sit at the start of the inflated data, so they are
    // read from there and cut off the body.
    const int headerPart = ReadHeader(*rest, 2);
    std::vector<std::uint8_t> bytes = rest->TakeBytes();
    // Clamped because inflated data shorter than the header part would leave fewer bytes than
    // ReadHeader reports.
    const std::size_t skip = std::min<std::size_t>(static_cast<std::size_t>(headerPart), bytes.size());
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(skip));
    SetBodyStream(std::make_unique<TMemoryStream>(std::move(bytes)));
}

// ---------------------------------------------------------------- splitting and decoding

void TSWFStreamReader::ReadBody(bool parseObjects, bool parseActions)
{
    tags_.clear();
    TrailingData.clear();
    TMemoryStream& body = BodyStream();
    body.SetPosition(0);
    // Saved so that unchangedSinceRead decodes a tag again with the same version and action
    // setting.
    readVersion_ = version_;
    readParseActions_ = parseActions;

    TSWFReadContext context;
    context.Version = version_;
    context.ParseActions = parseActions;
    context.StreamSoundFormat = 0;
    context.TagFactory = readerTagFactory();

    std::uint16_t frame = 1;
    std::size_t position = 0;
    const std::size_t size = body.size();
    while (position < size) {
        // Percent of the body already walked. Example: position 512 of 2048 reports 25.
        reportProgress(static_cast<int>(std::lround(100.0 * static_cast<double>(position) / static_cast<double>(size))),
                       pkReadingTags);
        TRecordHeader header;
        if (!parseHeader(body.data(), size, position, header))
            break;  // a record header cut off by the end of the data
        auto info = std::make_unique<TSWFTagInfo>(header.code, false);
        info->Position = static_cast<std::uint32_t>(position);
        info->BodySize = header.length;
        info->IsLongHeader = header.isLong;
        // A ShowFrame gets the number of the frame it ends; the count goes up only after it.
        info->Frame = frame;
        // Taken before the decode, since decoding this tag may change the context's stream-sound
        // format.
        info->StreamSoundFormat = context.StreamSoundFormat;
        if (header.code == tagShowFrame)
            ++frame;

        if (parseObjects) {
            bool decode = true;
            if (OnReadTag)
                OnReadTag(*this, *info, decode);
            if (decode)
                decodeTag(*info, position + header.headerLength, context);
        }
        tags_.push_back(std::move(info));
        // Whatever the tag consumed, the next record starts where this one's length says.
        position += header.headerLength + static_cast<std::size_t>(header.length);
        if (header.code == tagEnd) {
            if (position < size)
                TrailingData.assign(body.data() + position, body.data() + size);
            break;
        }
    }
    body.SetPosition(0);
}

void TSWFStreamReader::decodeTag(TSWFTagInfo& info, std::size_t bodyStart, TSWFReadContext& context)
{
    TMemoryStream& body = BodyStream();
    std::unique_ptr<TSWFObject> tag = CreateTagByID(info.TagID);
    try {
        readTagBody(*tag, body, bodyStart, info.BodySize, context);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        auto raw = std::make_unique<TSWFByteCodeTag>();
        raw->RawTagID = info.TagID;
        raw->Text = error.what();
        raw->BodySize = info.BodySize;
        const std::size_t size = body.size();
        // Only the bytes that exist are copied. Example: bodyStart 90 in a 100-byte body with
        // BodySize 50 keeps 10 bytes, while raw->BodySize still says 50.
        const std::size_t available = bodyStart < size ? std::min<std::size_t>(info.BodySize, size - bodyStart) : 0;
        raw->SetData(body.data() + bodyStart, available);
        // The info now carries the byte-code id, while RawTagID keeps the code that was read.
        info.TagID = tagByteCode;
        info.SetObject(std::move(raw));
        return;
    }
    // Sub-infos point into the sprite object, which the info takes over on the next line.
    if (const auto* sprite = dynamic_cast<const TSWFDefineSprite*>(tag.get()))
        fillSubTags(info, *sprite, body.data(), body.size());
    info.SetObject(std::move(tag));
}

int TSWFStreamReader::FrameTagIndex(std::uint16_t frame)
{
    if (frame == 0 || tags_.empty())
        return 0;
    std::uint16_t seen = 0;
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        // Example: with ShowFrames at indices 3 and 7, frame 2 gives 7; frame 3 finds none and
        // gives the last index.
        if (tags_[i]->TagID == tagShowFrame && ++seen == frame)
            return static_cast<int>(i);
    }
    return static_cast<int>(tags_.size() - 1);
}

// ---------------------------------------------------------------- writing back

bool TSWFStreamReader::unchangedSinceRead(const TSWFTagInfo& info, std::uint16_t code, const std::uint8_t* written,
                                          std::size_t writtenSize)
{
    // The read bytes decoded once more, with the context the tag was read in, and written by the same
    // writer: when that gives the bytes just written, the object still holds what was read.
    TMemoryStream& body = BodyStream();
    TRecordHeader header;
    // A record that no longer fits the body cannot be decoded again, so its written form is kept.
    if (!parseHeader(body.data(), body.size(), info.Position, header) ||
        !recordFits(header, info.Position, body.size()))
        return false;
    // The body's position is restored on both paths, because MakeStream is reading the same body.
    const std::size_t keep = body.Position();
    std::unique_ptr<TSWFObject> fresh = CreateTagByID(code);
    TSWFReadContext context;
    context.Version = readVersion_;
    context.ParseActions = readParseActions_;
    // The stream-sound format recorded for this tag, not the one at the end of the file, matches
    // the first decode.
    context.StreamSoundFormat = info.StreamSoundFormat;
    context.TagFactory = readerTagFactory();
    try {
        readTagBody(*fresh, body, info.Position + header.headerLength, header.length, context);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        body.SetPosition(keep);
        return false;
    }
    body.SetPosition(keep);
    TMemoryStream again;
    TBitsEngine be(again);
    fresh->WriteToStream(be);
    be.FlushLastByte(true);
    // Equal bytes mean the object still holds what was read, so the read record may replace the
    // written one.
    return again.size() == writtenSize && std::memcmp(again.data(), written, writtenSize) == 0;
}

void TSWFStreamReader::MakeStream()
{
    TMemoryStream& old = BodyStream();
    const std::size_t oldSize = old.size();
    auto fresh = std::make_unique<TMemoryStream>();
    // The new body is about as long as the old one.
    fresh->Reserve(oldSize);
    // Objects are written through this engine straight into the new body, so each record lands at
    // fresh->Position().
    TBitsEngine be(*fresh);

    // The new places of the records, taken over only when the whole body was written.
    struct TPlace {
        std::size_t position = 0;
        std::size_t end = 0;
        bool moved = false;
        TRecordHeader header;
    };
    const std::size_t count = tags_.size();
    std::vector<TPlace> places(count);
    for (std::size_t i = 0; i < count; ++i) {
        reportProgress(static_cast<int>(std::lround(100.0 * static_cast<double>(i + 1) / static_cast<double>(count))),
                       pkMakingStream);
        const TSWFTagInfo& info = *tags_[i];
        const std::uint8_t* oldData = old.data();
        const std::size_t start = fresh->Position();
        TRecordHeader original;
        // Without a complete read record there is nothing to fall back on, and the written record
        // is kept as is.
        const bool haveOriginal = parseHeader(oldData, oldSize, info.Position, original) &&
                                  recordFits(original, info.Position, oldSize);
        TSWFObject* object = info.SWFObject();
        if (!object) {
            // Copied as read; a record cut short by the end of the data keeps what there is.
            if (info.Position < oldSize) {
                const std::size_t length =
                    std::min<std::size_t>(info.HeaderLength() + static_cast<std::size_t>(info.BodySize),
                                          oldSize - info.Position);
                fresh->Write(oldData + info.Position, length);
            }
        } else {
            object->WriteToStream(be);
            // Pads the last partial byte so that the record ends on a byte boundary.
            be.FlushLastByte(true);
            if (haveOriginal) {
                const std::uint8_t* record = oldData + info.Position;
                const std::size_t recordSize = original.headerLength + original.length;
                const std::size_t writtenSize = fresh->Position() - start;
                TRecordHeader written;
                // When fewer bytes than a header were written, written keeps its defaults and the
                // length check below fails.
                parseHeader(fresh->data(), fresh->Position(), start, written);
                const bool sameBody = written.code == original.code && written.length == original.length &&
                                      writtenSize == written.headerLength + written.length &&
                                      std::memcmp(fresh->data() + start + written.headerLength,
                                                  record + original.headerLength, original.length) == 0;
                const bool sameRecord = sameBody && written.isLong == original.isLong;
                // An identical record needs nothing. A same body under the other header form is
                // replaced at once, and any other difference only when decoding the read bytes
                // again reproduces what was written.
                if (!sameRecord &&
                    (sameBody || unchangedSinceRead(info, original.code, fresh->data() + start, writtenSize))) {
                    // Rewinds over the written record and puts the read one in its place; the read
                    // record may be shorter, leaving stale bytes after it.
                    fresh->SetPosition(start);
                    fresh->Write(record, recordSize);
                }
            }
        }
        places[i].position = start;
        places[i].end = fresh->Position();
        // moved is false when no readable header was written; that info then keeps its old
        // position fields.
        places[i].moved = parseHeader(fresh->data(), places[i].end, start, places[i].header);
    }
    if (!TrailingData.empty())
        fresh->Write(TrailingData.data(), TrailingData.size());
    // Trims any bytes left beyond the last write, such as those of a longer written record
    // replaced by a shorter read one.
    fresh->SetSize(fresh->Position());
    fresh->SetPosition(0);

    // Infos change only here, after every writer has returned, so an exception earlier leaves them
    // matching the old body.
    for (std::size_t i = 0; i < count; ++i) {
        TSWFTagInfo& info = *tags_[i];
        if (!places[i].moved)
            continue;
        info.Position = static_cast<std::uint32_t>(places[i].position);
        info.IsLongHeader = places[i].header.isLong;
        info.BodySize = places[i].header.length;
        if (const auto* sprite = dynamic_cast<const TSWFDefineSprite*>(info.SWFObject()))
            fillSubTags(info, *sprite, fresh->data(), fresh->size());
    }
    // The old body stays in use until this point because the loops above read from it.
    SetBodyStream(std::move(fresh));
}

// ---------------------------------------------------------------- renumbering and moving

std::uint16_t TSWFStreamReader::RenumberCharacters(std::uint16_t startId)
{
    TCharacterIdMap map;
    std::uint32_t handedOut = 0;
    for (const auto& info : tags_) {
        TSWFObject* tag = info->SWFObject();
        if (!tag)
            continue;
        bool renumber = true;
        if (OnRenumber)
            OnRenumber(*this, *tag, renumber);
        if (!renumber)
            continue;
        // Ids are handed out in tag order. Example: startId 100 and tags defining one and two
        // characters give 100, 101 and 102, and 103 is returned.
        for (std::uint16_t* id : DefinedCharacterIds(*tag)) {
            const auto newId = static_cast<std::uint16_t>(startId + handedOut);
            map.Add(*id, newId);
            *id = newId;
            ++handedOut;
        }
    }
    // References are rewritten in every tag, including those the handler kept from renumbering, so
    // they follow the new ids.
    for (const auto& info : tags_) {
        if (TSWFObject* tag = info->SWFObject())
            RenumberReferences(*tag, map);
    }
    return static_cast<std::uint16_t>(startId + handedOut);
}

void TSWFStreamReader::renumberFrames()
{
    std::uint16_t frame = 1;
    for (const auto& info : tags_) {
        // Numbered as in ReadBody: the ShowFrame ending a frame shares that frame's number.
        info->Frame = frame;
        if (info->TagID == tagShowFrame)
            ++frame;
    }
}

void TSWFStreamReader::MoveResource(int toFrame, int startFrom, int endFrom)
{
    auto isResource = [](std::uint16_t code) {
        switch (code) {
        case tagDefineBits:
        case tagJPEGTables:
        case tagDefineFont:
        case tagDefineSound:
        case tagDefineBitsLossless:
        case tagDefineBitsJPEG2:
        case tagDefineBitsJPEG3:
        case tagDefineBitsLossless2:
        case tagDefineFont2:
        case tagDefineFont3:
            return true;
        default:
            return false;
        }
    };
    if (tags_.empty() || toFrame < 0 || startFrom < 0)
        return;
    // Frames are 0-based here while Frame counts from 1; with endFrom -1 the range ends at the
    // last tag's frame.
    const int lastFrame = endFrom < 0 ? static_cast<int>(tags_.back()->Frame) - 1 : endFrom;

    TSWFTagInfo::TInfoList moved;
    TSWFTagInfo::TInfoList kept;
    for (auto& info : tags_) {
        const int frame = static_cast<int>(info->Frame) - 1;
        // Tags outside the range and all non-resource tags keep their relative order in kept.
        if (isResource(info->TagID) && frame >= startFrom && frame <= lastFrame)
            moved.push_back(std::move(info));
        else
            kept.push_back(std::move(info));
    }
    // The start of frame toFrame: just after the toFrame-th ShowFrame of what is left.
    std::size_t insertAt = 0;
    // With toFrame 0 the resources go to the very front. When fewer than toFrame ShowFrames
    // remain, insertAt stays at the end of the list.
    if (toFrame > 0) {
        int seen = 0;
        insertAt = kept.size();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (kept[i]->TagID == tagShowFrame && ++seen == toFrame) {
                insertAt = i + 1;
                break;
            }
        }
    }
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(insertAt), std::make_move_iterator(moved.begin()),
                std::make_move_iterator(moved.end()));
    tags_ = std::move(kept);
    // Moving tags across ShowFrames changes their frames, so every Frame is counted again.
    renumberFrames();
}
