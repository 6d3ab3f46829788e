// Functions: what a body declares and uses, which names live in registers (DefineFunction2 from
// version 7), hoisting of function declarations, and the definitions themselves.
#include "ascript/codegen_impl.h"

#include <algorithm>

namespace ascript::detail {

namespace {

// A name containing '.', ':' or '/', such as "a.b", is a path rather than a single variable, so it
// never gets a register.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name.find_first_of(".:/") == std::string::npos;
}

// Gathers a ScopeInfo; inside nested functions it only collects the names they mention.
class ScopeScanner : public ChildVisitor {
public:
    // nested is true inside the body of a function or class. info is shared with the outer
    // scanner, so names from every depth land in the same ScopeInfo.
    ScopeScanner(ScopeInfo& info, bool nested) : info_(info), nested_(nested) {}

    // At the top level, expressions record only uses of arguments, super and this. In nested mode
    // every identifier is added to captured, and this is ignored.
    void onExpr(const Expr& e) override
    {
        if (const auto* id = e.as<Identifier>()) {
            if (nested_) {
                info_.captured.insert(id->name);
            } else if (id->name == "arguments") {
                info_.usesArguments = true;
            } else if (id->name == "super") {
                info_.usesSuper = true;
            }
        } else if (e.is<This>()) {
            if (!nested_)
                info_.usesThis = true;
        } else if (e.is<FunctionExpr>()) {
            // A function expression's body is scanned in nested mode, so every name it mentions
            // becomes captured and is kept out of the outer function's registers.
            ScopeScanner inner(info_, true);
            forEachChild(e, inner);
            return;
        }
        forEachChild(e, *this);
    }

    void onStmt(const Stmt& s) override
    {
        // Top-level classes are remembered for genHoisted, and their contents are scanned as
        // nested.
        if (s.is<ClassDecl>()) {
            if (!nested_)
                info_.classes.push_back(&s);
            ScopeScanner inner(info_, true);
            forEachChild(s, inner);
            return;
        }
        // A top-level function declaration is hoisted and its name recorded in functionNames; a
        // nested one only marks its name as captured.
        if (const auto* decl = s.as<FunctionDecl>()) {
            if (!nested_) {
                info_.hoisted.push_back(&decl->function);
                info_.functionNames.insert(decl->function.name);
            } else {
                info_.captured.insert(decl->function.name);
            }
            ScopeScanner inner(info_, true);
            forEachChild(s, inner);
            return;
        }
        if (!nested_) {
            if (const auto* var = s.as<VarStmt>()) {
                for (const VarDeclarator& d : var->declarators) declare(d.name);
            } else if (const auto* forIn = s.as<ForIn>()) {
                if (forIn->declaresVar)
                    if (const auto* id = forIn->target->as<Identifier>())
                        declare(id->name);
            } else if (const auto* t = s.as<Try>()) {
                for (const CatchClause& c : t->catches) declare(c.name);
            } else if (s.is<With>() || s.is<TellTarget>() || s.is<InlinePCode>()) {
                // with, tellTarget and inline P-code can reach variables by name at run time.
                // Setting dynamicNames keeps every name out of registers and stops this, arguments
                // and super from being suppressed.
                info_.dynamicNames = true;
            }
        }
        forEachChild(s, *this);
    }

private:
    // Adds a name once, keeping first-seen order, which is the order in which defineFunction2
    // hands out registers.
    void declare(const std::string& name)
    {
        if (std::find(info_.vars.begin(), info_.vars.end(), name) == info_.vars.end())
            info_.vars.push_back(name);
    }

    ScopeInfo& info_;
    bool nested_;
};

}  // namespace

// Builds a fresh ScopeInfo for one function body from its top-level statements; genFunction stores
// it in the function's FunctionState.
ScopeInfo scanScope(const StmtList& body)
{
    ScopeInfo info;
    ScopeScanner scanner(info, false);
    for (const StmtPtr& s : body) scanner.onStmt(*s);
    return info;
}

// Looks only in the current function's register map, so a name held in a register of an enclosing
// function is not found here.
std::optional<std::uint8_t> CodeGenerator::registerOf(const std::string& name) const
{
    auto found = fn_->locals.find(name);
    if (found == fn_->locals.end())
        return std::nullopt;
    return found->second;
}

bool CodeGenerator::declaredInFunction(const std::string& name) const
{
    // Walks outward through enclosing function states and stops at the first state that is not a
    // function. It returns true when any of them declares the name as a function or a var, or
    // holds it in a register.
    for (const FunctionState* f = fn_; f && f->isFunction; f = f->outer) {
        const ScopeInfo& info = f->info;
        if (info.functionNames.count(name) ||
            std::find(info.vars.begin(), info.vars.end(), name) != info.vars.end() || f->locals.count(name))
            return true;
    }
    return false;
}

void CodeGenerator::genHoisted()
{
    // Classes come before hoisted functions, and both come before the body's statements, so
    // genStmt emits nothing for these declarations and a function can be called above its
    // declaration.
    for (const Stmt* cls : fn_->info.classes) genClass(*cls->as<ClassDecl>(), cls->pos);
    for (const Function* fn : fn_->info.hoisted) genFunction(*fn, true);
}

void CodeGenerator::genBody(const StmtList& body)
{
    genHoisted();
    genStmts(body);
}

