// Buttons: DefineButton and DefineButton2 (state records and actions or conditional actions), and the
// DefineButtonSound and DefineButtonCxform tags that add sounds and a colour transform to a button.
#pragma once

#include "swf/action_list.h"
#include "swf/filters.h"
#include "swf/records.h"
#include "swf/swf_object.h"
#include "swf/tag_context.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One character of a button in the states it shows. The colour transform (with alpha), filters and blend
// mode exist only in the DefineButton2 layout.
class TSWFButtonRecord {
public:
    bool ButtonHasBlendMode = false;
    bool ButtonHasFilterList = false;
    bool StateHitTest = false;
    bool StateDown = false;
    bool StateOver = false;
    bool StateUp = false;
    std::uint16_t CharacterID = 0;
    std::uint16_t Depth = 0;
    TSWFMatrix Matrix;
    TSWFColorTransform ColorTransform;
    TSWFFilterList FilterList;
    std::uint8_t BlendMode = 0;

    TSWFButtonRecord() { ColorTransform.SetHasAlpha(true); }
    void Assign(const TSWFButtonRecord& source);
    // The record after its first (flag) byte, which the caller has read to tell it from the end flag.
    void ReadFromStream(TBitsEngine& be, std::uint8_t flags, bool button2);
    void WriteToStream(TBitsEngine& be, bool button2) const;
};

// The records, and the button's id, shared by both button tags.
class TSWFBasedButton : public TSWFObject, public TSWFContextReader {
public:
    std::uint16_t ButtonID = 0;
    std::vector<std::unique_ptr<TSWFButtonRecord>> Records;
    bool ParseActions = true;

    TSWFButtonRecord& AddRecord();

    void SetReadContext(const TSWFReadContext& context) override { ParseActions = context.ParseActions; }
    void Assign(const TBasedSWFObject& source) override;

protected:
    explicit TSWFBasedButton(std::uint16_t tagId) : TSWFObject(tagId) {}
    // Records up to and including the end flag.
    static std::vector<std::unique_ptr<TSWFButtonRecord>> readRecords(TBitsEngine& be, bool button2);
    void writeRecords(TBitsEngine& be, bool button2) const;
};

// DefineButton: ButtonID, the records, then one action list run on release.
class TSWFDefineButton : public TSWFAssignedTagOf<TSWFDefineButton, TSWFBasedButton> {
public:
    TSWFActionList Actions;

    TSWFDefineButton() : TSWFAssignedTagOf(tagDefineButton) {}

    void Assign(const TBasedSWFObject& source) override;
    // On an error the tag keeps its previous fields.
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// The actions of one set of button state transitions (and a key code, 7 bits).
class TSWFButtonCondAction {
public:
    bool CondIdleToOverDown = false;
    bool CondOutDownToIdle = false;
    bool CondOutDownToOverDown = false;
    bool CondOverDownToOutDown = false;
    bool CondOverDownToOverUp = false;
    bool CondOverUpToOverDown = false;
    bool CondOverUpToIdle = false;
    bool CondIdleToOverUp = false;
    std::uint8_t CondKeyPress = 0;
    bool CondOverDownToIdle = false;
    TSWFActionList Actions;

    // The two condition bytes in file order (first byte high).
    std::uint16_t Conditions() const;
    void SetConditions(std::uint16_t value);
    void Assign(const TSWFButtonCondAction& source);
};

// DefineButton2: ButtonID, TrackAsMenu, the offset to the conditions, the records (DefineButton2
// layout), then the conditional actions, each with the offset to the next (0 for the last).
class TSWFDefineButton2 : public TSWFAssignedTagOf<TSWFDefineButton2, TSWFBasedButton> {
public:
    bool TrackAsMenu = false;
    std::vector<std::unique_ptr<TSWFButtonCondAction>> Conditions;

    TSWFDefineButton2() : TSWFAssignedTagOf(tagDefineButton2) {}

    TSWFButtonCondAction& AddCondition();

    void Assign(const TBasedSWFObject& source) override;
    int MinVersion() const override { return 3; }
    // On an error the tag keeps its previous fields.
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// A sound played on one button transition, with its SOUNDINFO. SoundID 0 means none, and then nothing
// more is stored.
struct TSWFButtonSoundState {
    struct TEnvelopePoint {
        std::uint32_t Pos44 = 0;
        std::uint16_t LeftLevel = 0;
        std::uint16_t RightLevel = 0;
        bool operator==(const TEnvelopePoint&) const = default;
    };

    std::uint16_t SoundID = 0;
    bool SyncStop = false;
    bool SyncNoMultiple = false;
    bool HasInPoint = false;
    bool HasOutPoint = false;
    bool HasLoops = false;
    std::uint32_t InPoint = 0;
    std::uint32_t OutPoint = 0;
    std::uint16_t LoopCount = 0;
    std::vector<TEnvelopePoint> Envelope;  // at most 255 points are written

    bool operator==(const TSWFButtonSoundState&) const = default;
    void ReadFromStream(TBitsEngine& be);
    void WriteToStream(TBitsEngine& be) const;
};

// DefineButtonSound: ButtonID and the sounds of the transitions OverUpToIdle, IdleToOverUp,
// OverUpToOverDown and OverDownToOverUp, in that order.
class TSWFDefineButtonSound : public TSWFTagOf<TSWFDefineButtonSound> {
public:
    std::uint16_t ButtonID = 0;
    std::array<TSWFButtonSoundState, 4> Sounds;

    TSWFDefineButtonSound() : TSWFTagOf(tagDefineButtonSound) {}

    int MinVersion() const override { return 2; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// DefineButtonCxform: ButtonID and a CXFORM (no alpha) for a DefineButton.
class TSWFDefineButtonCxform : public TSWFTagOf<TSWFDefineButtonCxform> {
public:
    std::uint16_t ButtonID = 0;
    TSWFColorTransform ColorTransform;
    // Bytes after the CXFORM (some authoring tools write one transform per button record); kept so that a
    // read tag is written back as it was.
    std::vector<std::uint8_t> TrailingData;

    TSWFDefineButtonCxform() : TSWFTagOf(tagDefineButtonCxform) {}

    int MinVersion() const override { return 2; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};
