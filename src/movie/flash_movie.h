// The movie that the publishing code assembles: an ordered list of movie objects and SWF tags with the
// character ids, typed indexes and frame bookkeeping, turned into the body of an SWF file by MakeStream.
#pragma once

#include "movie/action_script.h"
#include "movie/flash_object.h"
#include "swf/based_stream.h"
#include "swf/records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFlashButton;
class TFlashExternalMovie;
class TFlashFont;
class TFlashImage;
class TFlashMorphShape;
class TFlashPlaceObject;
class TFlashPlaceVideo;
class TFlashShape;
class TFlashSound;
class TFlashSprite;
class TFlashText;
class TFlashVideo;
class TSWFExportAssets;
class TStream;

// Everything added is appended to the object list, which owns it; the only reordering is done by
// MoveAheadOf (bitmap fills and sprite placements use it to keep definitions ahead of their first use).
// Character ids are given in creation order from 1 and never checked for running past 65535.
class TFlashMovie : public TBasedSWFStream {
public:
    using TObjectList = std::vector<std::unique_ptr<TBasedSWFObject>>;
    // Called by AddImage with a file name before the image looks at the file; true means the image was
    // loaded by the handler and nothing else is done.
    using TCustomImageEvent = std::function<bool(TFlashImage& image, const std::string& fileName)>;

    // Version 5, not compressed, the frame rectangle times the unit factor (20 when systemCoord, the
    // pixel mode), the frame rate; bitmap edge inset on; next character id 1.
    TFlashMovie(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax, std::int32_t yMax, float fps,
                bool systemCoord = false);
    ~TFlashMovie() override;

    // ---- the timeline
    // The main timeline in file order; callers may append plain SWF tags (copies of a template's tags).
    TObjectList& ObjectList() { return objects_; }
    const TObjectList& ObjectList() const { return objects_; }
    // Appends any object or tag and returns it.
    template <class T>
    T* Append(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        objects_.push_back(std::move(object));
        return raw;
    }
    // Position in the object list, or -1.
    int IndexOf(const TBasedSWFObject* object) const;
    // When object stands after anchor in the object list, moves it to anchor's position, then does the
    // same for the characters it depends on, so that each stays ahead of its user. Objects that are not
    // in the list (the sprite of an imported movie) are left alone.
    void MoveAheadOf(const TBasedSWFObject& object, const TBasedSWFObject& anchor);

    // ---- characters
    std::uint16_t NextCharacterId() const { return nextCharacterId_; }
    // An imported movie takes a whole range of ids and moves the counter past it.
    void SetNextCharacterId(std::uint16_t id) { nextCharacterId_ = id; }
    // The creation steps of every character: the next id, the end of the object list, the typed index
    // (when given), then the counter moves on.
    template <class T>
    T* AddCharacter(std::unique_ptr<T> object, TFlashObjectList<T>* index)
    {
        T* raw = object.get();
        raw->SetCharacterId(nextCharacterId_);
        objects_.push_back(std::move(object));
        if (index)
            index->Add(raw);
        ++nextCharacterId_;
        return raw;
    }

    // An image; with a file name it loads the file (JPEG or BMP), which may throw after the image has been
    // added.
    TFlashImage* AddImage(const std::string& fileName = std::string());
    // A rectangle outline without fill or line.
    TFlashShape* AddRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // A shape without any outline yet.
    TFlashShape* AddShape();
    // A sprite; firstObject, when given, is placed in it at depth 1.
    TFlashSprite* AddSprite(TFlashVisualObject* firstObject = nullptr);
    // A sound character in the sound index, reading fileName when it exists (flash_sound.cpp).
    TFlashSound* AddSound(const std::string& fileName);
    // Parses the FLV (open errors propagate before anything is added), then adds the video character to
    // the video index (flash_video.cpp).
    TFlashVideo* AddVideo(const std::string& fileName);
    // A font by face name in the font index, with its style, device-font flag and size (times the unit
    // factor) (flash_font.cpp).
    TFlashFont* AddFontByName(const std::string& name, bool bold, bool italic, std::uint16_t size,
                              bool deviceFont = false);
    // Imports a SWF file: the object takes the next id I and is appended to the object list; with
    // renumberIds the file's characters get the ids from I + 1 (sprite mode, whose sprite is I) or from I;
    // the next id then moves past the range, leaving one id free after it. Errors opening the file or
    // inflating it throw; a file that is not SWF imports nothing (external_movie.cpp).
    TFlashExternalMovie* AddExternalMovie(const std::string& fileName, std::uint8_t mode, bool renumberIds);
    // The same from a stream holding a whole SWF file, read from its start wherever it is positioned.
    TFlashExternalMovie* AddExternalMovieFromStream(TStream& stream, std::uint8_t mode, bool renumberIds);

