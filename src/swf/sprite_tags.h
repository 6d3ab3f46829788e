// DefineSprite: a character with its own timeline, written as SpriteID, FrameCount and its own tag list.
#pragma once

#include "swf/swf_object.h"
#include "swf/tag_context.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

// The sprite owns its tags. Writing closes the list with an End record unless its last tag already has
// code 0. Reading stops at the first End record, which is kept as a TSWFEnd object; each inner tag is
// made by the context's tag factory (or CreateDisplayListTag), given the same context and read within its
// own length. An inner tag that fails to decode is kept raw, as the reader does for top-level tags; an
// inner record whose length runs past the sprite is an error of the sprite. So that a read sprite is
// written back as it was, inner tags read with a long record header keep it, and bytes after the End
// record are kept in TrailingData.
class TSWFDefineSprite : public TSWFAssignedTagOf<TSWFDefineSprite>, public TSWFContextReader {
public:
    using TTagList = std::vector<std::unique_ptr<TSWFObject>>;

    std::uint16_t SpriteID = 0;
    std::uint16_t FrameCount = 0;
    bool ParseActions = true;
    std::uint8_t SWFVersion = 5;  // the movie version the inner tags are read with
    // Makes inner tags when reading and when copying; empty: CreateDisplayListTag, then raw tags.
    TSWFTagFactory TagFactory;
    // Written after the tags (and the End record); empty unless read from a file that had bytes there.
    std::vector<std::uint8_t> TrailingData;

    TSWFDefineSprite() : TSWFAssignedTagOf(tagDefineSprite) {}

    TTagList& Tags() { return tags_; }
    const TTagList& Tags() const { return tags_; }
    // Appends a tag in timeline order and returns it.
    TSWFObject& AddTag(std::unique_ptr<TSWFObject> tag);
    // Whether an inner tag is written with the long record header whatever its length.
    bool KeepsLongHeader(const TSWFObject& tag) const { return longHeaders_.count(&tag) != 0; }
    void SetKeepsLongHeader(const TSWFObject& tag, bool value);

    // Keeps the version, ParseActions and the tag factory, and passes the whole context on to the
    // inner tags when reading.
    void SetReadContext(const TSWFReadContext& context) override;
    // Copies every inner tag: a new object made by its code and Assign.
    void Assign(const TBasedSWFObject& source) override;
    int MinVersion() const override { return 3; }
    // On an error the sprite keeps its previous tags.
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

private:
    std::unique_ptr<TSWFObject> makeTag(std::uint16_t code) const;
    std::unique_ptr<TSWFObject> copyTag(const TSWFObject& source) const;
    void writeTag(TBitsEngine& be, TSWFObject& tag);

    TTagList tags_;
    std::unordered_set<const TSWFObject*> longHeaders_;
    TSWFReadContext context_;
};
