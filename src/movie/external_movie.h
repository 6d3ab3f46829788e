// A SWF file imported into a movie: its tags copied into the movie's timeline with new character ids,
// its embedded fonts renamed apart from other movies' fonts, and (in sprite mode) its timeline wrapped
// into a sprite that the movie can place or export.
#pragma once

#include "movie/flash_object.h"
#include "movie/flash_sprite.h"
#include "swf/swf_reader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

class TFlashMovie;
class TStream;

// Import modes.
enum TExternalMovieMode : std::uint8_t {
    emAllTags = 0,                   // every tag into the main timeline, frames included
    emDefinitionsOnly = 1,           // definitions and the rest, no frames and no display-list tags
    emDefinitionsAndPlacements = 2,  // as 0, without the frames
    emSprite = 3,                    // definitions into the main timeline, the timeline into Sprite()
};

class TFlashExternalMovie : public TFlashIDObject {
public:
    // May drop a tag from what is written: keep starts true.
    using TTagFilter = std::function<void(TFlashExternalMovie& sender, TSWFObject& tag, bool& keep)>;

    // The reader must already hold the parsed file. In sprite mode the sprite is made at once, with the
    // file's frame count; its id is the caller's to give (the object's own).
    TFlashExternalMovie(TFlashMovie& owner, std::unique_ptr<TSWFStreamReader> reader, std::uint8_t mode);
    ~TFlashExternalMovie() override;

    std::uint8_t Mode() const { return mode_; }
    TSWFStreamReader& Reader() { return *reader_; }
    const TSWFStreamReader& Reader() const { return *reader_; }
    // The wrapping sprite (sprite mode only, else null). Owned by this object and listed in the movie's
    // sprite index, not in its object list.
    TFlashSprite* Sprite() const { return sprite_.get(); }
    void SetCharacterId(std::uint16_t id) override;

    // Embedded fonts get a random decimal prefix on every write, so that fonts of two imported movies
    // with the same name stay apart.
    bool RenameFonts = true;
    TTagFilter OnFilterTag;
    // The prefix drawn by the last write (empty when fonts are not renamed).
    const std::string& FontPrefix() const { return fontPrefix_; }
    // Makes the drawn prefixes reproducible.
    void SeedFontPrefixes(std::uint32_t seed) { random_.seed(seed); }

    // The ShowFrame tags that go into the main timeline (mode 0).
    std::uint16_t MainTimelineFrames() const override;
    // The file's tags as the mode says. The movie's version stays what it is: placements size their
    // clip-event flags for it, whatever version the file had.
    void WriteToStream(TBitsEngine& be) override;

private:
    // The code a tag is classified by: a raw tag counts as the tag it was read from.
    static std::uint16_t effectiveCode(const TSWFObject& tag);
    bool dropped(std::uint16_t code) const;
    void writeTag(TBitsEngine& be, TSWFObject& tag, std::uint16_t code, std::vector<std::string>& renamed);
    void copyRaw(TBitsEngine& be, const TSWFTagInfo& info);

    std::unique_ptr<TSWFStreamReader> reader_;
    std::uint8_t mode_;
    std::unique_ptr<TFlashSprite> sprite_;
    std::string fontPrefix_;
    std::mt19937 random_;
};

