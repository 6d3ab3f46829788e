// A placement of a character on a timeline (main timeline or sprite): depth, instance name, matrix and the
// other display settings, written as PlaceObject2, or PlaceObject3 when it needs the SWF 8 additions.
#pragma once

#include "movie/action_script.h"
#include "movie/flash_object.h"
#include "swf/place_tags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Coordinates are multiplied by the movie's unit factor. The placement is told the version it is written
// for (the width of clip-event flags depends on it) by the timeline that writes it.
class TFlashPlaceObject : public TFlashObject {
public:
    // character may be null (a placement that only modifies the depth).
    TFlashPlaceObject(TFlashMovie& owner, TFlashVisualObject* character, std::uint16_t depth);
    ~TFlashPlaceObject() override;

    TFlashVisualObject* Character() const { return character_; }
    std::uint16_t Depth() const { return tag_.Depth; }
    // The tag written for the placement.
    TSWFPlaceObject3& PlaceTag() { return tag_; }
    const TSWFPlaceObject3& PlaceTag() const { return tag_; }

    // The instance name.
    void SetName(const std::string& name);
    // The translation (times the unit factor). (0, 0) on a placement without a matrix that does not move a
    // character stores nothing, so no matrix is written.
    void SetTranslate(std::int32_t x, std::int32_t y);
    // Scale factors, 1.0 = 100%.
    void SetScale(float scaleX, float scaleY);
    // Turns the matrix by the angle in degrees.
    void SetRotate(double angle);
    // Made on first use; the placement then writes it.
    TSWFColorTransform& ColorTransform();
    // The placed character masks the depths up to clipDepth.
    void SetClipDepth(std::uint16_t clipDepth);
    void SetRatio(std::uint16_t ratio);
    // Modifies the character already at the depth instead of placing a new one.
    void SetMove(bool move);
    // A mode above 1 makes the placement a PlaceObject3.
    void SetBlendMode(std::uint8_t mode);
    void SetBitmapCaching(bool value);
    // Made on first use; filters make the placement a PlaceObject3.
    TSWFFilterList& Filters();
    // The actions run on the clip events (TSWFClipEvent bits) of a sprite placement: one list per set of
    // events, made on first use.
    TFlashActionScript& ClipEventActions(std::uint32_t eventFlags);

    void SetSWFVersion(std::uint8_t version) { tag_.SWFVersion = version; }

    // Video placements write their frame tags here just before each ShowFrame of their timeline.
    virtual void WriteFrame(TBitsEngine& /*be*/, std::uint16_t /*frame*/) {}

    // 8 when the SWF 8 additions are used, else 5 with clip actions, else 3.
    int MinVersion() const override;
    void WriteToStream(TBitsEngine& be) override;

private:
    TFlashVisualObject* character_;
    TSWFPlaceObject3 tag_;
    // The builders handed out, each appending to its record of the tag's clip actions.
    std::vector<std::pair<TSWFClipActionRecord*, std::unique_ptr<TFlashActionScript>>> clipEventActions_;
};
