// Timeline and movie-level control tags: frame ends and labels, background colour, file attributes,
// metadata, script limits, tab order, product information and scene/label data.
#pragma once

#include "swf/records.h"
#include "swf/swf_object.h"

#include <cstdint>
#include <string>
#include <vector>

// Ends a frame; written as the bare header 40 00.
class TSWFShowFrame : public TSWFTagOf<TSWFShowFrame> {
public:
    TSWFShowFrame() : TSWFTagOf(tagShowFrame) {}
};

// Ends the tag list of a movie or sprite; written as the bare header 00 00.
class TSWFEnd : public TSWFTagOf<TSWFEnd> {
public:
    TSWFEnd() : TSWFTagOf(tagEnd) {}
};

// Names the current frame; with IsAnchor the name is also a named anchor (SWF 6).
class TSWFFrameLabel : public TSWFTagOf<TSWFFrameLabel> {
public:
    std::string Name;  // bytes as given, no code-page conversion
    bool IsAnchor = false;

    TSWFFrameLabel() : TSWFTagOf(tagFrameLabel) {}
    explicit TSWFFrameLabel(std::string name, bool isAnchor = false)
        : TSWFTagOf(tagFrameLabel), Name(std::move(name)), IsAnchor(isAnchor)
    {
    }

    int MinVersion() const override { return IsAnchor ? 6 : 3; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

class TSWFSetBackgroundColor : public TSWFTagOf<TSWFSetBackgroundColor> {
public:
    TSWFRGB Color;

    TSWFSetBackgroundColor() : TSWFTagOf(tagSetBackgroundColor) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// The flag byte of FileAttributes. The movie builder sets none of them.
class TSWFFileAttributes : public TSWFTagOf<TSWFFileAttributes> {
public:
    bool UseNetwork = false;                  // bit 0
    bool SuppressCrossDomainCaching = false;  // bit 2
    bool ActionScript3 = false;               // bit 3
    bool HasMetadata = false;                 // bit 4
    bool UseGPU = false;                      // bit 5
    bool UseDirectBlit = false;               // bit 6
    // Bits 1 and 7, unnamed; kept so that a read tag is written back as it was.
    std::uint8_t ReservedBits = 0;

    TSWFFileAttributes() : TSWFTagOf(tagFileAttributes) {}

    std::uint8_t FlagByte() const;
    void SetFlagByte(std::uint8_t value);

    int MinVersion() const override { return 8; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// XML metadata of the movie, written as UTF-8 with a terminating zero.
class TSWFMetadata : public TSWFTagOf<TSWFMetadata> {
public:
    std::string Metadata;

    TSWFMetadata() : TSWFTagOf(tagMetadata) {}

    int MinVersion() const override { return 8; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

class TSWFScriptLimits : public TSWFTagOf<TSWFScriptLimits> {
public:
    std::uint16_t MaxRecursionDepth = 256;
    std::uint16_t ScriptTimeoutSeconds = 15;

    TSWFScriptLimits() : TSWFTagOf(tagScriptLimits) {}

    int MinVersion() const override { return 7; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

class TSWFSetTabIndex : public TSWFTagOf<TSWFSetTabIndex> {
public:
    std::uint16_t Depth = 0;
    std::uint16_t TabIndex = 0;

    TSWFSetTabIndex() : TSWFTagOf(tagSetTabIndex) {}

    int MinVersion() const override { return 7; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// The tool that produced the movie: product, edition, its version and build, and the compile time in
// milliseconds since 1970.
class TSWFProductInfo : public TSWFTagOf<TSWFProductInfo> {
public:
    std::uint32_t ProductID = 0;
    std::uint32_t Edition = 0;
    std::uint8_t MajorVersion = 0;
    std::uint8_t MinorVersion = 0;
    std::uint64_t BuildNumber = 0;
    std::uint64_t CompilationDate = 0;

    TSWFProductInfo() : TSWFTagOf(tagProductInfo) {}

    int MinVersion() const override { return 9; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// Scenes (first frame, name) and frame labels (frame number, label) of the main timeline.
class TSWFDefineSceneAndFrameLabelData : public TSWFTagOf<TSWFDefineSceneAndFrameLabelData> {
public:
    struct TScene {
        std::uint32_t Offset = 0;
        std::string Name;
        bool operator==(const TScene&) const = default;
    };
    struct TFrameLabel {
        std::uint32_t FrameNum = 0;
        std::string Label;
        bool operator==(const TFrameLabel&) const = default;
    };

    std::vector<TScene> Scenes;
    std::vector<TFrameLabel> FrameLabels;

    TSWFDefineSceneAndFrameLabelData() : TSWFTagOf(tagDefineSceneAndFrameLabelData) {}

    int MinVersion() const override { return 9; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};
