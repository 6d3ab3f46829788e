/*
 * Embeds the tags of another SWF file into a movie that is being written, in a mode that chooses
 * which tags are kept. addExternalMovie loads the file, counts the characters it defines, can
 * renumber them from the owner's next free id, appends the external movie and moves that id on.
 * WriteToStream walks the loaded tags. It copies undecoded tags raw and skips tags that the mode
 * or OnFilterTag drops. In sprite mode it moves frames and control tags into a sprite written at
 * the end; otherwise it writes tags directly. With RenameFonts, font names and matching HTML face
 * attributes get a random prefix for that write. TPlacementVersions and TRestore change tag fields
 * for one write and put them back afterwards.
 */
#include "movie/external_movie.h"

#include "movie/flash_movie.h"
#include "swf/font_tags.h"
#include "swf/place_tags.h"
#include "swf/renumber.h"
#include "swf/sprite_tags.h"
#include "swf/tag_factory.h"
#include "swf/text_tags.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// In sprite mode these tags move into the sprite's own timeline; every other tag kept is written
// at the top level.
bool isControlCode(std::uint16_t code)
{
    switch (code) {
    case tagPlaceObject:
    case tagRemoveObject:
    case tagDoAction:
    case tagStartSound:
    case tagSoundStreamHead:
    case tagSoundStreamBlock:
    case tagPlaceObject2:
    case tagRemoveObject2:
    case tagFrameLabel:
    case tagSoundStreamHead2:
    case tagPlaceObject3:
        return true;
    default:
        return false;
    }
}

bool isDisplayListCode(std::uint16_t code)
{
    // These are the tags that emDefinitionsOnly drops. Frame labels, actions and sound stream tags
    // are not among them.
    return code == tagPlaceObject || code == tagRemoveObject || code == tagStartSound || code == tagPlaceObject2 ||
           code == tagRemoveObject2 || code == tagPlaceObject3;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    // Strings of different lengths never match; characters are compared after std::tolower on
    // their unsigned value.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The HTML text with prefix inserted at the start of every face attribute value (inside a tag; the
// attribute name in any case, the value in double or single quotes) that names one of the fonts.
std::string prefixFaces(const std::string& html, const std::string& prefix, const std::vector<std::string>& fonts)
{
    std::string out;
    out.reserve(html.size() + 16);
    bool inTag = false;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        // An attribute counts only when "face" comes right after whitespace inside a tag. Example:
        // with prefix "123" and fonts {"arial"}, <font face="Arial"> becomes <font
        // face="123Arial">.
        const bool attributeStart = inTag && (c == 'f' || c == 'F') && i > 0 && isSpace(html[i - 1]) &&
                                    i + 4 <= html.size() && equalsIgnoringCase(html.substr(i, 4), "face");
        if (!attributeStart) {
            out += c;
            ++i;
            continue;
        }
        std::size_t j = i + 4;
        while (j < html.size() && isSpace(html[j]))
            ++j;
        // When the '=', the quote or the closing quote is missing, the 'f' is copied as it stands
        // and the scan goes on from the next character.
        if (j >= html.size() || html[j] != '=') {
            out += c;
            ++i;
            continue;
        }
        ++j;
        while (j < html.size() && isSpace(html[j]))
            ++j;
        if (j >= html.size() || (html[j] != '"' && html[j] != '\'')) {
            out += c;
            ++i;
            continue;
        }
        const char quote = html[j];
        const std::size_t valueStart = j + 1;
        const std::size_t valueEnd = html.find(quote, valueStart);
        if (valueEnd == std::string::npos) {
            out += c;
            ++i;
            continue;
        }
        const std::string value = html.substr(valueStart, valueEnd - valueStart);
        // The attribute name, the '=' and the opening quote are copied unchanged, followed by the
        // prefix when the value names a font.
        out.append(html, i, valueStart - i);
        if (std::any_of(fonts.begin(), fonts.end(), [&](const std::string& font) { return equalsIgnoringCase(font, value); }))
            out += prefix;
        out += value;
        out += quote;
        i = valueEnd + 1;
    }
    return out;
}

// Placements carry the version their clip-event flags are sized for. Inside another movie they are
// written for that movie's version, not for the one of the file they came from. The versions they had
// are put back when the write is over.
class TPlacementVersions {
public:
    explicit TPlacementVersions(std::uint8_t version) : version_(version) {}
    ~TPlacementVersions()
    {
        // This puts back every version that Set saved and Keep did not clear.
        for (auto& [place, version] : saved_)
            place->SWFVersion = version;
    }
    TPlacementVersions(const TPlacementVersions&) = delete;
    TPlacementVersions& operator=(const TPlacementVersions&) = delete;

    void Set(TSWFObject& tag, int depth = 0)
    {
        // Only placements are changed. Sprites are searched recursively up to the reader's nesting
        // limit, and every other tag is left alone.
        if (auto* place = dynamic_cast<TSWFPlaceObject2*>(&tag)) {
            saved_.emplace_back(place, place->SWFVersion);
            place->SWFVersion = version_;
        } else if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(&tag); sprite && depth < TSWFReadContext::kMaxSpriteNesting) {
            for (auto& inner : sprite->Tags())
                Set(*inner, depth + 1);
        }
    }
    // Keeps the new versions (for copies that are written later).
    void Keep() { saved_.clear(); }

