/*
 * Encodes and decodes the value list of the Push action, where each value is a type byte followed
 * by a payload whose size depends on the type. Each entry holds a variant, a type code and a
 * validity flag. AddValue and its helpers pick the type from the variant's kind, and SetValueType
 * can override it afterwards. WriteActionBody writes each valid entry, reading the variant through
 * integerOf and doubleOf whatever kind it holds. ReadData replaces the whole list, and MinVersion
 * derives the version from the types present.
 */
#include "swf/action_push.h"

#include "swf/swf_error.h"

#include <bit>
#include <limits>

namespace {

// Reads a variant as an integer for the byte, word and dword payloads. A bool gives 1 or 0, and a
// float or double is truncated toward zero (2.9 gives 2, -2.9 gives -2). A string, null or
// undefined gives 0.
std::int64_t integerOf(const TSWFPushVariant& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    if (const auto* d = std::get_if<double>(&v))
        return static_cast<std::int64_t>(*d);
    if (const auto* f = std::get_if<float>(&v))
        return static_cast<std::int64_t>(*f);
    return 0;
}

// Reads a variant as a double for the float and double payloads. An int64 widens, while a string,
// bool, null or undefined gives 0.0.
double doubleOf(const TSWFPushVariant& v)
{
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* f = std::get_if<float>(&v))
        return *f;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return 0.0;
}

} // namespace

// Invalid entries are never written, so they do not count. A list of strings and floats needs
// version 4; one register, boolean or integer raises it to 5.
int TSWFActionPush::MinVersion() const
{
    for (const auto& v : values_)
        if (v.IsValid && v.Type != ptString && v.Type != ptFloat)
            return 5;
    return 4;
}

void TSWFActionPush::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionPush>(*this, source);
    if (s)
        values_ = s->values_;
}

void TSWFActionPush::AddValue(const TSWFPushVariant& value)
{
    TSWFPushValue entry;
    entry.Value = value;
    // The cases follow the order of TSWFPushVariant's alternatives, index 0 (monostate) through 6
    // (int64). The default covers a valueless variant and marks the entry invalid, so it is
    // skipped when writing.
    switch (value.index()) {
    case 0: entry.Type = ptUndefined; entry.Value = std::string("undefined"); break;
    case 1: entry.Type = ptNull; entry.Value = std::string("null"); break;
    case 2: {
        const std::string& s = std::get<std::string>(value);
        // Text equal to a sentinel is stored as the word, so pushing kFlashVarNull gives a null
        // entry holding "null". AddString bypasses this check.
        if (s == kFlashVarNull) {
            entry.Type = ptNull;
            entry.Value = std::string("null");
        } else if (s == kFlashVarUndefined) {
            entry.Type = ptUndefined;
            entry.Value = std::string("undefined");
        } else {
            entry.Type = ptString;
        }
        break;
    }
    case 3: entry.Type = ptFloat; break;
    case 4: entry.Type = ptDouble; break;
    case 5: entry.Type = ptBoolean; break;
    case 6: {
        const std::int64_t i = std::get<std::int64_t>(value);
        // Example: 3000000000 exceeds 2147483647 and is stored as the double 3e9 with ptDouble,
        // while -5 stays a ptInteger.
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
            entry.Type = ptDouble;
            entry.Value = static_cast<double>(i);
        } else {
            entry.Type = ptInteger;
        }
        break;
    }
    default: entry.IsValid = false; break;
    }
    values_.push_back(std::move(entry));
}

void TSWFActionPush::AddString(const std::string& value)
{
    TSWFPushValue entry;
    entry.Value = value;
    entry.Type = ptString;
    values_.push_back(std::move(entry));
}

void TSWFActionPush::SetValueType(std::size_t index, std::uint8_t type)
{
    // at() throws std::out_of_range for an index past the end. A later call with a type of 9 or
    // less makes an invalid entry valid again.
    TSWFPushValue& v = values_.at(index);
    v.Type = type;
    v.IsValid = type <= ptConstant16;
}

void TSWFActionPush::AddRegister(std::uint8_t number)
{
    AddValue(static_cast<std::int64_t>(number));
    SetValueType(values_.size() - 1, ptRegister);
}

