// What a tag needs to know about the file it is read from (movie version, whether to decode actions, the
// tag factory for nested tags), and the interface through which tags that need it receive it.
#pragma once

#include "swf/swf_object.h"

#include <cstdint>
#include <functional>
#include <memory>

// Creates the object for a tag code; returns nullptr for a code it does not know.
using TSWFTagFactory = std::function<std::unique_ptr<TSWFObject>(std::uint16_t code)>;

// The reading context of one file. The reader fills one from the movie header and the caller's choices
// and hands it to every tag that takes one (TSWFContextReader) before calling ReadFromStream; a
// DefineSprite passes it on to its own tags. Tags that need none simply do not implement the interface.
struct TSWFReadContext {
    // The SWF version of the movie being read. Clip-event flags of PlaceObject2/3 are 16 bits below 6 and
    // 32 bits from 6; PlaceObject3 carries a class name only from 9; font tags consult it for their
    // strings. 5 is the version of a new movie stream.
    std::uint8_t Version = 5;
    // True: action records (DoAction, DoInitAction, clip actions, button conditions) become action
    // objects. False: each action body is kept as one raw block and written back unchanged.
    bool ParseActions = true;
    // The compression format of the last SoundStreamHead or SoundStreamHead2 read, which the following
    // SoundStreamBlock tags need. Tags that change it do so in UpdateReadContext.
    std::uint8_t StreamSoundFormat = 0;
    // How many DefineSprite tags enclose the tags being read. Sprites do not nest in valid movies; a
    // sprite nested deeper than kMaxSpriteNesting is an error, so a crafted file cannot exhaust the stack.
    int SpriteNesting = 0;
    static constexpr int kMaxSpriteNesting = 16;
    // Makes the objects of the tags nested in a DefineSprite. Empty: the tags of the display-list and
    // control group are decoded (CreateDisplayListTag) and every other tag is kept raw.
    TSWFTagFactory TagFactory;
    // Optional hooks for tags of other groups that take their context through fields of their own (the
    // version of font tags, the stream-sound format of a SoundStreamBlock): PrepareTag runs before a tag
    // is read, TagRead after it, so that it can note what the tag changes for the tags that follow.
    std::function<void(TSWFObject& tag, const TSWFReadContext& context)> PrepareTag;
    std::function<void(const TSWFObject& tag, TSWFReadContext& context)> TagRead;
};

// Implemented by the tags whose decoding depends on the reading context.
class TSWFContextReader {
public:
    virtual ~TSWFContextReader() = default;
    // Takes what the tag needs from the context; called before ReadFromStream.
    virtual void SetReadContext(const TSWFReadContext& context) = 0;
    // Called after the tag was read, for tags that change how the following tags read (a sound stream
    // head records its format here). The default changes nothing.
    virtual void UpdateReadContext(TSWFReadContext& /*context*/) const {}
};

// Gives the context to a tag before it is read: through TSWFContextReader, then the PrepareTag hook.
inline void ApplyReadContext(TSWFObject& tag, const TSWFReadContext& context)
{
    if (auto* reader = dynamic_cast<TSWFContextReader*>(&tag))
        reader->SetReadContext(context);
    if (context.PrepareTag)
        context.PrepareTag(tag, context);
}

// Lets a tag that was just read update the context for the tags after it.
inline void UpdateReadContextAfter(const TSWFObject& tag, TSWFReadContext& context)
{
    if (const auto* reader = dynamic_cast<const TSWFContextReader*>(&tag))
        reader->UpdateReadContext(context);
    if (context.TagRead)
        context.TagRead(tag, context);
}