private:
    std::uint8_t version_;
    std::vector<std::pair<TSWFPlaceObject2*, std::uint8_t>> saved_;
};

// Puts a field back when the write is over, also when it throws.
class TRestore {
public:
    // The value is copied now and moved back in the destructor, so a write that throws cannot
    // leave the changed value behind.
    explicit TRestore(std::string& field) : field_(field), saved_(field) {}
    ~TRestore() { field_ = std::move(saved_); }
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

private:
    std::string& field_;
    std::string saved_;
};

std::unique_ptr<TSWFStreamReader> loaded(std::unique_ptr<TSWFStreamReader> reader)
{
    // Actions stay raw: they are copied, never changed, so decoding them would only cost time.
    reader->ReadBody(true, false);
    return reader;
}

TFlashExternalMovie* addExternalMovie(TFlashMovie& movie, std::unique_ptr<TSWFStreamReader> reader, std::uint8_t mode,
                                      bool renumberIds)
{
    const std::uint16_t first = movie.NextCharacterId();
    std::size_t definitions = 0;
    for (const auto& info : reader->TagList()) {
        const TSWFObject* tag = info->SWFObject();
        const auto* raw = dynamic_cast<const TSWFByteCodeTag*>(tag);
        // Raw byte-code tags are counted by their real tag id, not by the id of their wrapper.
        definitions += DefinedCharacterCount(raw ? raw->RawTagID : info->TagID, tag);
    }
    if (renumberIds)
        reader->RenumberCharacters(static_cast<std::uint16_t>(mode == emSprite ? first + 1 : first));
    auto external = std::make_unique<TFlashExternalMovie>(movie, std::move(reader), mode);
    TFlashExternalMovie* raw = movie.Append(std::move(external));
    raw->SetCharacterId(first);
    // The next id moves on even when renumberIds is false.
    movie.SetNextCharacterId(
        static_cast<std::uint16_t>(first + definitions + (mode == emSprite ? 1 : 0) + 1));
    if (raw->Sprite())
        movie.Sprites().Add(raw->Sprite());
    return raw;
}

} // namespace

TFlashExternalMovie::TFlashExternalMovie(TFlashMovie& owner, std::unique_ptr<TSWFStreamReader> reader,
                                         std::uint8_t mode)
    : TFlashIDObject(owner), reader_(std::move(reader)), mode_(mode), random_(std::random_device{}())
{
    if (mode_ == emSprite) {
        sprite_ = std::make_unique<TFlashSprite>(owner);
        // The frame count from the file only stands until the first write, which rebuilds it from
        // the ShowFrame tags.
        sprite_->SetFrameCount(reader_->FramesCount());
    }
}

TFlashExternalMovie::~TFlashExternalMovie() = default;

void TFlashExternalMovie::SetCharacterId(std::uint16_t id)
{
    TFlashIDObject::SetCharacterId(id);
    if (sprite_)
        sprite_->SetCharacterId(id);
}

std::uint16_t TFlashExternalMovie::effectiveCode(const TSWFObject& tag)
{
    // Raw byte-code tags report the id of the tag they hold, so filtering and sprite handling see
    // the real tag.
    if (const auto* raw = dynamic_cast<const TSWFByteCodeTag*>(&tag))
        return raw->RawTagID;
    return tag.TagID;
}

bool TFlashExternalMovie::dropped(std::uint16_t code) const
{
    switch (code) {
    // File-level tags are always dropped. ShowFrame is dropped only in the two definition modes;
    // in emSprite it reaches the sprite branch of WriteToStream.
    case tagEnd:
    case tagSetBackgroundColor:
    case tagProtect:
    case tagEnableDebugger:
    case tagEnableDebugger2:
    case tagFileAttributes:
    case tagMetadata:
        return true;
    case tagShowFrame:
        return mode_ == emDefinitionsOnly || mode_ == emDefinitionsAndPlacements;
    default:
        return mode_ == emDefinitionsOnly && isDisplayListCode(code);
    }
}

std::uint16_t TFlashExternalMovie::MainTimelineFrames() const
{
    // Only emAllTags puts frames on the main timeline; the other modes count 0.
    if (mode_ != emAllTags)
        return 0;
    std::uint16_t frames = 0;
    for (const auto& info : reader_->TagList()) {
        const TSWFObject* tag = info->SWFObject();
        if ((tag ? effectiveCode(*tag) : info->TagID) == tagShowFrame)
            ++frames;
    }
    return frames;
}

