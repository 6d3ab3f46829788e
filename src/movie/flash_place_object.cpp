/*
 * Builds a placement by storing each setting in a TSWFPlaceObject3 and raising the matching Has
 * flag, so only settings that were touched get written. ClipEventActions hands out one action
 * builder per distinct set of event flags. MinVersion derives the lowest version the used settings
 * need. WriteToStream lets the tag pick PlaceObject2 or PlaceObject3 before it writes.
 */
#include "movie/flash_place_object.h"

#include "movie/flash_movie.h"

TFlashPlaceObject::TFlashPlaceObject(TFlashMovie& owner, TFlashVisualObject* character, std::uint16_t depth)
    : TFlashObject(owner), character_(character)
{
    tag_.Depth = depth;
    if (character)
        tag_.SetCharacterID(character->CharacterId());
}

TFlashPlaceObject::~TFlashPlaceObject() = default;

void TFlashPlaceObject::SetName(const std::string& name)
{
    tag_.SetName(name);
}

void TFlashPlaceObject::SetTranslate(std::int32_t x, std::int32_t y)
{
    // A (0, 0) translation is stored only when a matrix already exists or the placement moves a
    // character, so a plain placement at the origin writes no matrix.
    if (x == 0 && y == 0 && !tag_.PlaceFlagHasMatrix && !tag_.PlaceFlagMove)
        return;
    // This uses the movie's TwipsFactor directly, because a placement has no twips switch of its
    // own; with a factor of 20, (3, -2) is stored as (60, -40).
    const int factor = Owner().TwipsFactor();
    tag_.Matrix().SetTranslate(x * factor, y * factor);
    tag_.PlaceFlagHasMatrix = true;
}

void TFlashPlaceObject::SetScale(float scaleX, float scaleY)
{
    tag_.Matrix().SetScale(scaleX, scaleY);
    tag_.PlaceFlagHasMatrix = true;
}

void TFlashPlaceObject::SetRotate(double angle)
{
    tag_.Matrix().Rotate(angle);
    tag_.PlaceFlagHasMatrix = true;
}

TSWFColorTransform& TFlashPlaceObject::ColorTransform()
{
    tag_.PlaceFlagHasColorTransform = true;
    return tag_.ColorTransform();
}

void TFlashPlaceObject::SetClipDepth(std::uint16_t clipDepth)
{
    tag_.SetClipDepth(clipDepth);
}

void TFlashPlaceObject::SetRatio(std::uint16_t ratio)
{
    tag_.SetRatio(ratio);
}

void TFlashPlaceObject::SetMove(bool move)
{
    tag_.PlaceFlagMove = move;
}

void TFlashPlaceObject::SetBlendMode(std::uint8_t mode)
{
    tag_.BlendMode = mode;
    // Any mode at or below bmNormal clears the flag, so no blend field is written for it.
    tag_.PlaceFlagHasBlendMode = mode > bmNormal;
}

void TFlashPlaceObject::SetBitmapCaching(bool value)
{
    tag_.PlaceFlagHasCacheAsBitmap = value;
    tag_.BitmapCache = value ? 1 : 0;
}

TSWFFilterList& TFlashPlaceObject::Filters()
{
    return tag_.FilterList();
}

TFlashActionScript& TFlashPlaceObject::ClipEventActions(std::uint32_t eventFlags)
{
    // Flags are matched exactly, so a repeated set returns its existing builder, while an
    // overlapping but different set gets a record of its own.
    for (const auto& [record, builder] : clipEventActions_) {
        if (record->EventFlags == eventFlags)
            return *builder;
    }
    TSWFClipActions& clipActions = tag_.ClipActions();
    TSWFClipActionRecord& record = clipActions.AddRecord();
    record.EventFlags = eventFlags;
    // AllEventFlags must cover the flags of every record, so each new set is ORed in.
    clipActions.AllEventFlags |= eventFlags;
    tag_.PlaceFlagHasClipActions = true;
    clipEventActions_.emplace_back(&record, std::make_unique<TFlashActionScript>(record.Actions));
    return *clipEventActions_.back().second;
}

int TFlashPlaceObject::MinVersion() const
{
    // Any SWF 8 addition forces version 8, even when clip actions are also present.
    const bool extended = tag_.BlendMode > bmNormal || tag_.HasFilters() || tag_.PlaceFlagHasCacheAsBitmap;
    if (extended)
        return 8;
    return tag_.HasClipActions() ? 5 : 3;
}

void TFlashPlaceObject::WriteToStream(TBitsEngine& be)
{
    tag_.ChooseTagCode();
    tag_.WriteToStream(be);
}
