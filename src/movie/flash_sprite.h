// A movie clip character: its own timeline of placements, frame actions and ShowFrame tags, written as one
// DefineSprite (and a DoInitAction when it has init actions).
#pragma once

#include "movie/action_script.h"
#include "movie/flash_object.h"

#include <cstdint>
#include <memory>
#include <vector>

class TFlashPlaceObject;
class TFlashPlaceVideo;
class TFlashVideo;

class TFlashSprite : public TFlashVisualObject {
public:
    using TTagList = std::vector<std::unique_ptr<TBasedSWFObject>>;

    explicit TFlashSprite(TFlashMovie& owner);
    ~TFlashSprite() override;

    // A placement of the object at the depth in the sprite's current frame. An object that stands after
    // the sprite in the movie's object list is moved ahead of it, since the sprite's tag refers to it.
    TFlashPlaceObject* PlaceObject(TFlashVisualObject* object, std::uint16_t depth);
    // A video from the sprite's current frame count on, looping, without sound; the video is moved ahead
    // of the sprite in the object list (flash_place_video.cpp).
    TFlashPlaceVideo* PlaceVideo(TFlashVideo* video, std::uint16_t depth);
    // RemoveObject2 of the depth without an object, else RemoveObject of the object's id at the depth.
    void RemoveObject(std::uint16_t depth, TFlashIDObject* object = nullptr);
    // The actions of the sprite's current frame, made on first use.
    TFlashActionScript& FrameActions();
    bool HasFrameActions() const { return frameActions_ != nullptr; }
    // Actions run once before the sprite is first used, written as a DoInitAction after the sprite.
    TFlashActionScript& InitActions();
    bool HasInitActions() const { return initActions_ != nullptr; }
    // Closes the current frame: count frames are added (0 counts as 1), pending frame actions go in first,
    // then count ShowFrame tags.
    void ShowFrame(std::uint16_t count = 1);

    std::uint16_t FrameCount() const { return frameCount_; }
    void SetFrameCount(std::uint16_t count) { frameCount_ = count; }
    // The sprite's timeline in order; an imported movie fills it with copies of its control tags.
    TTagList& Tags() { return tags_; }
    // Video placements of this sprite; each writes its frame just before every ShowFrame of the sprite.
    std::vector<std::unique_ptr<TFlashPlaceObject>>& VideoPlacements() { return videoPlacements_; }

    // The highest version of its tags, at least 3 (6 with init actions).
    int MinVersion() const override;
    std::size_t SizeHint() const override;
    // A sprite without any frame gets one first.
    void WriteToStream(TBitsEngine& be) override;
    // The characters placed in the sprite.
    std::vector<TFlashIDObject*> Dependencies() const override;

private:
    std::unique_ptr<TFlashActionScript> frameActions_;
    std::unique_ptr<TFlashActionScript> initActions_;
    std::uint16_t frameCount_ = 0;
    TTagList tags_;
    std::vector<std::unique_ptr<TFlashPlaceObject>> videoPlacements_;
};
