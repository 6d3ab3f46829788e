// The global functions that compile to actions of their own instead of a call.
#include "ascript/codegen_impl.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

namespace ascript::detail {

namespace {

// The property indexes of getProperty / setProperty.
constexpr std::array<std::string_view, 22> kProperties = {
    "_x",       "_y",           "_xscale", "_yscale",  "_currentframe", "_totalframes", "_alpha", "_visible",
    "_width",   "_height",      "_rotation", "_target", "_framesloaded", "_name",       "_droptarget", "_url",
    "_highquality", "_focusrect", "_soundbuftime", "_quality", "_xmouse", "_ymouse"};

using Action = TSWFAction* (*)(TFlashActionScript&);

// A function that is its arguments pushed in order and one action.
struct SimpleBuiltin {
    // Matched exactly against the callee's identifier.
    std::string_view name;
    // The exact argument count; any other count fails.
    int args;
    // Whether the action leaves a result on the stack, which finish() then pops or replaces with
    // undefined as the call site needs.
    bool hasValue;
    // The lowest SWF version accepted; requireVersion rejects a lower one.
    int minVersion;
    Action action;
};

// Adapts a member function of the action builder to a plain function pointer, so the table can
// hold every action with one type.
template <auto Method>
TSWFAction* call(TFlashActionScript& as)
{
    return (as.*Method)();
}

// Each entry compiles as its arguments pushed left to right, followed by its one action.
const SimpleBuiltin kSimple[] = {
    {"trace", 1, false, 4, call<&TFlashActionScript::Trace>},
    {"getTimer", 0, true, 4, call<&TFlashActionScript::GetTime>},
    {"random", 1, true, 4, call<&TFlashActionScript::RandomNumber>},
    {"int", 1, true, 4, call<&TFlashActionScript::ToInteger>},
    {"chr", 1, true, 4, call<&TFlashActionScript::AsciiToChar>},
    {"ord", 1, true, 4, call<&TFlashActionScript::CharToAscii>},
    {"length", 1, true, 4, call<&TFlashActionScript::StringLength>},
    {"substring", 3, true, 4, call<&TFlashActionScript::StringExtract>},
    {"mbchr", 1, true, 4, call<&TFlashActionScript::MBAsciiToChar>},
    {"mbord", 1, true, 4, call<&TFlashActionScript::MBCharToAscii>},
    {"mblength", 1, true, 4, call<&TFlashActionScript::MBStringLength>},
    {"mbsubstring", 3, true, 4, call<&TFlashActionScript::MBStringExtract>},
    {"removeMovieClip", 1, false, 4, call<&TFlashActionScript::RemoveSprite>},
    {"stopDrag", 0, false, 4, call<&TFlashActionScript::EndDrag>},
    {"targetPath", 1, true, 5, call<&TFlashActionScript::TargetPath>},
    {"eval", 1, true, 4, call<&TFlashActionScript::GetVariable>},
    {"set", 2, false, 4, call<&TFlashActionScript::SetVariable>},
    {"call", 1, false, 4, call<&TFlashActionScript::Call>},
    {"play", 0, false, 3, call<&TFlashActionScript::Play>},
    {"stop", 0, false, 3, call<&TFlashActionScript::Stop>},
    {"nextFrame", 0, false, 3, call<&TFlashActionScript::NextFrame>},
    {"prevFrame", 0, false, 3, call<&TFlashActionScript::PreviousFrame>},
    {"stopAllSounds", 0, false, 3, call<&TFlashActionScript::StopSounds>},
    {"toggleHighQuality", 0, false, 3, call<&TFlashActionScript::ToggleQuality>},
};

// These names are compiled case by case in genBuiltin; a name in neither table is not a builtin.
const std::string_view kSpecial[] = {"getProperty", "setProperty", "duplicateMovieClip", "startDrag", "getURL",
                                     "loadMovie", "loadMovieNum", "loadVariables", "loadVariablesNum",
                                     "unloadMovie", "unloadMovieNum", "fscommand", "gotoAndPlay", "gotoAndStop"};

// 1 gives "1 argument" and 3 gives "3 arguments".
std::string argumentsText(int n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

// Null when argument i is missing or is not a string literal.
const StringLit* stringLiteral(const ExprList& args, std::size_t i)
{
    return i < args.size() ? args[i]->as<StringLit>() : nullptr;
}

// A level number written as a non-negative integer literal.
std::optional<long long> levelLiteral(const Expr& e)
{
    const auto* n = e.as<NumberLit>();
    // 2 gives 2, while -1, 2.5 and 2e9 give nothing and take the run-time path.
    if (!n || n->value < 0 || n->value != std::floor(n->value) || n->value > 1e9)
        return std::nullopt;
    return static_cast<long long>(n->value);
}

}  // namespace

// The index is the position in kProperties, so _x is 0 and _alpha is 6; any other name gives
// nothing.
std::optional<int> propertyIndex(const std::string& name)
{
    for (std::size_t i = 0; i < kProperties.size(); ++i)
        if (kProperties[i] == name)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> CodeGenerator::globalProperty(const std::string& name) const
{
    // Only names starting with an underscore count, and only when no register or local of the
    // current function has that name: _alpha gives 6 unless it is shadowed.
    if (name.empty() || name[0] != '_' || registerOf(name) || declaredInFunction(name))
        return std::nullopt;
    return propertyIndex(name);
}

// Returns false without emitting anything when the callee is no builtin, so the caller compiles an
// ordinary call. want tells whether the call's value is used.
bool CodeGenerator::genBuiltin(const Call& call, const Expr& e, bool want)
{
    const std::string& name = call.callee->as<Identifier>()->name;
    const ExprList& args = call.args;
    const int count = static_cast<int>(args.size());
    // Messages read, for instance, "trace expects 1 argument, not 2" or "getURL expects 1 to 3
    // arguments, not 4".
    auto expectArgs = [&](int low, int high) {
        if (count < low || count > high) {
            const std::string wanted = low == high ? argumentsText(low)
                                                   : std::to_string(low) + " to " + argumentsText(high);
            fail(e.pos, name + " expects " + wanted + ", not " + std::to_string(count));
        }
    };
    auto finish = [&](bool hasValue) {
        if (hasValue && !want)
            as().Pop();
        else if (!hasValue && want)
            emit_.pushUndefined();
    };
    // The send method of the URL functions: "GET" 1, "POST" 2.
    auto method = [&](std::size_t i) -> std::uint8_t {
        // A missing argument gives 0, meaning nothing is sent. The text is compared upper-cased,
        // so "post" gives 2, and anything else, a non-literal included, fails.
        if (i >= args.size())
            return 0;
        const auto* s = args[i]->as<StringLit>();
        std::string text = s ? s->value : std::string();
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        if (text == "GET")
            return 1;
        if (text == "POST")
            return 2;
        fail(args[i]->pos, "the method must be \"GET\" or \"POST\"");
    };
    auto pushLevel = [&](const Expr& level) {
        // A literal level 3 becomes the string "_level3". Otherwise "_level" and the value are
        // joined at run time, with Add2 from version 5 and StringAdd before it.
        if (auto n = levelLiteral(level)) {
            emit_.pushString("_level" + std::to_string(*n));
        } else {
            emit_.pushString("_level");
            genValue(level);
            version() >= 5 ? (void)as().Add2() : (void)as().StringAdd();
        }
    };

    for (const SimpleBuiltin& b : kSimple) {
        if (b.name != name)
            continue;
        expectArgs(b.args, b.args);
        requireVersion(b.minVersion, e.pos, name);
        for (const ExprPtr& arg : args) genValue(*arg);
        b.action(as());
        finish(b.hasValue);
        return true;
    }
    if (std::find(std::begin(kSpecial), std::end(kSpecial), name) == std::end(kSpecial))
        return false;

    if (name == "getProperty" || name == "setProperty") {
        const bool set = name == "setProperty";
        expectArgs(set ? 3 : 2, set ? 3 : 2);
        std::string propertyName;
        // The property is named by an identifier or a string: getProperty(mc, _alpha) pushes mc
        // and 6, then runs GetProperty.
        if (const auto* id = args[1]->as<Identifier>())
            propertyName = id->name;
        else if (const auto* s = args[1]->as<StringLit>())
            propertyName = s->value;
        const std::optional<int> property = propertyIndex(propertyName);
        if (!property)
            fail(args[1]->pos, "unknown property in " + name);
        genValue(*args[0]);
        emit_.pushInt(*property);
        if (set) {
            genValue(*args[2]);
            as().SetProperty();
        } else {
            as().GetProperty();
        }
        finish(!set);
    } else if (name == "duplicateMovieClip") {
        expectArgs(3, 3);
        genValue(*args[0]);
        genValue(*args[1]);
        // Depths are offset by 16384. A literal 1 is folded to 16385 at compile time, while an
        // expression gets 16384 added at run time.
        if (const auto* n = args[2]->as<NumberLit>()) {
            emit_.pushNumber(n->value + 16384);
        } else {
            genValue(*args[2]);
            emit_.pushInt(16384);
            version() >= 5 ? (void)as().Add2() : (void)as().Add();
        }
        as().CloneSprite();
        finish(false);
    } else if (name == "startDrag") {
        if (count != 1 && count != 2 && count != 6)
            fail(e.pos, "startDrag expects 1, 2 or 6 arguments, not " + std::to_string(count));
        // Values are pushed bottom-up: with six arguments, the four constraint values and the flag
        // 1, otherwise just 0. Next comes the lock flag, taken from args[1] or 0, and then the
        // target on top.
        if (count == 6) {
            for (int i = 2; i < 6; ++i) genValue(*args[i]);
            emit_.pushInt(1);
        } else {
            emit_.pushInt(0);
        }
        if (count >= 2)
            genValue(*args[1]);
        else
            emit_.pushInt(0);
        genValue(*args[0]);
        as().StartDrag();
        finish(false);
    } else if (name == "getURL") {
        expectArgs(1, 3);
        const StringLit* url = stringLiteral(args, 0);
        const StringLit* window = stringLiteral(args, 1);
        // A literal URL alone, or with a literal window and no method, compiles to the static
        // GetURL. Anything else evaluates URL and window at run time, pushing "" for an absent
        // window and taking the method from the third argument.
        if (url && (count == 1 || (count == 2 && window))) {
            as().GetURL(url->value, window ? window->value : std::string());
        } else {
            genValue(*args[0]);
            if (count >= 2)
                genValue(*args[1]);
            else
                emit_.pushString("");
            as().GetURL2(method(2), false, false);
        }
        finish(false);
    } else if (name == "loadMovie" || name == "loadVariables") {
        expectArgs(2, 3);
        genValue(*args[0]);
        genValue(*args[1]);
        // The second argument is used as the target as given, unlike the Num forms, which build a
        // "_level" target.
        as().GetURL2(method(2), true, name == "loadVariables");
        finish(false);
    } else if (name == "loadMovieNum" || name == "loadVariablesNum") {
        expectArgs(2, 3);
        const StringLit* url = stringLiteral(args, 0);
        const auto level = levelLiteral(*args[1]);
        // Only loadMovieNum with a literal URL, a literal level and no method uses the static
        // GetURL to "_level<n>"; loadVariablesNum always goes through GetURL2.
        if (name == "loadMovieNum" && url && level && count == 2) {
            as().GetURL(url->value, "_level" + std::to_string(*level));
        } else {
            genValue(*args[0]);
            pushLevel(*args[1]);
            as().GetURL2(method(2), false, name == "loadVariablesNum");
        }
        finish(false);
    } else if (name == "unloadMovie") {
        expectArgs(1, 1);
        // unloadMovie(mc) compiles to GetURL2 of an empty URL with mc as the target.
        emit_.pushString("");
        genValue(*args[0]);
        as().GetURL2(0, true, false);
        finish(false);
    } else if (name == "unloadMovieNum") {
        expectArgs(1, 1);
        if (auto level = levelLiteral(*args[0])) {
            as().GetURL("", "_level" + std::to_string(*level));
        } else {
            emit_.pushString("");
            pushLevel(*args[0]);
            as().GetURL2(0, false, false);
        }
        finish(false);
    } else if (name == "fscommand") {
        expectArgs(1, 2);
        const StringLit* command = stringLiteral(args, 0);
        const StringLit* arguments = stringLiteral(args, 1);
        // fscommand("quit") becomes GetURL("FSCommand:quit", ""). A computed command or arguments
        // value is joined to the prefix and passed at run time.
        if (command && (count == 1 || arguments)) {
            as().GetURL("FSCommand:" + command->value, arguments ? arguments->value : std::string());
        } else {
            emit_.pushString("FSCommand:");
            genValue(*args[0]);
            version() >= 5 ? (void)as().Add2() : (void)as().StringAdd();
            if (count == 2)
                genValue(*args[1]);
            else
                emit_.pushString("");
            as().GetURL2(0, false, false);
        }
        finish(false);
    } else {  // gotoAndPlay, gotoAndStop
        expectArgs(1, 2);
        const bool play = name == "gotoAndPlay";
        // The frame is the last argument, after an optional scene: gotoAndStop(5) or
        // gotoAndStop("Scene 2", 5).
        const Expr& frame = *args[count - 1];
        // Like Flash, a scene is resolved as the script compiles: its frames are counted from the first
        // frame of the scene, in the movie's one frame sequence.
        int sceneStart = 0;
        // The scene must be a quoted name found in options_.scenes; an unknown one fails with the
        // list of known names.
        if (count == 2) {
            const StringLit* scene = stringLiteral(args, 0);
            if (!scene)
                fail(args[0]->pos, name + ": the scene must be a scene name in quotes");
            auto found = std::find_if(options_.scenes.begin(), options_.scenes.end(),
                                      [&](const CodegenOptions::Scene& s) { return s.name == scene->value; });
            if (found == options_.scenes.end()) {
                std::string known;
                for (const CodegenOptions::Scene& s : options_.scenes)
                    known += (known.empty() ? "\"" : ", \"") + s.name + "\"";
                fail(args[0]->pos, name + ": the movie has no scene \"" + scene->value + "\" (its scenes: " +
                                       known + ")");
            }
            sceneStart = found->firstFrame;
        }
        const auto* number = frame.as<NumberLit>();
        // Frames are 1-based in the script and 0-based in GotoFrame: in a scene starting at frame
        // 10, gotoAndStop("S", 3) becomes GotoFrame(12). The value must be a whole number of at
        // least 1 whose sum with the scene start stays within 65536, so the index fits 16 bits.
        if (number && number->value >= 1 && number->value + sceneStart <= 65536 &&
            number->value == std::floor(number->value)) {
            as().GotoFrame(static_cast<std::uint16_t>(number->value - 1 + sceneStart));
            if (play)
                as().Play();
        } else if (const auto* label = frame.as<StringLit>()) {
            // Frame labels are the movie's, whatever the scene.
            as().GoToLabel(label->value);
            if (play)
                as().Play();
        } else {
            // Computed frames go through GotoFrame2 with the play flag and the scene start as a
            // bias.
            genValue(frame);
            as().GotoFrame2(play, static_cast<std::uint16_t>(sceneStart));
        }
        finish(false);
    }
    return true;
}

}  // namespace ascript::detail
