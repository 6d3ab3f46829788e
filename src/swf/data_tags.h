// Tags that attach data to a movie or a character: DoABC (ActionScript 3 bytecode, kept raw),
// DefineBinaryData and DefineScalingGrid.
#pragma once

#include "swf/records.h"
#include "swf/swf_object.h"
#include "swf/tag_context.h"

#include <cstdint>
#include <string>
#include <vector>

// Flags (UI32: the low byte as given, three zero bytes), the zero-terminated name, then the ABC block.
// The block is never decoded, so the tag is written back byte for byte.
class TSWFDoABC : public TSWFTagOf<TSWFDoABC>, public TSWFContextReader {
public:
    std::uint32_t Flags = 0;
    std::string Name;
    std::vector<std::uint8_t> ABCData;
    bool ParseActions = false;  // taken from the reading context; the block stays raw either way

    TSWFDoABC() : TSWFTagOf(tagDoABC) {}

    void SetReadContext(const TSWFReadContext& context) override { ParseActions = context.ParseActions; }
    int MinVersion() const override { return 9; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// CharacterID, a reserved UI32 (zero), then the data block.
class TSWFDefineBinaryData : public TSWFTagOf<TSWFDefineBinaryData, TSWFDataObject> {
public:
    std::uint16_t CharacterID = 0;

    TSWFDefineBinaryData() : TSWFTagOf(tagDefineBinaryData) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// The nine-slice grid of a sprite or button: CharacterID and the centre rectangle (RECT, twips).
class TSWFDefineScalingGrid : public TSWFTagOf<TSWFDefineScalingGrid> {
public:
    std::uint16_t CharacterID = 0;
    TSWFRect Splitter;

    TSWFDefineScalingGrid() : TSWFTagOf(tagDefineScalingGrid) {}

    int MinVersion() const override { return 8; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};
