// Display-list tags: placing a character at a depth (PlaceObject, PlaceObject2, PlaceObject3 with their
// clip actions, filters and blend mode) and removing it (RemoveObject, RemoveObject2).
#pragma once

#include "swf/action_list.h"
#include "swf/filters.h"
#include "swf/records.h"
#include "swf/swf_object.h"
#include "swf/tag_context.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Clip events, bit i being the i-th flag of CLIPEVENTFLAGS in file order. Movies before version 6
// store bits 0-15 only.
enum TSWFClipEvent : std::uint32_t {
    ceKeyUp = 1u << 0,
    ceKeyDown = 1u << 1,
    ceMouseUp = 1u << 2,
    ceMouseDown = 1u << 3,
    ceMouseMove = 1u << 4,
    ceUnload = 1u << 5,
    ceEnterFrame = 1u << 6,
    ceLoad = 1u << 7,
    ceDragOver = 1u << 8,
    ceRollOut = 1u << 9,
    ceRollOver = 1u << 10,
    ceReleaseOutside = 1u << 11,
    ceRelease = 1u << 12,
    cePress = 1u << 13,
    ceInitialize = 1u << 14,
    ceData = 1u << 15,
    ceConstruct = 1u << 16,
    ceKeyPress = 1u << 17,
    ceDragOut = 1u << 18,
};

// Event flags as stored: 16 bits before version 6; from 6, 32 bits with bits 16-18 at the end of the
// third byte and the reserved bits zero (ignored when read).
void WriteClipEventFlags(TBitsEngine& be, std::uint32_t flags, std::uint8_t swfVersion);
std::uint32_t ReadClipEventFlags(TBitsEngine& be, std::uint8_t swfVersion);

// The actions of one clip event, with the key of a key-press event.
class TSWFClipActionRecord {
public:
    std::uint32_t EventFlags = 0;
    std::uint8_t KeyCode = 0;  // written only when EventFlags has ceKeyPress
    TSWFActionList Actions;

    void Assign(const TSWFClipActionRecord& source);
};

// CLIPACTIONS: the union of the events handled and one record per event set.
class TSWFClipActions {
public:
    std::uint32_t AllEventFlags = 0;
    std::vector<std::unique_ptr<TSWFClipActionRecord>> Records;

    TSWFClipActionRecord& AddRecord();
    void Assign(const TSWFClipActions& source);
    // Reserved UI16, AllEventFlags, the records and the end marker, sized for the version. With
    // parseActions false each record's actions stay one raw block.
    void ReadFromStream(TBitsEngine& be, std::uint8_t swfVersion, bool parseActions);
    void WriteToStream(TBitsEngine& be, std::uint8_t swfVersion);
};

// The character and depth that all placements share.
class TSWFBasedPlaceObject : public TSWFTagOf<TSWFBasedPlaceObject> {
public:
    std::uint16_t Depth = 0;

    std::uint16_t CharacterID() const { return characterId_; }
    virtual void SetCharacterID(std::uint16_t id) { characterId_ = id; }

protected:
    explicit TSWFBasedPlaceObject(std::uint16_t tagId) : TSWFTagOf(tagId) {}
    std::uint16_t characterId_ = 0;
};

// PlaceObject: CharacterID, Depth, MATRIX, and a CXFORM (no alpha) when forced or when the transform has
// add or multiply terms. A read tag that carried a CXFORM writes it again.
class TSWFPlaceObject : public TSWFTagOf<TSWFPlaceObject, TSWFBasedPlaceObject> {
public:
    TSWFMatrix Matrix;
    TSWFColorTransform ColorTransform;
    bool ForceColorTransform = false;

    TSWFPlaceObject() : TSWFTagOf(tagPlaceObject) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// PlaceObject2: every part optional behind its flag. Setting the character, name, ratio or clip depth sets
// its flag; the matrix, colour transform and clip actions are created on first use (their flags are the
// caller's). SWFVersion sizes the clip-event flags.
class TSWFPlaceObject2 : public TSWFAssignedTagOf<TSWFPlaceObject2, TSWFBasedPlaceObject>, public TSWFContextReader {
public:
    bool PlaceFlagHasCharacter = false;
    bool PlaceFlagHasClipActions = false;
    bool PlaceFlagHasClipDepth = false;
    bool PlaceFlagHasColorTransform = false;
    bool PlaceFlagHasMatrix = false;
    bool PlaceFlagHasName = false;
    bool PlaceFlagHasRatio = false;
    bool PlaceFlagMove = false;
    bool ParseActions = true;
    std::uint8_t SWFVersion = 3;

    TSWFPlaceObject2() : TSWFAssignedTagOf(tagPlaceObject2) {}

    void SetCharacterID(std::uint16_t id) override;
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    std::uint16_t Ratio() const { return ratio_; }
    void SetRatio(std::uint16_t ratio);
    std::uint16_t ClipDepth() const { return clipDepth_; }
    void SetClipDepth(std::uint16_t depth);

    TSWFMatrix& Matrix();
    const TSWFMatrix* MatrixIfAny() const { return matrix_.get(); }
    // Created with HasAlpha, the form PlaceObject2 stores.
    TSWFColorTransform& ColorTransform();
    const TSWFColorTransform* ColorTransformIfAny() const { return colorTransform_.get(); }
    TSWFClipActions& ClipActions();
    const TSWFClipActions* ClipActionsIfAny() const { return clipActions_.get(); }
    // True when clip actions will be written: the flag is set and there is at least one record.
    bool HasClipActions() const;

