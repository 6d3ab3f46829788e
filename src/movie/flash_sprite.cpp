/*
 * Builds a movie clip's timeline as a list of owned tags and writes it as one DefineSprite.
 * PlaceObject, RemoveObject and ShowFrame append tags in call order, and ShowFrame moves the
 * actions gathered by FrameActions into the list ahead of that frame's ShowFrame tags.
 * WriteToStream serialises the list into a memory buffer so the record length is known, writes
 * each video placement's frame before every ShowFrame, then appends the init actions as a separate
 * tag.
 */
#include "movie/flash_sprite.h"

#include "movie/flash_movie.h"
#include "movie/flash_place_object.h"
#include "swf/control_tags.h"
#include "swf/place_tags.h"

#include <algorithm>

TFlashSprite::TFlashSprite(TFlashMovie& owner) : TFlashVisualObject(owner) {}

TFlashSprite::~TFlashSprite() = default;

TFlashPlaceObject* TFlashSprite::PlaceObject(TFlashVisualObject* object, std::uint16_t depth)
{
    auto placement = std::make_unique<TFlashPlaceObject>(Owner(), object, depth);
    TFlashPlaceObject* raw = placement.get();
    tags_.push_back(std::move(placement));
    // The sprite's definition refers to the object, so the object's own tag must be written
    // earlier in the movie.
    if (object)
        Owner().MoveAheadOf(*object, *this);
    return raw;
}

void TFlashSprite::RemoveObject(std::uint16_t depth, TFlashIDObject* object)
{
    if (!object) {
        auto tag = std::make_unique<TSWFRemoveObject2>();
        tag->Depth = depth;
        tags_.push_back(std::move(tag));
        return;
    }
    auto tag = std::make_unique<TSWFRemoveObject>();
    tag->CharacterID = object->CharacterId();
    tag->Depth = depth;
    tags_.push_back(std::move(tag));
}

TFlashActionScript& TFlashSprite::FrameActions()
{
    if (!frameActions_)
        frameActions_ = std::make_unique<TFlashActionScript>();
    return *frameActions_;
}

TFlashActionScript& TFlashSprite::InitActions()
{
    if (!initActions_)
        initActions_ = std::make_unique<TFlashActionScript>();
    return *initActions_;
}

void TFlashSprite::ShowFrame(std::uint16_t count)
{
    if (count == 0)
        count = 1;
    frameCount_ = static_cast<std::uint16_t>(frameCount_ + count);
    // The actions are moved out, so the next FrameActions call starts an empty list for the
    // following frame.
    if (frameActions_)
        tags_.push_back(std::move(frameActions_));
    for (std::uint16_t i = 0; i < count; ++i)
        tags_.push_back(std::make_unique<TSWFShowFrame>());
}

int TFlashSprite::MinVersion() const
{
    int version = 3;
    for (const auto& tag : tags_)
        version = std::max(version, tag->MinVersion());
    for (const auto& video : videoPlacements_)
        version = std::max(version, video->MinVersion());
    if (initActions_)
        version = std::max({version, 6, initActions_->MinVersion()});
    return version;
}

std::size_t TFlashSprite::SizeHint() const
{
    // A base of 64 plus each tag's hint; tags that are not TFlashObject count 64 each, so three
    // such tags give 256.
    std::size_t size = 64;
    for (const auto& tag : tags_) {
        const auto* object = dynamic_cast<const TFlashObject*>(tag.get());
        size += object ? object->SizeHint() : 64;
    }
    return size;
}

void TFlashSprite::WriteToStream(TBitsEngine& be)
{
    if (frameCount_ == 0)
        ShowFrame(1);

    TMemoryStream body;
    TBitsEngine bodyEngine(body);
    bodyEngine.WriteWord(CharacterId());
    bodyEngine.WriteWord(frameCount_);
    const std::uint8_t version = Owner().WritingVersion();
    std::uint16_t frame = 0;
    bool endsWithEnd = false;
    for (auto& item : tags_) {
        // Only items at library level 0 are inspected as SWF tags for ShowFrame and End.
        const auto* tag = item->LibraryLevel() == 0 ? dynamic_cast<const TSWFObject*>(item.get()) : nullptr;
        if (auto* placement = dynamic_cast<TFlashPlaceObject*>(item.get()))
            placement->SetSWFVersion(version);
        // frame counts the ShowFrames written so far, so the first ShowFrame gets video frame 0 of
        // every placement, the second frame 1.
        if (tag && tag->TagID == tagShowFrame) {
            for (auto& video : videoPlacements_)
                video->WriteFrame(bodyEngine, frame);
            ++frame;
        }
        item->WriteToStream(bodyEngine);
        // Only the last item decides; an End earlier in the list still gets another End after the
        // final tag.
        endsWithEnd = tag && tag->TagID == tagEnd;
    }
    if (!endsWithEnd)
        TSWFEnd().WriteToStream(bodyEngine);
    bodyEngine.FlushLastByte(true);

    be.FlushLastByte(true);
    TSWFObject::WriteRecordHeader(be, tagDefineSprite, static_cast<std::uint32_t>(body.size()));
    be.WriteBuffer(body.data(), body.size());

    if (initActions_)
        initActions_->WriteInitActionToStream(be, CharacterId());
}

std::vector<TFlashIDObject*> TFlashSprite::Dependencies() const
{
    std::vector<TFlashIDObject*> result;
    // No duplicates are removed: a character placed twice is listed twice.
    for (const auto& item : tags_) {
        if (const auto* placement = dynamic_cast<const TFlashPlaceObject*>(item.get())) {
            if (placement->Character())
                result.push_back(placement->Character());
        }
    }
    for (const auto& video : videoPlacements_) {
        if (video->Character())
            result.push_back(video->Character());
    }
    return result;
}
