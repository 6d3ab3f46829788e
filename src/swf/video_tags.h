// Video tags: the definition of an embedded video stream and its per-frame packets.
#pragma once

#include "swf/swf_object.h"

#include <cstdint>

// An embedded video stream (the character that VideoFrame tags fill).
class TSWFDefineVideoStream : public TSWFTagOf<TSWFDefineVideoStream> {
public:
    std::uint16_t CharacterID = 0;
    std::uint8_t CodecID = 0;
    std::uint16_t Height = 0;
    std::uint16_t NumFrames = 0;
    std::uint8_t VideoFlagsDeblocking = 0;  // 3 bits
    bool VideoFlagsSmoothing = false;
    std::uint16_t Width = 0;

    TSWFDefineVideoStream() : TSWFTagOf(tagDefineVideoStream) {}

    // 7 for screen video (codec 3), else 6.
    int MinVersion() const override { return CodecID == 3 ? 7 : 6; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// One frame of a video stream: the packet in Data, or written by OnDataWrite.
class TSWFVideoFrame : public TSWFTagOf<TSWFVideoFrame, TSWFDataObject> {
public:
    std::uint16_t FrameNum = 0;
    std::uint16_t StreamID = 0;

    TSWFVideoFrame() : TSWFTagOf(tagVideoFrame) {}

    int MinVersion() const override { return 6; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};
