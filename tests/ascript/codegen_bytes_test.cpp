// Exact bytes of small compiled programs: constant pool, loops with their branch offsets, functions
// with registers (version 7 and up) or names (version 6), and try/catch.

#include "ascript/codegen.h"
#include "movie/action_script.h"
#include "swf/bits_engine.h"
#include "swf/stream.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace ascript;

namespace {

std::string hexOf(const std::string& source, int version, std::vector<CodegenOptions::Scene> scenes = {{"Scene 1", 0}})
{
    CodegenOptions options;
    options.swfVersion = version;
    options.scenes = std::move(scenes);
    std::unique_ptr<TFlashActionScript> script = compileScript("test.as", source, {}, options);
    TMemoryStream stream;
    TBitsEngine be(stream);
    script->ActionList().WriteToStream(be);
    be.FlushLastByte(true);
    std::string hex;
    char buf[4];
    for (std::uint8_t byte : stream.Bytes()) {
        std::snprintf(buf, sizeof buf, "%02X ", byte);
        hex += buf;
    }
    if (!hex.empty())
        hex.pop_back();
    return hex;
}

struct BytesCase {
    const char* name;
    int version;
    const char* source;
    const char* hex;
};

class CodegenBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(CodegenBytes, MatchesHandAssembledActions)
{
    EXPECT_EQ(hexOf(GetParam().source, GetParam().version), GetParam().hex);
}

const BytesCase kCases[] = {
    // ConstantPool ["hi"]; Push constant 0; Trace.
    {"TraceOfAConstant", 8, "trace(\"hi\");", "88 05 00 01 00 68 69 00 96 02 00 08 00 26"},
    // var i = 0 (DefineLocal); test i < 3 with Less2/Not/If over the body and the update; i++ as
    // an effect (GetVariable, Increment, SetVariable); a backward Jump of -43 to the test.
    {"ForLoop", 8, "for (var i = 0; i < 3; i++) trace(i);",
     "88 04 00 01 00 69 00 96 07 00 08 00 07 00 00 00 00 3C "
     "96 02 00 08 00 1C 96 05 00 07 03 00 00 00 48 12 9D 02 00 16 00 "
     "96 02 00 08 00 1C 26 "
     "96 04 00 08 00 08 00 1C 50 1D "
     "99 02 00 D5 FF"},
    // DefineFunction2 "add": 2 parameters in registers 1 and 2, 3 registers, this/arguments/super
    // suppressed; the body pushes both registers, Add2, Return. No strings, so no pool.
    {"FunctionWithTwoParametersInRegisters", 8, "function add(a, b) { return a + b; }",
     "8E 11 00 61 64 64 00 02 00 03 2A 00 01 61 00 02 62 00 09 00 "
     "96 04 00 04 01 04 02 47 3E"},
    // Version 6: DefineFunction with named parameters, read by name through the pool.
    {"FunctionWithTwoParametersByName", 6, "function add(a, b) { return a + b; }",
     "88 06 00 02 00 61 00 62 00 "
     "9B 0C 00 61 64 64 00 02 00 61 00 62 00 0E 00 "
     "96 02 00 08 00 1C 96 02 00 08 01 1C 47 3E"},
    // Nothing to keep in registers: a plain DefineFunction even for version 8.
    {"FunctionWithoutRegisters", 8, "function f() { trace(\"x\"); }",
     "88 04 00 01 00 78 00 9B 06 00 66 00 00 00 06 00 96 02 00 08 00 26"},
    // Try with a catch block whose variable is named: try size 6 (push, Throw), catch size 7.
    {"TryCatch", 8, "try { throw \"x\"; } catch (e) { trace(e); }",
     "88 06 00 02 00 78 00 65 00 "
     "8F 09 00 01 06 00 07 00 00 00 65 00 "
     "96 02 00 08 00 2A "
     "96 02 00 08 01 1C 26"},
    // Short-circuit: a; PushDuplicate; Not; If over Pop and b.
    {"LogicalAnd", 8, "x = a && b;",
     "88 08 00 03 00 78 00 61 00 62 00 96 04 00 08 00 08 01 1C 4C 12 9D 02 00 07 00 17 96 02 00 08 02 1C 1D"},
};

INSTANTIATE_TEST_SUITE_P(Programs, CodegenBytes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BytesCase>& info) { return info.param.name; });

}  // namespace

namespace {

// A literal longer than a push record holds: compiled into pieces joined by StringAdd, whatever the
// version; the pieces, in order, give the literal back.
struct SceneCase {
    const char* source;
    const char* hex;
};

class CodegenScenes : public testing::TestWithParam<SceneCase> {};

// Frames of a scene count from the scene's first frame in the movie, as Flash resolves them.
TEST_P(CodegenScenes, CountFramesFromTheScenesStart)
{
    EXPECT_EQ(hexOf(GetParam().source, 8, {{"Scene 1", 0}, {"Two", 10}}), GetParam().hex) << GetParam().source;
}

const SceneCase kScenes[] = {
    {"gotoAndPlay(\"Two\", 3);", "81 02 00 0C 00 06"},
    {"gotoAndStop(\"Scene 1\", 3);", "81 02 00 02 00"},
    // A label is the movie's, whatever the scene.
    {"gotoAndStop(\"Two\", \"end\");", "8C 04 00 65 6E 64 00"},
    // A frame known only as the movie runs: GotoFrame2 with the scene's first frame as its bias.
    {"gotoAndPlay(\"Two\", n);", "88 04 00 01 00 6E 00 96 02 00 08 00 1C 9F 03 00 03 0A 00"},
};

INSTANTIATE_TEST_SUITE_P(Programs, CodegenScenes, testing::ValuesIn(kScenes),
                         testcommon::NameBy([](const SceneCase& c) { return c.source; }));

TEST(CodegenLongLiteral, IsPushedInPiecesJoinedInTheMovie)
{
    std::string literal;
    while (literal.size() < 70000)
        literal += "0123456789\xC3\xA9";
    for (const int version : {5, 6, 8}) {
        CodegenOptions options;
        options.swfVersion = version;
        std::unique_ptr<TFlashActionScript> script =
            compileScript("long.as", "trace(\"" + literal + "\");", {}, options);
        std::string joined;
        int pieces = 0;
        int adds = 0;
        const TSWFActionList& list = script->ActionList();
        for (std::size_t i = 0; i < list.Count(); ++i) {
            if (const auto* push = dynamic_cast<const TSWFActionPush*>(list[i])) {
                for (std::size_t v = 0; v < push->ValueCount(); ++v)
                    if (const auto* text = std::get_if<std::string>(&push->Value(v))) {
                        joined += *text;
                        ++pieces;
                    }
            } else if (list[i]->ActionCode == actStringAdd) {
                ++adds;
            }
        }
        EXPECT_EQ(joined, literal) << "version " << version;
        EXPECT_EQ(pieces, 2) << "version " << version;
        EXPECT_EQ(adds, 1) << "version " << version;
        EXPECT_FALSE(hexOf("trace(\"" + literal + "\");", version).empty());
    }
}

} // namespace
