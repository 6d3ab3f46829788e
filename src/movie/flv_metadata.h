// The onMetaData values of an FLV file's script data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TFLVValue {
    enum class TKind { Number, Boolean, String, Date };
    TKind Kind = TKind::Number;
    double Number = 0.0;  // numbers; booleans as 0 or 1; dates as milliseconds since 1970
    std::string Text;     // strings
};

struct TFLVKeyframes {
    std::vector<double> filepositions;
    std::vector<double> times;
};

// Only the keys the movie objects care about are kept (compared in lower case): duration, lasttimestamp,
// lastkeyframetimestamp, width, height, videodatarate, audiodatarate, framerate, creationdate, filesize,
// videosize, audiosize, datasize, metadatacreator, metadatadate, videocodecid, audiocodecid, audiodelay,
// canseektoend and keyframes.
struct TFLVMetaData {
    std::map<std::string, TFLVValue> Values;
    TFLVKeyframes Keyframes;
    bool HasKeyframes = false;

    bool Has(const std::string& key) const { return Values.count(key) != 0; }
    // The number stored under key, or fallback when it is missing or not a number, boolean or date.
    double Number(const std::string& key, double fallback = 0.0) const;
    std::string Text(const std::string& key) const;
};

// Reads the body of a script-data tag. Bodies that do not start with the string "onMetaData" are ignored;
// entries are read until the array's count (10000 when it says 0), its end marker, a value of a type that
// cannot be read, or the end of the body, whichever comes first. Returns true for an onMetaData body.
bool ReadFLVMetaData(const std::uint8_t* data, std::size_t size, TFLVMetaData& meta);
