/*
 * Parses import statements and class or interface declarations into statement nodes, using the
 * parser's token cursor (current, take, accept, expect, atWord). parseClass reads the modifiers
 * and header, then calls parseClassMember until the closing brace. Each call appends one method or
 * accessor, or one member per name of a var list, to the ClassDecl. Member bodies go through
 * parseFunctionRest and are optional only for interfaces and intrinsic classes.
 */
#include "ascript/parser_impl.h"

namespace ascript::detail {

std::string Parser::parseDottedName() {
    std::string name = expectIdentifier();
    while (accept(TokenKind::Dot)) name += "." + expectIdentifier();
    return name;
}

StmtPtr Parser::parseImport() {
    // take() consumes the import keyword itself.
    SourcePos pos = take().pos;
    std::string name = expectIdentifier();
    while (accept(TokenKind::Dot)) {
        // A wildcard ends the name, so "import a.b.*;" gives "a.b.*". The first part must still be
        // an identifier.
        if (accept(TokenKind::Star)) {
            name += ".*";
            break;
        }
        name += "." + expectIdentifier();
    }
    consumeSemicolon();
    return makeStmt(pos, Import{std::move(name)});
}

StmtPtr Parser::parseClass() {
    SourcePos pos = current().pos;
    ClassDecl decl;
    // Modifiers can come in any order and may repeat; the word's text chooses which flag to set.
    while (atWord("dynamic") || atWord("intrinsic")) {
        (current().text == "dynamic" ? decl.isDynamic : decl.isIntrinsic) = true;
        take();
    }
    // The next token is the class or interface keyword, and only the text "interface" marks an
    // interface.
    decl.isInterface = take().text == "interface";
    decl.name = parseDottedName();
    if (atWord("extends")) {
        take();
        // An interface may extend several interfaces, which are stored in interfaces; a class has
        // a single superName.
        if (decl.isInterface) {
            do decl.interfaces.push_back(parseDottedName());
            while (accept(TokenKind::Comma));
        } else {
            decl.superName = parseDottedName();
        }
    }
    // Only classes take implements, so an interface written with implements fails at the expect
    // for '{' below.
    if (!decl.isInterface && atWord("implements")) {
        take();
        do decl.interfaces.push_back(parseDottedName());
        while (accept(TokenKind::Comma));
    }
    expect(TokenKind::LBrace);
    while (!accept(TokenKind::RBrace)) {
        if (accept(TokenKind::Semicolon)) continue;
        parseClassMember(decl);
    }
    return makeStmt(pos, std::move(decl));
}

void Parser::parseClassMember(ClassDecl& decl) {
    SourcePos pos = current().pos;
    bool isStatic = false;
    bool isPrivate = false;
    // These words are matched as identifier text, so public, private and static are contextual.
    // public sets no flag.
    while (at(TokenKind::Identifier) &&
           (current().text == "public" || current().text == "private" || current().text == "static")) {
        const std::string& word = take().text;
        if (word == "static") isStatic = true;
        if (word == "private") isPrivate = true;
    }
    if (at(TokenKind::Var)) {
        take();
        // "var a, b:Number = 1;" yields two members that share the modifier flags. Each var member
        // is positioned at its own name, while a method uses the position of its first modifier.
        do {
            ClassMember member;
            member.pos = current().pos;
            member.isStatic = isStatic;
            member.isPrivate = isPrivate;
            member.name = expectIdentifier();
            if (accept(TokenKind::Colon)) member.type = parseTypeName();
            if (accept(TokenKind::Assign)) member.init = parseAssignment(false);
            decl.members.push_back(std::move(member));
        } while (accept(TokenKind::Comma));
        consumeSemicolon();
        return;
    }
    if (!at(TokenKind::Function)) fail(current().pos, "expected class member");
    ClassMember member;
    member.pos = pos;
    member.kind = ClassMemberKind::Method;
    member.isStatic = isStatic;
    member.isPrivate = isPrivate;
    member.function.pos = take().pos;
    // get or set makes an accessor only when a name follows, so "function get()" is a plain method
    // named get.
    if ((atWord("get") || atWord("set")) && peek(1).kind == TokenKind::Identifier) {
        member.kind = take().text == "get" ? ClassMemberKind::Getter : ClassMemberKind::Setter;
    }
    member.name = expectIdentifier("expected function name");
    member.function.name = member.name;
    // hasBody records whether a body was actually parsed. Members of ordinary classes must have
    // one.
    bool bodyOptional = decl.isInterface || decl.isIntrinsic;
    member.hasBody = parseFunctionRest(member.function, bodyOptional);
    decl.members.push_back(std::move(member));
}

}  // namespace ascript::detail
