/*
 * Reads and writes small control tags: frame labels, the background colour, file attributes,
 * metadata, script limits, tab indexes, product info and the scene and frame label table. Each
 * reader bounds itself to the tag with TTagBodyScope and most read into locals before assigning
 * fields, so a failed read leaves the earlier values. After reading, each reader skips any bytes
 * it did not use to the end of the tag. Each writer emits the same fields in the order its reader
 * expects them.
 */
#include "swf/control_tags.h"

#include "swf/swf_error.h"
#include "swf/tag_body.h"

#include <string>

// ---------------------------------------------------------------- FrameLabel

void TSWFFrameLabel::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    std::string name = be.ReadString();
    // Only a single byte after the name is the anchor flag; anything else is not ours to interpret.
    bool anchor = false;
    // With one byte left after the name it is read as the anchor flag; with two or more left none
    // are read and all are skipped.
    if (body.Left() == 1)
        anchor = be.ReadByte() != 0;
    Name = std::move(name);
    IsAnchor = anchor;
    body.SkipToEnd();
}

void TSWFFrameLabel::WriteTagBody(TBitsEngine& be)
{
    be.WriteString(Name);
    // The flag byte is written only when set; a tag without it reads back as not an anchor.
    if (IsAnchor)
        be.WriteByte(1);
}

// ---------------------------------------------------------------- SetBackgroundColor

void TSWFSetBackgroundColor::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const TPackedColor color = be.ReadRGB();
    Color.SetColor(color);
    body.SkipToEnd();
}

void TSWFSetBackgroundColor::WriteTagBody(TBitsEngine& be)
{
    be.WriteRGB(Color.Color());
}

// ---------------------------------------------------------------- FileAttributes

std::uint8_t TSWFFileAttributes::FlagByte() const
{
    // Bits 0x02 and 0x80 have no named field and are carried in ReservedBits, so a flag byte of
    // 0x89 is written back as 0x89.
    std::uint8_t b = ReservedBits & 0x82;
    if (UseNetwork)
        b |= 0x01;
    if (SuppressCrossDomainCaching)
        b |= 0x04;
    if (ActionScript3)
        b |= 0x08;
    if (HasMetadata)
        b |= 0x10;
    if (UseGPU)
        b |= 0x20;
    if (UseDirectBlit)
        b |= 0x40;
    return b;
}

void TSWFFileAttributes::SetFlagByte(std::uint8_t value)
{
    UseNetwork = value & 0x01;
    SuppressCrossDomainCaching = value & 0x04;
    ActionScript3 = value & 0x08;
    HasMetadata = value & 0x10;
    UseGPU = value & 0x20;
    UseDirectBlit = value & 0x40;
    // Keeps the bits without a named field so that FlagByte can put them back.
    ReservedBits = value & 0x82;
}

void TSWFFileAttributes::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint8_t flags = be.ReadByte();
    SetFlagByte(flags);
    body.SkipToEnd();
}

void TSWFFileAttributes::WriteTagBody(TBitsEngine& be)
{
    be.WriteByte(FlagByte());
    // Three zero bytes complete the four-byte field; the reader takes only the first byte and
    // skips these.
    be.WriteByte(0);
    be.WriteByte(0);
    be.WriteByte(0);
}

// ---------------------------------------------------------------- Metadata

void TSWFMetadata::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    Metadata = be.ReadString();
    body.SkipToEnd();
}

void TSWFMetadata::WriteTagBody(TBitsEngine& be)
{
    be.WriteString(Metadata, true, true);
}

// ---------------------------------------------------------------- ScriptLimits

void TSWFScriptLimits::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint16_t depth = be.ReadWord();
    const std::uint16_t timeout = be.ReadWord();
    MaxRecursionDepth = depth;
    ScriptTimeoutSeconds = timeout;
    body.SkipToEnd();
}

void TSWFScriptLimits::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(MaxRecursionDepth);
    be.WriteWord(ScriptTimeoutSeconds);
}

