// Semantic errors of the code generator carry "file:line:column: message" like syntax errors, and the
// actions it writes never need a newer SWF version than the one compiled for.

#include "ascript/codegen.h"
#include "movie/action_script.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

#include <string>

using namespace ascript;

namespace {

// Returns the error text, which starts with file:line:column. A source that compiles returns "no
// error", which matches none of the expected prefixes.
std::string errorOf(const std::string& source, int version = 8)
{
    CodegenOptions options;
    options.swfVersion = version;
    try {
        compileScript("test.as", source, {}, options);
    } catch (const EScriptError& error) {
        return error.what();
    }
    return "no error";
}

struct ErrorCase {
    const char* source;
    int version;
    const char* message;  // the start of the expected text
};

class CodegenErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CodegenErrors, ReportFileLineAndColumn)
{
    const std::string message = errorOf(GetParam().source, GetParam().version);
    // rfind from position 0 finds the expected text only at the very start, so the rest of the
    // message may grow freely.
    EXPECT_EQ(message.rfind(GetParam().message, 0), 0u) << message;
}

// Columns count from 1, and a tab is one column, so throw after a tab is at 2:2. The in error
// points at the start of its left operand: 7 in "trace(1 in o)". "trace(1;" fails at column 8, the
// semicolon. No scenes are set here, so the options hold only "Scene 1", as the last message
// shows.
const ErrorCase kErrors[] = {
    {"var o = {};\ntrace(1 in o);", 8, "test.as:2:7: the 'in' operator is not supported"},
    {"x = 1;\n  trace();", 8, "test.as:2:3: trace expects 1 argument, not 0"},
    {"s = substring(\"abc\", 1);", 8, "test.as:1:5: substring expects 3 arguments, not 2"},
    {"try { x = 1; } catch (e) { }", 6, "test.as:1:1: try needs SWF version 7 or later"},
    {"if (a) {\n\tthrow 1;\n}", 6, "test.as:2:2: throw needs SWF version 7 or later"},
    {"trace(getProperty(mc, _nothing));", 8, "test.as:1:23: unknown property in getProperty"},
    {"getURL(\"a.html\", \"_self\", \"PUT\");", 8, "test.as:1:27: the method must be \"GET\" or \"POST\""},
    {"function f() {}", 4, "test.as:1:1: a function needs SWF version 5 or later"},
    {"b = a === 1;", 5, "test.as:1:5: the === operator needs SWF version 6 or later"},
    {"trace(1);\nclass A {\n}", 5, "test.as:2:1: an AS2 class needs SWF version 6 or later"},
    {"@PCode {\n  Push 1\n  Jump label1\n}", 8, "test.as:3:1: inline P-code action \"Jump\" is not supported"},
    {"trace(1;", 8, "test.as:1:8: expected ')'"},
    {"gotoAndPlay(s, 1);", 8, "test.as:1:13: gotoAndPlay: the scene must be a scene name in quotes"},
    {"gotoAndStop(\"Intro\", 1);", 8, "test.as:1:13: gotoAndStop: the movie has no scene \"Intro\" (its scenes: \"Scene 1\")"},
};

INSTANTIATE_TEST_SUITE_P(Programs, CodegenErrors, testing::ValuesIn(kErrors),
                         testcommon::NameBy([](const ErrorCase& c) { return c.source; }));

// One program per group of constructs, compiled for each version it is valid in.
struct VersionCase {
    const char* source;
    // The lowest version the program must compile for; each version from it up to 8 is tried.
    int lowestVersion;
};

// Every program starts at version 6 except the try with two catches and a finally, since try needs
// 7.
const VersionCase kPrograms[] = {
    {"var a = [1, 2, 3]; var o = {x: 1, y: 'two'}; for (var k in o) trace(k + '=' + o[k]);", 6},
    {"function f(p, q) { var r = p * q; r += 1; return r++; } trace(f(2, 3));", 6},
    {"var n = 0; do { n++; if (n == 2) continue; if (n > 5) break; } while (n < 10); trace(n);", 6},
    {"switch (x) { case 1: trace('one'); break; case 'a': trace('a'); default: trace('other'); }", 6},
    {"o = {}; o.a = 1; o['b'] += 2; o.a++; ++o['c']; delete o.a; trace(typeof o + (o instanceof Object));", 6},
    {"with (Math) { trace(floor(PI)); } tellTarget('_root') { stop(); } _x = _y + 1; _alpha++;", 6},
    {"trace(getTimer() >= 0); trace(random(5) < 5); trace(int(3.7)); trace(chr(65) + ord('A'));", 6},
    {"gotoAndStop(2); gotoAndPlay('end'); setProperty('', _x, 10); duplicateMovieClip(mc, 'm2', 3);", 6},
    {"fscommand('quit'); getURL('a.html', '_blank'); loadMovieNum('a.swf', 1); unloadMovie(mc);", 6},
    {"var f = function () { return this; }; var g = function (a) { return arguments.length; };", 6},
    {"try { throw new Error('x'); } catch (e:Error) { trace(e); } catch (e) { } finally { trace('f'); }", 7},
    {"function h() { for (var k in _root) { if (k == 'x') return k; } return null; }", 6},
    {"import flash.geom.Point; var p = new Point(1, 2); trace(Point.distance(p, p));", 6},
    {"class a.B extends Object { var n = 1; static var c = 0; function B() { super(); c++; }"
     " function get v() { return n; } function set v(x) { n = x; } function twice() { return v * 2; } }"
     " var b = new a.B(); b.v = 4; trace(b.twice());", 6},
};

TEST(CodegenVersions, NoActionIsNewerThanTheTargetVersion)
{
    for (const VersionCase& program : kPrograms) {
        for (int version = program.lowestVersion; version <= 8; ++version) {
            CodegenOptions options;
            options.swfVersion = version;
            std::unique_ptr<TFlashActionScript> script;
            // ASSERT ends the whole test at the first program that fails to compile, because
            // script would be empty for the checks that follow.
            ASSERT_NO_THROW(script = compileScript("test.as", program.source, {}, options)) << program.source;
            // The compiled script may never need a newer version than the one it was built for.
            EXPECT_LE(script->MinVersion(), version) << program.source;
            // Functions get registers from version 7 on.
            bool hasDefineFunction2 = false;
            // Only the top-level actions are scanned. A DefineFunction2 there for a version below
            // 7 would mean registers were used where the version lacks them.
            for (const auto& action : script->ActionList())
                hasDefineFunction2 = hasDefineFunction2 || action->ActionCode == actDefineFunction2;
            if (version < 7) {
                EXPECT_FALSE(hasDefineFunction2) << program.source;
            }
        }
    }
}

}  // namespace
