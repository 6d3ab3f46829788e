// The tags a finished action list is written as.
#include "movie/action_script.h"

#include "swf/stream.h"
#include "swf/tag_codes.h"

void TFlashActionScript::writeActionTag(TBitsEngine& be, std::uint16_t tagCode, std::uint16_t spriteId)
{
    // Branch offsets are positions in the stream the list is written to, so the body gets its own stream.
    TMemoryStream body;
    TBitsEngine bodyEngine(body);
    if (tagCode == tagDoInitAction)
        bodyEngine.WriteWord(spriteId);
    list_->WriteToStream(bodyEngine);
    bodyEngine.FlushLastByte(true);
    bodyEngine.WriteByte(0);
    be.FlushLastByte(true);
    TSWFObject::WriteRecordHeader(be, tagCode, static_cast<std::uint32_t>(body.size()));
    if (body.size() > 0)
        be.WriteBuffer(body.data(), body.size());
}

void TFlashActionScript::WriteToStream(TBitsEngine& be)
{
    writeActionTag(be, tagDoAction, 0);
}

void TFlashActionScript::WriteInitActionToStream(TBitsEngine& be, std::uint16_t spriteId)
{
    writeActionTag(be, tagDoInitAction, spriteId);
}
