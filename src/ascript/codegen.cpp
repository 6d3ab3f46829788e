/*
 * Drives code generation for a parsed program and provides its two entry points. run() maps
 * imported and packaged short class names and gets the top-level classes from scanScope. It sorts
 * those classes so that bases come first, then generates the body with the top-level register
 * state installed in fn_ and appends an optional main-class call. checkLimits then writes the
 * finished list once so that SWF length limits surface as script errors with a position. Temp
 * hands out temporary registers from the current function's state.
 */
#include "ascript/codegen.h"

#include "ascript/codegen_impl.h"
#include "ascript/parser.h"
#include "movie/action_script.h"
#include "swf/bits_engine.h"
#include "swf/stream.h"
#include "swf/swf_error.h"

#include <algorithm>

namespace ascript {

namespace detail {

// The emitter gets the version clamped to 4..8: a requested 10 becomes 8 and a requested 3 becomes
// 4.
CodeGenerator::CodeGenerator(const Program& program, TFlashActionScript& out, const CodegenOptions& options)
    : program_(program), options_(options), emit_(out, std::clamp(options.swfVersion, 4, 8))
{
}

void CodeGenerator::run()
{
    for (const StmtPtr& s : program_.body) {
        if (const auto* import = s->as<Import>()) {
            const std::size_t dot = import->name.rfind('.');
            // Only a by-name import maps its short name: "import a.b.C" maps C to a.b.C, while
            // "a.b.*" or a name without a dot adds nothing.
            if (dot != std::string::npos && import->name.compare(dot + 1, std::string::npos, "*") != 0)
                imports_[import->name.substr(dot + 1)] = import->name;
        }
    }
    FunctionState top;
    top.info = scanScope(program_.body);
    classes_ = top.info.classes;
    // A class of a package is known by its short name in its package and where a wildcard imports it;
    // a short name two packages share stays unresolved unless imported by name.
    std::set<std::string> shared;
    for (const Stmt* s : classes_) {
        const std::string& name = s->as<ClassDecl>()->name;
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos)
            continue;
        const std::string shortName = name.substr(dot + 1);
        // With classes a.X and b.X, the first adds X for a.X. The second is refused with a
        // different full name, so X goes to shared and is erased below.
        auto [it, added] = packaged_.emplace(shortName, name);
        if (!added && it->second != name)
            shared.insert(shortName);
    }
    for (const std::string& name : shared) packaged_.erase(name);
    // Bases and interfaces must be registered before the classes that name them, so the hoisted
    // class list is replaced by that order.
    top.info.classes = registrationOrder();
    top.firstTemp = 0;
    top.tempLimit = 4;
    fn_ = &top;
    genBody(program_.body);
    if (!options_.mainClass.empty())
        genMainCall(options_.mainClass);
    fn_ = nullptr;
    // finish() runs before checkLimits, which writes the list as it then stands.
    emit_.finish();
    checkLimits();
}

void CodeGenerator::checkLimits()
{
    // Jumps and function bodies have 16-bit lengths: written once here, a script that does not fit is
    // reported at the statement or function that is too long, not when the movie is saved.
    TMemoryStream scratch;
    TBitsEngine be(scratch);
    try {
        as().WriteToStream(be);
    } catch (const ESWFFormatError& error) {
        const std::string text = error.what();
        const std::size_t open = text.find("marker \"");
        // The error text is searched for marker "name", where 8 is the length of that prefix. The
        // quoted name is looked up with sourceOf to find its statement or function; without a
        // position, the library's own message is reported at a default position.
        const std::size_t close = open == std::string::npos ? open : text.find('"', open + 8);
        std::optional<SourcePos> pos;
        if (close != std::string::npos)
            pos = emit_.sourceOf(text.substr(open + 8, close - open - 8));
        fail(pos.value_or(SourcePos{}),
             pos ? "this code is too long for one jump or function of an SWF movie (at most 32767 bytes of "
                   "actions); split it into functions"
                 : text);
    }
}

const std::string* CodeGenerator::importedName(const std::string& name) const
{
    auto found = imports_.find(name);
    if (found == imports_.end()) {
        found = packaged_.find(name);
        if (found == packaged_.end())
            return nullptr;
    }
    // A register or a variable declared in the current function shadows the import, so the plain
    // variable is used.
    if (registerOf(name) || declaredInFunction(name))
        return nullptr;
    return &found->second;
}

void CodeGenerator::fail(SourcePos pos, const std::string& message) const { throw program_.error(pos, message); }

void CodeGenerator::requireVersion(int needed, SourcePos pos, const std::string& what) const
{
    if (version() < needed)
        fail(pos, what + " needs SWF version " + std::to_string(needed) + " or later");
}

CodeGenerator::Temp::Temp(CodeGenerator& gen, SourcePos pos) : gen_(gen)
{
    FunctionState& fn = *gen.fn_;
    // Temporaries form a stack above firstTemp. With firstTemp 0 and tempLimit 4, the fourth live
    // Temp gets register 3 and a fifth fails; highestRegister keeps the largest register used.
    const int reg = fn.firstTemp + fn.tempsInUse;
    if (reg >= fn.tempLimit)
        gen.fail(pos, "expression too complex: out of registers");
    ++fn.tempsInUse;
    fn.highestRegister = std::max(fn.highestRegister, reg);
    reg_ = static_cast<std::uint8_t>(reg);
}

// Only the count drops, so Temps must end in reverse order of creation, as scoped objects do.
CodeGenerator::Temp::~Temp() { --gen_.fn_->tempsInUse; }

}  // namespace detail

void generateCode(const Program& program, TFlashActionScript& out, const CodegenOptions& options)
{
    detail::CodeGenerator(program, out, options).run();
}

std::unique_ptr<TFlashActionScript> compileScript(const std::string& fileName, std::string_view text,
                                                  const IncludeResolver& resolver, const CodegenOptions& options)
{
    Program program = parseProgram(fileName, text, resolver);
    // The class path is loaded only when it has folders, and a main class is passed to it as a
    // class to load.
    if (!options.classPath.folders.empty())
        loadClassPath(program, options.classPath, options.warn,
                      options.mainClass.empty() ? std::vector<std::string>{} : std::vector<std::string>{options.mainClass});
    auto out = std::make_unique<TFlashActionScript>();
    generateCode(program, *out, options);
    return out;
}

}  // namespace ascript
