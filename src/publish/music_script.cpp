/*
 * Emits the SWF action bytecode that starts the movie's music. Each writer first sets the loop
 * counter and then declares a constant pool, whose order its local enum mirrors. It then creates a
 * Sound object, loads or attaches the sound, and starts it. Last, it installs an onSoundComplete
 * handler that decrements the counter and restarts the sound until the counter reaches zero.
 */
#include "publish/music_script.h"

#include <cstdint>

namespace {

const char* const kSoundName = "moviesound";
const char* const kCounterName = "g_soundloopcount";

void setLoopCounter(TFlashActionScript& script, int loopCount)
{
    // This runs before the constant pool is declared, so the counter's name is pushed as a plain
    // string rather than as a pool index.
    script.Push({std::string(kCounterName), static_cast<std::int64_t>(loopCount)});
    script.SetVariable();
}

// <sound>.<method>(...) with its result dropped. The caller has pushed the arguments and their count;
// the sound's name goes into that same push.
void callSoundMethod(TFlashActionScript& script, std::uint16_t methodIndex)
{
    // Pool constant 0 is the sound's name in both pools, so this fetches the Sound object by that
    // name.
    script.PushConstant({0});
    script.GetVariable();
    script.PushConstant({methodIndex});
    // CallMethod takes the method name, the object, the argument count and the arguments beneath
    // them, and leaves the result, which Pop discards.
    script.CallMethod();
    script.Pop();
}

void startSound(TFlashActionScript& script, std::uint16_t startIndex)
{
    // The 0.0 is the argument count, so start() is called with no arguments.
    script.Push({0.0});
    callSoundMethod(script, startIndex);
}

// <sound>.onSoundComplete = function() { if (counter != -1) counter--; if (counter != 0) <sound>.start(); }
void setRestartHandler(TFlashActionScript& script, std::uint16_t handlerIndex, std::uint16_t counterIndex,
                       std::uint16_t startIndex)
{
    script.PushConstant({0});
    script.GetVariable();
    script.PushConstant({handlerIndex});
    // Everything emitted until the end marker is set below forms the function's body. The object
    // and member name pushed above stay on the stack for SetMember.
    TSWFActionDefineFunction* handler = script.DefineFunction(std::string(), {});

    script.PushConstant({counterIndex});
    script.GetVariable();
    script.Push({std::int64_t{-1}});
    script.Equals2();
    script.Not();
    script.Not();
    // The result of counter == -1 is negated twice, and If jumps when its value is true. The jump
    // therefore skips the decrement exactly when the counter is -1 (endless).
    TSWFActionIf* endless = script.If();
    // The name is pushed twice: the upper copy is read and decremented, and the lower one is the
    // name SetVariable writes to.
    script.PushConstant({counterIndex, counterIndex});
    script.GetVariable();
    script.Decrement();
    script.SetVariable();
    script.SetMarker(endless->JumpMarker(), false);

    script.PushConstant({counterIndex});
    script.GetVariable();
    script.Push({0.0});
    script.Equals2();
    script.Not();
    script.Not();
    // The jump skips the restart once the counter reaches 0. For example, a count of 3 plays the
    // sound three times: 3→2 restart, 2→1 restart, 1→0 stop.
    TSWFActionIf* finished = script.If();
    startSound(script, startIndex);
    script.SetMarker(finished->JumpMarker(), false);
    script.SetMarker(handler->EndMarker(), false);

    // Assigns the function to the sound's onSoundComplete, using the object and member name pushed
    // before DefineFunction.
    script.SetMember();
}

} // namespace

int MusicLoopCount(bool loopEnabled, int loopCount)
{
    // For example, loop on with 3 gives 3, and loop off gives -1, which the handler never
    // decrements.
    return loopEnabled ? loopCount : -1;
}

void WriteExternalMusicScript(TFlashActionScript& script, int loopCount, const std::string& musicFileName)
{
    enum : std::uint16_t { cSound, cSoundClass, cFile, cLoadSound, cStart, cHandler, cCounter };
    setLoopCounter(script, loopCount);
    script.ConstantPool({kSoundName, "Sound", musicFileName, "loadSound", "start", "onSoundComplete", kCounterName});
    // A local holding the new Sound.
    script.PushConstant({cSound});
    script.Push({0.0});
    script.PushConstant({cSoundClass});
    script.NewObject();
    // The 0.0 is the constructor's argument count; the new Sound is bound under the name
    // moviesound, which later lookups use.
    script.DefineLocal();
    // Streamed: loadSound(file, true).
    script.Push({true});
    script.PushConstant({cFile});
    script.Push({std::int64_t{2}});
    // Arguments are pushed last-first, then their count of 2, so this calls loadSound(file, true).
    callSoundMethod(script, cLoadSound);
    startSound(script, cStart);
    setRestartHandler(script, cHandler, cCounter, cStart);
}

void WriteEmbeddedMusicScript(TFlashActionScript& script, int loopCount)
{
    enum : std::uint16_t { cSound, cSoundClass, cAttachSound, cStart, cHandler, cCounter };
    setLoopCounter(script, loopCount);
    script.ConstantPool({kSoundName, "Sound", "attachSound", "start", "onSoundComplete", kCounterName});
    // A timeline variable holding the new Sound.
    script.PushConstant({cSound});
    script.Push({0.0});
    script.PushConstant({cSoundClass});
    script.NewObject();
    script.SetVariable();
    // attachSound("moviesound").
    script.PushConstant({cSound});
    script.Push({std::int64_t{1}});
    callSoundMethod(script, cAttachSound);
    startSound(script, cStart);
    setRestartHandler(script, cHandler, cCounter, cStart);
}
