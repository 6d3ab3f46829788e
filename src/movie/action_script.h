// Writes ActionScript bytecode one action at a time, in execution order, into an action list that ends up
// as a DoAction (or DoInitAction) tag; branches and function bodies end at position markers.
#pragma once

#include "swf/action_basic.h"
#include "swf/action_body.h"
#include "swf/action_flow.h"
#include "swf/action_list.h"
#include "swf/action_push.h"
#include "swf/swf_object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TSWFDoAction;
class TSWFDoInitAction;

// Push type meaning "keep the type derived from the value"; never stored in a push.
inline constexpr std::uint8_t ptAutomatic = 10;

// The flags of DefineFunction2: the low byte is the first flag byte of the record, bit 8 PreloadGlobal.
enum TFunction2Flag : std::uint16_t {
    f2PreloadThis = 0x0001,
    f2SuppressThis = 0x0002,
    f2PreloadArguments = 0x0004,
    f2SuppressArguments = 0x0008,
    f2PreloadSuper = 0x0010,
    f2SuppressSuper = 0x0020,
    f2PreloadRoot = 0x0040,
    f2PreloadParent = 0x0080,
    f2PreloadGlobal = 0x0100,
};

// Nothing is checked: action order, stack balance and marker placement are the caller's. Every marker a
// branch refers to must be placed (SetMarker) in this list before the list is written.
class TFlashActionScript : public TBasedSWFObject {
public:
    // Owns a new, empty list.
    TFlashActionScript();
    // Appends to a list that belongs to someone else (a clip-event record); it must outlive the builder.
    explicit TFlashActionScript(TSWFActionList& external);
    ~TFlashActionScript() override;

    TSWFActionList& ActionList() { return *list_; }
    const TSWFActionList& ActionList() const { return *list_; }
    bool OwnsList() const { return owned_ != nullptr; }

    // A movie object, not a plain tag.
    int LibraryLevel() const override { return 1; }
    // The highest version the actions need, at least 1.
    int MinVersion() const override;
    // Copies the actions of another builder into this one's list (markers are copied with them).
    void Assign(const TBasedSWFObject& source) override;
    // One DoAction tag holding every action and the end flag.
    void WriteToStream(TBitsEngine& be) override;
    // One DoInitAction tag for the sprite.
    void WriteInitActionToStream(TBitsEngine& be, std::uint16_t spriteId);
    // Stand-alone tags holding a copy of the actions (branches refer to the copied markers).
    std::unique_ptr<TSWFDoAction> MakeDoAction() const;
    std::unique_ptr<TSWFDoInitAction> MakeDoInitAction(std::uint16_t spriteId) const;

    // Appends any action (also a raw one); returns it.
    TSWFAction* Append(std::unique_ptr<TSWFAction> action);
    template <class T>
    T* Append()
    {
        auto action = std::make_unique<T>();
        T* raw = action.get();
        Append(std::move(action));
        return raw;
    }

    // ---- pushes
    // Adds the values to the last action when it is a push, otherwise to a new push. Each value's type is
    // derived from its kind (see TSWFActionPush::AddValue), then replaced by the matching entry of types
    // unless that is ptAutomatic (missing entries count as ptAutomatic). A value given with another type
    // is converted to it: numbers parsed from text, text made from numbers.
    TSWFActionPush* Push(const std::vector<TSWFPushVariant>& values, const std::vector<std::uint8_t>& types = {});
    // Constant-pool indexes, merged like Push: constant8 below 256, else constant16.
    TSWFActionPush* PushConstant(const std::vector<std::uint16_t>& indexes);
    TSWFActionPush* PushRegister(std::uint8_t number);
    // A string of any length, exactly as given (even one that reads like null or undefined). A push record
    // holds at most 64 KB, so a longer text goes in pieces of at most kMaxPushedString bytes, cut between
    // UTF-8 characters, each in a push of its own and joined by StringAdd as the movie runs.
    void PushLongString(const std::string& text);
    static constexpr std::size_t kMaxPushedString = 65000;

