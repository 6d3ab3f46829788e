// AS2 classes and interfaces, defined the way Flash defines them: the package objects under _global,
// the constructor, Extends (or its prototype chain in version 6), the methods on the prototype,
// statics on the class, accessors through addProperty, and the prototype's members hidden.
#include "ascript/codegen_impl.h"

#include <algorithm>

namespace ascript::detail {

namespace {

std::string lastPart(const std::string& dotted)
{
    const std::size_t dot = dotted.rfind('.');
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

// A call of super(...) anywhere in a constructor's own body.
class SuperCallFinder : public ChildVisitor {
public:
    bool found = false;
    void onExpr(const Expr& e) override
    {
        if (e.is<FunctionExpr>())
            return;
        if (const auto* call = e.as<Call>())
            if (const auto* id = call->callee->as<Identifier>(); id && id->name == "super")
                found = true;
        forEachChild(e, *this);
    }
    void onStmt(const Stmt& s) override
    {
        if (!s.is<FunctionDecl>())
            forEachChild(s, *this);
    }
};

bool callsSuper(const StmtList& body)
{
    SuperCallFinder finder;
    for (const StmtPtr& s : body) finder.onStmt(*s);
    return finder.found;
}

}  // namespace

const ClassMember* CodeGenerator::findClassMember(const std::string& name, const ClassDecl** owner) const
{
    const ClassDecl* cls = fn_->classScope;
    if (!cls || registerOf(name) || declaredInFunction(name))
        return nullptr;
    // The class, then its base classes of this program.
    for (int depth = 0; cls && depth < 64; ++depth) {
        for (const ClassMember& m : cls->members)
            if (m.name == name) {
                if (owner)
                    *owner = cls;
                return &m;
            }
        const ClassDecl* base = nullptr;
        for (const Stmt* s : classes_) {
            const ClassDecl* other = s->as<ClassDecl>();
            if (other->name == cls->superName ||
                (cls->superName.find('.') == std::string::npos && lastPart(other->name) == cls->superName))
                base = other;
        }
        cls = base;
    }
    return nullptr;
}

bool CodeGenerator::isClassMember(const std::string& name) const { return findClassMember(name) != nullptr; }

bool CodeGenerator::pushMemberOwner(const std::string& name)
{
    const ClassDecl* owner = nullptr;
    const ClassMember* m = findClassMember(name, &owner);
    if (!m)
        return false;
    if (m->isStatic) {
        genDottedName("_global." + owner->name);
    } else if (fn_->thisRegister) {
        emit_.pushRegister(fn_->thisRegister);
    } else {
        emit_.pushString("this");
        as().GetVariable();
    }
    return true;
}

void CodeGenerator::genClass(const ClassDecl& cls, SourcePos pos)
{
    if (cls.isIntrinsic)
        return;
    requireVersion(6, pos, "an AS2 class");
    // _global.a ||= {}; _global.a.b ||= {} for the package a.b.
    std::string path = "_global";
    std::size_t start = 0;
    for (std::size_t dot = cls.name.find('.'); dot != std::string::npos; dot = cls.name.find('.', start)) {
        const std::string part = cls.name.substr(start, dot - start);
        TSWFOffsetMarker* exists = emit_.label();
        genDottedName(path + "." + part);
        emit_.jumpIf(exists);
        genDottedName(path);
        emit_.pushString(part);
        emit_.pushInt(0);
        emit_.pushString("Object");
        as().NewObject();
        as().SetMember();
        emit_.place(exists);
        path += "." + part;
        start = dot + 1;
    }
    const std::string shortName = lastPart(cls.name);
    const std::string full = "_global." + cls.name;

    TSWFOffsetMarker* defined = emit_.label();
    genDottedName(full);
    emit_.jumpIf(defined);

    // The constructor: the method named like the class, or an empty one (calling super() when it extends).
    const Function* constructor = nullptr;
    for (const ClassMember& m : cls.members)
        if (m.kind == ClassMemberKind::Method && !m.isStatic && m.name == shortName && m.hasBody)
            constructor = &m.function;
    genDottedName(path);
    emit_.pushString(shortName);
    if (constructor) {
        pendingClass_ = &cls;
        pendingImplicitSuper_ = !cls.superName.empty() && !callsSuper(constructor->body);
        genFunction(*constructor, false);
    } else {
        Function empty;
        if (!cls.superName.empty()) {
            auto callee = std::make_unique<Expr>();
            callee->node = Identifier{"super"};
            auto call = std::make_unique<Expr>();
            call->node = Call{std::move(callee), {}};
            auto stmt = std::make_unique<Stmt>();
            stmt->node = ExprStmt{std::move(call)};
            empty.body.push_back(std::move(stmt));
        }
        genFunction(empty, false);
    }
    as().SetMember();
    if (cls.isInterface) {
        emit_.place(defined);
        return;
    }

    Temp classRegister(*this, pos);
    Temp protoRegister(*this, pos);
    genDottedName(full);
    as().StoreRegister(classRegister.reg());
    as().Pop();
    if (!cls.superName.empty()) {
        emit_.pushRegister(classRegister.reg());
        genDottedName(cls.superName);
        if (version() >= 7) {
            as().Extends();
        } else {
            // Extends by hand: a prototype whose __proto__ is the base's prototype.
            Temp base(*this, pos);
            as().StoreRegister(base.reg());
            as().Pop();
            emit_.pushString("prototype");
            emit_.pushInt(0);
            emit_.pushString("Object");
            as().NewObject();
            as().SetMember();
            emit_.pushRegister(classRegister.reg());
            emit_.pushString("prototype");
            as().GetMember();
            as().PushDuplicate();
            emit_.pushString("__proto__");
            emit_.pushRegister(base.reg());
            emit_.pushString("prototype");
            as().GetMember();
            as().SetMember();
            emit_.pushString("__constructor__");
            emit_.pushRegister(base.reg());
            as().SetMember();
        }
    }
    emit_.pushRegister(classRegister.reg());
    emit_.pushString("prototype");
    as().GetMember();
    as().StoreRegister(protoRegister.reg());
    as().Pop();
    if (!cls.interfaces.empty() && version() >= 7) {
        for (auto it = cls.interfaces.rbegin(); it != cls.interfaces.rend(); ++it) genDottedName(*it);
        emit_.pushInt(static_cast<std::int32_t>(cls.interfaces.size()));
        emit_.pushRegister(classRegister.reg());
        as().ImplementsOp();
    }

    std::vector<std::string> accessors;
    for (const ClassMember& m : cls.members) {
        const std::uint8_t owner = m.isStatic ? classRegister.reg() : protoRegister.reg();
        if (m.kind == ClassMemberKind::Method) {
            if (&m.function == constructor || !m.hasBody)
                continue;
            emit_.pushRegister(owner);
            emit_.pushString(m.name);
            pendingClass_ = &cls;
            genFunction(m.function, false);
            as().SetMember();
        } else if (m.kind == ClassMemberKind::Variable) {
            if (!m.init)
                continue;
            emit_.pushRegister(owner);
            emit_.pushString(m.name);
            genValue(*m.init);
            as().SetMember();
        } else {
            const std::string key = (m.isStatic ? "s:" : "i:") + m.name;
            if (std::find(accessors.begin(), accessors.end(), key) != accessors.end())
                continue;
            accessors.push_back(key);
            // addProperty(name, getter, setter) with both accessors of the name.
            const ClassMember* getter = nullptr;
            const ClassMember* setter = nullptr;
            for (const ClassMember& other : cls.members) {
                if (other.name != m.name || other.isStatic != m.isStatic || !other.hasBody)
                    continue;
                if (other.kind == ClassMemberKind::Getter)
                    getter = &other;
                else if (other.kind == ClassMemberKind::Setter)
                    setter = &other;
            }
            if (setter) {
                pendingClass_ = &cls;
                genFunction(setter->function, false);
            } else {
                emit_.pushNull();
            }
            if (getter) {
                pendingClass_ = &cls;
                genFunction(getter->function, false);
            } else {
                genFunction(Function{}, false);
            }
            emit_.pushString(m.name);
            emit_.pushInt(3);
            emit_.pushRegister(owner);
            emit_.pushString("addProperty");
            as().CallMethod();
            as().Pop();
        }
    }
    // ASSetPropFlags(prototype, null, 1): the methods do not show in for-in.
    emit_.pushInt(1);
    emit_.pushNull();
    emit_.pushRegister(protoRegister.reg());
    emit_.pushInt(3);
    emit_.pushString("ASSetPropFlags");
    as().CallFunction();
    as().Pop();
    emit_.place(defined);
}

}  // namespace ascript::detail
