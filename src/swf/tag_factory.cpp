/*
 * Builds the complete tag factory on top of the display-list group. CreateTagByID asks
 * CreateDisplayListTag first, then the media switch here (shapes, bitmaps, fonts, text, sounds,
 * morph shapes, video). Any other code becomes a raw TSWFByteCodeTag that remembers its code.
 * TagClassName answers by name from a separate table, so the table and both switches must be kept
 * in step for a name to match the object created. Nothing is cached; every call makes a new
 * object.
 */
#include "swf/tag_factory.h"

#include "swf/bitmap_tags.h"
#include "swf/font_tags.h"
#include "swf/morph_tags.h"
#include "swf/shape_tags.h"
#include "swf/sound_tags.h"
#include "swf/tag_by_code.h"
#include "swf/text_tags.h"
#include "swf/video_tags.h"

#include <array>
#include <utility>

namespace {

// The tags outside the display-list and control group.
std::unique_ptr<TSWFObject> createMediaTag(std::uint16_t code)
{
    // Covers only codes absent from CreateDisplayListTag, so the order of the two lookups in
    // CreateTagByID does not change which class a code gets.
    switch (code) {
    case tagDefineShape:
        return std::make_unique<TSWFDefineShape>();
    case tagDefineBits:
        return std::make_unique<TSWFDefineBits>();
    case tagJPEGTables:
        return std::make_unique<TSWFJPEGTables>();
    case tagDefineFont:
        return std::make_unique<TSWFDefineFont>();
    case tagDefineText:
        return std::make_unique<TSWFDefineText>();
    case tagDefineFontInfo:
        return std::make_unique<TSWFDefineFontInfo>();
    case tagDefineSound:
        return std::make_unique<TSWFDefineSound>();
    case tagStartSound:
        return std::make_unique<TSWFStartSound>();
    case tagSoundStreamHead:
        return std::make_unique<TSWFSoundStreamHead>();
    case tagSoundStreamBlock:
        return std::make_unique<TSWFSoundStreamBlock>();
    case tagDefineBitsLossless:
        return std::make_unique<TSWFDefineBitsLossless>();
    case tagDefineBitsJPEG2:
        return std::make_unique<TSWFDefineBitsJPEG2>();
    case tagDefineShape2:
        return std::make_unique<TSWFDefineShape2>();
    case tagDefineShape3:
        return std::make_unique<TSWFDefineShape3>();
    case tagDefineText2:
        return std::make_unique<TSWFDefineText2>();
    case tagDefineBitsJPEG3:
        return std::make_unique<TSWFDefineBitsJPEG3>();
    case tagDefineBitsLossless2:
        return std::make_unique<TSWFDefineBitsLossless2>();
    case tagDefineEditText:
        return std::make_unique<TSWFDefineEditText>();
    case tagSoundStreamHead2:
        return std::make_unique<TSWFSoundStreamHead2>();
    case tagDefineMorphShape:
        return std::make_unique<TSWFDefineMorphShape>();
    case tagDefineFont2:
        return std::make_unique<TSWFDefineFont2>();
    case tagDefineVideoStream:
        return std::make_unique<TSWFDefineVideoStream>();
    case tagVideoFrame:
        return std::make_unique<TSWFVideoFrame>();
    case tagDefineFontInfo2:
        return std::make_unique<TSWFDefineFontInfo2>();
    case tagDefineFontAlignZones:
        return std::make_unique<TSWFDefineFontAlignZones>();
    case tagCSMTextSettings:
        return std::make_unique<TSWFCSMTextSettings>();
    case tagDefineFont3:
        return std::make_unique<TSWFDefineFont3>();
    case tagDefineShape4:
        return std::make_unique<TSWFDefineShape4>();
    case tagDefineMorphShape2:
        return std::make_unique<TSWFDefineMorphShape2>();
    case tagDefineFontName:
        return std::make_unique<TSWFDefineFontName>();
    case tagStartSound2:
        return std::make_unique<TSWFStartSound2>();
    // A display-list code also lands here, but CreateTagByID has already answered for it.
    default:
        return nullptr;
    }
}

// One entry for each code that either switch creates, searched linearly, so order does not matter.
// If a code appeared twice, the first entry would win.
constexpr std::pair<std::uint16_t, const char*> kClassNames[] = {
    {tagEnd, "TSWFEnd"},
    {tagShowFrame, "TSWFShowFrame"},
    {tagDefineShape, "TSWFDefineShape"},
    {tagPlaceObject, "TSWFPlaceObject"},
    {tagRemoveObject, "TSWFRemoveObject"},
    {tagDefineBits, "TSWFDefineBits"},
    {tagDefineButton, "TSWFDefineButton"},
    {tagJPEGTables, "TSWFJPEGTables"},
    {tagSetBackgroundColor, "TSWFSetBackgroundColor"},
    {tagDefineFont, "TSWFDefineFont"},
    {tagDefineText, "TSWFDefineText"},
    {tagDoAction, "TSWFDoAction"},
    {tagDefineFontInfo, "TSWFDefineFontInfo"},
    {tagDefineSound, "TSWFDefineSound"},
    {tagStartSound, "TSWFStartSound"},
    {tagDefineButtonSound, "TSWFDefineButtonSound"},
    {tagSoundStreamHead, "TSWFSoundStreamHead"},
    {tagSoundStreamBlock, "TSWFSoundStreamBlock"},
    {tagDefineBitsLossless, "TSWFDefineBitsLossless"},
    {tagDefineBitsJPEG2, "TSWFDefineBitsJPEG2"},
    {tagDefineShape2, "TSWFDefineShape2"},
    {tagDefineButtonCxform, "TSWFDefineButtonCxform"},
    {tagProtect, "TSWFProtect"},
    {tagPlaceObject2, "TSWFPlaceObject2"},
    {tagRemoveObject2, "TSWFRemoveObject2"},
    {tagDefineShape3, "TSWFDefineShape3"},
    {tagDefineText2, "TSWFDefineText2"},
    {tagDefineButton2, "TSWFDefineButton2"},
    {tagDefineBitsJPEG3, "TSWFDefineBitsJPEG3"},
    {tagDefineBitsLossless2, "TSWFDefineBitsLossless2"},
    {tagDefineEditText, "TSWFDefineEditText"},
    {tagDefineSprite, "TSWFDefineSprite"},
    {tagProductInfo, "TSWFProductInfo"},
    {tagFrameLabel, "TSWFFrameLabel"},
    {tagSoundStreamHead2, "TSWFSoundStreamHead2"},
    {tagDefineMorphShape, "TSWFDefineMorphShape"},
    {tagDefineFont2, "TSWFDefineFont2"},
    {tagExportAssets, "TSWFExportAssets"},
    {tagImportAssets, "TSWFImportAssets"},
    {tagEnableDebugger, "TSWFEnableDebugger"},
    {tagDoInitAction, "TSWFDoInitAction"},
    {tagDefineVideoStream, "TSWFDefineVideoStream"},
    {tagVideoFrame, "TSWFVideoFrame"},
    {tagDefineFontInfo2, "TSWFDefineFontInfo2"},
    {tagEnableDebugger2, "TSWFEnableDebugger2"},
    {tagScriptLimits, "TSWFScriptLimits"},
    {tagSetTabIndex, "TSWFSetTabIndex"},
    {tagFileAttributes, "TSWFFileAttributes"},
    {tagPlaceObject3, "TSWFPlaceObject3"},
    {tagImportAssets2, "TSWFImportAssets2"},
    {tagDefineFontAlignZones, "TSWFDefineFontAlignZones"},
    {tagCSMTextSettings, "TSWFCSMTextSettings"},
    {tagDefineFont3, "TSWFDefineFont3"},
    {tagSymbolClass, "TSWFSymbolClass"},
    {tagMetadata, "TSWFMetadata"},
    {tagDefineScalingGrid, "TSWFDefineScalingGrid"},
    {tagDoABC, "TSWFDoABC"},
    {tagDefineShape4, "TSWFDefineShape4"},
    {tagDefineMorphShape2, "TSWFDefineMorphShape2"},
    {tagDefineSceneAndFrameLabelData, "TSWFDefineSceneAndFrameLabelData"},
    {tagDefineBinaryData, "TSWFDefineBinaryData"},
    {tagDefineFontName, "TSWFDefineFontName"},
    {tagStartSound2, "TSWFStartSound2"},
};

} // namespace

// The result is never null. A known code yields its class, and any other code yields a raw tag.
std::unique_ptr<TSWFObject> CreateTagByID(std::uint16_t code)
{
    if (auto tag = CreateDisplayListTag(code))
        return tag;
    if (auto tag = createMediaTag(code))
        return tag;
    // RawTagID keeps the code so the raw body can be written back under the same tag code. Text is
    // set to the unknown-tag marker.
    auto raw = std::make_unique<TSWFByteCodeTag>();
    raw->RawTagID = code;
    raw->Text = kUnknownTagText;
    return raw;
}

std::string TagClassName(std::uint16_t code)
{
    // Linear scan over the table, comparing each code with the one asked for.
    for (const auto& [known, name] : kClassNames) {
        if (known == code)
            return name;
    }
    // Matches the class CreateTagByID builds for a code neither switch knows.
    return "TSWFByteCodeTag";
}
