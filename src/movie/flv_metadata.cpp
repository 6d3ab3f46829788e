/*
 * Reads the onMetaData body of an FLV script-data tag into a TFLVMetaData. ReadFLVMetaData checks
 * the leading name string, then walks the top-level object or ECMA array with readPairs. It calls
 * readValue recursively for each value through a TCursor that throws TEndOfData when the buffer
 * runs out. readValue keeps scalar values, and for containers it collects the number arrays found
 * directly under object keys; this is how the keyframes object's filepositions and times arrays
 * reach the result. Only keys in knownKeys are stored, and running out of data or meeting an
 * unreadable type stops the walk but keeps what was already stored.
 */
#include "movie/flv_metadata.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <set>

namespace {

// Script data value types.
enum : std::uint8_t {
    kNumber = 0,
    kBoolean = 1,
    kString = 2,
    kObject = 3,
    kMovieClip = 4,
    kNull = 5,
    kUndefined = 6,
    kReference = 7,
    kECMAArray = 8,
    kObjectEnd = 9,
    kStrictArray = 10,
    kDate = 11,
    kLongString = 12,
};

// readValue throws TBadType once depth passes 16, which bounds recursion on nested containers;
// top-level values start at depth 1.
constexpr int kMaxDepth = 16;
// Entry cap for objects, which carry no count, and for ECMA arrays whose count is 0; nested ECMA
// arrays are also clamped to it, the top-level one is not.
constexpr std::uint32_t kDefaultEntries = 10000;

// Built once on first use as a function-local static; the entries are lower case because
// ReadFLVMetaData lowers each key before looking it up.
const std::set<std::string>& knownKeys()
{
    static const std::set<std::string> keys = {
        "duration",     "lasttimestamp", "lastkeyframetimestamp", "width",         "height",
        "videodatarate", "audiodatarate", "framerate",            "creationdate",  "filesize",
        "videosize",    "audiosize",     "datasize",              "metadatacreator", "metadatadate",
        "videocodecid", "audiocodecid",  "audiodelay",            "canseektoend",  "keyframes"};
    return keys;
}

// Thrown by TCursor::need; ReadFLVMetaData catches it, so a truncated body keeps every entry
// stored before the cut.
struct TEndOfData {};

// A bounded big-endian reader; running past the end throws TEndOfData, which ends the list.
class TCursor {
public:
    // The cursor does not own the bytes, so the buffer must outlive it; at_ never exceeds size_,
    // because need runs before every advance.
    TCursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return at_ >= size_; }
    std::uint8_t U8()
    {
        need(1);
        return data_[at_++];
    }
    std::uint16_t U16()
    {
        need(2);
        const std::uint16_t v = static_cast<std::uint16_t>((data_[at_] << 8) | data_[at_ + 1]);
        at_ += 2;
        return v;
    }
    std::uint32_t U32()
    {
        need(4);
        const std::uint32_t v = (std::uint32_t(data_[at_]) << 24) | (std::uint32_t(data_[at_ + 1]) << 16) |
                                (std::uint32_t(data_[at_ + 2]) << 8) | data_[at_ + 3];
        at_ += 4;
        return v;
    }
    double Double()
    {
        need(8);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | data_[at_ + static_cast<std::size_t>(i)];
        at_ += 8;
        return std::bit_cast<double>(bits);
    }
    std::string Bytes(std::size_t n)
    {
        need(n);
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }
    // Returns 0 at the end, which is not kStrictArray, so the caller falls through to readValue,
    // and that throws TEndOfData.
    std::uint8_t Peek() const { return at_ < size_ ? data_[at_] : 0; }
    // Consumes an object end marker (an empty name and type 9) when one comes next.
    bool SkipEndMarker()
    {
        // size_ - at_ cannot wrap because at_ never passes size_.
        if (size_ - at_ >= 3 && data_[at_] == 0 && data_[at_ + 1] == 0 && data_[at_ + 2] == kObjectEnd) {
            at_ += 3;
            return true;
        }
        return false;
    }

private:
    void need(std::size_t n) const
    {
        // Written as n > size_ - at_ rather than at_ + n > size_, so a huge length such as a
        // 32-bit long-string size cannot overflow the sum.
        if (n > size_ - at_)
            throw TEndOfData{};
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Thrown for an unknown type byte or excess depth; it ends the walk like running out of data.
struct TBadType {};

std::string lower(std::string s)
{
    // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative
    // values.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One parsed value. Only numbers, booleans, strings and dates are kept; containers are read through and,
// for the keyframes index, their number arrays are collected.
struct TParsed {
    // True only for numbers, booleans, strings, movie clips and dates; null, undefined, references
    // and containers leave it false, so ReadFLVMetaData does not store them.
    bool simple = false;
    TFLVValue value;
    std::map<std::string, std::vector<double>> numberArrays;  // arrays found directly inside an object
};

TParsed readValue(TCursor& in, int depth);

// Non-number items are read to move past them and then dropped, so [1, "a", 3] yields {1, 3}; a
// count larger than the data ends through TEndOfData, since each item consumes at least its type
// byte.
std::vector<double> readStrictArray(TCursor& in, int depth)
{
    std::vector<double> numbers;
    const std::uint32_t count = in.U32();
    for (std::uint32_t i = 0; i < count; ++i) {
        TParsed item = readValue(in, depth + 1);
        if (item.simple && item.value.Kind == TFLVValue::TKind::Number)
            numbers.push_back(item.value.Number);
    }
    return numbers;
}

// Pairs of name and value up to the end marker (an empty name followed by type 9) or maxEntries; a
// marker right after the last counted entry is consumed too.
template <typename OnEntry>
void readPairs(TCursor& in, std::uint32_t maxEntries, OnEntry onEntry)
{
    // The end marker is checked before each name; onEntry receives the name and must consume the
    // value itself.
    for (std::uint32_t i = 0; i < maxEntries && !in.AtEnd(); ++i) {
        if (in.SkipEndMarker())
            return;
        onEntry(in.Bytes(in.U16()));
    }
    // After maxEntries entries, a marker that follows is consumed so the enclosing reader resumes
    // after it.
    in.SkipEndMarker();
}

TParsed readValue(TCursor& in, int depth)
{
    if (depth > kMaxDepth)
        throw TBadType{};
    TParsed result;
    const std::uint8_t type = in.U8();
    switch (type) {
    case kNumber:
        result.simple = true;
        result.value.Number = in.Double();
        break;
    case kBoolean:
        result.simple = true;
        result.value.Kind = TFLVValue::TKind::Boolean;
        result.value.Number = in.U8() != 0 ? 1.0 : 0.0;
        break;
    case kString:
    // A movie-clip value has the same layout as a short string: a 16-bit length, then bytes.
    case kMovieClip:
        result.simple = true;
        result.value.Kind = TFLVValue::TKind::String;
        result.value.Text = in.Bytes(in.U16());
        break;
    case kLongString:
        result.simple = true;
        result.value.Kind = TFLVValue::TKind::String;
        result.value.Text = in.Bytes(in.U32());
        break;
    case kDate:
        result.simple = true;
        result.value.Kind = TFLVValue::TKind::Date;
        result.value.Number = in.Double();
        // The 16-bit time-zone field is read only to move past it.
        in.U16();  // time zone
        break;
    case kReference:
        // The 16-bit reference index is skipped; nothing is resolved.
        in.U16();
        break;
    case kNull:
    case kUndefined:
        break;
    case kStrictArray:
        // The numbers of a strict array read as a bare value are dropped; only arrays directly
        // under an object key are kept, through the lambda below.
        readStrictArray(in, depth);
        break;
    case kObject:
    case kECMAArray: {
        std::uint32_t entries = kDefaultEntries;
        if (type == kECMAArray) {
            const std::uint32_t count = in.U32();
            // A count of 0 falls back to the default; otherwise the count is clamped, so 50000
            // becomes 10000.
            entries = count ? std::min(count, kDefaultEntries) : kDefaultEntries;
        }
        readPairs(in, entries, [&](const std::string& key) {
            // Peeking intercepts strict arrays so their numbers are kept under the lowered key; U8
            // then consumes the type byte before readStrictArray reads the count.
            if (in.Peek() == kStrictArray) {
                in.U8();
                result.numberArrays[lower(key)] = readStrictArray(in, depth);
            } else {
                // Any other value is parsed only to advance the cursor, so arrays nested deeper
                // than one level are lost.
                readValue(in, depth + 1);
            }
        });
        break;
    }
    default:
        throw TBadType{};
    }
    return result;
}

} // namespace

double TFLVMetaData::Number(const std::string& key, double fallback) const
{
    const auto it = Values.find(key);
    // Booleans and dates return their Number too, so a true boolean gives 1.0; only string entries
    // and missing keys give fallback.
    return it == Values.end() || it->second.Kind == TFLVValue::TKind::String ? fallback : it->second.Number;
}

std::string TFLVMetaData::Text(const std::string& key) const
{
    const auto it = Values.find(key);
    // Only string values set Text, so the other kinds return an empty string.
    return it == Values.end() ? std::string() : it->second.Text;
}

bool ReadFLVMetaData(const std::uint8_t* data, std::size_t size, TFLVMetaData& meta)
{
    TCursor in(data, size);
    try {
        // A body too short for the name returns false, like a different name.
        if (in.U8() != kString || in.Bytes(in.U16()) != "onMetaData")
            return false;
    } catch (const TEndOfData&) {
        return false;
    }
    try {
        const std::uint8_t type = in.U8();
        // A body whose value is not an object or ECMA array counts as onMetaData with nothing
        // read.
        if (type != kECMAArray && type != kObject)
            return true;
        std::uint32_t entries = kDefaultEntries;
        if (type == kECMAArray) {
            const std::uint32_t count = in.U32();
            // Unlike nested arrays, the top-level count is not clamped; a short body still ends
            // the loop at AtEnd or through TEndOfData.
            entries = count ? count : kDefaultEntries;
        }
        readPairs(in, entries, [&](const std::string& rawKey) {
            const std::string key = lower(rawKey);
            // The value is read before the key check so the cursor moves past ignored keys too.
            TParsed parsed = readValue(in, 1);
            if (!knownKeys().count(key))
                return;
            if (key == "keyframes") {
                meta.HasKeyframes = true;
                // operator[] yields an empty vector when the array is absent, so a keyframes
                // object without these arrays still sets HasKeyframes.
                meta.Keyframes.filepositions = std::move(parsed.numberArrays["filepositions"]);
                meta.Keyframes.times = std::move(parsed.numberArrays["times"]);
            } else if (parsed.simple) {
                // meta is not cleared first; a repeated or already present key is overwritten by
                // the later value.
                meta.Values[key] = parsed.value;
            }
        });
    } catch (const TEndOfData&) {
    } catch (const TBadType&) {
    }
    return true;
}
