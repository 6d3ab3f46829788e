/*
 * Builds an ActionScript action list for TFlashActionScript: each builder method appends one
 * action object to the list it owns or to an external one, and returns it so the caller can set
 * further fields. Pushed values are merged into the last push action when there is one. The
 * helpers in the anonymous namespace convert a value to a push type the caller chose before it is
 * stored. Markers made by NewMarker stay in the builder's loose_ set until SetMarker moves them
 * into the list; the destructor detaches those still loose from an external list.
 */
#include "movie/action_script.h"

#include "swf/swf_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <variant>

namespace {

// The type TSWFActionPush::AddValue derives from a value.
std::uint8_t derivedType(const TSWFPushVariant& value)
{
    // The two sentinel strings are checked before any other kind, so text equal to one of them is
    // derived as null or undefined rather than as a string.
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (*s == kFlashVarNull)
            return ptNull;
        if (*s == kFlashVarUndefined)
            return ptUndefined;
        return ptString;
    }
    if (std::holds_alternative<std::monostate>(value))
        return ptUndefined;
    if (std::holds_alternative<TSWFNullValue>(value))
        return ptNull;
    if (std::holds_alternative<float>(value))
        return ptFloat;
    if (std::holds_alternative<double>(value))
        return ptDouble;
    if (std::holds_alternative<bool>(value))
        return ptBoolean;
    // Only the int64 alternative is left here. A value outside the 32-bit range is derived as a
    // double, e.g. 3000000000 gives ptDouble and 5 gives ptInteger.
    const std::int64_t i = std::get<std::int64_t>(value);
    return i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max() ? ptDouble
                                                                                                        : ptInteger;
}