// ---------------------------------------------------------------- SetTabIndex

void TSWFSetTabIndex::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint16_t depth = be.ReadWord();
    const std::uint16_t index = be.ReadWord();
    Depth = depth;
    TabIndex = index;
    body.SkipToEnd();
}

void TSWFSetTabIndex::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(Depth);
    be.WriteWord(TabIndex);
}

// ---------------------------------------------------------------- ProductInfo

namespace {

std::uint64_t readU64(TBitsEngine& be)
{
    // The low word comes first: a low word of 2 and a high word of 1 give 0x100000002.
    const std::uint64_t low = be.ReadDWord();
    const std::uint64_t high = be.ReadDWord();
    return low | (high << 32);
}

void writeU64(TBitsEngine& be, std::uint64_t value)
{
    // The cast keeps the low 32 bits, written before the high ones to match readU64.
    be.WriteDWord(static_cast<std::uint32_t>(value));
    be.WriteDWord(static_cast<std::uint32_t>(value >> 32));
}

} // namespace

void TSWFProductInfo::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint32_t product = be.ReadDWord();
    const std::uint32_t edition = be.ReadDWord();
    const std::uint8_t major = be.ReadByte();
    const std::uint8_t minor = be.ReadByte();
    // The build number and date are 64-bit values, each stored as two 32-bit words.
    const std::uint64_t build = readU64(be);
    const std::uint64_t date = readU64(be);
    ProductID = product;
    Edition = edition;
    MajorVersion = major;
    MinorVersion = minor;
    BuildNumber = build;
    CompilationDate = date;
    body.SkipToEnd();
}

void TSWFProductInfo::WriteTagBody(TBitsEngine& be)
{
    be.WriteDWord(ProductID);
    be.WriteDWord(Edition);
    be.WriteByte(MajorVersion);
    be.WriteByte(MinorVersion);
    writeU64(be, BuildNumber);
    writeU64(be, CompilationDate);
}

// ---------------------------------------------------------------- DefineSceneAndFrameLabelData

void TSWFDefineSceneAndFrameLabelData::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    // Each entry takes at least two bytes, so a count larger than that is corrupt; checking it first keeps
    // a bad count from reserving memory.
    auto checkedCount = [&](const char* what) {
        const std::uint32_t count = be.ReadEncodedU32();
        // The count is checked against the bytes left after it is read: with 10 bytes left, at
        // most 5 entries pass.
        if (count > body.Left() / 2)
            throw ESWFFormatError(std::string("DefineSceneAndFrameLabelData: ") + std::to_string(count) + " " + what +
                                  " do not fit in the " + std::to_string(body.Left()) + " bytes left");
        return count;
    };
    std::vector<TScene> scenes(checkedCount("scenes"));
    for (auto& scene : scenes) {
        scene.Offset = be.ReadEncodedU32();
        scene.Name = be.ReadString();
    }
    // The label count is checked against what is left after the scenes, so both lists together
    // must fit in the tag.
    std::vector<TFrameLabel> labels(checkedCount("frame labels"));
    for (auto& label : labels) {
        label.FrameNum = be.ReadEncodedU32();
        label.Label = be.ReadString();
    }
    Scenes = std::move(scenes);
    FrameLabels = std::move(labels);
    body.SkipToEnd();
}

void TSWFDefineSceneAndFrameLabelData::WriteTagBody(TBitsEngine& be)
{
    // The counts are written from the vector sizes, cut to 32 bits, before their entries as the
    // reader expects.
    be.WriteEncodedU32(static_cast<std::uint32_t>(Scenes.size()));
    for (const auto& scene : Scenes) {
        be.WriteEncodedU32(scene.Offset);
        be.WriteString(scene.Name);
    }
    be.WriteEncodedU32(static_cast<std::uint32_t>(FrameLabels.size()));
    for (const auto& label : FrameLabels) {
        be.WriteEncodedU32(label.FrameNum);
        be.WriteString(label.Label);
    }
}
