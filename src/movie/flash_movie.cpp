/*
 * Builds the main timeline as an owned list of movie objects and plain tags, and MakeStream
 * serialises it into the body stream. Characters take ids from nextCharacterId_ through
 * AddCharacter. MoveAheadOf reorders the list so that definitions come before their users. Frame
 * actions collect in frameActions_ until ShowFrame or FlushFrameActions appends them. While
 * MakeStream runs, writingVersion_ carries the version raised so far to the items being written.
 */
#include "movie/flash_movie.h"

#include "movie/flash_image.h"
#include "movie/flash_place_object.h"
#include "movie/flash_shape.h"
#include "movie/flash_sprite.h"
#include "swf/asset_tags.h"
#include "swf/control_tags.h"
#include "swf/place_tags.h"

#include <algorithm>
#include <cmath>

namespace {

bool isPlacementCode(std::uint16_t code)
{
    return code == tagPlaceObject || code == tagPlaceObject2 || code == tagPlaceObject3;
}

bool isEndTag(const TBasedSWFObject& object)
{
    // Only items at library level 0 are checked as plain End tags.
    if (object.LibraryLevel() != 0)
        return false;
    const auto* tag = dynamic_cast<const TSWFObject*>(&object);
    return tag && tag->TagID == tagEnd;
}

// Dependencies form a tree in any movie that can be written; the bound only keeps a malformed cycle from
// recursing forever.
constexpr int kMaxDependencyDepth = 64;

} // namespace

TFlashMovie::TFlashMovie(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax, std::int32_t yMax, float fps,
                         bool systemCoord)
    : TBasedSWFStream(xMin, yMin, xMax, yMax, fps, systemCoord)
{
}

TFlashMovie::~TFlashMovie() = default;

int TFlashMovie::IndexOf(const TBasedSWFObject* object) const
{
    // Lookups are nearly always about recently added objects.
    for (std::size_t i = objects_.size(); i-- > 0;) {
        if (objects_[i].get() == object)
            return static_cast<int>(i);
    }
    return -1;
}

void TFlashMovie::MoveAheadOf(const TBasedSWFObject& object, const TBasedSWFObject& anchor)
{
    moveAheadOf(object, anchor, 0);
}

void TFlashMovie::moveAheadOf(const TBasedSWFObject& object, const TBasedSWFObject& anchor, int depth)
{
    if (depth > kMaxDependencyDepth)
        return;
    const int from = IndexOf(&object);
    const int to = IndexOf(&anchor);
    // An object already ahead of its anchor, or missing from the list, is left where it is.
    if (from < 0 || to < 0 || from <= to)
        return;
    auto moved = std::move(objects_[static_cast<std::size_t>(from)]);
    objects_.erase(objects_.begin() + from);
    // Because from is greater than to, the erase does not shift the anchor's slot. Moving D ahead
    // of B in [A,B,C,D] gives [A,D,B,C].
    objects_.insert(objects_.begin() + to, std::move(moved));
    // A moved definition may now stand ahead of characters it uses itself.
    if (const auto* character = dynamic_cast<const TFlashIDObject*>(&object)) {
        for (const TFlashIDObject* dependency : character->Dependencies()) {
            if (dependency)
                moveAheadOf(*dependency, object, depth + 1);
        }
    }
}

TFlashImage* TFlashMovie::AddImage(const std::string& fileName)
{
    // The image is listed and takes its id before loading, so a throwing load leaves it in the
    // list.
    TFlashImage* image = AddCharacter(std::make_unique<TFlashImage>(*this), &images_);
    if (!fileName.empty())
        image->LoadFromFile(fileName);
    return image;
}

TFlashShape* TFlashMovie::AddRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    TFlashShape* shape = AddShape();
    shape->MakeRectangle(left, top, right, bottom);
    return shape;
}

TFlashShape* TFlashMovie::AddShape()
{
    return AddCharacter(std::make_unique<TFlashShape>(*this), &shapes_);
}

TFlashSprite* TFlashMovie::AddSprite(TFlashVisualObject* firstObject)
{
    TFlashSprite* sprite = AddCharacter(std::make_unique<TFlashSprite>(*this), &sprites_);
    if (firstObject)
        sprite->PlaceObject(firstObject, 1);
    return sprite;
}

TFlashPlaceObject* TFlashMovie::PlaceObject(TFlashVisualObject* object, std::uint16_t depth)
{
    return Append(std::make_unique<TFlashPlaceObject>(*this, object, depth));
}

void TFlashMovie::RemoveObject(std::uint16_t depth, TFlashIDObject* object)
{
    if (!object) {
        // Without an object, only the depth is recorded, using RemoveObject2.
        auto tag = std::make_unique<TSWFRemoveObject2>();
        tag->Depth = depth;
        Append(std::move(tag));
        return;
    }
    auto tag = std::make_unique<TSWFRemoveObject>();
    tag->CharacterID = object->CharacterId();
    tag->Depth = depth;
    Append(std::move(tag));
}

TSWFExportAssets* TFlashMovie::ExportAssets(const std::string& name, std::uint16_t characterId)
{
    auto tag = std::make_unique<TSWFExportAssets>();
    tag->SetAsset(name, characterId);
    return Append(std::move(tag));
}

