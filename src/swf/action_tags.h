// Frame scripts: DoAction and DoInitAction, and the reading and writing of an action list closed by its
// end flag, which clip actions and button conditions share.
#pragma once

#include "swf/action_list.h"
#include "swf/swf_object.h"
#include "swf/tag_context.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Reads an action body that ends at endPosition: decoded into actions when parse is true (up to the end
// flag), otherwise kept as one raw block without its final zero. Leaves the stream at endPosition.
void ReadActionBody(TSWFActionList& actions, TBitsEngine& be, std::size_t endPosition, bool parse);
// Writes the actions and the end flag. The flag is always written: a raw block never holds it (it is
// dropped when read), and a last record that happens to end in a zero byte is still a record.
void WriteActionBody(TSWFActionList& actions, TBitsEngine& be);

// DoAction: the frame's action list and its end flag. The list is owned unless the caller gives one
// with SetActions, which must then outlive the tag (or be replaced first).
class TSWFDoAction : public TSWFAssignedTagOf<TSWFDoAction>, public TSWFContextReader {
public:
    bool ParseActions = true;

    TSWFDoAction() : TSWFAssignedTagOf(tagDoAction) {}

    TSWFActionList& Actions();
    const TSWFActionList& Actions() const;
    // Uses the caller's list without owning it; null goes back to an owned list.
    void SetActions(TSWFActionList* actions);
    bool OwnsActions() const { return external_ == nullptr; }

    void SetReadContext(const TSWFReadContext& context) override { ParseActions = context.ParseActions; }
    // Copies the actions into this tag's own list.
    void Assign(const TBasedSWFObject& source) override;
    // 3, or the highest version the actions need.
    int MinVersion() const override;
    // On an error the tag keeps its previous actions.
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    explicit TSWFDoAction(std::uint16_t tagId) : TSWFAssignedTagOf(tagId) {}

private:
    TSWFActionList own_;
    TSWFActionList* external_ = nullptr;
};

// DoInitAction: the sprite whose initialisation the actions are, then as DoAction.
class TSWFDoInitAction : public TSWFAssignedTagOf<TSWFDoInitAction, TSWFDoAction> {
public:
    std::uint16_t SpriteID = 0;

    TSWFDoInitAction() : TSWFAssignedTagOf(tagDoInitAction) {}

    void Assign(const TBasedSWFObject& source) override;
    int MinVersion() const override { return 6; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};
