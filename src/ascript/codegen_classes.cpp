// AS2 classes and interfaces, defined the way Flash defines them: the package objects under _global,
// the constructor, Extends (or its prototype chain in version 6), the methods on the prototype,
// statics on the class, accessors through addProperty, and the prototype's members hidden.
#include "ascript/codegen_impl.h"

#include <algorithm>
#include <set>

namespace ascript::detail {

namespace {

// "a.b.C" gives "C"; a name without a dot is returned whole.
std::string lastPart(const std::string& dotted)
{
    const std::size_t dot = dotted.rfind('.');
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

// A call of super(...) anywhere in a constructor's own body.
class SuperCallFinder : public ChildVisitor {
public:
    // Set once a super(...) call is seen. Nested functions are not searched, since onExpr stops at
    // function expressions and onStmt at function declarations.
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

const ClassDecl* CodeGenerator::findClass(const std::string& name) const
{
    // An empty name, such as the base name of a class without a base, finds nothing.
    if (name.empty())
        return nullptr;
    std::string full = name;
    // An undotted name is resolved through a by-name import first, then through the unique package
    // short name; a dotted name must match a full class name.
    if (name.find('.') == std::string::npos) {
        if (auto it = imports_.find(name); it != imports_.end())
            full = it->second;
        else if (auto packaged = packaged_.find(name); packaged != packaged_.end())
            full = packaged->second;
    }
    for (const Stmt* s : classes_)
        if (s->as<ClassDecl>()->name == full)
            return s->as<ClassDecl>();
    return nullptr;
}

const ClassMember* CodeGenerator::findClassMember(const std::string& name, const ClassDecl** owner) const
{
    const ClassDecl* cls = fn_->classScope;
    // Returns null outside a class body, and when a register or a local of the current function
    // shadows the name.
    if (!cls || registerOf(name) || declaredInFunction(name))
        return nullptr;
    // The class, then its base classes of this program.
    for (int depth = 0; cls && depth < 64; ++depth) {
        // An instance method named like the class's short name is the constructor, not a member.
        // owner receives the class that declares the member, and the 64-level limit ends a cycle
        // of bases.
        for (const ClassMember& m : cls->members)
            if (m.name == name && !(m.kind == ClassMemberKind::Method && !m.isStatic && m.name == lastPart(cls->name))) {
                if (owner)
                    *owner = cls;
                return &m;
            }
        cls = findClass(cls->superName);
    }
    return nullptr;
}

// True only for super.name where the nearest base declaring an instance member of that name
// declares it as a getter or setter. The first such member decides, so a method or variable there
// makes this false.
bool CodeGenerator::isSuperAccessor(const Expr& object, const std::string& name) const
{
    const auto* id = object.as<Identifier>();
    if (!id || id->name != "super" || !fn_->classScope)
        return false;
    const ClassDecl* cls = findClass(fn_->classScope->superName);
    for (int depth = 0; cls && depth < 64; ++depth, cls = findClass(cls->superName))
        for (const ClassMember& m : cls->members)
            if (m.name == name && !m.isStatic)
                return m.kind == ClassMemberKind::Getter || m.kind == ClassMemberKind::Setter;
    return false;
}

// Works depth first: each class's base and interfaces from this program are placed before it, so
// with B extends A written before A the order is A, B. A class still in progress is skipped, and
// names outside the program match nothing.
std::vector<const Stmt*> CodeGenerator::registrationOrder() const
{
    std::vector<const Stmt*> order;
    std::set<const Stmt*> placed;
    std::set<const Stmt*> visiting;
    auto place = [&](auto& self, const Stmt* s) -> void {
        if (placed.count(s) || visiting.count(s))
            return;  // a cycle of bases is left in source order
        visiting.insert(s);
        const ClassDecl& cls = *s->as<ClassDecl>();
        std::vector<std::string> needs = cls.interfaces;
        needs.insert(needs.begin(), cls.superName);
        for (const std::string& need : needs)
            for (const Stmt* other : classes_)
                if (other->as<ClassDecl>() == findClass(need))
                    self(self, other);
        visiting.erase(s);
        placed.insert(s);
        order.push_back(s);
    };
    for (const Stmt* s : classes_) place(place, s);
    return order;
}

void CodeGenerator::genMainCall(const std::string& className)
{
    // Falls back to matching the short name, and the last matching class wins.
    const ClassDecl* cls = findClass(className);
    if (!cls)
        for (const Stmt* s : classes_)
            if (lastPart(s->as<ClassDecl>()->name) == className)
                cls = s->as<ClassDecl>();
    const SourcePos start{};
    if (!cls)
        fail(start, "--main " + className + ": the script and its class path define no class " + className);
    SourcePos declared = start;
    for (const Stmt* s : classes_)
        if (s->as<ClassDecl>() == cls)
            declared = s->pos;
    const ClassMember* main = nullptr;
    for (const ClassMember& m : cls->members)
        if (m.name == "main" && m.isStatic && m.kind == ClassMemberKind::Method && m.hasBody)
            main = &m;
    if (!main)
        fail(declared, "--main " + className + ": class " + cls->name + " has no static function main(mc)");
    // Emits Class.main(this): the timeline this, the count 1, the class object and "main" are
    // pushed for CallMethod, whose result is dropped.
    emit_.pushString("this");
    as().GetVariable();
    emit_.pushInt(1);
    genDottedName(cls->name);
    emit_.pushString("main");
    as().CallMethod();
    as().Pop();
}

bool CodeGenerator::isClassMember(const std::string& name) const { return findClassMember(name) != nullptr; }

// Pushes the object a class member lives on: _global.<class> for statics, otherwise this, taken
// from its register when the function keeps one there. Returns false and pushes nothing for a name
// that is no class member.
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

// Classes are defined at run time: each missing package object is created, and the whole
// definition is skipped when _global.<name> already has a value.
void CodeGenerator::genClass(const ClassDecl& cls, SourcePos pos)
{
    // Intrinsic classes emit nothing.
    if (cls.isIntrinsic)
        return;
    requireVersion(6, pos, "an AS2 class");
    // _global.a ||= {}; _global.a.b ||= {} for the package a.b.
    std::string path = "_global";
    std::size_t start = 0;
    // For "a.b.C" this loop runs for "a" and then for "b". Each _global.a... is tested and, when
    // missing, set to new Object(); path ends as "_global.a.b".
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
    // A truthy _global.a.b.C jumps past the whole definition, so a second definition leaves the
    // first one in place.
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
        // pendingClass_ is set just before genFunction, for the function being generated. An
        // implicit super() is requested only when the class has a base and the constructor's body
        // contains no super() call of its own.
        pendingImplicitSuper_ = !cls.superName.empty() && !callsSuper(constructor->body);
        genFunction(*constructor, false);
    } else {
        Function empty;
        // Without a constructor, a derived class gets one whose body is a super() statement built
        // here.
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
    // Stores the constructor as the class itself: path.shortName = function.
    as().SetMember();
    // An interface consists of its constructor function only.
    if (cls.isInterface) {
        emit_.place(defined);
        return;
    }

    // These registers hold the class and its prototype while the members are set up. Each
    // StoreRegister is followed by Pop because the stored value stays on the stack.
    Temp classRegister(*this, pos);
    Temp protoRegister(*this, pos);
    genDottedName(full);
    as().StoreRegister(classRegister.reg());
    as().Pop();
    if (!cls.superName.empty()) {
        const ClassDecl* base = findClass(cls.superName);
        const std::string baseName = base ? base->name : cls.superName;
        emit_.pushRegister(classRegister.reg());
        // From version 7 the Extends action links the class to the base.
        if (version() >= 7) {
            genDottedName(baseName);
            as().Extends();
        } else {
            // Version 6 has no Extends: like Flash, the prototype is an instance of the base, made as the
            // class is defined (the base's constructor runs then), and the player's __constructor__ of
            // that instance is what super() calls.
            emit_.pushString("prototype");
            emit_.pushInt(0);
            // An undotted base is created by name with NewObject; a dotted one goes through
            // genMemberPath and NewMethod.
            if (baseName.find('.') == std::string::npos) {
                emit_.pushString(baseName);
                as().NewObject();
            } else {
                genMemberPath(baseName);
                as().NewMethod();
            }
            as().SetMember();
        }
    }
    emit_.pushRegister(classRegister.reg());
    emit_.pushString("prototype");
    as().GetMember();
    as().StoreRegister(protoRegister.reg());
    as().Pop();
    // The interfaces are pushed in reverse, followed by their count and the class, for
    // ImplementsOp; version 6 records none.
    if (!cls.interfaces.empty() && version() >= 7) {
        for (auto it = cls.interfaces.rbegin(); it != cls.interfaces.rend(); ++it) genDottedName(*it);
        emit_.pushInt(static_cast<std::int32_t>(cls.interfaces.size()));
        emit_.pushRegister(classRegister.reg());
        as().ImplementsOp();
    }

    std::vector<std::string> accessors;
    for (const ClassMember& m : cls.members) {
        // Statics go on the class and instance members on the prototype.
        const std::uint8_t owner = m.isStatic ? classRegister.reg() : protoRegister.reg();
        if (m.kind == ClassMemberKind::Method) {
            // The constructor and methods without a body are skipped.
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
            // The key keeps a static and an instance accessor of one name apart, so "i:x" and
            // "s:x" each get their own addProperty.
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
            // Like Flash, the accessors are also the methods __get__name and __set__name, which is how
            // super.name reaches the base class's accessor with this object.
            for (const ClassMember* accessor : {getter, setter}) {
                if (!accessor)
                    continue;
                emit_.pushRegister(owner);
                emit_.pushString((accessor == getter ? "__get__" : "__set__") + m.name);
                pendingClass_ = &cls;
                // Only the setter gets pendingSetterOf_, which names its property.
                if (accessor == setter)
                    pendingSetterOf_ = m.name;
                genFunction(accessor->function, false);
                as().SetMember();
            }
            // addProperty's arguments are pushed last to first: the setter or null, then the
            // getter or an empty function, then the name. The count 3, the owner and "addProperty"
            // follow for CallMethod.
            if (setter) {
                emit_.pushRegister(owner);
                emit_.pushString("__set__" + m.name);
                as().GetMember();
            } else {
                emit_.pushNull();
            }
            if (getter) {
                emit_.pushRegister(owner);
                emit_.pushString("__get__" + m.name);
                as().GetMember();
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
    // Arguments are again pushed in reverse: 1, null and the prototype, followed by the count 3.
    emit_.pushNull();
    emit_.pushRegister(protoRegister.reg());
    emit_.pushInt(3);
    emit_.pushString("ASSetPropFlags");
    as().CallFunction();
    as().Pop();
    // Target of the jump taken when the class already existed.
    emit_.place(defined);
}

}  // namespace ascript::detail