// Text for a ptString push. Floats are widened to double and printed with 15 significant digits,
// e.g. 1.5 gives "1.5" and 1e20 gives "1e+20".
std::string textOf(const TSWFPushVariant& value)
{
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? "true" : "false";
    if (std::holds_alternative<TSWFNullValue>(value))
        return "null";
    if (std::holds_alternative<std::monostate>(value))
        return "undefined";
    const double d = std::holds_alternative<float>(value) ? std::get<float>(value) : std::get<double>(value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

// A string counts as the number strtod reads from its leading part, e.g. "12abc" gives 12. A
// string with no number at all, including an empty one, gives 0, as do null and undefined.
double numberOf(const TSWFPushVariant& value)
{
    if (const auto* s = std::get_if<std::string>(&value)) {
        char* end = nullptr;
        const double d = std::strtod(s->c_str(), &end);
        return end != s->c_str() ? d : 0.0;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? 1.0 : 0.0;
    if (const auto* f = std::get_if<float>(&value))
        return *f;
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    return 0.0;
}

// Non-integers go through numberOf and are truncated toward zero, e.g. "2.9" gives 2. NaN and
// infinities give 0.
std::int64_t integerOf(const TSWFPushVariant& value)
{
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return *i;
    const double d = numberOf(value);
    if (!std::isfinite(d))
        return 0;
    // The clamp keeps the cast inside the int64 range, whose limit is about 9.22e18, so a huge
    // double such as 1e30 becomes 9e18.
    return static_cast<std::int64_t>(std::clamp(d, -9.0e18, 9.0e18));
}

// The value in the form the push writes for the caller's type, so that an integer given as a string is
// written as text and a number given as text is written as the number, not as zero.
TSWFPushVariant convertedFor(const TSWFPushVariant& value, std::uint8_t type)
{
    switch (type) {
    case ptString: return textOf(value);
    case ptFloat: return static_cast<float>(numberOf(value));
    case ptDouble: return numberOf(value);
    // "true" is true; any other text is true only when it reads as a nonzero number. So "false"
    // and "yes" give false and "1" gives true.
    case ptBoolean: {
        const auto* s = std::get_if<std::string>(&value);
        return (s && *s == "true") || numberOf(value) != 0.0;
    }
    // Registers and constant indexes are stored as integers; the push type set afterwards tells
    // how they are written.
    case ptRegister:
    case ptInteger:
    case ptConstant8:
    case ptConstant16: return integerOf(value);
    // Types with no payload, such as null or undefined, keep the value as given.
    default: return value;
    }
}

// Appends a string entry that keeps its text even when it is one of the null/undefined sentinels, which
// AddValue would turn into null or undefined. The push has no way to store such an entry directly, so its
// body is written out with the entry added and read back: the bytes it writes stay the same.
} // namespace

// The builder owns the list, and list_ points into owned_, so both go together.
TFlashActionScript::TFlashActionScript() : owned_(std::make_unique<TSWFActionList>()), list_(owned_.get()) {}

TFlashActionScript::TFlashActionScript(TSWFActionList& external) : list_(&external) {}

TFlashActionScript::~TFlashActionScript()
{
    // A list that outlives the builder must not keep references to markers that go with it.
    if (owned_ || loose_.empty())
        return;
    // Each marker slot of each action is compared with each unplaced marker, and a match is
    // cleared to null, so that action is left without a target.
    for (const auto& action : *list_)
        for (int k = 0; k < action->MarkerCount(); ++k)
            for (const auto& marker : loose_)
                if (action->MarkerAt(k) == marker.get())
                    action->SetMarkerAt(k, nullptr);
}

int TFlashActionScript::MinVersion() const
{
    // An empty list gives 1.
    int version = 1;
    for (const auto& action : *list_)
        version = std::max(version, action->MinVersion());
    return version;
}

void TFlashActionScript::Assign(const TBasedSWFObject& source)
{
    TBasedSWFObject::Assign(source);
    // Assigning from itself is skipped, so a list is never copied onto itself. A source that is
    // not a builder copies only the base part.
    if (const auto* s = dynamic_cast<const TFlashActionScript*>(&source); s && s != this)
        list_->Assign(*s->list_);
}

TSWFAction* TFlashActionScript::Append(std::unique_ptr<TSWFAction> action)
{
    // The list takes ownership; the returned pointer stays valid as long as the list keeps the
    // action.
    return list_->Add(std::move(action));
}

// ---------------------------------------------------------------- pushes

TSWFActionPush* TFlashActionScript::openPush()
{
    // Only a trailing action that both carries the push code and is a TSWFActionPush object is
    // extended; anything else gets a new push after it.
    if (!list_->Empty()) {
        TSWFAction* last = list_->Action(list_->Count() - 1);
        if (last->ActionCode == actPush)
            if (auto* push = dynamic_cast<TSWFActionPush*>(last))
                return push;
    }
    return Append<TSWFActionPush>();
}

TSWFActionPush* TFlashActionScript::Push(const std::vector<TSWFPushVariant>& values,
                                         const std::vector<std::uint8_t>& types)
{
    TSWFActionPush* push = openPush();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TSWFPushVariant& value = values[i];
        const std::uint8_t type = i < types.size() ? types[i] : ptAutomatic;
        // A value already of the requested type goes through AddValue unchanged.
        if (type == ptAutomatic || type == derivedType(value)) {
            push->AddValue(value);
            continue;
        }
        const TSWFPushVariant converted = convertedFor(value, type);
        if (type == ptString) {
            const std::string& text = std::get<std::string>(converted);
            // AddValue would turn a sentinel text back into null or undefined, so it is added as a
            // string entry directly.
            if (text == kFlashVarNull || text == kFlashVarUndefined) {
                push->AddString(text);
                continue;
            }
        }
        push->AddValue(converted);
        // AddValue derived a type from the converted value; this overrides it with the caller's.
        // E.g. int64 5 with ptRegister is stored as a register, not as ptInteger 5; "42" with
        // ptInteger becomes the integer 42.
        push->SetValueType(push->ValueCount() - 1, type);
    }
    return push;
}

TSWFActionPush* TFlashActionScript::PushConstant(const std::vector<std::uint16_t>& indexes)
{
    TSWFActionPush* push = openPush();
    for (std::uint16_t index : indexes)
        push->AddConstant(index);
    return push;
}

TSWFActionPush* TFlashActionScript::PushRegister(std::uint8_t number)
{
    TSWFActionPush* push = openPush();
    push->AddRegister(number);
    return push;
}

void TFlashActionScript::PushLongString(const std::string& text)
{
    // A text that fits goes into the open push like any other value.
    if (text.size() <= kMaxPushedString) {
        openPush()->AddString(text);
        return;
    }
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        std::size_t end = std::min(text.size(), start + kMaxPushedString);
        // Back to the start of a UTF-8 character, so no piece ends in the middle of one.
        while (end < text.size() && end > start + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        // A push of its own: merged with the one before, the record would outgrow 64 KB again.
        Append<TSWFActionPush>()->AddString(text.substr(start, end - start));
        // Every piece after the first is joined on the stack. E.g. 150000 ASCII bytes give pieces
        // of 65000, 65000 and 20000 bytes and two StringAdd actions, building (A+B)+C.
        if (!first)
            StringAdd();
        first = false;
        start = end;
    }
}

// ---------------------------------------------------------------- actions with operands

TSWFActionConstantPool* TFlashActionScript::ConstantPool(const std::vector<std::string>& strings)
{
    auto* pool = Append<TSWFActionConstantPool>();
    pool->ConstantPool = strings;
    return pool;
}

TSWFActionDefineFunction* TFlashActionScript::DefineFunction(const std::string& name,
                                                             const std::vector<std::string>& params)
{
    auto* function = Append<TSWFActionDefineFunction>();
    function->FunctionName = name;
    function->Params = params;
    return function;
}

TSWFActionDefineFunction2* TFlashActionScript::DefineFunction2(const std::string& name,
                                                               const std::vector<TSWFRegisterParam>& params,
                                                               std::uint16_t flags,
                                                               std::optional<std::uint8_t> registerCount)
{
    auto* function = Append<TSWFActionDefineFunction2>();
    function->FunctionName = name;
    function->Parameters = params;
    // Each flag bit is copied to its own field; bits outside TFunction2Flag are ignored.
    function->PreloadThis = flags & f2PreloadThis;
    function->SuppressThis = flags & f2SuppressThis;
    function->PreloadArguments = flags & f2PreloadArguments;
    function->SuppressArguments = flags & f2SuppressArguments;
    function->PreloadSuper = flags & f2PreloadSuper;
    function->SuppressSuper = flags & f2SuppressSuper;
    function->PreloadRoot = flags & f2PreloadRoot;
    function->PreloadParent = flags & f2PreloadParent;
    function->PreloadGlobal = flags & f2PreloadGlobal;
    if (registerCount) {
        function->RegisterCount = *registerCount;
    } else {
        // Preloads take registers 1, 2, ... in order, so their count is the highest register they
        // use; suppress flags take none.
        int highest = 0;
        for (std::uint16_t preload : {f2PreloadThis, f2PreloadArguments, f2PreloadSuper, f2PreloadRoot,
                                      f2PreloadParent, f2PreloadGlobal})
            highest += (flags & preload) ? 1 : 0;
        for (const auto& p : params)
            highest = std::max<int>(highest, p.Register);
        // One more than the highest register used, capped at 255. E.g. PreloadThis and
        // PreloadArguments with a parameter in register 3 give max(2, 3) + 1 = 4; no preloads and
        // no parameter registers give 0.
        function->RegisterCount = static_cast<std::uint8_t>(highest == 0 ? 0 : std::min(highest + 1, 255));
    }
    return function;
}

TSWFActionGetUrl* TFlashActionScript::GetURL(const std::string& url, const std::string& target)
{
    auto* action = Append<TSWFActionGetUrl>();
    action->UrlString = url;
    action->TargetString = target;
    return action;
}

TSWFActionGetUrl* TFlashActionScript::FSCommand(const std::string& command, const std::string& arguments)
{
    // The command travels in the URL and its arguments in the target field.
    return GetURL("FSCommand:" + command, arguments);
}

TSWFActionGetURL2* TFlashActionScript::GetURL2(std::uint8_t sendMethod, bool loadTarget, bool loadVariables)
{
    auto* action = Append<TSWFActionGetURL2>();
    action->SendVarsMethod = sendMethod;
    action->LoadTargetFlag = loadTarget;
    action->LoadVariablesFlag = loadVariables;
    return action;
}

TSWFActionGotoFrame* TFlashActionScript::GotoFrame(std::uint16_t frame)
{
    auto* action = Append<TSWFActionGotoFrame>();
    action->Frame = frame;
    return action;
}

TSWFActionGotoFrame2* TFlashActionScript::GotoFrame2(bool play, std::uint16_t sceneBias)
{
    auto* action = Append<TSWFActionGotoFrame2>();
    action->PlayFlag = play;
    // The flag and the bias are set together, so a zero bias always leaves the flag clear.
    action->SceneBiasFlag = sceneBias != 0;
    action->SceneBias = sceneBias;
    return action;
}

TSWFActionGoToLabel* TFlashActionScript::GoToLabel(const std::string& label)
{
    auto* action = Append<TSWFActionGoToLabel>();
    action->FrameLabel = label;
    return action;
}

TSWFActionSetTarget* TFlashActionScript::SetTarget(const std::string& target)
{
    auto* action = Append<TSWFActionSetTarget>();
    action->TargetName = target;
    return action;
}

TSWFActionStoreRegister* TFlashActionScript::StoreRegister(std::uint8_t number)
{
    auto* action = Append<TSWFActionStoreRegister>();
    action->RegisterNumber = number;
    return action;
}

TSWFActionWaitForFrame* TFlashActionScript::WaitForFrame(std::uint16_t frame, std::uint8_t skipCount)
{
    auto* action = Append<TSWFActionWaitForFrame>();
    action->Frame = frame;
    action->SkipCount = skipCount;
    return action;
}

TSWFActionWaitForFrame2* TFlashActionScript::WaitForFrame2(std::uint8_t skipCount)
{
    auto* action = Append<TSWFActionWaitForFrame2>();
    action->SkipCount = skipCount;
    return action;
}

TSWFActionByteCode* TFlashActionScript::ByteCode(const std::string& hex)
{
    auto* action = Append<TSWFActionByteCode>();
    action->SetHexText(hex);
    return action;
}

// ---------------------------------------------------------------- branches, blocks and markers

TSWFActionJump* TFlashActionScript::Jump(TSWFOffsetMarker* target)
{
    auto* jump = Append<TSWFActionJump>();
    // Without a target the action keeps its own JumpMarker, which the caller places later.
    if (target)
        jump->SetJumpMarker(target);
    return jump;
}

TSWFActionIf* TFlashActionScript::If(TSWFOffsetMarker* target)
{
    auto* branch = Append<TSWFActionIf>();
    if (target)
        branch->SetJumpMarker(target);
    return branch;
}

TSWFActionWith* TFlashActionScript::With()
{
    return Append<TSWFActionWith>();
}

TSWFActionTry* TFlashActionScript::Try(bool catchBlock, bool finallyBlock, const std::string& catchName,
                                       std::optional<std::uint8_t> catchRegister)
{
    auto* action = Append<TSWFActionTry>();
    action->CatchBlock = catchBlock;
    action->FinallyBlock = finallyBlock;
    // CatchInRegister is set only when a register is given; otherwise the catch goes to catchName
    // and the register field is 0.
    action->CatchInRegister = catchRegister.has_value();
    action->CatchRegister = catchRegister.value_or(0);
    action->CatchName = catchName;
    return action;
}

TSWFOffsetMarker* TFlashActionScript::SetMarker(TSWFOffsetMarker* marker, bool jumpToBack)
{
    // A marker from NewMarker moves its ownership from loose_ into the list here. The function
    // returns right after the erase, which invalidates the iterator.
    for (auto it = loose_.begin(); marker && it != loose_.end(); ++it) {
        if (it->get() != marker)
            continue;
        marker->JumpToBack = jumpToBack;
        marker->Placed = true;
        list_->Add(std::move(*it));
        loose_.erase(it);
        return marker;
    }
    // A null marker, or one belonging to an action of the list, is placed by the list itself.
    return list_->PlaceMarker(marker, jumpToBack);
}

TSWFOffsetMarker* TFlashActionScript::NewMarker()
{
    // Held in loose_ so the marker lives until SetMarker moves it into the list, or until the
    // builder is destroyed.
    loose_.push_back(std::make_unique<TSWFOffsetMarker>());
    return loose_.back().get();
}
