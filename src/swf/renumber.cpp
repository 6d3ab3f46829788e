/*
 * Maps character IDs from old to new values in the tags that define or refer to characters.
 * TCharacterIdMap is a table of 65536 slots, filled with Add. DefinedCharacterIds returns pointers
 * to the ID fields that a definition tag owns, so a caller can rewrite them, and
 * DefinedCharacterCount says how many IDs a tag code defines. RenumberReferences then rewrites
 * each reference field through the map and descends into the tags of a sprite.
 */
#include "swf/renumber.h"

#include "swf/action_tags.h"
#include "swf/asset_tags.h"
#include "swf/bitmap_tags.h"
#include "swf/button_tags.h"
#include "swf/data_tags.h"
#include "swf/font_tags.h"
#include "swf/morph_tags.h"
#include "swf/place_tags.h"
#include "swf/shape_tags.h"
#include "swf/sound_tags.h"
#include "swf/sprite_tags.h"
#include "swf/text_tags.h"
#include "swf/video_tags.h"

namespace {

bool isBitmapFillType(std::uint8_t type)
{
    // The bitmap fill-style codes form one contiguous range, so solid and gradient types fall
    // outside it and are skipped.
    return type >= fsTileBitmap && type <= fsNonSmoothClipBitmap;
}

void remap(std::uint16_t& id, const TCharacterIdMap& map)
{
    id = map.Map(id);
}

void renumberFill(TSWFFillStyle* fill, const TCharacterIdMap& map)
{
    // Both tests matter: the type decides whether the fill names a bitmap, and the cast reaches
    // BitmapID. A null fill is ignored.
    if (!fill || !isBitmapFillType(fill->FillStyleType))
        return;
    if (auto* image = dynamic_cast<TSWFImageFill*>(fill))
        remap(image->BitmapID, map);
}

void renumberStyles(const TSWFFillStyleList* fills, const TSWFLineStyleList* lines, const TCharacterIdMap& map)
{
    // Either list may be null, because a style-change record need not carry new styles.
    if (fills) {
        for (const auto& fill : *fills)
            renumberFill(fill.get(), map);
    }
    if (lines) {
        // A DefineShape4 line may be drawn with a bitmap fill of its own.
        for (const auto& line : *lines) {
            if (const auto* line2 = dynamic_cast<const TSWFLineStyle2*>(line.get()))
                renumberFill(line2->FillStyle(), map);
        }
    }
}

void renumberEdges(const TSWFShapeRecordList& edges, const TCharacterIdMap& map)
{
    for (const auto& record : edges) {
        // Only style-change records can bring new style lists partway through a shape. Other
        // records refer to no character and are skipped.
        if (record->Kind() != srStyleChange)
            continue;
        // The static_cast depends on Kind() having already identified a style change.
        const auto& change = static_cast<const TSWFStyleChangeRecord&>(*record);
        renumberStyles(change.FindNewFillStyles(), change.FindNewLineStyles(), map);
    }
}

void renumberShape(TSWFDefineShape& shape, const TCharacterIdMap& map)
{
    // The shape's initial styles come first, then the styles introduced inside its edge list.
    renumberStyles(&shape.FillStyles, &shape.LineStyles, map);
    renumberEdges(shape.Edges, map);
}

void renumberMorphShape(TSWFDefineMorphShape& morph, const TCharacterIdMap& map)
{
    // Both ends of a morph style are plain styles.
    for (const auto& fill : morph.MorphFillStyles) {
        // Null entries in the morph style lists are skipped.
        if (fill) {
            renumberFill(&fill->StartStyle(), map);
            renumberFill(&fill->EndStyle(), map);
        }
    }
    for (const auto& line : morph.MorphLineStyles) {
        if (!line)
            continue;
        // Each end is checked separately, since only a TSWFLineStyle2 end holds a fill of its own.
        for (TSWFLineStyle* end : {&line->StartStyle(), &line->EndStyle()}) {
            if (const auto* line2 = dynamic_cast<const TSWFLineStyle2*>(end))
                renumberFill(line2->FillStyle(), map);
        }
    }
    renumberEdges(morph.StartEdges, map);
    renumberEdges(morph.EndEdges, map);
}

void renumberPlacement(TSWFBasedPlaceObject& place, const TCharacterIdMap& map)
{
    if (auto* place2 = dynamic_cast<TSWFPlaceObject2*>(&place)) {
        // A PlaceObject2 or PlaceObject3 carries a character only with PlaceFlagHasCharacter, so a
        // move without one keeps its ID. Returning before SetCharacterID matters because the
        // PlaceObject2 setter would turn the flag on. A plain PlaceObject is always remapped.
        if (!place2->PlaceFlagHasCharacter)
            return;
    }
    place.SetCharacterID(map.Map(place.CharacterID()));
}

void renumberButtonSound(TSWFDefineButtonSound& tag, const TCharacterIdMap& map)
{
    remap(tag.ButtonID, map);
    for (auto& state : tag.Sounds) {
        // Sound ID 0 marks a state without a sound and is left as it is.
        if (state.SoundID != 0)
            remap(state.SoundID, map);
    }
}

} // namespace

