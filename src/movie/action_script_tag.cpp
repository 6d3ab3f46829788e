// The tags a finished action list is written as.
#include "movie/action_script.h"

#include "swf/action_tags.h"

namespace {

// Writes the tag over the builder's own list (no copy); the tag lets go of it afterwards.
void writeOver(TSWFDoAction& tag, TSWFActionList& list, TBitsEngine& be)
{
    tag.SetActions(&list);
    tag.WriteToStream(be);
    tag.SetActions(nullptr);
}

} // namespace

void TFlashActionScript::WriteToStream(TBitsEngine& be)
{
    TSWFDoAction tag;
    writeOver(tag, *list_, be);
}

void TFlashActionScript::WriteInitActionToStream(TBitsEngine& be, std::uint16_t spriteId)
{
    TSWFDoInitAction tag;
    tag.SpriteID = spriteId;
    writeOver(tag, *list_, be);
}

std::unique_ptr<TSWFDoAction> TFlashActionScript::MakeDoAction() const
{
    auto tag = std::make_unique<TSWFDoAction>();
    tag->Actions().Assign(*list_);
    return tag;
}

std::unique_ptr<TSWFDoInitAction> TFlashActionScript::MakeDoInitAction(std::uint16_t spriteId) const
{
    auto tag = std::make_unique<TSWFDoInitAction>();
    tag->SpriteID = spriteId;
    tag->Actions().Assign(*list_);
    return tag;
}
