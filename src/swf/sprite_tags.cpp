/*
 * Reads, writes and copies the tag list of a DefineSprite. ReadFromStream splits the sprite body
 * into tag records, builds each one through makeTag and reads it with an inner context one level
 * deeper. Assign rebuilds the list through copyTag, and WriteTagBody frames each tag again through
 * writeTag. longHeaders_ holds addresses of objects in tags_, so every place that replaces tags_
 * builds a matching set beside it and moves both in together.
 */
#include "swf/sprite_tags.h"

#include "swf/control_tags.h"
#include "swf/swf_error.h"
#include "swf/tag_body.h"
#include "swf/tag_by_code.h"

#include <string>

TSWFObject& TSWFDefineSprite::AddTag(std::unique_ptr<TSWFObject> tag)
{
    tags_.push_back(std::move(tag));
    return *tags_.back();
}

void TSWFDefineSprite::SetKeepsLongHeader(const TSWFObject& tag, bool value)
{
    if (value)
        longHeaders_.insert(&tag);
    else
        longHeaders_.erase(&tag);
}

void TSWFDefineSprite::SetReadContext(const TSWFReadContext& context)
{
    // The public fields are copied from the context here but read back from the fields in
    // ReadFromStream, so a caller may change them after this call and the inner tags follow.
    context_ = context;
    SWFVersion = context.Version;
    ParseActions = context.ParseActions;
    TagFactory = context.TagFactory;
}

std::unique_ptr<TSWFObject> TSWFDefineSprite::makeTag(std::uint16_t code) const
{
    std::unique_ptr<TSWFObject> tag;
    if (TagFactory)
        tag = TagFactory(code);
    // A factory may return null for a code it does not know; null from both lets the caller
    // decide: a raw tag when reading, Clone when copying.
    if (!tag)
        tag = CreateDisplayListTag(code);
    return tag;
}

std::unique_ptr<TSWFObject> TSWFDefineSprite::copyTag(const TSWFObject& source) const
{
    // A raw tag is copied as a raw tag, so Assign carries its RawTagID, Text and data, instead of
    // a tag being made for its own TagID.
    if (dynamic_cast<const TSWFByteCodeTag*>(&source)) {
        auto copy = std::make_unique<TSWFByteCodeTag>();
        copy->Assign(source);
        return copy;
    }
    if (auto copy = makeTag(source.TagID)) {
        copy->Assign(source);
        return copy;
    }
    // A tag no factory can make is copied as its bytes, which keeps it exactly as it would be written.
    return source.TSWFObject::Clone();
}

void TSWFDefineSprite::Assign(const TBasedSWFObject& source)
{
    TSWFObject::Assign(source);
    const auto* s = dynamic_cast<const TSWFDefineSprite*>(&source);
    // A source that is not a sprite, or the sprite itself, gets only the base fields; copying into
    // itself would replace the list being read.
    if (!s || s == this)
        return;
    SpriteID = s->SpriteID;
    FrameCount = s->FrameCount;
    ParseActions = s->ParseActions;
    SWFVersion = s->SWFVersion;
    TagFactory = s->TagFactory;
    context_ = s->context_;
    TrailingData = s->TrailingData;
    // Copies and their set are built aside and moved in together, so a throw from copyTag leaves
    // tags_ and longHeaders_ as they were and still matching.
    TTagList copies;
    std::unordered_set<const TSWFObject*> longHeaders;
    copies.reserve(s->tags_.size());
    for (const auto& tag : s->tags_) {
        copies.push_back(s->copyTag(*tag));
        if (s->KeepsLongHeader(*tag))
            longHeaders.insert(copies.back().get());
    }
    tags_ = std::move(copies);
    longHeaders_ = std::move(longHeaders);
}

