// Statement parsing and automatic semicolons, shown through the debug print of whole programs.

#include "ascript/ast_printer.h"
#include "ascript/parser.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

using namespace ascript;

namespace {

// Prints the whole program. Each statement ends in ";\n" or in its block, so expected strings
// spell out the full layout, indentation included.
std::string printedProgram(const std::string& source) { return printProgram(parseProgram("test.as", source)); }

// One row: the source, and the complete printed program it must give.
struct StatementCase {
    const char* source;
    const char* printed;
};
// Used by gtest to show a row in failure output.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.source; }

// Semicolons may be left out at a line end, before '}' and at the end of the file.
const StatementCase kSemicolonCases[] = {
    {"a = 1\nb = 2", "(a = 1);\n(b = 2);\n"},
    {"a = 1;b = 2;", "(a = 1);\n(b = 2);\n"},
    {"if (a) { b() }", "if (a) {\n  b();\n}\n"},
    {"f()", "f();\n"},
    {"var a = 1\nvar b", "var a = 1;\nvar b;\n"},
    // a line break does not end a statement that cannot end there
    {"a = b\n+ c", "(a = (b + c));\n"},
    {"a = b\n(c)", "(a = b(c));\n"},
    {"x = [1,\n2]", "(x = [1, 2]);\n"},
    {"a\n.b()", "a.b();\n"},
    // ++ and -- after a line break belong to the next statement
    {"a\n++b", "a;\n(++b);\n"},
    {"a++\nb", "(a++);\nb;\n"},
    {"a\n--\nb", "a;\n(--b);\n"},
    // return, break and continue end at a line break
    {"function f() { return\na }", "function f() {\n  return;\n  a;\n}\n"},
    {"function f() { return 1 }", "function f() {\n  return 1;\n}\n"},
    {"for (;;) { break\nfoo }", "for (; ; ) {\n  break;\n  foo;\n}\n"},
    {"l: for (;;) { continue l }", "l:\n  for (; ; ) {\n    continue l;\n  }\n"},
    {"do x++; while (x < 3) y()", "do\n  (x++);\nwhile ((x < 3));\ny();\n"},
    {"do { } while (a)\nb", "do {\n}\nwhile (a);\nb;\n"},
    {"x = 1;;", "(x = 1);\n;\n"},
};

// The printed forms show how each construct was attached: which if an else belongs to, how nested
// labels indent, and that type annotations, Flash statements and AS2 class bodies survive into the
// tree.
const StatementCase kStatementCases[] = {
    {"var a:Number = 1, b:String, c", "var a:Number = 1, b:String, c;\n"},
    {"var m:flash.geom.Matrix", "var m:flash.geom.Matrix;\n"},
    {"function f(a:Number, b):Void { }", "function f(a:Number, b):Void {\n}\n"},
    {"if (a) b(); else c()", "if (a)\n  b();\nelse\n  c();\n"},
    {"if (a) if (b) c(); else d()", "if (a)\n  if (b)\n    c();\n  else\n    d();\n"},
    {"while (i < 3) i++", "while ((i < 3))\n  (i++);\n"},
    {"for (var i = 0, n = 2; i < n; i++) {}", "for (var i = 0, n = 2; (i < n); (i++)) {\n}\n"},
    {"for (i = 0; ; ) break", "for ((i = 0); ; )\n  break;\n"},
    {"for (var k in o) trace(k)", "for (var k in o)\n  trace(k);\n"},
    {"for (var k:String in o) {}", "for (var k:String in o) {\n}\n"},
    {"for (k in o) {}", "for (k in o) {\n}\n"},
    {"for (a.b in o) {}", "for (a.b in o) {\n}\n"},
    {"for (var i = (a in b); i; ) {}", "for (var i = (a in b); i; ) {\n}\n"},
    {"switch (x) { case 1: case 2: a(); break; default: b() }",
     "switch (x) {\n  case 1:\n  case 2:\n    a();\n    break;\n  default:\n    b();\n}\n"},
    {"switch (x) { }", "switch (x) {\n}\n"},
    {"try { a() } catch (e:Error) { b() } catch (e) { } finally { c() }",
     "try {\n  a();\n} catch (e:Error) {\n  b();\n} catch (e) {\n} finally {\n  c();\n}\n"},
    {"try { } finally { }", "try {\n} finally {\n}\n"},
    {"with (o) x = 1", "with (o)\n  (x = 1);\n"},
    {"throw new Error(\"x\")", "throw (new Error(\"x\"));\n"},
    {"outer: for (;;) { for (;;) { continue outer } }",
     "outer:\n  for (; ; ) {\n    for (; ; ) {\n      continue outer;\n    }\n  }\n"},
    {"a: b: while (1) continue a", "a:\n  b:\n    while (1)\n      continue a;\n"},
    {"a: { break a; }", "a: {\n  break a;\n}\n"},
    {"{ a } b", "{\n  a;\n}\nb;\n"},
    {"{ a: 1 }", "{\n  a:\n    1;\n}\n"},
    // function declarations stay where they are written, also inside blocks
    {"f(); function f() { var x = 1 }", "f();\nfunction f() {\n  var x = 1;\n}\n"},
    {"if (a) { function g() {} }", "if (a) {\n  function g() {\n  }\n}\n"},
    // break and continue targets do not cross function bodies
    {"for (;;) { x = function() { for (;;) break } }",
     "for (; ; ) {\n  (x = function() {\n  for (; ; )\n    break;\n});\n}\n"},
    // Flash statements
    {"tellTarget(\"/mc\") { play() }", "tellTarget (\"/mc\") {\n  play();\n}\n"},
    {"tellTarget(a.b)\n{\n  stop();\n}", "tellTarget (a.b) {\n  stop();\n}\n"},
    {"tellTarget(x);", "tellTarget(x);\n"},
    {"ifFrameLoaded(5) { gotoAndPlay(2) }", "ifFrameLoaded (5) {\n  gotoAndPlay(2);\n}\n"},
    {"ifFrameLoaded(\"Scene 1\", 5) {}", "ifFrameLoaded (\"Scene 1\", 5) {\n}\n"},
    {"var /:v = 1, _root.w", "var /:v = 1, _root.w;\n"},
    {"function /:f() {}", "function /:f() {\n}\n"},
    {"@PCode {\n  Push \"}\"\n}\nx()", "@PCode {\n  Push \"}\"\n}\nx();\n"},
    // contextual words are ordinary names elsewhere
    {"var set = 1; set(\"a\", 2); get = 3", "var set = 1;\nset(\"a\", 2);\n(get = 3);\n"},
    {"class = 1; import(x)", "(class = 1);\nimport(x);\n"},
    {"trace(this.x); _root.y = _parent", "trace(this.x);\n(_root.y = _parent);\n"},
    // AS2 class files
    {"import flash.geom.*\nimport a.B;", "import flash.geom.*;\nimport a.B;\n"},
    {"class a.b.C extends D implements E, F { }", "class a.b.C extends D implements E, F {\n}\n"},
    {"class A { private static var n:Number = 1; var m, k:String; }",
     "class A {\n  private static var n:Number = 1;\n  var m;\n  var k:String;\n}\n"},
    {"class A { function A(x) { this.x = x } public function get x():Number { return 1 } function set x(v) {} }",
     "class A {\n  function A(x) {\n    (this.x = x);\n  }\n  function get x():Number {\n    return 1;\n  }\n"
     "  function set x(v) {\n  }\n}\n"},
    {"class A { static function main() { } function get() {} }",
     "class A {\n  static function main() {\n  }\n  function get() {\n  }\n}\n"},
    {"interface I extends J, K { function f(a:Number):Void; function g() }",
     "interface I extends J, K {\n  function f(a:Number):Void;\n  function g();\n}\n"},
    {"intrinsic class Math { static function abs(x:Number):Number; }",
     "intrinsic class Math {\n  static function abs(x:Number):Number;\n}\n"},
    {"dynamic class A {}", "dynamic class A {\n}\n"},
};

// Semicolons and Statements run the same check over the two tables, kept as separate suites so a
// test name shows which table a failing row came from.
class Semicolons : public ::testing::TestWithParam<StatementCase> {};
// The source follows a failure, because printed programs span several lines and the row is
// otherwise hard to find.
TEST_P(Semicolons, PrintAsExpected) { EXPECT_EQ(printedProgram(GetParam().source), GetParam().printed) << GetParam().source; }
// Names each instance after its source text.
INSTANTIATE_TEST_SUITE_P(Parser, Semicolons, ::testing::ValuesIn(kSemicolonCases),
                         testcommon::NameBy([](const StatementCase& c) { return c.source; }));

// Statement forms use the same row type and check as the semicolon table.
class Statements : public ::testing::TestWithParam<StatementCase> {};
TEST_P(Statements, PrintAsExpected) { EXPECT_EQ(printedProgram(GetParam().source), GetParam().printed) << GetParam().source; }
// Names each instance after its source text.
INSTANTIATE_TEST_SUITE_P(Parser, Statements, ::testing::ValuesIn(kStatementCases),
                         testcommon::NameBy([](const StatementCase& c) { return c.source; }));

// With var, the target is a plain Identifier and declaresVar is set. Without var, a member
// expression such as o.k can be the target and declaresVar stays false.
TEST(Statement, ForInWithVarDeclaresAnIdentifierTarget) {
    Program program = parseProgram("test.as", "for (var k in o) {}\nfor (o.k in p) {}");
    const ForIn* declared = program.body[0]->as<ForIn>();
    ASSERT_NE(declared, nullptr);
    EXPECT_TRUE(declared->declaresVar);
    ASSERT_TRUE(declared->target->is<Identifier>());
    EXPECT_EQ(declared->target->as<Identifier>()->name, "k");
    const ForIn* member = program.body[1]->as<ForIn>();
    ASSERT_NE(member, nullptr);
    EXPECT_FALSE(member->declaresVar);
    EXPECT_TRUE(member->target->is<Member>());
}

TEST(Statement, FunctionKeepsParametersTypesAndPositions) {
    Program program = parseProgram("test.as", "\n  function add(a:Number, b):Number {\n    return a + b;\n  }");
    const FunctionDecl* decl = program.body[0]->as<FunctionDecl>();
    ASSERT_NE(decl, nullptr);
    // The declaration node holds the function data in its function field, which carries the name,
    // parameters, types and body.
    const Function& f = decl->function;
    EXPECT_EQ(f.name, "add");
    ASSERT_EQ(f.params.size(), 2u);
    EXPECT_EQ(f.params[0].name, "a");
    EXPECT_EQ(f.params[0].type, "Number");
    // A parameter with no annotation has an empty type string rather than a default type.
    EXPECT_EQ(f.params[1].type, "");
    // Counting "  function add(a:Number, b" character by character puts 'b' at column 26. A
    // parameter's position is its name's position.
    EXPECT_EQ(f.params[1].pos.column, 26);
    EXPECT_EQ(f.returnType, "Number");
    // A function's position is the 'function' keyword, not its name.
    EXPECT_EQ(f.pos.line, 2);
    EXPECT_EQ(f.pos.column, 3);
    ASSERT_EQ(f.body.size(), 1u);
    EXPECT_EQ(f.body[0]->pos.line, 3);
    EXPECT_EQ(f.body[0]->pos.column, 5);
}

// finalizer is optional. An empty finally block is present but empty, while a try with no finally
// leaves it unset, which lets the printer write "finally { }" only when one was written.
TEST(Statement, TryKeepsAnEmptyFinallyApartFromNone) {
    Program program = parseProgram("test.as", "try { } finally { }\ntry { } catch (e) { }");
    EXPECT_TRUE(program.body[0]->as<Try>()->finalizer.has_value());
    EXPECT_FALSE(program.body[1]->as<Try>()->finalizer.has_value());
}

TEST(Statement, ClassMembersKeepTheirKinds) {
    Program program = parseProgram("test.as",
                                   "class A { var v; function m() {} function get g() {} function set g(x) {} }");
    // Class members are kept in source order; field 'v', method 'm', getter and setter give four
    // entries.
    const ClassDecl* decl = program.body[0]->as<ClassDecl>();
    ASSERT_NE(decl, nullptr);
    ASSERT_EQ(decl->members.size(), 4u);
    EXPECT_EQ(decl->members[0].kind, ClassMemberKind::Variable);
    EXPECT_EQ(decl->members[1].kind, ClassMemberKind::Method);
    EXPECT_EQ(decl->members[2].kind, ClassMemberKind::Getter);
    EXPECT_EQ(decl->members[3].kind, ClassMemberKind::Setter);
    // A getter or setter is named by its property, "g", not by "get g" or "set g".
    EXPECT_EQ(decl->members[3].name, "g");
    // The setter keeps its single parameter 'x'.
    EXPECT_EQ(decl->members[3].function.params.size(), 1u);
}

TEST(Statement, PrintedProgramsParseBackToTheSameTree) {
    // The debug print is itself valid source for the statements it prints; reparsing it must give the
    // same tree, which catches printer and parser drifting apart.
    const char* source =
        "var a:Number = 1, b;\n"
        "function f(x, y:String):Void { if (x) { return y } else return; }\n"
        "for (var i = 0; i < 10; i++) { if (i % 2) continue; trace(i) }\n"
        "for (var k in o) for (j in p) break;\n"
        "while (a && !b || c) a--;\n"
        "do { a += 2 } while (a < 10)\n"
        "switch (a) { case 1: trace(1); default: trace(2); break }\n"
        "try { throw new Error('x') } catch (e) { trace(e) } finally { trace(\"end\") }\n"
        "with (_root) { gotoAndStop(3) }\n"
        "o = {a: [1, 2, 3], b: function() { return this.a.length }};\n"
        "x = typeof o == 'object' ? o instanceof Object : void 0, y = delete o.a;\n";
    // The check compares print with print, not with the source: the first pass normalises spacing,
    // semicolons and parentheses, so only the second round trip has to match exactly.
    std::string once = printedProgram(source);
    EXPECT_EQ(printedProgram(once), once);
}

}  // namespace