TFlashActionScript& TFlashMovie::FrameActions()
{
    if (!frameActions_)
        frameActions_ = std::make_unique<TFlashActionScript>();
    return *frameActions_;
}

void TFlashMovie::FlushFrameActions()
{
    // Moving the actions out leaves frameActions_ null, so the next FrameActions call starts a new
    // set.
    if (frameActions_)
        objects_.push_back(std::move(frameActions_));
}

void TFlashMovie::ShowFrame(std::uint16_t count)
{
    if (count == 0)
        count = 1;
    FlushFrameActions();
    for (std::uint16_t i = 0; i < count; ++i) {
        objects_.push_back(std::make_unique<TSWFShowFrame>());
        // The header count grows here for each frame, but MakeStream later replaces it with the
        // frames it actually counts.
        SetFramesCount(static_cast<std::uint16_t>(FramesCount() + 1));
    }
}

std::size_t TFlashMovie::bodySizeHint() const
{
    std::size_t size = 64;
    for (const auto& item : objects_) {
        // Each item is counted by the first kind it matches. Unknown items get a flat 64 bytes.
        if (const auto* object = dynamic_cast<const TFlashObject*>(item.get())) {
            size += object->SizeHint();
        } else if (const auto* data = dynamic_cast<const TSWFDataObject*>(item.get())) {
            size += std::max<std::size_t>(data->BodySize, data->DataSize()) + 64;
        } else if (const auto* tag = dynamic_cast<const TSWFObject*>(item.get())) {
            size += tag->BodySize + 64;
        } else {
            size += 64;
        }
    }
    return size;
}

void TFlashMovie::MakeStream()
{
    // A body grown write by write would hold its old and new buffers at once each time it doubles; a
    // generous reservation costs only address space, since pages that are never written stay unmapped.
    BodyStream();
    if (OwnsBody()) {
        std::vector<std::uint8_t> reserved;
        const std::size_t hint = bodySizeHint();
        // The reservation is one eighth above the estimate, so a hint of 800000 reserves 900000
        // bytes.
        reserved.reserve(hint + hint / 8);
        SetBodyStream(std::make_unique<TMemoryStream>(std::move(reserved)));
    }
    TMemoryStream& body = BodyStream();
    // Clearing the body makes each MakeStream call rebuild it from scratch rather than append.
    body.Clear();
    TBitsEngine be(body);
    std::uint8_t version = Version();
    // Items that ask WritingVersion during the loop see this value, raised by each item's
    // MinVersion.
    writingVersion_ = version;

    if (BackgroundColorSet) {
        TSWFSetBackgroundColor tag;
        tag.Color = backgroundColor_;
        tag.WriteToStream(be);
    }

    std::uint32_t frames = 0;
    bool placed = false;
    const std::size_t count = objects_.size();
    try {
        for (std::size_t i = 0; i < count; ++i) {
            // The percentage counts finished items, so three items report 33, 67 and 100.
            reportProgress(static_cast<int>(std::lround(100.0 * static_cast<double>(i + 1) / count)),
                           pkMakingStream);
            TBasedSWFObject& item = *objects_[i];
            version = static_cast<std::uint8_t>(std::max<int>(version, item.MinVersion()));
            writingVersion_ = version;
            if (item.LibraryLevel() == 0) {
                if (const auto* tag = dynamic_cast<const TSWFObject*>(&item)) {
                    if (tag->TagID == tagShowFrame) {
                        for (auto& video : videoPlacements_)
                            video->WriteFrame(be, static_cast<std::uint16_t>(frames));
                        ++frames;
                    } else if (isPlacementCode(tag->TagID)) {
                        placed = true;
                    }
                }
            } else {
                if (auto* placement = dynamic_cast<TFlashPlaceObject*>(&item)) {
                    // A placement object learns the version reached so far before it writes
                    // itself.
                    placement->SetSWFVersion(version);
                    placed = true;
                }
                if (const auto* object = dynamic_cast<const TFlashObject*>(&item))
                    frames += object->MainTimelineFrames();
            }
            item.WriteToStream(be);
        }
    } catch (...) {
        // Resetting on failure makes WritingVersion fall back to Version() once the exception
        // leaves.
        writingVersion_ = 0;
        throw;
    }
    writingVersion_ = 0;

    // A movie with placements but no closed frame still gets one frame, so its content is shown.
    if (frames == 0 && placed) {
        TSWFShowFrame().WriteToStream(be);
        frames = 1;
    }
    if (objects_.empty() || !isEndTag(*objects_.back()))
        TSWFEnd().WriteToStream(be);
    be.FlushLastByte(true);

    // Counts above the 16-bit header field are clamped, so 70000 frames become 65535.
    SetFramesCount(static_cast<std::uint16_t>(std::min<std::uint32_t>(frames, 0xFFFF)));
    // The version is only raised, never lowered below what the header already holds.
    if (version > Version())
        SetVersion(version);
}

void TFlashMovie::ChangeHeader()
{
    // Once the version reaches 8 the inset is switched off, and nothing here switches it back on.
    if (Version() >= 8)
        bitmapEdgeInset_ = false;
}
