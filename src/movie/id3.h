// ID3 tags of MP3 files: their sizes, which place the audio data, and their text fields.
#pragma once

#include "swf/stream.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The 128-byte tag at the end of a file ("TAG" + fixed fields). Texts are converted from Latin-1 to UTF-8,
// with trailing blanks and zeros removed.
class TID3v1 {
public:
    static constexpr std::size_t kSize = 128;

    // Looks at the last 128 bytes of the stream; true when they are a tag.
    bool Read(TStream& stream);

    bool Found() const { return found_; }
    std::size_t Size() const { return found_ ? kSize : 0; }

    std::string Title;
    std::string Artist;
    std::string Album;
    std::string Year;
    std::string Comment;
    int Track = 0;    // 0 when the tag has none (ID3v1.0)
    int Genre = 255;  // 255: none

private:
    bool found_ = false;
};

// The tag at the start of a file ("ID3"). Its size is 10 + the synchsafe size of the header; a tag that
// claims more bytes than the file holds counts as absent. Text frames of versions 3 and 4 are read.
class TID3v2 {
public:
    static constexpr std::size_t kHeaderSize = 10;

    // Reads from the start of the stream; true when a tag was found.
    bool Read(TStream& stream);

    bool Found() const { return size_ != 0; }
    // The whole tag with its header: where the audio data may start.
    std::size_t Size() const { return size_; }
    int MajorVersion() const { return majorVersion_; }
    int Revision() const { return revision_; }
    std::uint8_t Flags() const { return flags_; }

    std::string Title;    // TIT2
    std::string Artist;   // TPE1
    std::string Album;    // TALB
    std::string Year;     // TYER, or TDRC in version 4
    std::string Comment;  // COMM
    std::string Genre;    // TCON
    std::string Track;    // TRCK

private:
    void readFrames(const std::uint8_t* data, std::size_t size);

    std::size_t size_ = 0;
    int majorVersion_ = 0;
    int revision_ = 0;
    std::uint8_t flags_ = 0;
};

// The 28-bit value of four 7-bit bytes, most significant first.
std::uint32_t SynchsafeToInt(const std::uint8_t* bytes);