    // ---- actions with operands
    TSWFActionConstantPool* ConstantPool(const std::vector<std::string>& strings);
    // Name empty for an anonymous function. The body follows; close it with SetMarker(EndMarker(), false).
    TSWFActionDefineFunction* DefineFunction(const std::string& name, const std::vector<std::string>& params);
    // Parameters with the registers they are kept in (0: not in a register). Without registerCount the
    // count covers the parameters' registers and the preloaded ones (this, arguments, super, _root,
    // _parent, _global take registers 1, 2, ... in that order).
    TSWFActionDefineFunction2* DefineFunction2(const std::string& name, const std::vector<TSWFRegisterParam>& params,
                                               std::uint16_t flags,
                                               std::optional<std::uint8_t> registerCount = std::nullopt);
    TSWFActionGetUrl* GetURL(const std::string& url, const std::string& target);
    // GetURL of "FSCommand:" + command, with the arguments as its target.
    TSWFActionGetUrl* FSCommand(const std::string& command, const std::string& arguments);
    // sendMethod: 0 none, 1 GET, 2 POST.
    TSWFActionGetURL2* GetURL2(std::uint8_t sendMethod, bool loadTarget, bool loadVariables);
    TSWFActionGotoFrame* GotoFrame(std::uint16_t frame);
    // The scene-bias flag is set when sceneBias is not 0.
    TSWFActionGotoFrame2* GotoFrame2(bool play, std::uint16_t sceneBias = 0);
    TSWFActionGoToLabel* GoToLabel(const std::string& label);
    TSWFActionSetTarget* SetTarget(const std::string& target);
    TSWFActionStoreRegister* StoreRegister(std::uint8_t number);
    TSWFActionWaitForFrame* WaitForFrame(std::uint16_t frame, std::uint8_t skipCount);
    TSWFActionWaitForFrame2* WaitForFrame2(std::uint8_t skipCount);
    // Raw bytes from pairs of hexadecimal digits (an odd last digit is dropped).
    TSWFActionByteCode* ByteCode(const std::string& hex);

    // ---- branches and blocks
    // The target is the action's JumpMarker (forward) or, given here, a marker placed earlier (backward)
    // or one made by NewMarker.
    TSWFActionJump* Jump(TSWFOffsetMarker* target = nullptr);
    TSWFActionIf* If(TSWFOffsetMarker* target = nullptr);
    // Close with SetMarker(EndMarker(), false).
    TSWFActionWith* With();
    // Close each block with SetMarker of TryMarker, CatchMarker, FinallyMarker (false) in that order;
    // the catch target is a name, or a register when catchRegister is given.
    TSWFActionTry* Try(bool catchBlock, bool finallyBlock, const std::string& catchName = "",
                       std::optional<std::uint8_t> catchRegister = std::nullopt);

    // Appends a marker here and marks it placed. With null a new marker is made (JumpToBack true): the
    // target of a loop's backward Jump or If. Otherwise the marker of an action of this list (JumpMarker,
    // EndMarker, a Try marker) or one from NewMarker, with JumpToBack set from the argument: false when
    // the referring actions come before it.
    TSWFOffsetMarker* SetMarker(TSWFOffsetMarker* marker = nullptr, bool jumpToBack = true);
    // A marker that is not in the list yet, for targets that several branches share (give it to Jump or
    // If, then place it with SetMarker). Held by the builder until placed.
    TSWFOffsetMarker* NewMarker();