    void SetReadContext(const TSWFReadContext& context) override;
    void Assign(const TBasedSWFObject& source) override;
    int MinVersion() const override;
    // On an error the object keeps its previous fields.
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    explicit TSWFPlaceObject2(std::uint16_t tagId) : TSWFAssignedTagOf(tagId) {}
    // A new object of the same class, for reading into before the fields are taken over.
    virtual std::unique_ptr<TSWFPlaceObject2> createEmpty() const;
    void readBody(TBitsEngine& be, std::size_t bodyEnd);
    // Extension points of the PlaceObject3 layout.
    virtual void readExtraAfterFlags(TBitsEngine& /*be*/) {}
    virtual void readExtraAfterDepth(TBitsEngine& /*be*/) {}
    virtual void readExtraBeforeClipActions(TBitsEngine& /*be*/) {}
    virtual void writeExtraAfterFlags(TBitsEngine& /*be*/) {}
    virtual void writeExtraAfterDepth(TBitsEngine& /*be*/) {}
    virtual void writeExtraBeforeClipActions(TBitsEngine& /*be*/) {}

private:
    std::string name_;
    std::uint16_t ratio_ = 0;
    std::uint16_t clipDepth_ = 0;
    std::unique_ptr<TSWFMatrix> matrix_;
    std::unique_ptr<TSWFColorTransform> colorTransform_;
    std::unique_ptr<TSWFClipActions> clipActions_;
};

enum TSWFBlendMode : std::uint8_t {
    bmNormal0 = 0,
    bmNormal = 1,
    bmLayer = 2,
    bmMultiply = 3,
    bmScreen = 4,
    bmLighten = 5,
    bmDarken = 6,
    bmDifference = 7,
    bmAdd = 8,
    bmSubtract = 9,
    bmInvert = 10,
    bmAlpha = 11,
    bmErase = 12,
    bmOverlay = 13,
    bmHardlight = 14,
};

// PlaceObject3: PlaceObject2 with a second flag byte, a class name, filters, blend mode, bitmap caching
// and (from SWF 11) visibility and an opaque background. With WriteAsPlaceObject2 it writes the plain
// PlaceObject2 layout; ChooseTagCode picks that form whenever none of the additions is in use.
class TSWFPlaceObject3 : public TSWFAssignedTagOf<TSWFPlaceObject3, TSWFPlaceObject2> {
public:
    bool PlaceFlagHasImage = false;
    bool PlaceFlagHasClassName = false;
    bool PlaceFlagHasCacheAsBitmap = false;
    bool PlaceFlagHasBlendMode = false;
    bool PlaceFlagHasFilterList = false;
    bool PlaceFlagHasVisible = false;
    bool PlaceFlagHasOpaqueBackground = false;
    std::uint8_t BlendMode = bmNormal0;
    std::uint8_t BitmapCache = 1;  // written with PlaceFlagHasCacheAsBitmap
    std::uint8_t Visible = 1;      // written with PlaceFlagHasVisible
    TPackedColor BackgroundColor = 0;  // RGBA, written with PlaceFlagHasOpaqueBackground
    bool WriteAsPlaceObject2 = false;

    TSWFPlaceObject3() : TSWFAssignedTagOf(tagPlaceObject3) {}

    const std::string& ClassName() const { return className_; }
    // A non-empty name sets PlaceFlagHasClassName.
    void SetClassName(const std::string& name);
    // Created on first use, which sets PlaceFlagHasFilterList.
    TSWFFilterList& FilterList();
    const TSWFFilterList* FilterListIfAny() const { return filterList_.get(); }
    bool HasFilters() const { return filterList_ && !filterList_->Empty(); }

    // Writes the tag as PlaceObject2 (code 26) when it has no blend mode above 1, no filters, no bitmap
    // caching and none of the other PlaceObject3 additions; otherwise as PlaceObject3 (code 70).
    void ChooseTagCode();

    void Assign(const TBasedSWFObject& source) override;
    int MinVersion() const override;

protected:
    std::unique_ptr<TSWFPlaceObject2> createEmpty() const override;
    void readExtraAfterFlags(TBitsEngine& be) override;
    void readExtraAfterDepth(TBitsEngine& be) override;
    void readExtraBeforeClipActions(TBitsEngine& be) override;
    void writeExtraAfterFlags(TBitsEngine& be) override;
    void writeExtraAfterDepth(TBitsEngine& be) override;
    void writeExtraBeforeClipActions(TBitsEngine& be) override;

private:
    bool extendedLayout() const { return !WriteAsPlaceObject2; }

    std::string className_;
    std::unique_ptr<TSWFFilterList> filterList_;
};

class TSWFRemoveObject : public TSWFTagOf<TSWFRemoveObject> {
public:
    std::uint16_t CharacterID = 0;
    std::uint16_t Depth = 0;

    TSWFRemoveObject() : TSWFTagOf(tagRemoveObject) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

class TSWFRemoveObject2 : public TSWFTagOf<TSWFRemoveObject2> {
public:
    std::uint16_t Depth = 0;

    TSWFRemoveObject2() : TSWFTagOf(tagRemoveObject2) {}

    int MinVersion() const override { return 3; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};