TSWFActionDefineFunction2* CodeGenerator::defineFunction2(const std::string& name,
                                                          const std::vector<std::string>& paramNames,
                                                          FunctionState& state)
{
    // Registers: the preloaded values first, then parameters, then locals, then temporaries.
    const ScopeInfo& info = state.info;
    // Numbering starts at 1; register 0 is never handed out here.
    int next = 1;
    std::uint16_t flags = 0;
    // Each of this, arguments and super that the body uses gets the next register and a preload
    // flag. An unused one is suppressed, unless dynamicNames is set, in which case it gets neither
    // flag.
    if (info.usesThis) {
        state.thisRegister = static_cast<std::uint8_t>(next++);
        flags |= f2PreloadThis;
    } else if (!info.dynamicNames) {
        flags |= f2SuppressThis;
    }
    if (info.usesArguments) {
        state.argumentsRegister = static_cast<std::uint8_t>(next++);
        flags |= f2PreloadArguments;
    } else if (!info.dynamicNames) {
        flags |= f2SuppressArguments;
    }
    if (info.usesSuper) {
        state.superRegister = static_cast<std::uint8_t>(next++);
        flags |= f2PreloadSuper;
    } else if (!info.dynamicNames) {
        flags |= f2SuppressSuper;
    }
    // next < 255 keeps register numbers at 254 or below; once that limit is reached, later names
    // stay unregistered.
    auto registerable = [&](const std::string& n) {
        return !info.dynamicNames && isPlainName(n) && !info.captured.count(n) && !info.functionNames.count(n) &&
               n != "this" && n != "arguments" && n != "super" && next < 255;
    };
    std::vector<TSWFRegisterParam> params;
    for (const std::string& p : paramNames) {
        // reg stays 0 for a parameter that is not given a register.
        std::uint8_t reg = 0;
        if (registerable(p)) {
            auto found = state.locals.find(p);
            if (found != state.locals.end()) {
                reg = found->second;  // a repeated parameter name: the last one wins
            } else {
                reg = static_cast<std::uint8_t>(next++);
                state.locals[p] = reg;
            }
        }
        params.push_back({reg, p});
    }
    for (const std::string& v : info.vars)
        if (!state.locals.count(v) && registerable(v))
            state.locals[v] = static_cast<std::uint8_t>(next++);
    // Only parameters and vars count here. A preloaded this, arguments or super alone does not
    // make a DefineFunction2, and their registers are reset to 0 along with the flags.
    if (state.locals.empty()) {
        // Like Flash, a function with nothing to keep in registers stays a plain DefineFunction.
        state.thisRegister = state.argumentsRegister = state.superRegister = 0;
        return nullptr;
    }
    state.registers = true;
    // Example: function (a, b) { var c; return this; } puts this in 1, a in 2, b in 3 and c in 4,
    // giving firstTemp 5 and highestRegister 4. Temporaries then run from firstTemp up to
    // tempLimit.
    state.firstTemp = next;
    state.tempLimit = 255;
    state.highestRegister = next - 1;
    return as().DefineFunction2(name, params, flags, std::uint8_t(0));
}

// Consumes the pending class, implicit super and setter settings made before the call, so that
// they apply to this function and not to functions nested in it.
void CodeGenerator::genFunction(const Function& fn, bool asStatement)
{
    requireVersion(5, fn.pos, "a function");
    FunctionState state;
    state.outer = fn_;
    state.isFunction = true;
    state.info = scanScope(fn.body);
    state.classScope = pendingClass_;
    pendingClass_ = nullptr;
    const bool implicitSuper = pendingImplicitSuper_;
    pendingImplicitSuper_ = false;
    const std::string setterOf = std::move(pendingSetterOf_);
    pendingSetterOf_.clear();
    if (state.classScope)
        state.info.usesThis = true;  // bare member names are read through `this`
    if (implicitSuper)
        state.info.usesSuper = true;
    // Only a function declaration is named; a function expression is emitted anonymous.
    const std::string name = asStatement ? fn.name : std::string();
    std::vector<std::string> paramNames;
    for (const Param& p : fn.params) paramNames.push_back(p.name);

    TSWFBlockAction* block = nullptr;
    TSWFActionDefineFunction2* df2 = nullptr;
    // DefineFunction2 is only tried from version 7; earlier versions always use the plain form.
    if (version() >= 7)
        df2 = defineFunction2(name, paramNames, state);
    if (df2) {
        block = df2;
    } else {
        // Nothing to keep in registers: the plain DefineFunction, whose temporaries are registers 0-3.
        state.firstTemp = 0;
        state.tempLimit = 4;
        block = as().DefineFunction(name, paramNames);
    }

    emit_.setSource(fn.pos);
    emit_.traced(block->EndMarker());
    // The outer function state and its jump targets are set aside while the body is generated, so
    // break and continue inside it cannot reach loops outside the function.
    FunctionState* saved = fn_;
    std::vector<JumpTarget> savedTargets;
    savedTargets.swap(targets_);
    fn_ = &state;
    if (implicitSuper) {
        // super() with no arguments, as the constructor of a subclass does before its own statements.
        emit_.pushInt(0);
        genIdentifier("super");
        emit_.pushUndefined();
        // With undefined as the method name, CallMethod calls the pushed super object itself; Pop
        // drops its result.
        as().CallMethod();
        as().Pop();
    }
    genBody(fn.body);
    if (!setterOf.empty()) {
        // Flash ends every setter with `return this.__get__name()`: an assignment through the property
        // is followed by the getters' side effects, which scripts see.
        emit_.pushInt(0);
        if (fn_->thisRegister) {
            emit_.pushRegister(fn_->thisRegister);
        } else {
            emit_.pushString("this");
            as().GetVariable();
        }
        emit_.pushString("__get__" + setterOf);
        as().CallMethod();
        as().Return();
    }
    fn_ = saved;
    targets_.swap(savedTargets);
    emit_.place(block->EndMarker());
    if (df2)
        df2->RegisterCount = static_cast<std::uint8_t>(std::min(state.highestRegister + 1, 255));
}

}  // namespace ascript::detail
