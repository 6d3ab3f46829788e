// Syntax errors: the exact "file:line:column: message" text, and bad input of every size ending in
// an error rather than a crash or a hang.

#include "ascript/parser.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

using namespace ascript;

namespace {

// The error text for a source, or "parsed" when there was none.
std::string syntaxErrorOf(const std::string& source) {
    // Only EScriptError is caught, so any other exception leaves this helper and fails the calling
    // test instead of passing as a syntax error. Success yields "parsed", so each case can compare
    // one string whether or not an error was raised.
    try {
        parseProgram("test.as", source);
    } catch (const EScriptError& error) {
        // what() carries the whole "file:line:column: message" text, as KeepsItsPartsApart checks,
        // so the cases below compare the full formatted line.
        return error.what();
    }
    return "parsed";
}

// One row of the table: a source text and the exact error text it must produce.
struct SyntaxErrorCase {
    const char* source;
    const char* error;
};
// gtest prints a failing parameter through PrintTo, so a failure shows the source text rather than
// the struct's raw bytes.
void PrintTo(const SyntaxErrorCase& c, std::ostream* os) { *os << c.source; }

// Columns are 1-based and point at the offending token. In "trace(1", the end of file after seven
// characters is column 8; in "a b", the second name is column 3. Lexical errors point where the
// bad token starts: an unterminated string is reported at its opening quote.
const SyntaxErrorCase kErrorCases[] = {
    // missing punctuation, at the offending token
    {"trace(1", "test.as:1:8: expected ')'"},
    {"a = (1 + 2;", "test.as:1:11: expected ')'"},
    {"var a = 1;\nvar b = (2;\n", "test.as:2:11: expected ')'"},
    {"if (a) b() else c()", "test.as:1:12: expected ';'"},
    {"a b", "test.as:1:3: expected ';'"},
    {"x = [1 2]", "test.as:1:8: expected ','"},
    {"x = a[1", "test.as:1:8: expected ']'"},
    {"x = {a 1}", "test.as:1:8: expected ':'"},
    {"x = {a: 1 b: 2}", "test.as:1:11: expected '}'"},
    {"if a) b()", "test.as:1:4: expected '('"},
    {"do a(); (b)", "test.as:1:9: expected 'while'"},
    {"function f() {", "test.as:1:15: expected '}'"},
    {"x = a ? b;", "test.as:1:10: expected ':'"},
    // expressions missing
    {"x = ;", "test.as:1:5: unexpected ';'"},
    {"x = ", "test.as:1:5: unexpected end of file"},
    {"x = )", "test.as:1:5: unexpected ')'"},
    {"x = * 2", "test.as:1:5: unexpected '*'"},
    {"x = 1 + else", "test.as:1:9: unexpected 'else'"},
    // names missing
    {"var 1", "test.as:1:5: expected identifier"},
    {"function (a) {}", "test.as:1:10: expected function name"},
    {"function f(a, 1) {}", "test.as:1:15: expected parameter name"},
    {"a. = 1", "test.as:1:4: expected property name"},
    {"x = {+: 1}", "test.as:1:6: expected property name"},
    {"var a:;", "test.as:1:7: expected type name"},
    // assignment and increment targets
    {"1 = 2", "test.as:1:1: invalid assignment target"},
    {"a + b = c", "test.as:1:1: invalid assignment target"},
    {"f() += 1", "test.as:1:1: invalid assignment target"},
    {"++f()", "test.as:1:3: invalid operand of '++'"},
    {"f()++", "test.as:1:4: invalid operand of '++'"},
    {"--1", "test.as:1:3: invalid operand of '--'"},
    {"for (f() in o) {}", "test.as:1:6: invalid for-in target"},
    {"for (var a, b in c) {}", "test.as:1:15: expected ';'"},
    {"for (var a = 1 in c) {}", "test.as:1:16: expected ';'"},
    // jumps without a target
    {"break;", "test.as:1:1: break outside a loop or switch"},
    {"continue;", "test.as:1:1: continue outside a loop"},
    {"switch (a) { case 1: continue; }", "test.as:1:22: continue outside a loop"},
    {"while (1) { f = function() { break; } }", "test.as:1:30: break outside a loop or switch"},
    {"for (;;) { continue foo; }", "test.as:1:21: undefined label 'foo'"},
    {"a: { continue a; }", "test.as:1:15: label 'a' is not on a loop"},
    {"a: { b: a: ; }", "test.as:1:9: duplicate label 'a'"},
    {"a: { } break a;", "test.as:1:14: undefined label 'a'"},
    // statement shapes
    {"switch (x) { default: default: }", "test.as:1:23: more than one default in switch"},
    {"switch (x) { foo }", "test.as:1:14: expected 'case', 'default' or '}'"},
    {"try { }", "test.as:1:8: expected 'catch' or 'finally'"},
    {"try { } catch () { }", "test.as:1:16: expected identifier"},
    {"class A { foo }", "test.as:1:11: expected class member"},
    {"class A { var }", "test.as:1:15: expected identifier"},
    {"import a.;", "test.as:1:10: expected identifier"},
    // lexical errors
    {"x = \"abc", "test.as:1:5: unterminated string"},
    {"x = 'abc\ny'", "test.as:1:5: unterminated string"},
    {"x = 1; /* abc", "test.as:1:8: unterminated comment"},
    {"x = 0x;", "test.as:1:5: invalid number"},
    {"x = 3in", "test.as:1:5: invalid number"},
    {"x = 1e+;", "test.as:1:5: invalid number"},
    {"x = \"a\\xZZ\"", "test.as:1:7: invalid escape sequence"},
    {"x = \"\\u12\"", "test.as:1:6: invalid escape sequence"},
    {"x = @", "test.as:1:5: invalid character '@'"},
    {"@Foo {}", "test.as:1:1: invalid character '@'"},
    {"@PCode { Push 1", "test.as:1:1: unterminated @PCode block"},
    {"@PCode Push", "test.as:1:8: expected '{'"},
    {"x = `", "test.as:1:5: invalid character '`'"},
    {"x = \x01", "test.as:1:5: invalid character U+0001"},
    {"x = \xE2\x82\xAC", "test.as:1:5: invalid character U+20AC"},
    {"x = \xFF", "test.as:1:5: invalid UTF-8 sequence"},
    {"#define X", "test.as:1:1: unknown directive '#define'"},
    {"#include x", "test.as:1:10: expected file name after #include"},
    {"#include \"a.as", "test.as:1:10: unterminated string"},
    // columns count characters, so a message points at the right place after non-ASCII text
    {"x = \"\xC3\xA9\xE2\x82\xAC\" + ;", "test.as:1:12: unexpected ';'"},
    // the first error in the text is reported, even when a lexical error follows it
    {"a b\n\"open", "test.as:1:3: expected ';'"},
    {"a = 1\nb = \"open\n", "test.as:2:5: unterminated string"},
};

// An empty fixture, so each row of kErrorCases runs as its own test.
class SyntaxErrors : public ::testing::TestWithParam<SyntaxErrorCase> {};

// The match is exact, so a change to the wording of a message or to the column count fails here.
TEST_P(SyntaxErrors, MessageAndPosition) { EXPECT_EQ(syntaxErrorOf(GetParam().source), GetParam().error); }

// Each case is named from its source text, with its index first, so rows that differ only in
// punctuation still get distinct names.
INSTANTIATE_TEST_SUITE_P(Parser, SyntaxErrors, ::testing::ValuesIn(kErrorCases),
                         testcommon::NameBy([](const SyntaxErrorCase& c) { return c.source; }));

TEST(SyntaxError, KeepsItsPartsApart) {
    try {
        parseProgram("dir/movie.as", "\n\n   x = (1;");
        // Reached only if parseProgram returned without throwing.
        FAIL() << "no error";
    } catch (const EScriptError& error) {
        EXPECT_EQ(error.fileName(), "dir/movie.as");
        EXPECT_EQ(error.line(), 3);
        EXPECT_EQ(error.column(), 10);
        EXPECT_EQ(error.message(), "expected ')'");
        EXPECT_STREQ(error.what(), "dir/movie.as:3:10: expected ')'");
    }
}

// name labels a failure; source is a std::string because the inputs are built at run time.
struct NestingCase {
    const char* name;
    std::string source;
};

// Input nested far beyond any real script must end in an error, not a stack overflow, in the parser
// and in anything that walks the tree.
TEST(SyntaxError, DeepNestingIsAnErrorNotACrash) {
    // 20000 levels is far above the depths that NestingOfRealScriptsIsAccepted needs to parse (200
    // brackets, 900 operators). The two tests together therefore pin any depth limit between those
    // numbers.
    const int n = 20000;
    auto repeat = [](const std::string& piece, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += piece;
        return out;
    };
    // Besides brackets, blocks and prefix operators, flat-looking chains of binary operators,
    // member accesses, calls, assignments and conditionals are also expected to report nesting too
    // deep, because each still stacks 20000 levels of syntax.
    const NestingCase cases[] = {
        {"parentheses", "x = " + std::string(n, '(') + "1" + std::string(n, ')')},
        {"unary", "x = " + std::string(n, '!') + "1"},
        {"blocks", std::string(n, '{') + std::string(n, '}')},
        {"arrays", "x = " + std::string(n, '[') + std::string(n, ']')},
        {"new", "x = " + repeat("new ", n) + "A"},
        {"if", repeat("if (a) ", n) + "b();"},
        {"functions", repeat("function f() {", n) + repeat("}", n)},
        {"long chain", "x = 1" + repeat(" + 1", n)},
        {"long member chain", "x = a" + repeat(".b", n)},
        {"long call chain", "x = f" + repeat("()", n)},
        {"assignments", repeat("a = ", n) + "1"},
        {"conditionals", "x = " + repeat("a ? b : ", n) + "c"},
    };
    // Only the phrase "nesting too deep" is required, not a position. On failure the case name and
    // the returned text are printed, and that text is "parsed" when no error was raised.
    for (const NestingCase& c : cases) {
        std::string error = syntaxErrorOf(c.source);
        EXPECT_NE(error.find("nesting too deep"), std::string::npos) << c.name << ": " << error;
    }
}

// The depths that real scripts reach must still parse: 900 chained additions, 200 nested
// parentheses and 200 nested blocks.
TEST(SyntaxError, NestingOfRealScriptsIsAccepted) {
    std::string chain = "x = 1";
    for (int i = 0; i < 900; ++i) chain += " + 1";
    EXPECT_EQ(syntaxErrorOf(chain), "parsed");
    EXPECT_EQ(syntaxErrorOf("x = " + std::string(200, '(') + "1" + std::string(200, ')')), "parsed");
    EXPECT_EQ(syntaxErrorOf(std::string(200, '{') + std::string(200, '}')), "parsed");
}

// Every prefix of a script, and the script with any one byte replaced, parses or gives a
// EScriptError; nothing else may come out.
TEST(SyntaxError, DamagedScriptsEndInScriptErrors) {
    // The script touches much of the grammar: #include, typed var, hex and escape literals, typed
    // functions, loops, labels, switch, try/catch/finally, with, tellTarget, an array hole,
    // comments, a slash path, an @PCode block and a class with a getter.
    const std::string script =
        "#include \"none.as\"\n"
        "var a:Number = 0x1F, s = 'it\\'s \\u00e9';\n"
        "function f(x, y:String):Void { if (x) { return y } else return; }\n"
        "for (var i = 0; i < 10; i++) { if (i % 2) continue; trace(i) }\n"
        "lbl: for (var k in o) for (j in p) break lbl;\n"
        "do { a += 2 } while (a < 10)\n"
        "switch (a) { case 1: trace(1); default: trace(2); break }\n"
        "try { throw new Error(\"x\") } catch (e:Error) { trace(e) } finally { trace(\"end\") }\n"
        "with (_root) { gotoAndStop(3) } tellTarget(\"/a\") { play() }\n"
        "o = {a: [1, , 3], b: function() { return this.a.length }}; /* c */ x = /:v // d\n"
        "@PCode { Push \"}\" }\n"
        "class A extends B { private static var n:Number = 1; function get x() { return n } }\n";
    // Only EScriptError is swallowed. Any other exception, crash or hang ends the whole test, and
    // that is the outcome this test looks for.
    auto check = [](const std::string& source) {
        try {
            parseProgram("test.as", source);
        } catch (const EScriptError&) {
        }
    };
    // Every prefix, from empty to the whole script, so each construct is cut off at every point.
    for (std::size_t length = 0; length <= script.size(); ++length) check(script.substr(0, length));
    // These bytes open or close constructs, quote, comment, escape, start directives and end
    // lines. A NUL is added, and 0xC3, a UTF-8 lead byte that no following byte of this ASCII
    // script completes.
    const char replacements[] = {'(', ')', '{', '}', '"', '\'', '/', '*', ';', '\n', '\\', '@', '#', '\0', '\xC3'};
    // Each of the script's positions gets each of the 15 replacements, so there are script.size()
    // × 15 damaged parses.
    for (std::size_t i = 0; i < script.size(); ++i) {
        for (char r : replacements) {
            // A fresh copy each time, so exactly one byte differs from the script.
            std::string damaged = script;
            damaged[i] = r;
            check(damaged);
        }
    }
}

}  // namespace
