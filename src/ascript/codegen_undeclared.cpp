// The warning for a name a class method uses that nothing declares: not a local or parameter, not a
// member of the class or its bases, not a class of the program or an import, and not one of the
// player's own globals. Flash's compiler rejects such names in classes; here they still compile (the
// player looks them up by name), but the author most likely mistyped one.
#include "ascript/codegen_impl.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ascript::detail {

namespace {

// The player's global functions, classes and objects, sorted.
constexpr std::array<std::string_view, 108> kPlayerGlobals = {
    "ASSetPropFlags", "ASconstructor", "ASnative", "Accessibility", "Array", "AsBroadcaster", "Boolean",
    "Button", "Camera", "Color", "ContextMenu", "ContextMenuItem", "CustomActions", "Date", "Error",
    "Function", "Infinity", "Key", "LoadVars", "LocalConnection", "Math", "Microphone", "Mouse", "MovieClip",
    "MovieClipLoader", "NaN", "NetConnection", "NetStream", "Number", "Object", "PrintJob", "Selection",
    "SharedObject", "Sound", "Stage", "String", "System", "TextField", "TextFormat", "TextSnapshot", "Video",
    "XML", "XMLNode", "XMLSocket", "_accProps", "_focusrect", "_global", "_level0", "_parent", "_quality",
    "_root", "_soundbuftime", "arguments", "call", "chr", "clearInterval", "clearTimeout", "duplicateMovieClip",
    "escape", "eval", "flash", "fscommand", "getProperty", "getTimer", "getURL", "getVersion", "gotoAndPlay",
    "gotoAndStop", "int", "isFinite", "isNaN", "length", "loadMovie", "loadMovieNum", "loadVariables",
    "loadVariablesNum", "mbchr", "mblength", "mbord", "mbsubstring", "newline", "nextFrame", "nextScene", "ord",
    "parseFloat", "parseInt", "play", "prevFrame", "prevScene", "print", "random", "removeMovieClip",
    "setInterval", "setProperty", "setTimeout", "startDrag", "stop", "stopAllSounds", "stopDrag", "substring",
    "super", "targetPath", "this", "toggleHighQuality", "trace", "unescape", "unloadMovie", "updateAfterEvent",
};

bool isPlayerGlobal(const std::string& name)
{
    if (name.rfind("_level", 0) == 0)
        return true;
    return std::binary_search(kPlayerGlobals.begin(), kPlayerGlobals.end(), std::string_view(name));
}

}  // namespace

void CodeGenerator::warnIfUndeclared(const std::string& name, SourcePos pos)
{
    if (!options_.warn || !fn_->classScope || fn_->info.dynamicNames)
        return;
    if (registerOf(name) || declaredInFunction(name) || isClassMember(name) || importedName(name) ||
        findClass(name) || globalProperty(name) || isPlayerGlobal(name) || name.find_first_of(".:/") != std::string::npos)
        return;
    if (!fn_->warned.insert(name).second)
        return;
    options_.warn(program_.error(pos, "'" + name + "' is not declared: not a local variable, a parameter, a member of " +
                                          fn_->classScope->name + " or its base classes, a class or a player global"));
}

}  // namespace ascript::detail
