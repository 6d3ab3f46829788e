/*
 * Turns an action code into a new action object of the matching class, and copies an action by
 * making a new object of its class and calling Assign. Every object from CreateActionByCode
 * carries only default field values and a zero Length. The caller still has to fill it through
 * ReadData or Assign. Codes the switch does not list yield null. CloneAction turns that null into
 * an exception instead of returning it. CloneAction treats the try marker separately because its
 * code alone cannot tell it from a plain marker.
 */
#include "swf/action_factory.h"

#include "swf/action_basic.h"
#include "swf/action_body.h"
#include "swf/action_flow.h"
#include "swf/action_push.h"
#include "swf/swf_error.h"

#include <string>

namespace {

// Converts each concrete class to the common base pointer, so every case of the switch returns the
// same type.
template <class T>
std::unique_ptr<TSWFAction> make()
{
    return std::make_unique<T>();
}

} // namespace

// A plain lookup with no input checks beyond the switch; each call returns a fresh object that the
// caller owns.
std::unique_ptr<TSWFAction> CreateActionByCode(std::uint8_t code)
{
    switch (code) {
    case actNextFrame: return make<TSWFActionNextFrame>();
    case actPreviousFrame: return make<TSWFActionPreviousFrame>();
    case actPlay: return make<TSWFActionPlay>();
    case actStop: return make<TSWFActionStop>();
    case actToggleQuality: return make<TSWFActionToggleQuality>();
    case actStopSounds: return make<TSWFActionStopSounds>();
    case actAdd: return make<TSWFActionAdd>();
    case actSubtract: return make<TSWFActionSubtract>();
    case actMultiply: return make<TSWFActionMultiply>();
    case actDivide: return make<TSWFActionDivide>();
    case actEquals: return make<TSWFActionEquals>();
    case actLess: return make<TSWFActionLess>();
    case actAnd: return make<TSWFActionAnd>();
    case actOr: return make<TSWFActionOr>();
    case actNot: return make<TSWFActionNot>();
    case actStringEquals: return make<TSWFActionStringEquals>();
    case actStringLength: return make<TSWFActionStringLength>();
    case actStringExtract: return make<TSWFActionStringExtract>();
    case actPop: return make<TSWFActionPop>();
    case actToInteger: return make<TSWFActionToInteger>();
    case actGetVariable: return make<TSWFActionGetVariable>();
    case actSetVariable: return make<TSWFActionSetVariable>();
    case actSetTarget2: return make<TSWFActionSetTarget2>();
    case actStringAdd: return make<TSWFActionStringAdd>();
    case actGetProperty: return make<TSWFActionGetProperty>();
    case actSetProperty: return make<TSWFActionSetProperty>();
    case actCloneSprite: return make<TSWFActionCloneSprite>();
    case actRemoveSprite: return make<TSWFActionRemoveSprite>();
    case actTrace: return make<TSWFActionTrace>();
    case actStartDrag: return make<TSWFActionStartDrag>();
    case actEndDrag: return make<TSWFActionEndDrag>();
    case actStringLess: return make<TSWFActionStringLess>();
    case actThrow: return make<TSWFActionThrow>();
    case actCastOp: return make<TSWFActionCastOp>();
    case actImplementsOp: return make<TSWFActionImplementsOp>();
    case actFSCommand2: return make<TSWFActionFSCommand2>();
    case actRandomNumber: return make<TSWFActionRandomNumber>();
    case actMBStringLength: return make<TSWFActionMBStringLength>();
    case actCharToAscii: return make<TSWFActionCharToAscii>();
    case actAsciiToChar: return make<TSWFActionAsciiToChar>();
    case actGetTime: return make<TSWFActionGetTime>();
    case actMBStringExtract: return make<TSWFActionMBStringExtract>();
    case actMBCharToAscii: return make<TSWFActionMBCharToAscii>();
    case actMBAsciiToChar: return make<TSWFActionMBAsciiToChar>();
    case actDelete: return make<TSWFActionDelete>();
    case actDelete2: return make<TSWFActionDelete2>();
    case actDefineLocal: return make<TSWFActionDefineLocal>();
    case actCallFunction: return make<TSWFActionCallFunction>();
    case actReturn: return make<TSWFActionReturn>();
    case actModulo: return make<TSWFActionModulo>();
    case actNewObject: return make<TSWFActionNewObject>();
    case actDefineLocal2: return make<TSWFActionDefineLocal2>();
    case actInitArray: return make<TSWFActionInitArray>();
    case actInitObject: return make<TSWFActionInitObject>();
    case actTypeOf: return make<TSWFActionTypeOf>();
    case actTargetPath: return make<TSWFActionTargetPath>();
    case actEnumerate: return make<TSWFActionEnumerate>();
    case actAdd2: return make<TSWFActionAdd2>();
    case actLess2: return make<TSWFActionLess2>();
    case actEquals2: return make<TSWFActionEquals2>();
    case actToNumber: return make<TSWFActionToNumber>();
    case actToString: return make<TSWFActionToString>();
    case actPushDuplicate: return make<TSWFActionPushDuplicate>();
    case actStackSwap: return make<TSWFActionStackSwap>();
    case actGetMember: return make<TSWFActionGetMember>();
    case actSetMember: return make<TSWFActionSetMember>();
    case actIncrement: return make<TSWFActionIncrement>();
    case actDecrement: return make<TSWFActionDecrement>();
    case actCallMethod: return make<TSWFActionCallMethod>();
    case actNewMethod: return make<TSWFActionNewMethod>();
    case actInstanceOf: return make<TSWFActionInstanceOf>();
    case actEnumerate2: return make<TSWFActionEnumerate2>();
    case actBitAnd: return make<TSWFActionBitAnd>();
    case actBitOr: return make<TSWFActionBitOr>();
    case actBitXor: return make<TSWFActionBitXor>();
    case actBitLShift: return make<TSWFActionBitLShift>();
    case actBitRShift: return make<TSWFActionBitRShift>();
    case actBitURShift: return make<TSWFActionBitURShift>();
    case actStrictEquals: return make<TSWFActionStrictEquals>();
    case actGreater: return make<TSWFActionGreater>();
    case actStringGreater: return make<TSWFActionStringGreater>();
    case actExtends: return make<TSWFActionExtends>();
    case actCall: return make<TSWFActionCall>();
    // These ten codes map to the field-carrying classes whose bodies are read and written in
    // action_body.cpp.
    case actGotoFrame: return make<TSWFActionGotoFrame>();
    case actGetUrl: return make<TSWFActionGetUrl>();
    case actWaitForFrame: return make<TSWFActionWaitForFrame>();
    case actSetTarget: return make<TSWFActionSetTarget>();
    case actGoToLabel: return make<TSWFActionGoToLabel>();
    case actWaitForFrame2: return make<TSWFActionWaitForFrame2>();
    case actStoreRegister: return make<TSWFActionStoreRegister>();
    case actConstantPool: return make<TSWFActionConstantPool>();
    case actGetURL2: return make<TSWFActionGetURL2>();
    case actGotoFrame2: return make<TSWFActionGotoFrame2>();
    case actPush: return make<TSWFActionPush>();
    case actJump: return make<TSWFActionJump>();
    case actIf: return make<TSWFActionIf>();
    case actDefineFunction: return make<TSWFActionDefineFunction>();
    case actDefineFunction2: return make<TSWFActionDefineFunction2>();
    case actWith: return make<TSWFActionWith>();
    case actTry: return make<TSWFActionTry>();
    // These two map to classes that write no code byte of their own: raw bytes written as they
    // are, and a position marker that writes nothing.
    case actByteCode: return make<TSWFActionByteCode>();
    case actOffsetMarker: return make<TSWFOffsetMarker>();
    // Unknown codes give null, which each caller has to check.
    default: return nullptr;
    }
}

// The copy has the same class as the source, with its fields taken over by that class's Assign.
std::unique_ptr<TSWFAction> CloneAction(const TSWFAction& source)
{
    std::unique_ptr<TSWFAction> copy;
    // TSWFTryOffsetMarker has the plain marker's code, so creating it by code would produce the
    // base class; checking the derived class first keeps it.
    if (dynamic_cast<const TSWFTryOffsetMarker*>(&source))
        copy = std::make_unique<TSWFTryOffsetMarker>();
    else
        copy = CreateActionByCode(source.ActionCode);
    if (!copy)
        throw ESWFFormatError("An action of unknown code " + std::to_string(source.ActionCode) + " cannot be copied");
    // Assign of a marker copies its settings but not its recorded position or pending references,
    // so the copy starts with no write state.
    copy->Assign(source);
    return copy;
}