    // ---- frames
    // A placement of the object at the depth in the frame under construction.
    TFlashPlaceObject* PlaceObject(TFlashVisualObject* object, std::uint16_t depth);
    // RemoveObject2 of the depth without an object, else RemoveObject of the object's id at the depth.
    void RemoveObject(std::uint16_t depth, TFlashIDObject* object = nullptr);
    // An ExportAssets tag with the single pair.
    TSWFExportAssets* ExportAssets(const std::string& name, std::uint16_t characterId);
    // The actions of the frame under construction, made on first use.
    TFlashActionScript& FrameActions();
    bool HasFrameActions() const { return frameActions_ != nullptr; }
    // Appends pending frame actions to the object list now (as one DoAction) and forgets them.
    void FlushFrameActions();
    // Closes the frame under construction: pending frame actions, then count ShowFrame tags (0 counts as
    // 1), each adding a frame to the header.
    void ShowFrame(std::uint16_t count = 1);
    // A video on the main timeline from the current frame count on (flash_place_video.cpp).
    TFlashPlaceVideo* PlaceVideo(TFlashVideo* video, std::uint16_t depth);
    // Video placements of the main timeline; each writes its frame just before every ShowFrame.
    std::vector<std::unique_ptr<TFlashPlaceObject>>& VideoPlacements() { return videoPlacements_; }

    // Rebuilds the body: SetBackgroundColor when set, every item of the object list, a ShowFrame when
    // something was placed but no frame closed, End unless the list ends with one. Sets the header frame
    // count, and raises the version to the highest MinVersion of the items.
    void MakeStream() override;
    // The version the items are written for: during MakeStream the version raised so far, else Version().
    std::uint8_t WritingVersion() const { return writingVersion_ ? writingVersion_ : Version(); }

    // ---- settings
    bool BackgroundColorSet = false;
    TSWFRGB& BackgroundColor() { return backgroundColor_; }
    // Bitmap fills keep a 5-twips inset and a scale epsilon while this is on; it goes off for good once
    // the version reaches 8.
    bool BitmapEdgeInset() const { return bitmapEdgeInset_; }
    void ChangeHeader() override;

    TCustomImageEvent OnLoadCustomImage;

    // ---- typed indexes (they do not own their objects)
    TFlashObjectList<TFlashButton>& Buttons() { return buttons_; }
    TFlashObjectList<TFlashFont>& Fonts() { return fonts_; }
    TFlashObjectList<TFlashImage>& Images() { return images_; }
    TFlashObjectList<TFlashMorphShape>& MorphShapes() { return morphShapes_; }
    TFlashObjectList<TFlashShape>& Shapes() { return shapes_; }
    TFlashObjectList<TFlashSound>& Sounds() { return sounds_; }
    TFlashObjectList<TFlashSprite>& Sprites() { return sprites_; }
    TFlashObjectList<TFlashText>& Texts() { return texts_; }
    TFlashObjectList<TFlashVideo>& Videos() { return videos_; }

private:
    void moveAheadOf(const TBasedSWFObject& object, const TBasedSWFObject& anchor, int depth);
    // About the size of the body MakeStream will write.
    std::size_t bodySizeHint() const;

    TSWFRGB backgroundColor_;
    std::uint16_t nextCharacterId_ = 1;
    std::unique_ptr<TFlashActionScript> frameActions_;
    TObjectList objects_;
    std::vector<std::unique_ptr<TFlashPlaceObject>> videoPlacements_;
    bool bitmapEdgeInset_ = true;
    std::uint8_t writingVersion_ = 0;

    TFlashObjectList<TFlashButton> buttons_;
    TFlashObjectList<TFlashFont> fonts_;
    TFlashObjectList<TFlashImage> images_;
    TFlashObjectList<TFlashMorphShape> morphShapes_;
    TFlashObjectList<TFlashShape> shapes_;
    TFlashObjectList<TFlashSound> sounds_;
    TFlashObjectList<TFlashSprite> sprites_;
    TFlashObjectList<TFlashText> texts_;
    TFlashObjectList<TFlashVideo> videos_;
};
