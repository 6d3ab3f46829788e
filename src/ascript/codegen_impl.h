// The code generator's state and its functions, shared by the files that define them
// (codegen.cpp, codegen_scopes.cpp, codegen_expressions.cpp, codegen_assign.cpp,
// codegen_statements.cpp, codegen_builtins.cpp, codegen_classes.cpp, codegen_pcode.cpp). Not for
// other users: codegen.h is the interface.
#pragma once

#include "ascript/ast.h"
#include "ascript/codegen.h"
#include "ascript/codegen_emitter.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ascript::detail {

// What a function body (or the script's top level) declares and uses, gathered before its code is
// written. Nested function bodies are not part of it, except that every name they mention is
// "captured": it must stay a real variable so that the nested function finds it by name.
struct ScopeInfo {
    std::vector<std::string> vars;  // var names, for-in variables and catch names, in order of appearance
    std::set<std::string> functionNames;
    std::vector<const Function*> hoisted;  // function declarations, in source order
    std::vector<const Stmt*> classes;  // AS2 classes, defined before everything else
    std::set<std::string> captured;
    bool usesThis = false;
    bool usesArguments = false;
    bool usesSuper = false;
    // with, tellTarget or inline P-code: names may be looked up in other scopes or by hand-written
    // actions, so nothing lives in a register. (eval and set, like in Flash, see no register locals.)
    bool dynamicNames = false;
};
ScopeInfo scanScope(const StmtList& body);

// One function being generated (or the top level).
struct FunctionState {
    const FunctionState* outer = nullptr;
    bool isFunction = false;
    bool registers = false;  // a DefineFunction2 body
    ScopeInfo info;
    std::map<std::string, std::uint8_t> locals;  // names kept in registers
    std::uint8_t thisRegister = 0;
    std::uint8_t argumentsRegister = 0;
    std::uint8_t superRegister = 0;
    int firstTemp = 0;    // temporaries: [firstTemp, tempLimit)
    int tempLimit = 4;
    int tempsInUse = 0;
    int highestRegister = 0;
    int forInDepth = 0;  // enumerations open on the stack
    // The class whose method this is: its bare member names mean this.name or Class.name.
    const ClassDecl* classScope = nullptr;
    std::set<std::string> warned;  // undeclared names already reported in this function
};

// The break and continue targets of the statements around the code being generated.
struct JumpTarget {
    std::vector<std::string> labels;
    bool isLoop = false;
    bool isForIn = false;  // leaving it must drop its enumeration from the stack
    TSWFOffsetMarker* breakLabel = nullptr;
    TSWFOffsetMarker* continueLabel = nullptr;
    bool isSwitch = false;
};

class CodeGenerator {
public:
    CodeGenerator(const Program& program, TFlashActionScript& out, const CodegenOptions& options);
    void run();

    // ---- codegen.cpp: shared helpers
    // Fails at the source of the first jump or block the SWF format cannot hold.
    void checkLimits();
    [[noreturn]] void fail(SourcePos pos, const std::string& message) const;
    void requireVersion(int version, SourcePos pos, const std::string& what) const;
    int version() const { return emit_.version(); }
    Emitter& emit() { return emit_; }
    TFlashActionScript& as() { return emit_.as(); }

    // A temporary register held while it lives.
    class Temp {
    public:
        Temp(CodeGenerator& gen, SourcePos pos);
        ~Temp();
        Temp(const Temp&) = delete;
        Temp& operator=(const Temp&) = delete;
        std::uint8_t reg() const { return reg_; }

    private:
        CodeGenerator& gen_;
        std::uint8_t reg_;
    };

    // ---- codegen_scopes.cpp: functions and names
    void genFunction(const Function& fn, bool asStatement);
    // A DefineFunction2 with the function's registers, or null when it would keep nothing in one.
    TSWFActionDefineFunction2* defineFunction2(const std::string& name, const std::vector<std::string>& paramNames,
                                               FunctionState& state);
    void genHoisted();
    // The register of a name in the current function, if it has one.
    std::optional<std::uint8_t> registerOf(const std::string& name) const;
    // A local, parameter or function of an enclosing function (not the top level) has this name.
    bool declaredInFunction(const std::string& name) const;
    void genBody(const StmtList& body);

