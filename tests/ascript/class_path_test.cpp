// AS2 classes from a class path: which files a script pulls in, the order Flash registers classes in,
// the --main entry point, and the positions of the errors and warnings a style author reads.

#include "ascript/class_path.h"
#include "ascript/codegen.h"
#include "ascript/parser.h"
#include "movie/action_script.h"
#include "swf/action_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace ascript;

namespace {

using TClassFiles = std::map<std::string, std::string>;

// Builds a class path with the single folder cp. Its reader answers from the map, keyed by full
// file path such as cp/geo/Shape.as, and a missing key gives nullopt, as for an absent file.
ClassPath classPathOf(const TClassFiles& files)
{
    ClassPath path;
    path.folders = {"cp"};
    // The map is captured by value, so the returned path keeps working after the caller's map is
    // gone.
    path.read = [files](const std::string& name) -> std::optional<std::string> {
        auto found = files.find(name);
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    return path;
}

// The names of the classes the program holds after loading, in program order.
std::vector<std::string> loadedClasses(const std::string& script, const TClassFiles& files)
{
    Program program = parseProgram("main.as", script);
    // The class files are read in here; the loop below sees their classes among the program's
    // statements.
    loadClassPath(program, classPathOf(files));
    std::vector<std::string> names;
    for (const StmtPtr& s : program.body)
        if (const auto* cls = s->as<ClassDecl>())
            names.push_back(cls->name);
    return names;
}

// Square names its base as a bare Shape from its own package. No case names Unused. Counter
// reaches geo only through the wildcard import in its own file.
const TClassFiles kShapes = {
    {"cp/geo/Shape.as", "class geo.Shape { var size:Number; function area() { return 0; } }"},
    {"cp/geo/Square.as", "class geo.Square extends Shape { function area() { return size * size; } }"},
    {"cp/geo/Unused.as", "class geo.Unused { }"},
    {"cp/Counter.as", "import geo.*;\nclass Counter { static var n:Number = 0; static function main(mc) { new Square(); } }"},
};

struct LoadCase {
    const char* name;
    const char* script;
    std::vector<std::string> classes;
};

class ClassPathLoading : public testing::TestWithParam<LoadCase> {};

TEST_P(ClassPathLoading, FindsWhatTheScriptNames)
{
    EXPECT_EQ(loadedClasses(GetParam().script, kShapes), GetParam().classes);
}

// Names are in program order: a class loaded from the path comes before the base it pulls in, as
// geo.Square comes ahead of geo.Shape. In Nothing, a bare name with no import loads no file. In
// Defined, a class the script already declares is not read again and keeps its place ahead of the
// loaded ones.
const LoadCase kLoads[] = {
    // The base of an imported class comes from its package without an import of its own.
    {"Import", "import geo.Square;\nvar s = new Square();", {"geo.Square", "geo.Shape"}},
    {"Wildcard", "import geo.*;\nvar s:Shape;", {"geo.Shape"}},
    {"FullName", "var s = new geo.Square();", {"geo.Square", "geo.Shape"}},
    // A wildcard in a class file reaches its package; unused files stay out.
    {"Nested", "Counter.main(this);", {"Counter", "geo.Square", "geo.Shape"}},
    {"Nothing", "var Shape = 1; trace(Shape);", {}},
    {"Defined", "class geo.Shape { }\nimport geo.Square;\nnew Square();", {"geo.Shape", "geo.Square"}},
};

// Names each instance after its case, so a failure reads as Import, Wildcard and so on.
INSTANTIATE_TEST_SUITE_P(Scripts, ClassPathLoading, testing::ValuesIn(kLoads),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

struct MessageCase {
    const char* name;
    std::string script;
    TClassFiles files;
    std::string mainClass;
    // Matched as a prefix by rfind at position 0, so SyntaxInClassFile checks only the file, line
    // and column: 15 is the brace after the unclosed parameter list.
    const char* error;                  // the start of the expected error, or empty
    std::vector<std::string> warnings;  // the expected warnings, in order
};

class ClassPathMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(ClassPathMessages, CarryFileLineAndColumn)
{
    CodegenOptions options;
    options.classPath = classPathOf(GetParam().files);
    options.mainClass = GetParam().mainClass;
    std::vector<std::string> warnings;
    // Warnings come through this callback instead of being thrown, so a compile can report several
    // of them and still finish.
    options.warn = [&](const EScriptError& warning) { warnings.push_back(warning.what()); };
    std::string error;
    // The text of a thrown EScriptError is kept and compared afterwards, so one case can expect
    // both an error and earlier warnings.
    try {
        compileScript("main.as", GetParam().script, {}, options);
    } catch (const EScriptError& e) {
        error = e.what();
    }
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
    EXPECT_EQ(warnings, GetParam().warnings);
}

const MessageCase kMessages[] = {
    {"SyntaxInClassFile", "import a.B;", {{"cp/a/B.as", "class a.B {\n  function f( {\n}"}}, "",
     "cp/a/B.as:2:15: ", {}},
    {"StatementInClassFile", "new a.B();", {{"cp/a/B.as", "class a.B {}\ntrace(1);"}}, "",
     "cp/a/B.as:2:1: a class file holds imports and one class or interface only", {}},
    {"FileName", "new a.B();", {{"cp/a/B.as", "class a.C {}"}}, "", "",
     {"cp/a/B.as:1:1: class 'a.C' is in the file of 'a.B': its file must be named after it"}},
    {"UndeclaredOncePerMethod", "new A();",
     {{"cp/A.as", "class A {\n var x;\n function f(p) { var l; x = p + l + Math.PI + y;\n  y = 2; }\n}"}}, "", "",
     {"cp/A.as:3:47: 'y' is not declared: not a local variable, a parameter, a member of A or its base "
      "classes, a class or a player global"}},
    {"ScriptCodeIsNotChecked", "y = z + 1;", {}, "", "", {}},
    {"MainWithoutMain", "new A();", {{"cp/A.as", "class A {\n  function A() {}\n}"}}, "A",
     "cp/A.as:1:1: --main A: class A has no static function main(mc)", {}},
    {"MainUnknown", "trace(1);", {}, "B", "main.as:1:1: --main B: the script and its class path define no class B",
     {}},
    {"TooLongForAJump", [] {
         std::string body = "x = 0;\nif (a) {\n";
         for (int i = 0; i < 5000; ++i) body += "  x = x + 1;\n";
         return body + "}";
     }(),
     {}, "", "main.as:2:1: this code is too long for one jump", {}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, ClassPathMessages, testing::ValuesIn(kMessages),
                         [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// The strings of the script's constant pool, in the order they were first pushed.
std::vector<std::string> poolOf(const std::string& script, const TClassFiles& files, const std::string& mainClass = "")
{
    CodegenOptions options;
    options.classPath = classPathOf(files);
    options.mainClass = mainClass;
    auto out = compileScript("main.as", script, {}, options);
    // When the script uses any string, the constant pool is its first action. Otherwise the first
    // action is something else, the cast gives null and the result is an empty list.
    const auto* pool = dynamic_cast<const TSWFActionConstantPool*>(out->ActionList()[0]);
    return pool ? pool->ConstantPool : std::vector<std::string>{};
}

TEST(ClassRegistration, BasesComeFirstWhateverTheSourceOrder)
{
    const std::vector<std::string> pool =
        poolOf("class C extends B {}\nclass B extends A {}\nclass A {}\ntrace(new C());", {});
    ASSERT_GE(pool.size(), 4u);
    // A is declared last, yet the first four pool entries belong to A's registration. A is
    // therefore set up before anything of B or C.
    EXPECT_EQ(std::vector<std::string>(pool.begin(), pool.begin() + 4),
              (std::vector<std::string>{"_global", "A", "prototype", "ASSetPropFlags"}));
    // Gives a name's index in the pool, or pool.size() if it is absent. The pool keeps first-use
    // order, so comparing indices compares registration order.
    const auto at = [&](const char* name) { return std::find(pool.begin(), pool.end(), name) - pool.begin(); };
    EXPECT_LT(at("B"), at("C"));
}

TEST(ClassRegistration, MainIsCalledLastWithTheTimeline)
{
    // The script's own trace runs first and pushes "first". The call of App.main with the timeline
    // comes last, so "this" is the newest string in the pool.
    const std::vector<std::string> pool =
        poolOf("trace(\"first\");", {{"cp/App.as", "class App { static function main(mc) { trace(mc); } }"}}, "App");
    ASSERT_GE(pool.size(), 2u);
    EXPECT_EQ(pool.back(), "this");
    EXPECT_EQ(pool[pool.size() - 2], "first");
}

}  // namespace