void TSWFActionPush::AddConstant(std::uint16_t index)
{
    AddValue(static_cast<std::int64_t>(index));
    // AddValue first files the index as ptInteger, and the override retypes that last entry. Index
    // 255 becomes ptConstant8; 256 becomes ptConstant16 with a two-byte payload.
    SetValueType(values_.size() - 1, index < 256 ? ptConstant8 : ptConstant16);
}

void TSWFActionPush::WriteActionBody(TBitsEngine& be)
{
    for (const auto& v : values_) {
        if (!v.IsValid)
            continue;
        be.WriteByte(v.Type);
        switch (v.Type) {
        case ptString:
            if (const auto* s = std::get_if<std::string>(&v.Value))
                be.WriteString(*s);
            else
                be.WriteByte(0);
            break;
        case ptFloat: {
            // A float goes out bit for bit (no round trip through double that could touch a NaN).
            const auto* f = std::get_if<float>(&v.Value);
            // A ptFloat whose variant is not a float goes through doubleOf, so an int64 of 3 is
            // written as 3.0f.
            be.WriteDWord(std::bit_cast<std::uint32_t>(f ? *f : static_cast<float>(doubleOf(v.Value))));
            break;
        }
        case ptNull:
        case ptUndefined:
            break;
        case ptRegister:
        case ptBoolean:
        case ptConstant8:
            be.WriteByte(static_cast<std::uint8_t>(integerOf(v.Value)));
            break;
        case ptDouble: {
            // The bit pattern goes out high dword first: 1.0 (0x3FF0000000000000) is written as
            // 0x3FF00000, then 0x00000000.
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(doubleOf(v.Value));
            be.WriteDWord(static_cast<std::uint32_t>(bits >> 32));
            be.WriteDWord(static_cast<std::uint32_t>(bits));
            break;
        }
        case ptInteger:
            // The cast keeps the low 32 bits, so -1 goes out as 0xFFFFFFFF, which ReadData turns
            // back into -1.
            be.WriteDWord(static_cast<std::uint32_t>(integerOf(v.Value)));
            break;
        case ptConstant16:
            be.WriteWord(static_cast<std::uint16_t>(integerOf(v.Value)));
            break;
        default:
            break;
        }
    }
}

void TSWFActionPush::ReadData(TBitsEngine& be)
{
    values_.clear();
    // Values are read until the position reaches Length bytes past the start. Because the list is
    // cleared first and filled one value at a time, an unknown type leaves only the values read
    // before it.
    const std::size_t end = be.Stream().Position() + Length;
    while (be.Stream().Position() < end) {
        TSWFPushValue v;
        v.Type = be.ReadByte();
        switch (v.Type) {
        case ptString: v.Value = be.ReadString(); break;
        case ptFloat: v.Value = std::bit_cast<float>(be.ReadDWord()); break;
        // Null and undefined come back as the sentinel texts, so passing a read value to AddValue
        // yields the same type again.
        case ptNull: v.Value = std::string(kFlashVarNull); break;
        case ptUndefined: v.Value = std::string(kFlashVarUndefined); break;
        case ptRegister:
        case ptConstant8: v.Value = static_cast<std::int64_t>(be.ReadByte()); break;
        case ptBoolean: {
            const std::uint8_t b = be.ReadByte();
            // Anything but 0 and 1 is kept as the number so that it is written back as read.
            if (b <= 1)
                v.Value = b == 1;
            else
                v.Value = static_cast<std::int64_t>(b);
            break;
        }
        case ptDouble: {
            const std::uint64_t high = be.ReadDWord();
            const std::uint64_t low = be.ReadDWord();
            v.Value = std::bit_cast<double>((high << 32) | low);
            break;
        }
        // The dword is reinterpreted as signed before widening: 0xFFFFFFFE reads as -2.
        case ptInteger: v.Value = static_cast<std::int64_t>(static_cast<std::int32_t>(be.ReadDWord())); break;
        case ptConstant16: v.Value = static_cast<std::int64_t>(be.ReadWord()); break;
        default:
            throw ESWFFormatError("Push value of unknown type " + std::to_string(v.Type));
        }
        values_.push_back(std::move(v));
    }
}
