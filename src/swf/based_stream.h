// The header fields of an SWF movie and the memory stream of its tag records, and writing the finished
// file ("FWS", or "CWS" with a zlib-deflated body). Base of the movie builder and of the SWF reader.
#pragma once

#include "swf/stream.h"
#include "swf/swf_types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Kinds of progress reported through OnProgress.
enum TSWFProgressKind : int {
    pkReadingTags = 0,
    pkMakingStream = 1,
    pkCompressing = 2,
};

// Version >= 6 whenever Compressed is set. The frame rectangle is kept in twips; the twips factor (20 with
// SystemCoord "Pix", 1 with "Twips") converts only the values that pass through this class's API.
class TBasedSWFStream {
public:
    using TProgressEvent = std::function<void(TBasedSWFStream& sender, int percent, int kind)>;

    TBasedSWFStream();
    TBasedSWFStream(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax, std::int32_t yMax, float fps,
                    bool systemCoord);
    virtual ~TBasedSWFStream();
    TBasedSWFStream(const TBasedSWFStream&) = delete;
    TBasedSWFStream& operator=(const TBasedSWFStream&) = delete;

    // The tag records after the header; created empty (and owned) on first use.
    TMemoryStream& BodyStream();
    // Uses the given stream without owning it (it must outlive this object or be replaced first).
    void SetBodyStream(TMemoryStream* stream);
    // Uses and owns the given stream.
    void SetBodyStream(std::unique_ptr<TMemoryStream> stream);
    bool OwnsBody() const { return ownedBody_ != nullptr; }

    float FPS() const { return Fixed8ToSingle(fps_); }
    void SetFPS(float value);
    std::uint16_t FPSWord() const { return fps_; }

    TRect MovieRect() const;
    void SetMovieRect(const TRect& rect);
    // The frame rectangle in twips, as stored.
    const TRect& MovieRectTwips() const { return movieRect_; }
    std::int32_t Width() const;
    std::int32_t Height() const;

    bool SystemCoord() const { return systemCoord_; }
    void SetSystemCoord(bool pix);
    std::uint8_t TwipsFactor() const { return twipsFactor_; }

    std::uint8_t Version() const { return version_; }
    void SetVersion(std::uint8_t value);
    bool Compressed() const { return compressed_; }
    void SetCompressed(bool value);

    // Signature and file length as last saved (or as read by a descendant).
    std::string Signature() const { return std::string(signature_.begin(), signature_.end()); }
    std::uint32_t FileLength() const { return fileLength_; }
    std::uint16_t FramesCount() const { return framesCount_; }
    void SetFramesCount(std::uint16_t value) { framesCount_ = value; }

    int HeaderSize() const;
    // Part 0: whole header; 1: signature, version and file length (8 bytes); 2: rectangle, rate and count.
    void WriteHeader(TStream& stream, int part);
    void SaveToStream(TStream& stream);
    // Writes a temporary file beside the target and renames it over the target only when complete, so an
    // existing file survives a failed save.
    void SaveToFile(const std::string& fileName);

    TProgressEvent OnProgress;

    // Called by the header setters; the movie builder overrides it.
    virtual void ChangeHeader() {}
    virtual int FrameTagIndex(std::uint16_t frame);
    // Rebuilds BodyStream from the object list of a descendant.
    virtual void MakeStream() {}
    virtual void MoveResource(int toFrame, int startFrom, int endFrom);

protected:
    void reportProgress(int percent, int kind);

    std::array<char, 3> signature_ = {'F', 'W', 'S'};
    std::uint8_t version_ = 5;
    std::uint32_t fileLength_ = 0;
    TRect movieRect_;
    std::uint16_t fps_ = 0;
    std::uint16_t framesCount_ = 0;
    bool compressed_ = false;
    // The frame RECT as a file stored it and the rectangle it holds. Other tools write it with wider fields
    // than needed; while movieRect_ is that rectangle the header keeps these bytes, so that a movie read
    // and saved unchanged keeps its header. Empty for a movie that was not read.
    std::vector<std::uint8_t> readRectBytes_;
    TRect readRect_;

private:
    void compressBody(TStream& target);
    // The RECT the header is written with: as read while the size is unchanged, else the shortest.
    std::vector<std::uint8_t> frameRectBytes() const;

    std::unique_ptr<TMemoryStream> ownedBody_;
    TMemoryStream* body_ = nullptr;
    std::uint8_t twipsFactor_ = 1;
    bool systemCoord_ = false;
};
