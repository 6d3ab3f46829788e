// Inline @PCode blocks: hand-written actions in assembly text, one action a line. Operand-free actions
// are written by name and Push takes a comma-separated list of literals (strings, numbers, true,
// false, null, undefined, registerN); actions with other operands are not supported.
#include "ascript/codegen_impl.h"

#include "swf/action_factory.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace ascript::detail {

namespace {

// Pairs an action name as written in a block with the one-byte action code it is emitted as.
struct NamedAction {
    std::string_view name;
    std::uint8_t code;
};

// Searched linearly by name, so two names may share one code, as PrevFrame and PreviousFrame do,
// and either spelling is accepted. Push is absent because it takes operands and pushLiterals
// handles it.
constexpr NamedAction kActions[] = {
    {"NextFrame", 0x04}, {"PrevFrame", 0x05}, {"PreviousFrame", 0x05}, {"Play", 0x06}, {"Stop", 0x07},
    {"ToggleQuality", 0x08}, {"StopSounds", 0x09}, {"Add", 0x0A}, {"Subtract", 0x0B}, {"Multiply", 0x0C},
    {"Divide", 0x0D}, {"Equals", 0x0E}, {"Less", 0x0F}, {"And", 0x10}, {"Or", 0x11}, {"Not", 0x12},
    {"StringEquals", 0x13}, {"StringLength", 0x14}, {"StringExtract", 0x15}, {"Pop", 0x17},
    {"ToInteger", 0x18}, {"GetVariable", 0x1C}, {"SetVariable", 0x1D}, {"SetTarget2", 0x20},
    {"StringAdd", 0x21}, {"GetProperty", 0x22}, {"SetProperty", 0x23}, {"CloneSprite", 0x24},
    {"RemoveSprite", 0x25}, {"Trace", 0x26}, {"StartDrag", 0x27}, {"EndDrag", 0x28}, {"StringLess", 0x29},
    {"Throw", 0x2A}, {"CastOp", 0x2B}, {"ImplementsOp", 0x2C}, {"FSCommand2", 0x2D}, {"RandomNumber", 0x30},
    {"MBStringLength", 0x31}, {"CharToAscii", 0x32}, {"AsciiToChar", 0x33}, {"GetTime", 0x34},
    {"MBStringExtract", 0x35}, {"MBCharToAscii", 0x36}, {"MBAsciiToChar", 0x37}, {"Delete", 0x3A},
    {"Delete2", 0x3B}, {"DefineLocal", 0x3C}, {"CallFunction", 0x3D}, {"Return", 0x3E}, {"Modulo", 0x3F},
    {"NewObject", 0x40}, {"DefineLocal2", 0x41}, {"InitArray", 0x42}, {"InitObject", 0x43}, {"TypeOf", 0x44},
    {"TargetPath", 0x45}, {"Enumerate", 0x46}, {"Add2", 0x47}, {"Less2", 0x48}, {"Equals2", 0x49},
    {"ToNumber", 0x4A}, {"ToString", 0x4B}, {"PushDuplicate", 0x4C}, {"StackSwap", 0x4D},
    {"GetMember", 0x4E}, {"SetMember", 0x4F}, {"Increment", 0x50}, {"Decrement", 0x51},
    {"CallMethod", 0x52}, {"NewMethod", 0x53}, {"InstanceOf", 0x54}, {"Enumerate2", 0x55}, {"BitAnd", 0x60},
    {"BitOr", 0x61}, {"BitXor", 0x62}, {"BitLShift", 0x63}, {"BitRShift", 0x64}, {"BitURShift", 0x65},
    {"StrictEquals", 0x66}, {"Greater", 0x67}, {"StringGreater", 0x68}, {"Extends", 0x69}, {"Call", 0x9E},
};

}  // namespace

// Emits one action per line into the current action list. Push lines go to pushLiterals, and any
// other name that kActions lacks is reported through fail at that line's position.
void CodeGenerator::genInlinePCode(const InlinePCode& code, SourcePos pos)
{
    std::istringstream lines(code.text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        SourcePos at = pos;
        at.line += lineNumber - 1;
        std::size_t i = line.find_first_not_of(" \t\r");
        // Blank lines, lines beginning with // and lines beginning with a brace emit nothing.
        if (i == std::string::npos || line.compare(i, 2, "//") == 0 || line[i] == '{' || line[i] == '}')
            continue;
        // The action name is the leading run of letters and digits. The rest of a non-Push line is
        // ignored, so "Stop ; x" still emits Stop.
        std::size_t end = i;
        while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end]))) ++end;
        const std::string name = line.substr(i, end - i);
        if (name == "Push") {
            // Everything after "Push" is handed to pushLiterals unparsed.
            pushLiterals(line.substr(end), at);
            continue;
        }
        bool found = false;
        for (const NamedAction& a : kActions) {
            if (a.name != name)
                continue;
            as().Append(CreateActionByCode(a.code));
            found = true;
            break;
        }
        if (!found)
            fail(at, "inline P-code action \"" + name + "\" is not supported");
    }
    // Keeps the next push apart from the block's last one.
    emit_.here();
}

// Parses the list left to right and emits each literal in order. Spaces around items and a
// trailing comma are accepted.
void CodeGenerator::pushLiterals(const std::string& text, SourcePos pos)
{
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    while (true) {
        skipSpace();
        if (i >= text.size())
            break;
        if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i++];
            std::string value;
            while (i < text.size() && text[i] != quote) {
                char c = text[i++];
                if (c == '\\' && i < text.size()) {
                    const char e = text[i++];
                    c = e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                }
                value += c;
            }
            if (i >= text.size())
                fail(pos, "unterminated string in inline P-code");
            ++i;
            emit_.pushString(value);
        } else {
            // An unquoted item runs up to the next comma or the end of the text. Leading spaces
            // were already skipped, and trailing ones are trimmed below.
            std::size_t end = text.find(',', i);
            if (end == std::string::npos)
                end = text.size();
            std::string word = text.substr(i, end - i);
            while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back()))) word.pop_back();
            i = end;
            char* stop = nullptr;
            const double number = std::strtod(word.c_str(), &stop);
            // Keywords and registerN are tested first; the strtod result decides only for words
            // that match none of them.
            if (word == "true" || word == "false") {
                emit_.pushBool(word == "true");
            } else if (word == "null") {
                emit_.pushNull();
            } else if (word == "undefined") {
                emit_.pushUndefined();
            } else if (word.rfind("register", 0) == 0 && word.size() > 8) {
                emit_.pushRegister(static_cast<std::uint8_t>(std::atoi(word.c_str() + 8)));
            } else if (!word.empty() && stop && *stop == '\0') {
                emit_.pushNumber(number);
            } else {
                fail(pos, "unknown value \"" + word + "\" in inline P-code");
            }
        }
        // After a quoted string no comma is required, so the next item may start right away.
        skipSpace();
        if (i < text.size() && text[i] == ',')
            ++i;
    }
}

}  // namespace ascript::detail