    // ---- codegen_classes.cpp: AS2 classes and interfaces
    void genClass(const ClassDecl& cls, SourcePos pos);
    // A bare name that is a member of the class of the current method: pushes the object that holds
    // it (this, or the class for a static member) and returns true.
    bool pushMemberOwner(const std::string& name);
    bool isClassMember(const std::string& name) const;
    const ClassMember* findClassMember(const std::string& name, const ClassDecl** owner = nullptr) const;
    // The class of the program a name in the current code means (dotted, imported or short), or null.
    const ClassDecl* findClass(const std::string& name) const;
    // The classes in the order Flash registers them: each after its base and its interfaces.
    std::vector<const Stmt*> registrationOrder() const;
    // ClassName.main(this), the call of the entry point chosen with --main.
    void genMainCall(const std::string& className);
    // ---- codegen_undeclared.cpp
    // Warns once per method about a name used in a class method that nothing declares.
    void warnIfUndeclared(const std::string& name, SourcePos pos);
    // super.name where a base class of the current method's class has a getter or setter `name`.
    bool isSuperAccessor(const Expr& object, const std::string& name) const;

    // ---- codegen_expressions.cpp
    void genValue(const Expr& e);
    // Evaluates for effect only, leaving nothing on the stack.
    void genEffect(const Expr& e);
    void genExpr(const Expr& e, bool want);
    // Jumps to target when the value's truth is whenTrue; falls through otherwise.
    void genBranch(const Expr& e, bool whenTrue, TSWFOffsetMarker* target);
    void genIdentifier(const std::string& name);
    void genBinaryOp(BinaryOp op, SourcePos pos);
    void genCall(const Call& call, const Expr& e, bool want);
    void genNew(const New& n);
    void genArgs(const ExprList& args);

    // ---- codegen_assign.cpp
    void genAssign(const Assign& a, const Expr& e, bool want);
    void genUpdate(const Update& u, const Expr& e, bool want);
    void genDelete(const Expr& target);

    // ---- codegen_builtins.cpp: global functions with their own actions; false when not one
    // The index of a movie clip property (_x, _alpha, ...) used as a bare name: such names are read
    // and written with GetProperty / SetProperty of the current target.
    std::optional<int> globalProperty(const std::string& name) const;
    // The full name an `import a.b.Name` gives Name.
    const std::string* importedName(const std::string& name) const;
    bool genBuiltin(const Call& call, const Expr& e, bool want);

    // ---- codegen_statements.cpp
    void genStmt(const Stmt& s);
    void genStmts(const StmtList& list);
    void genVar(const VarDeclarator& d);
    void genIf(const If& s);
    void genLoopBody(const Stmt& body, JumpTarget target);
    void genWhile(const While& s, std::vector<std::string> labels);
    void genDoWhile(const DoWhile& s, std::vector<std::string> labels);
    void genFor(const For& s, std::vector<std::string> labels);
    void genForIn(const ForIn& s, SourcePos pos, std::vector<std::string> labels);
    void genSwitch(const Switch& s, std::vector<std::string> labels);
    void genTry(const Try& s, SourcePos pos);
    void genBreakContinue(const std::string& label, bool isBreak, SourcePos pos);
    void genReturn(const Return& r, SourcePos pos);
    // Assigns a register's value to a for-in target or a catch variable (declare: `var`, DefineLocal).
    void genStoreTo(const Expr& target, std::uint8_t fromRegister, bool declare);
    void storeName(const std::string& name, std::uint8_t fromRegister, bool declare);
    // The value of a dotted type name (a.b.C).
    void genDottedName(const std::string& name);
    // The object of a dotted name and its last part as a method name (a.b.C: a.b, then "C").
    void genMemberPath(const std::string& name);
    void genInlinePCode(const InlinePCode& code, SourcePos pos);
    void pushLiterals(const std::string& text, SourcePos pos);
    // Drops the keys of one enumeration left on the stack, up to and including its null.
    void dropEnumeration();

    const Program& program_;
    const CodegenOptions& options_;
    Emitter emit_;
    FunctionState* fn_ = nullptr;
    std::vector<JumpTarget> targets_;
    std::map<std::string, std::string> imports_;
    std::map<std::string, std::string> packaged_;  // short name -> full name of the program's packaged classes
    const ClassDecl* pendingClass_ = nullptr;  // handed to the next genFunction
    bool pendingImplicitSuper_ = false;        // the next genFunction is a constructor calling super() first
    std::string pendingSetterOf_;              // the next genFunction is the setter of this property
    std::vector<const Stmt*> classes_;          // every class of the program
};

std::optional<int> propertyIndex(const std::string& name);

}  // namespace ascript::detail