    // ---- actions without operands
    TSWFActionAdd* Add() { return Append<TSWFActionAdd>(); }
    TSWFActionAdd2* Add2() { return Append<TSWFActionAdd2>(); }
    TSWFActionAnd* And() { return Append<TSWFActionAnd>(); }
    TSWFActionAsciiToChar* AsciiToChar() { return Append<TSWFActionAsciiToChar>(); }
    TSWFActionBitAnd* BitAnd() { return Append<TSWFActionBitAnd>(); }
    TSWFActionBitLShift* BitLShift() { return Append<TSWFActionBitLShift>(); }
    TSWFActionBitOr* BitOr() { return Append<TSWFActionBitOr>(); }
    TSWFActionBitRShift* BitRShift() { return Append<TSWFActionBitRShift>(); }
    TSWFActionBitURShift* BitURShift() { return Append<TSWFActionBitURShift>(); }
    TSWFActionBitXor* BitXor() { return Append<TSWFActionBitXor>(); }
    TSWFActionCall* Call() { return Append<TSWFActionCall>(); }
    TSWFActionCallFunction* CallFunction() { return Append<TSWFActionCallFunction>(); }
    TSWFActionCallMethod* CallMethod() { return Append<TSWFActionCallMethod>(); }
    TSWFActionCastOp* CastOp() { return Append<TSWFActionCastOp>(); }
    TSWFActionCharToAscii* CharToAscii() { return Append<TSWFActionCharToAscii>(); }
    TSWFActionCloneSprite* CloneSprite() { return Append<TSWFActionCloneSprite>(); }
    TSWFActionDecrement* Decrement() { return Append<TSWFActionDecrement>(); }
    TSWFActionDefineLocal* DefineLocal() { return Append<TSWFActionDefineLocal>(); }
    TSWFActionDefineLocal2* DefineLocal2() { return Append<TSWFActionDefineLocal2>(); }
    TSWFActionDelete* Delete() { return Append<TSWFActionDelete>(); }
    TSWFActionDelete2* Delete2() { return Append<TSWFActionDelete2>(); }
    TSWFActionDivide* Divide() { return Append<TSWFActionDivide>(); }
    TSWFActionEndDrag* EndDrag() { return Append<TSWFActionEndDrag>(); }
    TSWFActionEnumerate* Enumerate() { return Append<TSWFActionEnumerate>(); }
    TSWFActionEnumerate2* Enumerate2() { return Append<TSWFActionEnumerate2>(); }
    TSWFActionEquals* Equals() { return Append<TSWFActionEquals>(); }
    TSWFActionEquals2* Equals2() { return Append<TSWFActionEquals2>(); }
    TSWFActionExtends* Extends() { return Append<TSWFActionExtends>(); }
    TSWFActionFSCommand2* FSCommand2() { return Append<TSWFActionFSCommand2>(); }
    TSWFActionGetMember* GetMember() { return Append<TSWFActionGetMember>(); }
    TSWFActionGetProperty* GetProperty() { return Append<TSWFActionGetProperty>(); }
    TSWFActionGetTime* GetTime() { return Append<TSWFActionGetTime>(); }
    TSWFActionGetVariable* GetVariable() { return Append<TSWFActionGetVariable>(); }
    TSWFActionGreater* Greater() { return Append<TSWFActionGreater>(); }
    TSWFActionImplementsOp* ImplementsOp() { return Append<TSWFActionImplementsOp>(); }
    TSWFActionIncrement* Increment() { return Append<TSWFActionIncrement>(); }
    TSWFActionInitArray* InitArray() { return Append<TSWFActionInitArray>(); }
    TSWFActionInitObject* InitObject() { return Append<TSWFActionInitObject>(); }
    TSWFActionInstanceOf* InstanceOf() { return Append<TSWFActionInstanceOf>(); }
    TSWFActionLess* Less() { return Append<TSWFActionLess>(); }
    TSWFActionLess2* Less2() { return Append<TSWFActionLess2>(); }
    TSWFActionMBAsciiToChar* MBAsciiToChar() { return Append<TSWFActionMBAsciiToChar>(); }
    TSWFActionMBCharToAscii* MBCharToAscii() { return Append<TSWFActionMBCharToAscii>(); }
    TSWFActionMBStringExtract* MBStringExtract() { return Append<TSWFActionMBStringExtract>(); }
    TSWFActionMBStringLength* MBStringLength() { return Append<TSWFActionMBStringLength>(); }
    TSWFActionModulo* Modulo() { return Append<TSWFActionModulo>(); }
    TSWFActionMultiply* Multiply() { return Append<TSWFActionMultiply>(); }
    TSWFActionNewMethod* NewMethod() { return Append<TSWFActionNewMethod>(); }
    TSWFActionNewObject* NewObject() { return Append<TSWFActionNewObject>(); }
    TSWFActionNextFrame* NextFrame() { return Append<TSWFActionNextFrame>(); }
    TSWFActionNot* Not() { return Append<TSWFActionNot>(); }
    TSWFActionOr* Or() { return Append<TSWFActionOr>(); }
    TSWFActionPlay* Play() { return Append<TSWFActionPlay>(); }
    TSWFActionPop* Pop() { return Append<TSWFActionPop>(); }
    TSWFActionPreviousFrame* PreviousFrame() { return Append<TSWFActionPreviousFrame>(); }
    TSWFActionPushDuplicate* PushDuplicate() { return Append<TSWFActionPushDuplicate>(); }
    TSWFActionRandomNumber* RandomNumber() { return Append<TSWFActionRandomNumber>(); }
    TSWFActionRemoveSprite* RemoveSprite() { return Append<TSWFActionRemoveSprite>(); }
    TSWFActionReturn* Return() { return Append<TSWFActionReturn>(); }
    TSWFActionSetMember* SetMember() { return Append<TSWFActionSetMember>(); }
    TSWFActionSetProperty* SetProperty() { return Append<TSWFActionSetProperty>(); }
    TSWFActionSetTarget2* SetTarget2() { return Append<TSWFActionSetTarget2>(); }
    TSWFActionSetVariable* SetVariable() { return Append<TSWFActionSetVariable>(); }
    TSWFActionStackSwap* StackSwap() { return Append<TSWFActionStackSwap>(); }
    TSWFActionStartDrag* StartDrag() { return Append<TSWFActionStartDrag>(); }
    TSWFActionStop* Stop() { return Append<TSWFActionStop>(); }
    TSWFActionStopSounds* StopSounds() { return Append<TSWFActionStopSounds>(); }
    TSWFActionStrictEquals* StrictEquals() { return Append<TSWFActionStrictEquals>(); }
    TSWFActionStringAdd* StringAdd() { return Append<TSWFActionStringAdd>(); }
    TSWFActionStringEquals* StringEquals() { return Append<TSWFActionStringEquals>(); }
    TSWFActionStringExtract* StringExtract() { return Append<TSWFActionStringExtract>(); }
    TSWFActionStringGreater* StringGreater() { return Append<TSWFActionStringGreater>(); }
    TSWFActionStringLength* StringLength() { return Append<TSWFActionStringLength>(); }
    TSWFActionStringLess* StringLess() { return Append<TSWFActionStringLess>(); }
    TSWFActionSubtract* Subtract() { return Append<TSWFActionSubtract>(); }
    TSWFActionTargetPath* TargetPath() { return Append<TSWFActionTargetPath>(); }
    TSWFActionThrow* Throw() { return Append<TSWFActionThrow>(); }
    TSWFActionToggleQuality* ToggleQuality() { return Append<TSWFActionToggleQuality>(); }
    TSWFActionToInteger* ToInteger() { return Append<TSWFActionToInteger>(); }
    TSWFActionToNumber* ToNumber() { return Append<TSWFActionToNumber>(); }
    TSWFActionToString* ToString() { return Append<TSWFActionToString>(); }
    TSWFActionTrace* Trace() { return Append<TSWFActionTrace>(); }
    TSWFActionTypeOf* TypeOf() { return Append<TSWFActionTypeOf>(); }

private:
    // The push that values are merged into: the last action when it is one, else a new one.
    TSWFActionPush* openPush();

    std::unique_ptr<TSWFActionList> owned_;
    TSWFActionList* list_;
    // Markers from NewMarker that are not placed yet.
    std::vector<std::unique_ptr<TSWFOffsetMarker>> loose_;
};
