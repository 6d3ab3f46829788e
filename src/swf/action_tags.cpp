/*
 * Reads and writes the frame action lists of DoAction and DoInitAction. Shared helpers read a body
 * into a temporary list and write a list followed by a zero end byte. A DoAction works on its own
 * list or on a caller's list set through SetActions. Reading, and assigning from another DoAction,
 * switch back to the owned list.
 */
#include "swf/action_tags.h"

#include "swf/tag_body.h"

#include <algorithm>

void ReadActionBody(TSWFActionList& actions, TBitsEngine& be, std::size_t endPosition, bool parse)
{
    be.FlushLastByte(false);
    TSWFActionList read;
    if (parse)
        read.ReadFromStream(be, endPosition);
    else
        read.ReadRawBody(be, endPosition);
    // Positioning at endPosition, wherever decoding stopped, keeps the stream aligned to the next
    // record even when the list ends early.
    be.Stream().SetPosition(endPosition);
    actions = std::move(read);
}

void WriteActionBody(TSWFActionList& actions, TBitsEngine& be)
{
    be.FlushLastByte(true);
    actions.WriteToStream(be);
    be.WriteByte(0);
}

// ---------------------------------------------------------------- DoAction

TSWFActionList& TSWFDoAction::Actions()
{
    return external_ ? *external_ : own_;
}

const TSWFActionList& TSWFDoAction::Actions() const
{
    return external_ ? *external_ : own_;
}

void TSWFDoAction::SetActions(TSWFActionList* actions)
{
    external_ = actions;
}

void TSWFDoAction::Assign(const TBasedSWFObject& source)
{
    TSWFObject::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFDoAction*>(&source)) {
        // Self-assignment returns before external_ is cleared, so a tag using a caller's list
        // keeps it.
        if (s == this)
            return;
        ParseActions = s->ParseActions;
        external_ = nullptr;
        own_.Assign(s->Actions());
    }
}

int TSWFDoAction::MinVersion() const
{
    return std::max(3, Actions().MinVersion());
}

void TSWFDoAction::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    TSWFActionList read;
    ReadActionBody(read, be, body.End(), ParseActions);
    external_ = nullptr;
    // The tag's list is replaced only after the whole body was read, so a throw leaves the
    // previous actions in place.
    own_ = std::move(read);
}

void TSWFDoAction::WriteTagBody(TBitsEngine& be)
{
    WriteActionBody(Actions(), be);
}

// ---------------------------------------------------------------- DoInitAction

void TSWFDoInitAction::Assign(const TBasedSWFObject& source)
{
    TSWFDoAction::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFDoInitAction*>(&source))
        SpriteID = s->SpriteID;
}

void TSWFDoInitAction::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    // The sprite id waits in a local and is stored only after the actions were read, so a failure
    // leaves the tag unchanged.
    const std::uint16_t sprite = be.ReadWord();
    TSWFActionList read;
    ReadActionBody(read, be, body.End(), ParseActions);
    SpriteID = sprite;
    SetActions(nullptr);
    Actions() = std::move(read);
}

void TSWFDoInitAction::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(SpriteID);
    TSWFDoAction::WriteTagBody(be);
}