// There is one slot for each 16-bit ID, and a negative entry means the ID has no mapping yet.
TCharacterIdMap::TCharacterIdMap() : ids_(65536, -1) {}

void TCharacterIdMap::Add(std::uint16_t oldId, std::uint16_t newId)
{
    // The first mapping for an old ID wins. Add(5, 9) followed by Add(5, 12) leaves 5 mapped to 9.
    if (ids_[oldId] < 0)
        ids_[oldId] = newId;
}

bool IsCharacterDefinitionCode(std::uint16_t code)
{
    // These are the codes that define exactly one character each; DefinedCharacterCount counts
    // each of them as 1.
    switch (code) {
    case tagDefineShape:
    case tagDefineBits:
    case tagDefineButton:
    case tagDefineFont:
    case tagDefineText:
    case tagDefineSound:
    case tagDefineBitsLossless:
    case tagDefineBitsJPEG2:
    case tagDefineShape2:
    case tagDefineShape3:
    case tagDefineText2:
    case tagDefineButton2:
    case tagDefineBitsJPEG3:
    case tagDefineBitsLossless2:
    case tagDefineEditText:
    case tagDefineSprite:
    case tagDefineMorphShape:
    case tagDefineFont2:
    case tagDefineVideoStream:
    case tagDefineFont3:
    case tagDefineShape4:
    case tagDefineMorphShape2:
    case tagDefineBinaryData:
        return true;
    default:
        return false;
    }
}

std::vector<std::uint16_t*> DefinedCharacterIds(TSWFObject& tag)
{
    // This test comes before the definition casts, so a TSWFByteCodeTag yields no IDs even if it
    // also matches one of them.
    if (dynamic_cast<TSWFByteCodeTag*>(&tag))
        return {};
    // The pointers refer into the tag itself and stay valid only as long as the tag and its fields
    // do. Callers write new IDs through them.
    if (auto* shape = dynamic_cast<TSWFDefineShape*>(&tag))
        return {&shape->ShapeID};
    if (auto* image = dynamic_cast<TSWFImageTag*>(&tag))
        return {&image->CharacterID};
    if (auto* button = dynamic_cast<TSWFBasedButton*>(&tag))
        return {&button->ButtonID};
    if (auto* font = dynamic_cast<TSWFDefineFont*>(&tag))
        return {&font->FontID};
    if (auto* text = dynamic_cast<TSWFDefineText*>(&tag))
        return {&text->CharacterID};
    if (auto* sound = dynamic_cast<TSWFDefineSound*>(&tag))
        return {&sound->SoundID};
    if (auto* edit = dynamic_cast<TSWFDefineEditText*>(&tag))
        return {&edit->CharacterID};
    if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(&tag))
        return {&sprite->SpriteID};
    if (auto* morph = dynamic_cast<TSWFDefineMorphShape*>(&tag))
        return {&morph->CharacterID};
    if (auto* video = dynamic_cast<TSWFDefineVideoStream*>(&tag))
        return {&video->CharacterID};
    if (auto* data = dynamic_cast<TSWFDefineBinaryData*>(&tag))
        return {&data->CharacterID};
    // An import tag defines one character per imported asset, so it returns one pointer per entry,
    // in the order of Assets.
    if (auto* imports = dynamic_cast<TSWFImportAssets*>(&tag)) {
        std::vector<std::uint16_t*> ids;
        ids.reserve(imports->Assets.size());
        for (auto& asset : imports->Assets)
            ids.push_back(&asset.ID);
        return ids;
    }
    return {};
}

std::size_t DefinedCharacterCount(std::uint16_t code, const TSWFObject* tag)
{
    // The count comes from the code, not the object, so a definition code counts 1 even when tag
    // is null.
    if (IsCharacterDefinitionCode(code))
        return 1;
    // An import code counts its assets only when the object is a TSWFImportAssets; otherwise,
    // including a null tag, the count is 0.
    if (code == tagImportAssets || code == tagImportAssets2) {
        if (const auto* imports = dynamic_cast<const TSWFImportAssets*>(tag))
            return imports->Assets.size();
    }
    return 0;
}