void TSWFDefineSprite::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    TStream& stream = be.Stream();
    const std::uint16_t spriteId = be.ReadWord();
    const std::uint16_t frameCount = be.ReadWord();

    // The depth check comes before any inner tag is read, so sprites nested inside sprites cannot
    // recurse without bound.
    if (context_.SpriteNesting >= TSWFReadContext::kMaxSpriteNesting)
        throw ESWFFormatError("DefineSprite " + std::to_string(spriteId) + " is nested more than " +
                              std::to_string(TSWFReadContext::kMaxSpriteNesting) + " sprites deep");
    TSWFReadContext inner = context_;
    inner.SpriteNesting = context_.SpriteNesting + 1;
    inner.Version = SWFVersion;
    inner.ParseActions = ParseActions;
    inner.TagFactory = TagFactory;

    TTagList tags;
    std::unordered_set<const TSWFObject*> longHeaders;
    std::vector<std::uint8_t> trailing;
    while (body.Left() > 0) {
        if (body.Left() < 2)
            throw ESWFFormatError("DefineSprite " + std::to_string(spriteId) + ": a tag record header is cut off at offset " +
                                  std::to_string(stream.Position()));
        const std::uint16_t header = be.ReadWord();
        // The upper ten bits are the code and the lower six the length: header 0x0106 gives code 4
        // and 6 bytes; a length of 63 means a 32-bit length follows.
        const std::uint16_t code = static_cast<std::uint16_t>(header >> 6);
        std::uint32_t length = header & 63;
        const bool longHeader = length == 63;
        if (longHeader)
            length = be.ReadDWord();
        if (length > body.Left())
            throw ESWFFormatError("DefineSprite " + std::to_string(spriteId) + ": the tag with code " +
                                  std::to_string(code) + " claims " + std::to_string(length) +
                                  " bytes, but only " + std::to_string(body.Left()) + " are left in the sprite");
        const std::size_t start = stream.Position();
        const std::size_t end = start + length;
        // The End record's own body is skipped, and everything left in the sprite body becomes
        // TrailingData, which WriteTagBody puts back after the End.
        if (code == tagEnd) {
            stream.SetPosition(end);
            tags.push_back(std::make_unique<TSWFEnd>());
            trailing = be.ReadBytes(body.Left());
            break;
        }

        std::unique_ptr<TSWFObject> tag = makeTag(code);
        if (!tag) {
            auto raw = std::make_unique<TSWFByteCodeTag>();
            raw->RawTagID = code;
            raw->Text = kUnknownTagText;
            tag = std::move(raw);
        }
        ApplyReadContext(*tag, inner);
        tag->BodySize = length;
        try {
            TReadLimitScope bound(be, end);
            tag->ReadFromStream(be);
        } catch (const std::runtime_error& error) {
            // Kept raw, as the reader keeps a top-level tag that does not decode.
            auto raw = std::make_unique<TSWFByteCodeTag>();
            raw->RawTagID = code;
            raw->Text = error.what();
            raw->BodySize = length;
            be.FlushLastByte(false);
            // The catch covers both ESWFFormatError and EStreamError; the record is read again
            // from its first byte so the raw tag holds all of it, whatever the failed read
            // consumed.
            stream.SetPosition(start);
            raw->Data = be.ReadBytes(length);
            tag = std::move(raw);
        }
        // Each tag may change the inner context for the tags after it, such as the stream format a
        // SoundStreamHead passes to its SoundStreamBlocks.
        UpdateReadContextAfter(*tag, inner);
        be.FlushLastByte(false);
        // Seeking to the record's end, rather than trusting how much the tag read, keeps the next
        // header aligned when a tag reads fewer bytes than its length.
        stream.SetPosition(end);
        if (longHeader)
            longHeaders.insert(tag.get());
        tags.push_back(std::move(tag));
    }

    SpriteID = spriteId;
    FrameCount = frameCount;
    tags_ = std::move(tags);
    longHeaders_ = std::move(longHeaders);
    TrailingData = std::move(trailing);
    body.SkipToEnd();
}

void TSWFDefineSprite::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(SpriteID);
    be.WriteWord(FrameCount);
    for (const auto& tag : tags_)
        writeTag(be, *tag);
    be.FlushLastByte(true);
    // The End record is added only when the list does not end in one, so a read sprite, whose list
    // ends with its TSWFEnd, does not get a second.
    if (tags_.empty() || tags_.back()->TagID != tagEnd)
        be.WriteWord(0);
    if (!TrailingData.empty())
        be.WriteBuffer(TrailingData.data(), TrailingData.size());
}

void TSWFDefineSprite::writeTag(TBitsEngine& be, TSWFObject& tag)
{
    // End and ShowFrame always get a short, empty record; other tags without the flag go through
    // WriteToStream, which picks the long header only at 63 bytes or for the codes of
    // AlwaysLongHeader.
    if (!KeepsLongHeader(tag) || tag.TagID == tagEnd || tag.TagID == tagShowFrame) {
        tag.WriteToStream(be);
        return;
    }
    const auto* raw = dynamic_cast<const TSWFByteCodeTag*>(&tag);
    const std::uint16_t code = raw ? raw->RawTagID : tag.TagID;
    TMemoryStream body;
    TBitsEngine bodyEngine(body);
    tag.WriteTagBody(bodyEngine);
    bodyEngine.FlushLastByte(true);
    tag.BodySize = static_cast<std::uint32_t>(body.size());
    be.FlushLastByte(true);
    // The length field is forced to 63 whatever the body size: code 26 gives (26 << 6) | 63 =
    // 1727, then the four-byte length.
    be.WriteWord(static_cast<std::uint16_t>((code << 6) | 63));
    be.WriteDWord(tag.BodySize);
    be.WriteBuffer(body.data(), body.size());
}
