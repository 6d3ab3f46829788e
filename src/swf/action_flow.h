// Actions that branch or open a block of the following actions: Jump, If, DefineFunction,
// DefineFunction2, With and Try. Their offsets and sizes are either given (static, as read from a file) or
// resolved at write time through position markers placed in the same list.
#pragma once

#include "swf/action.h"

#include <cstdint>
#include <string>
#include <vector>

class TSWFActionJump : public TSWFAction4 {
public:
    TSWFActionJump() : TSWFAction4(actJump) {}

    std::int16_t BranchOffset() const { return branchOffset_; }
    // Fixes the offset; the marker is then ignored.
    void SetBranchOffset(std::int16_t value);
    bool StaticOffset = false;
    // The branch target, created on first use (JumpToBack true, Enabled true, SizeOffset 2).
    TSWFOffsetMarker* JumpMarker();
    TSWFOffsetMarker* JumpMarkerIfAny() const { return marker_.Get(); }
    // Refers to a marker already placed in the list (a backward branch).
    void SetJumpMarker(TSWFOffsetMarker* marker) { marker_.Set(marker); }

    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
    int MarkerCount() const override { return 1; }
    TSWFOffsetMarker* MarkerAt(int) const override { return marker_.Get(); }
    void SetMarkerAt(int, TSWFOffsetMarker* marker) override { marker_.Set(marker); }
    TSWFOffsetMarker* CreateMarkerAt(int) override { return marker_.GetOrCreate(); }
    std::unique_ptr<TSWFOffsetMarker> ReleaseMarker(TSWFOffsetMarker* marker) override { return marker_.Release(marker); }

protected:
    explicit TSWFActionJump(std::uint8_t code) : TSWFAction4(code) {}

private:
    std::int16_t branchOffset_ = 0;
    TMarkerSlot marker_;
};

class TSWFActionIf : public TSWFActionJump {
public:
    TSWFActionIf() : TSWFActionJump(actIf) {}
};

// Common part of the actions whose last field is the size of the block of actions that follows them
// (DefineFunction, DefineFunction2, With): the size is static or measured up to the end marker.
class TSWFBlockAction : public TSWFAction {
public:
    std::uint16_t CodeSize() const { return codeSize_; }
    void SetCodeSize(std::uint16_t value);
    bool StaticCodeSize = false;
    TSWFOffsetMarker* EndMarker();
    TSWFOffsetMarker* EndMarkerIfAny() const { return marker_.Get(); }
    void SetEndMarker(TSWFOffsetMarker* marker) { marker_.Set(marker); }

    void Assign(const TSWFAction& source) override;
    int MarkerCount() const override { return 1; }
    TSWFOffsetMarker* MarkerAt(int) const override { return marker_.Get(); }
    void SetMarkerAt(int, TSWFOffsetMarker* marker) override { marker_.Set(marker); }
    TSWFOffsetMarker* CreateMarkerAt(int) override { return marker_.GetOrCreate(); }
    std::unique_ptr<TSWFOffsetMarker> ReleaseMarker(TSWFOffsetMarker* marker) override { return marker_.Release(marker); }

protected:
    using TSWFAction::TSWFAction;
    void readCodeSize(TBitsEngine& be);
    // Writes the size field, which must be the last field of the body.
    void writeCodeSize(TBitsEngine& be);

private:
    std::uint16_t codeSize_ = 0;
    TMarkerSlot marker_;
};

class TSWFActionDefineFunction : public TSWFBlockAction {
public:
    std::string FunctionName;
    std::vector<std::string> Params;

    TSWFActionDefineFunction() : TSWFBlockAction(actDefineFunction) {}
    int MinVersion() const override { return 5; }
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

struct TSWFRegisterParam {
    std::uint8_t Register = 0;
    std::string Name;
    bool operator==(const TSWFRegisterParam&) const = default;
};

class TSWFActionDefineFunction2 : public TSWFBlockAction {
public:
    std::string FunctionName;
    std::uint8_t RegisterCount = 0;
    bool PreloadParent = false;
    bool PreloadRoot = false;
    bool SuppressSuper = false;
    bool PreloadSuper = false;
    bool SuppressArguments = false;
    bool PreloadArguments = false;
    bool SuppressThis = false;
    bool PreloadThis = false;
    bool PreloadGlobal = false;
    std::vector<TSWFRegisterParam> Parameters;

    TSWFActionDefineFunction2() : TSWFBlockAction(actDefineFunction2) {}
    int MinVersion() const override { return 7; }
    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

class TSWFActionWith : public TSWFBlockAction {
public:
    TSWFActionWith() : TSWFBlockAction(actWith) {}
    int MinVersion() const override { return 5; }
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
};

// Try with its three blocks. The try size counts from the end of this record to the try marker, the catch
// size from there to the catch marker, the finally size from there to the finally marker.
class TSWFActionTry : public TSWFAction7 {
public:
    bool CatchInRegister = false;
    bool CatchBlock = false;
    bool FinallyBlock = false;
    std::string CatchName;
    std::uint8_t CatchRegister = 0;

    TSWFActionTry() : TSWFAction7(actTry) {}

    std::uint16_t TrySize() const { return sizes_[0]; }
    std::uint16_t CatchSize() const { return sizes_[1]; }
    std::uint16_t FinallySize() const { return sizes_[2]; }
    // Setting a size fixes all three; the markers are then ignored.
    void SetTrySize(std::uint16_t value);
    void SetCatchSize(std::uint16_t value);
    void SetFinallySize(std::uint16_t value);
    bool StaticSize = false;

    TSWFOffsetMarker* TryMarker() { return marker(0); }
    TSWFOffsetMarker* CatchMarker() { return marker(1); }
    TSWFOffsetMarker* FinallyMarker() { return marker(2); }

    void Assign(const TSWFAction& source) override;
    void ReadData(TBitsEngine& be) override;
    void WriteActionBody(TBitsEngine& be) override;
    int MarkerCount() const override { return 3; }
    TSWFOffsetMarker* MarkerAt(int index) const override { return markers_[index].Get(); }
    void SetMarkerAt(int index, TSWFOffsetMarker* marker) override { markers_[index].Set(marker); }
    TSWFOffsetMarker* CreateMarkerAt(int index) override { return marker(index); }
    std::unique_ptr<TSWFOffsetMarker> ReleaseMarker(TSWFOffsetMarker* marker) override;

private:
    TSWFOffsetMarker* marker(int index);
    std::uint16_t sizes_[3] = {0, 0, 0};
    TMarkerSlot markers_[3];
};
