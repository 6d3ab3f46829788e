/*
 * Loads the class files a program depends on. Each top-level statement is scanned for names that
 * may be classes; each name becomes candidate full names using its file's imports and package, and
 * the first candidate a class path folder holds is parsed and its statements appended to the
 * program. The scan walks program.body by index while it grows, so loaded classes are scanned too
 * and their own needs loaded. Names matching no file are left alone, since most identifiers are
 * ordinary variables.
 */
#include "ascript/class_path.h"

#include "ascript/parser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace ascript {

namespace {

// Class files nested deeper than this in each other's needs are a cycle of mistakes, not a program.
constexpr std::size_t kMaxClassFiles = 4096;

// "a.b.C" gives "a.b" and "flash.geom.*" gives "flash.geom"; an undotted name gives an empty
// package.
std::string packageOf(const std::string& dotted)
{
    const std::size_t dot = dotted.rfind('.');
    return dot == std::string::npos ? std::string() : dotted.substr(0, dot);
}

// "a.b.C" gives "C" and a wildcard import gives "*"; an undotted name is returned whole.
std::string shortNameOf(const std::string& dotted)
{
    const std::size_t dot = dotted.rfind('.');
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

// The dotted text of a.b.C written as nested members of identifiers; empty for anything else.
std::string dottedText(const Expr& e)
{
    // Anything other than identifiers and members breaks the chain: `this.x` and `f().x` give
    // empty text, so nothing is looked up through them.
    if (const auto* id = e.as<Identifier>())
        return id->name;
    if (const auto* m = e.as<Member>()) {
        const std::string object = dottedText(*m->object);
        return object.empty() ? std::string() : object + "." + m->name;
    }
    return {};
}

// A name that may be a class, with where it was written.
struct ClassReference {
    std::string name;
    SourcePos pos;
};

// Gathers the names in a statement that may name classes: identifiers and dotted paths in code, and
// the type names of declarations.
class ReferenceCollector : public ChildVisitor {
public:
    std::vector<ClassReference> found;

    void onExpr(const Expr& e) override
    {
        if (const auto* id = e.as<Identifier>())
            add(id->name, e.pos);
        if (e.is<Member>()) {
            // Every prefix of a.b.C.d may be the class (a.b.C with d a static member).
            for (const Expr* part = &e; part && part->is<Member>(); part = part->as<Member>()->object.get()) {
                // For a.b.C.d this yields "a.b.C.d", "a.b.C" and "a.b", all at the outer
                // expression's position; "a" comes when its Identifier is visited. Inner Members
                // are visited again below, so names repeat, which resolve() absorbs.
                const std::string text = dottedText(*part);
                if (!text.empty())
                    add(text, e.pos);
            }
        }
        if (const auto* fn = e.as<FunctionExpr>())
            addFunctionTypes(fn->function);
        forEachChild(e, *this);
    }

    void onStmt(const Stmt& s) override
    {
        if (const auto* var = s.as<VarStmt>())
            for (const VarDeclarator& d : var->declarators) add(d.type, d.pos);
        if (const auto* fn = s.as<FunctionDecl>())
            addFunctionTypes(fn->function);
        if (const auto* forIn = s.as<ForIn>())
            add(forIn->varType, s.pos);
        if (const auto* t = s.as<Try>())
            for (const CatchClause& c : t->catches) add(c.type, c.pos);
        // A wildcard import names a package, not a class, so only single-class imports are looked
        // up.
        if (const auto* import = s.as<Import>())
            if (shortNameOf(import->name) != "*")
                add(import->name, s.pos);
        if (const auto* cls = s.as<ClassDecl>()) {
            add(cls->superName, s.pos);
            for (const std::string& i : cls->interfaces) add(i, s.pos);
            for (const ClassMember& m : cls->members) {
                add(m.type, m.pos);
                if (m.kind != ClassMemberKind::Variable)
                    addFunctionTypes(m.function);
            }
        }
        forEachChild(s, *this);
    }

private:
    void add(const std::string& name, SourcePos pos)
    {
        // Skips missing annotations and names with ':' or '/', which are slash paths, not class
        // names.
        if (!name.empty() && name.find_first_of(":/") == std::string::npos)
            found.push_back({name, pos});
    }

    void addFunctionTypes(const Function& fn)
    {
        for (const Param& p : fn.params) add(p.type, p.pos);
        add(fn.returnType, fn.pos);
    }
};

// What a name means in one file: its imports and the package of its class.
struct FileContext {
    std::string package;
    std::map<std::string, std::string> imports;  // short name -> full name
    std::vector<std::string> wildcards;           // packages imported with .*
};

class ClassPathLoader {
public:
    ClassPathLoader(Program& program, const ClassPath& classPath, const WarningSink& warn)
        : program_(program), classPath_(classPath), warn_(warn)
    {
    }

    void run(const std::vector<std::string>& also)
    {
        // Classes the program already declares count as known, so references to them never touch
        // the class path.
        for (const StmtPtr& s : program_.body)
            if (const auto* cls = s->as<ClassDecl>())
                known_.insert(cls->name);
        for (const std::string& name : also) resolve({name, SourcePos{}}, contextOf(0));
        // Statements appended by loaded class files are scanned in their turn.
        for (std::size_t i = 0; i < program_.body.size(); ++i) {
            // Indexing rather than iterators, because resolve() may append to program_.body; each
            // Stmt lives behind its own unique_ptr, so s stays valid while the vector grows.
            const Stmt& s = *program_.body[i];
            ReferenceCollector collector;
            collector.onStmt(s);
            const FileContext context = contextOf(s.pos.file);
            for (const ClassReference& ref : collector.found) resolve(ref, context);
        }
    }

private:
    FileContext contextOf(int file)
    {
        FileContext context;
        for (const StmtPtr& s : program_.body) {
            if (s->pos.file != file)
                continue;
            if (const auto* import = s->as<Import>()) {
                if (shortNameOf(import->name) == "*")
                    context.wildcards.push_back(packageOf(import->name));
                else
                    context.imports[shortNameOf(import->name)] = import->name;
            } else if (const auto* cls = s->as<ClassDecl>()) {
                // With several class declarations in one file the last one's package is used; a
                // repeated import of one short name keeps the last full name.
                context.package = packageOf(cls->name);
            }
        }
        return context;
    }

    void resolve(const ClassReference& ref, const FileContext& context)
    {
        std::vector<std::string> candidates;
        // A dotted name is already full, and an imported short name has only its import. Otherwise
        // the order is own package, each wildcard package, then top level: in class a.b.Foo
        // importing c.*, Bar tries a.b.Bar, c.Bar, Bar.
        if (ref.name.find('.') != std::string::npos) {
            candidates.push_back(ref.name);
        } else if (auto imported = context.imports.find(ref.name); imported != context.imports.end()) {
            candidates.push_back(imported->second);
        } else {
            if (!context.package.empty())
                candidates.push_back(context.package + "." + ref.name);
            for (const std::string& wildcard : context.wildcards) candidates.push_back(wildcard + "." + ref.name);
            candidates.push_back(ref.name);
        }
        for (const std::string& candidate : candidates) {
            // A known candidate ends the search; a tried one was already looked for, so the next
            // is checked without another disk lookup.
            if (known_.count(candidate))
                return;
            if (tried_.count(candidate))
                continue;
            tried_.insert(candidate);
            if (load(candidate, ref.pos))
                return;
        }
    }

    // Reads, parses and adds the class file of a full class name; false when no folder has it.
    bool load(const std::string& fullName, SourcePos usedAt)
    {
        std::string relative = fullName;
        std::replace(relative.begin(), relative.end(), '.', '/');
        relative += ".as";
        for (const std::string& folder : classPath_.folders) {
            const std::string path = (std::filesystem::path(folder) / relative).generic_string();
            std::optional<std::string> text = classPath_.read ? classPath_.read(path) : std::nullopt;
            if (!text)
                continue;
            // loaded_ counts every class file loaded in this run; the 4097th throws at the
            // position of the name that asked for it.
            if (++loaded_ > kMaxClassFiles)
                throw program_.error(usedAt, "too many class files");
            add(fullName, path, *text);
            return true;
        }
        return false;
    }

    void add(const std::string& fullName, const std::string& path, const std::string& text)
    {
        const int fileIndex = static_cast<int>(program_.files.size());
        // The parsed program's file table replaces the loader's before any error is raised for
        // this file.
        Program file = parseTokens(preprocess(program_.files, path, text, classPath_.includes));
        program_.files = std::move(file.files);
        // The requested name counts as known even if the file declares another class, so it is
        // never searched for again.
        known_.insert(fullName);
        const ClassDecl* declared = nullptr;
        for (const StmtPtr& s : file.body) {
            if (s->is<Empty>() || s->is<Import>())
                continue;
            const auto* cls = s->as<ClassDecl>();
            if (!cls || declared)
                throw program_.error(s->pos, "a class file holds imports and one class or interface only");
            declared = cls;
            // A name mismatch only warns, and only when a sink is given; the declared name becomes
            // known too.
            if (cls->name != fullName && warn_)
                warn_(program_.error(s->pos, std::string(cls->isInterface ? "interface" : "class") + " '" +
                                                 cls->name + "' is in the file of '" + fullName +
                                                 "': its file must be named after it"));
            known_.insert(cls->name);
        }
        if (!declared)
            throw program_.error(SourcePos{fileIndex, 1, 1},
                                 "the class file of '" + fullName + "' defines no class or interface");
        // Statements join the body only after the whole file is checked; the imports among them
        // later shape this file's FileContext.
        for (StmtPtr& s : file.body) program_.body.push_back(std::move(s));
    }

    Program& program_;
    const ClassPath& classPath_;
    const WarningSink& warn_;
    std::set<std::string> known_;  // classes the program defines
    std::set<std::string> tried_;  // full names looked for on the class path
    std::size_t loaded_ = 0;
};

}  // namespace

SourceReader fileSourceReader()
{
    // The error_code overload keeps a missing path from throwing; directories and other
    // non-regular files read as absent, and binary mode keeps the bytes unchanged.
    return [](const std::string& path) -> std::optional<std::string> {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
}

void loadClassPath(Program& program, const ClassPath& classPath, const WarningSink& warn,
                   const std::vector<std::string>& also)
{
    // A fresh loader per call, so known and tried names do not carry over between calls.
    ClassPathLoader(program, classPath, warn).run(also);
}

}  // namespace ascript