void RenumberReferences(TSWFObject& tag, const TCharacterIdMap& map)
{
    // The switch dispatches on TagID and each branch then casts. A tag whose object is not of the
    // expected class is left unchanged.
    switch (tag.TagID) {
    case tagDefineShape:
    case tagDefineShape2:
    case tagDefineShape3:
    case tagDefineShape4:
        if (auto* shape = dynamic_cast<TSWFDefineShape*>(&tag))
            renumberShape(*shape, map);
        return;
    case tagDefineMorphShape:
    case tagDefineMorphShape2:
        if (auto* morph = dynamic_cast<TSWFDefineMorphShape*>(&tag))
            renumberMorphShape(*morph, map);
        return;
    case tagPlaceObject:
    case tagPlaceObject2:
    case tagPlaceObject3:
        if (auto* place = dynamic_cast<TSWFBasedPlaceObject*>(&tag))
            renumberPlacement(*place, map);
        return;
    case tagRemoveObject:
        if (auto* remove = dynamic_cast<TSWFRemoveObject*>(&tag))
            remap(remove->CharacterID, map);
        return;
    case tagDefineButton:
    case tagDefineButton2:
        if (auto* button = dynamic_cast<TSWFBasedButton*>(&tag)) {
            for (auto& record : button->Records)
                remap(record->CharacterID, map);
        }
        return;
    case tagDefineText:
    case tagDefineText2:
        if (auto* text = dynamic_cast<TSWFDefineText*>(&tag)) {
            for (auto& record : text->TextRecords) {
                // A text record names a font only when StyleFlagsHasFont is set, so FontID is
                // remapped only then.
                if (record.StyleFlagsHasFont)
                    remap(record.FontID, map);
            }
        }
        return;
    case tagDefineFontInfo:
    case tagDefineFontInfo2:
        if (auto* info = dynamic_cast<TSWFDefineFontInfo*>(&tag))
            remap(info->FontID, map);
        return;
    case tagStartSound:
        if (auto* start = dynamic_cast<TSWFStartSound*>(&tag))
            remap(start->SoundID, map);
        return;
    case tagDefineButtonSound:
        if (auto* sounds = dynamic_cast<TSWFDefineButtonSound*>(&tag))
            renumberButtonSound(*sounds, map);
        return;
    case tagDefineButtonCxform:
        if (auto* cxform = dynamic_cast<TSWFDefineButtonCxform*>(&tag))
            remap(cxform->ButtonID, map);
        return;
    case tagDefineEditText:
        if (auto* edit = dynamic_cast<TSWFDefineEditText*>(&tag)) {
            // FontID is meaningful only with HasFont; without it the field is not touched.
            if (edit->HasFont)
                remap(edit->FontID, map);
        }
        return;
    case tagDefineSprite:
        // The sprite's own tags are renumbered recursively with the same map, so placements and
        // other references inside the sprite follow the new IDs.
        if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(&tag)) {
            for (auto& inner : sprite->Tags())
                RenumberReferences(*inner, map);
        }
        return;
    case tagExportAssets:
    case tagSymbolClass:
        // ExportAssets and SymbolClass share this branch through the TSWFExportAssets cast, and
        // every listed ID is remapped.
        if (auto* assets = dynamic_cast<TSWFExportAssets*>(&tag)) {
            for (auto& asset : assets->Assets)
                remap(asset.ID, map);
        }
        return;
    case tagDoInitAction:
        if (auto* init = dynamic_cast<TSWFDoInitAction*>(&tag))
            remap(init->SpriteID, map);
        return;
    case tagVideoFrame:
        if (auto* frame = dynamic_cast<TSWFVideoFrame*>(&tag))
            remap(frame->StreamID, map);
        return;
    case tagDefineFontAlignZones:
        if (auto* zones = dynamic_cast<TSWFDefineFontAlignZones*>(&tag))
            remap(zones->FontID, map);
        return;
    case tagCSMTextSettings:
        if (auto* settings = dynamic_cast<TSWFCSMTextSettings*>(&tag))
            remap(settings->TextID, map);
        return;
    case tagDefineScalingGrid:
        if (auto* grid = dynamic_cast<TSWFDefineScalingGrid*>(&tag))
            remap(grid->CharacterID, map);
        return;
    case tagDefineFontName:
        if (auto* name = dynamic_cast<TSWFDefineFontName*>(&tag))
            remap(name->FontID, map);
        return;
    // Tags with no character references, and unknown codes, pass through unchanged.
    default:
        return;
    }
}
