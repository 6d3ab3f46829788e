#include "swf/video_tags.h"

#include "swf/swf_error.h"
#include "swf/tag_body_helpers.h"

#include <string>
#include <utility>

void TSWFDefineVideoStream::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFDefineVideoStream& t, TBitsEngine& be) {
        t.CharacterID = be.ReadWord();
        t.NumFrames = be.ReadWord();
        t.Width = be.ReadWord();
        t.Height = be.ReadWord();
        be.GetBits(4);
        t.VideoFlagsDeblocking = static_cast<std::uint8_t>(be.GetBits(3));
        t.VideoFlagsSmoothing = be.GetBit();
        t.CodecID = be.ReadByte();
    });
}

void TSWFDefineVideoStream::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID);
    be.WriteWord(NumFrames);
    be.WriteWord(Width);
    be.WriteWord(Height);
    // Deblocking gets the three bits it is read with, so a value above 3 from a file survives; for the
    // values 0-3 that the system writes this is the same byte as five zero bits and a 2-bit field.
    be.WriteBits(0, 4);
    be.WriteBits(VideoFlagsDeblocking, 3);
    be.WriteBit(VideoFlagsSmoothing);
    be.WriteByte(CodecID);
}

void TSWFVideoFrame::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFVideoFrame& t, TBitsEngine& be) {
        t.StreamID = be.ReadWord();
        t.FrameNum = be.ReadWord();
        t.Data = be.ReadBytes(be.BytesLeft());
    });
}

void TSWFVideoFrame::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(StreamID);
    be.WriteWord(FrameNum);
    WriteData(be);
}
