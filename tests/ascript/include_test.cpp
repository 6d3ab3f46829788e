// #include: splicing included files into the token stream with their own positions, resolving
// names relative to the including file, and missing files reported at the directive.

#include "ascript/ast_printer.h"
#include "ascript/parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using namespace ascript;

namespace {

// Files held in memory; records which (including file, name) pairs were asked for.
struct MemoryFiles {
    // Keyed by the exact name written in the directive; no path joining happens, so a nested
    // include must use the name its file is stored under.
    std::map<std::string, std::string> files;
    // Each request is recorded before the lookup, so misses are counted as well.
    std::vector<std::string> requests;

    // The lambda captures this, so the returned resolver must not outlive its MemoryFiles. Every
    // test here keeps both in the same scope.
    IncludeResolver resolver() {
        return [this](const std::string& including, const std::string& name) -> std::optional<IncludedSource> {
            requests.push_back(including + " -> " + name);
            auto found = files.find(name);
            // Returning nullopt is how a resolver reports a missing file; the tests below expect
            // it to become "cannot open include file" at the directive.
            if (found == files.end()) return std::nullopt;
            // The stored key doubles as the included file's name. It becomes that file's entry in
            // Program::files and the file part of error texts.
            return IncludedSource{found->first, found->second};
        };
    }
};

// Returns what(), which is "file:line:column: message", or "parsed" when nothing was thrown.
// Exceptions other than EScriptError pass through.
std::string includeErrorOf(const std::string& source, const IncludeResolver& resolver) {
    try {
        parseProgram("test.as", source, resolver);
    } catch (const EScriptError& error) {
        return error.what();
    }
    return "parsed";
}

TEST(Include, SplicesTheIncludedStatementsInPlace) {
    MemoryFiles memory;
    memory.files["a.as"] = "b = 2\nfunction f() { return 1 }";
    Program program = parseProgram("test.as", "a = 1\n#include \"a.as\"\nc = 3", memory.resolver());
    EXPECT_EQ(printProgram(program), "(a = 1);\n(b = 2);\nfunction f() {\n  return 1;\n}\n(c = 3);\n");
    // files holds the main file first, then each included file in the order it was opened;
    // positions refer to it by index.
    ASSERT_EQ(program.files.size(), 2u);
    EXPECT_EQ(program.files[0], "test.as");
    EXPECT_EQ(program.files[1], "a.as");
    // positions of included statements name the included file
    EXPECT_EQ(program.body[1]->pos.file, 1);
    EXPECT_EQ(program.body[1]->pos.line, 1);
    EXPECT_EQ(program.body[2]->pos.file, 1);
    EXPECT_EQ(program.body[2]->pos.line, 2);
    EXPECT_EQ(program.body[3]->pos.file, 0);
    EXPECT_EQ(program.body[3]->pos.line, 3);
    // error() maps the position's file index back through files, giving "a.as:2:1" and not
    // "test.as".
    EXPECT_EQ(program.error(program.body[2]->pos, "boom").what(), std::string("a.as:2:1: boom"));
}

// In "y = (2;" the ';' is at column 7, where ')' was expected. In bad.as, the second line "  s =
// \"open" puts the opening quote at column 7.
TEST(Include, ErrorsInsideAnIncludedFileNameThatFile) {
    MemoryFiles memory;
    memory.files["lib.as"] = "x = 1;\ny = (2;";
    EXPECT_EQ(includeErrorOf("a = 1;\n#include \"lib.as\"\n", memory.resolver()), "lib.as:2:7: expected ')'");
    memory.files["bad.as"] = "\n  s = \"open";
    EXPECT_EQ(includeErrorOf("#include \"bad.as\"\n", memory.resolver()), "bad.as:2:7: unterminated string");
}

TEST(Include, AMissingFileIsAnErrorAtTheDirective) {
    MemoryFiles memory;
    EXPECT_EQ(includeErrorOf("x = 1;\n  #include \"missing.as\"\ny = 2;", memory.resolver()),
              "test.as:2:3: cannot open include file 'missing.as'");
    // without a resolver every include is missing
    EXPECT_EQ(includeErrorOf("#include \"a.as\"", IncludeResolver{}), "test.as:1:1: cannot open include file 'a.as'");
    // a syntax error before the directive comes first
    EXPECT_EQ(includeErrorOf("x = (1;\n#include \"missing.as\"", memory.resolver()), "test.as:1:7: expected ')'");
    // inside an included file, the position is in that file
    memory.files["a.as"] = "\n\n#include \"gone.as\"";
    EXPECT_EQ(includeErrorOf("#include \"a.as\"", memory.resolver()), "a.as:3:1: cannot open include file 'gone.as'");
}

// The resolver receives the including file's name exactly as given. main.as asks for lib/a.as,
// then lib/a.as asks for b.as, which is found under its bare name because memory lookup ignores
// the including file.
TEST(Include, NestedIncludesAskWithTheIncludingFile) {
    MemoryFiles memory;
    memory.files["lib/a.as"] = "#include \"b.as\"\na = 1";
    memory.files["b.as"] = "b = 1";
    Program program = parseProgram("main.as", "#include \"lib/a.as\"", memory.resolver());
    EXPECT_EQ(printProgram(program), "(b = 1);\n(a = 1);\n");
    ASSERT_EQ(memory.requests.size(), 2u);
    EXPECT_EQ(memory.requests[0], "main.as -> lib/a.as");
    EXPECT_EQ(memory.requests[1], "lib/a.as -> b.as");
}

// The end of a.as ends 'b = 2' as a line break would. Neither the ';' after the directive nor the
// comment-only empty.as adds a statement to the print.
TEST(Include, LineBoundariesHoldAcrossFiles) {
    MemoryFiles memory;
    memory.files["a.as"] = "b = 2";  // no newline and no semicolon at its end
    memory.files["empty.as"] = "// nothing but a comment";
    Program program = parseProgram("test.as", "a = 1\n#include \"a.as\";\n#include \"empty.as\"\nc = 3",
                                   memory.resolver());
    EXPECT_EQ(printProgram(program), "(a = 1);\n(b = 2);\n(c = 3);\n");
}

TEST(Include, AFileIncludingItselfStops) {
    MemoryFiles memory;
    memory.files["self.as"] = "x = 1;\n#include \"self.as\"\n";
    std::string error = includeErrorOf("#include \"self.as\"", memory.resolver());
    // find rather than equality, so text around the located message does not affect the check.
    EXPECT_NE(error.find("self.as:2:1: #include nested too deeply"), std::string::npos) << error;
}

// Each test gets its own folder under the system temporary directory, named from gtest's random
// seed and the fixture's address. TearDown removes it together with everything written into it.
class IncludeFromDisk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("ascript_include_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // create_directories also makes root_ itself, because it creates every missing parent.
        fs::create_directories(root_ / "sub");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const fs::path& relative, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the parser opens it.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(IncludeFromDisk, ResolvesRelativeToTheIncludingFile) {
    write("main.as", "#include \"sub/a.as\"\nmain = 1");
    write("sub/a.as", "#include \"b.as\"\na = 1");
    write("sub/b.as", "b = 1\n#include \"../c.as\"");
    write("c.as", "c = (1;");
    std::string mainFile = (root_ / "main.as").generic_string();
    try {
        // The main text is passed in directly, not read from main.as, and spells its include with
        // backslashes. The error still comes from c.as, so that spelling reaches sub/a.as as well.
        parseProgram(mainFile, "#include \"sub\\\\a.as\"\nmain = 1", fileIncludeResolver());
        FAIL() << "no error";
    } catch (const EScriptError& error) {
        // the error is in c.as, reached through sub/a.as and sub/b.as
        EXPECT_EQ(error.fileName(), (root_ / "c.as").generic_string());
        // "c = (1;" puts the ';' at column 7, where ')' was expected.
        EXPECT_EQ(error.line(), 1);
        EXPECT_EQ(error.column(), 7);
    }
    // With c.as rewritten, the same chain parses. The print shows each file spliced at its
    // directive, innermost first: b, then c from the end of b.as, then a, then main.
    write("c.as", "c = 1");
    Program program = parseProgram(mainFile, "#include \"sub/a.as\"\nmain = 1", fileIncludeResolver());
    EXPECT_EQ(printProgram(program), "(b = 1);\n(c = 1);\n(a = 1);\n(main = 1);\n");
}

TEST_F(IncludeFromDisk, MissingFileOnDisk) {
    std::string mainFile = (root_ / "main.as").generic_string();
    try {
        parseProgram(mainFile, "\n #include \"nope.as\"", fileIncludeResolver());
        FAIL() << "no error";
    } catch (const EScriptError& error) {
        EXPECT_EQ(error.what(), mainFile + ":2:2: cannot open include file 'nope.as'");
    }
    // a folder is not a file
    try {
        parseProgram(mainFile, "#include \"sub\"", fileIncludeResolver());
        FAIL() << "no error";
    } catch (const EScriptError& error) {
        // message() is the bare text, without the "file:line:column: " prefix that what() carries.
        EXPECT_EQ(error.message(), "cannot open include file 'sub'");
    }
}

}  // namespace