void TFlashExternalMovie::copyRaw(TBitsEngine& be, const TSWFTagInfo& info)
{
    const TMemoryStream& body = reader_->BodyStream();
    // A tag that starts past the body writes nothing, and one that runs past the end is cut at the
    // body's end.
    if (info.Position >= body.size())
        return;
    const std::size_t length =
        std::min<std::size_t>(info.HeaderLength() + static_cast<std::size_t>(info.BodySize), body.size() - info.Position);
    // The raw bytes are written whole bytes at a time, so the bit buffer is flushed before they go
    // out.
    be.FlushLastByte(true);
    be.WriteBuffer(body.data() + info.Position, length);
}

void TFlashExternalMovie::writeTag(TBitsEngine& be, TSWFObject& tag, std::uint16_t code,
                                   std::vector<std::string>& renamed)
{
    if (!RenameFonts) {
        tag.WriteToStream(be);
        return;
    }
    switch (code) {
    case tagDefineFontInfo:
    case tagDefineFontInfo2:
        // Only fonts that carry a code table or glyphs are renamed. The name recorded in renamed
        // is the one without the prefix, which is what prefixFaces compares against.
        if (auto* info = dynamic_cast<TSWFDefineFontInfo*>(&tag); info && !info->CodeTable.empty()) {
            TRestore restore(info->FontName);
            renamed.push_back(info->FontName);
            info->FontName = fontPrefix_ + info->FontName;
            tag.WriteToStream(be);
            return;
        }
        break;
    case tagDefineFont2:
    case tagDefineFont3:
        if (auto* font = dynamic_cast<TSWFDefineFont2*>(&tag); font && !font->GlyphShapeTable.empty()) {
            TRestore restore(font->FontName);
            renamed.push_back(font->FontName);
            font->FontName = fontPrefix_ + font->FontName;
            tag.WriteToStream(be);
            return;
        }
        break;
    case tagDefineEditText:
        // Only HTML texts are rewritten, and only their face attributes that name fonts renamed
        // earlier in this write.
        if (auto* edit = dynamic_cast<TSWFDefineEditText*>(&tag);
            edit && edit->HasText && edit->HTML && !edit->InitialText.empty()) {
            TRestore restore(edit->InitialText);
            edit->InitialText = prefixFaces(edit->InitialText, fontPrefix_, renamed);
            tag.WriteToStream(be);
            return;
        }
        break;
    default:
        break;
    }
    tag.WriteToStream(be);
}

void TFlashExternalMovie::WriteToStream(TBitsEngine& be)
{
    // A reader without tags writes nothing, not even the sprite.
    if (reader_->TagList().empty())
        return;
    fontPrefix_.clear();
    if (RenameFonts)
        fontPrefix_ = std::to_string(std::uniform_int_distribution<int>(0, 65534)(random_));
    if (mode_ == emSprite) {
        // The sprite is emptied on every write so that repeated writes do not pile up tags or
        // frames.
        sprite_->Tags().clear();
        sprite_->SetFrameCount(0);
    }
    // Names of the fonts renamed so far in this write: the face attributes of HTML texts that name them
    // follow (a font is defined before the texts that use it).
    std::vector<std::string> renamed;
    for (const auto& info : reader_->TagList()) {
        TSWFObject* tag = info->SWFObject();
        if (!tag) {
            // Tags that were not decoded are copied byte for byte, without the mode check or
            // OnFilterTag.
            copyRaw(be, *info);
            continue;
        }
        const std::uint16_t code = effectiveCode(*tag);
        if (dropped(code))
            continue;
        if (OnFilterTag) {
            bool keep = true;
            // The callback can veto the tag by setting keep to false.
            OnFilterTag(*this, *tag, keep);
            if (!keep)
                continue;
        }
        // A new object is made for each tag, so the placements of one tag get their own versions
        // back at the end of that iteration.
        TPlacementVersions versions(Owner().WritingVersion());
        if (mode_ == emSprite && code == tagShowFrame) {
            sprite_->ShowFrame(1);
        } else if (mode_ == emSprite && isControlCode(code)) {
            // The sprite gets a copy, so the reader's own tag is not changed. Keep leaves the copy
            // at the writing version for the time the sprite is written at the end.
            std::unique_ptr<TSWFObject> copy = CreateTagByID(tag->TagID);
            copy->Assign(*tag);
            versions.Set(*copy);
            versions.Keep();
            sprite_->Tags().push_back(std::move(copy));
        } else {
            versions.Set(*tag);
            // Definitions are written at once, so in sprite mode they come before the sprite that
            // refers to them.
            writeTag(be, *tag, code, renamed);
        }
    }
    if (mode_ == emSprite)
        sprite_->WriteToStream(be);
}

TFlashExternalMovie* TFlashMovie::AddExternalMovie(const std::string& fileName, std::uint8_t mode, bool renumberIds)
{
    return addExternalMovie(*this, loaded(std::make_unique<TSWFStreamReader>(fileName)), mode, renumberIds);
}

TFlashExternalMovie* TFlashMovie::AddExternalMovieFromStream(TStream& stream, std::uint8_t mode, bool renumberIds)
{
    return addExternalMovie(*this, loaded(std::make_unique<TSWFStreamReader>(stream)), mode, renumberIds);
}
