/*
 * Reads and writes the display-list tags PlaceObject, PlaceObject2, PlaceObject3, RemoveObject and
 * RemoveObject2, along with the clip event actions a PlaceObject2 or PlaceObject3 may carry.
 * PlaceObject3 reuses PlaceObject2's body code through hooks called at three points: after the
 * flag byte, after the depth, and before the clip actions. PlaceObject2 and PlaceObject3 decode
 * into a fresh object of their own class from createEmpty and copy it in with Assign. The stored
 * SWFVersion decides whether clip event flags take two bytes or four, and writing raises that
 * version to MinVersion first.
 */
#include "swf/place_tags.h"

#include "swf/action_tags.h"
#include "swf/swf_error.h"
#include "swf/tag_body.h"

#include <algorithm>
#include <string>

// ---------------------------------------------------------------- clip event flags

void WriteClipEventFlags(TBitsEngine& be, std::uint32_t flags, std::uint8_t swfVersion)
{
    // Flags start on a byte boundary. Bit i of flags is the i-th bit written, so with the first
    // bit landing in 0x80, flags 0x0001 gives a first byte of 0x80, matching ReadClipEventFlags.
    be.FlushLastByte(true);
    for (int i = 0; i < 16; ++i)
        be.WriteBit((flags >> i) & 1u);
    // From version 6 the field grows to 32 bits: five zero bits, flags 16 to 18 in the low three
    // bits of the third byte, then a zero byte. Flag bits above 18 are never written.
    if (swfVersion >= 6) {
        be.WriteBits(0, 5);
        for (int i = 16; i < 19; ++i)
            be.WriteBit((flags >> i) & 1u);
        be.WriteBits(0, 8);
    }
    be.FlushLastByte(true);
}

std::uint32_t ReadClipEventFlags(TBitsEngine& be, std::uint8_t swfVersion)
{
    be.FlushLastByte(false);
    std::uint32_t flags = 0;
    // Bit 0x80 of the first byte becomes flag 0 and 0x01 becomes flag 7. The second byte fills
    // flags 8 to 15 the same way.
    const std::uint8_t first = be.ReadByte();
    const std::uint8_t second = be.ReadByte();
    for (int i = 0; i < 8; ++i) {
        if (first & (0x80u >> i))
            flags |= 1u << i;
        if (second & (0x80u >> i))
            flags |= 1u << (8 + i);
    }
    if (swfVersion >= 6) {
        const std::uint8_t third = be.ReadByte();
        // The fourth byte of the 32-bit form is read and discarded.
        be.ReadByte();
        for (int i = 0; i < 3; ++i)
            if (third & (0x04u >> i))
                flags |= 1u << (16 + i);
    }
    return flags;
}

// ---------------------------------------------------------------- clip actions

void TSWFClipActionRecord::Assign(const TSWFClipActionRecord& source)
{
    // Without this check, assigning a record to itself would still be harmless for the plain
    // fields, but Actions.Assign would be handed its own list.
    if (&source == this)
        return;
    EventFlags = source.EventFlags;
    KeyCode = source.KeyCode;
    Actions.Assign(source.Actions);
}

TSWFClipActionRecord& TSWFClipActions::AddRecord()
{
    Records.push_back(std::make_unique<TSWFClipActionRecord>());
    return *Records.back();
}

void TSWFClipActions::Assign(const TSWFClipActions& source)
{
    if (&source == this)
        return;
    AllEventFlags = source.AllEventFlags;
    // Copies are built first and swapped in at the end, so the source's records are cloned and
    // this list's old records are released only once all the copies exist.
    std::vector<std::unique_ptr<TSWFClipActionRecord>> copies;
    for (const auto& record : source.Records) {
        auto copy = std::make_unique<TSWFClipActionRecord>();
        copy->Assign(*record);
        copies.push_back(std::move(copy));
    }
    Records = std::move(copies);
}

void TSWFClipActions::ReadFromStream(TBitsEngine& be, std::uint8_t swfVersion, bool parseActions)
{
    TStream& stream = be.Stream();
    // This is the leading reserved word, which WriteToStream writes as zero.
    be.ReadWord();
    const std::uint32_t all = ReadClipEventFlags(be, swfVersion);
    std::vector<std::unique_ptr<TSWFClipActionRecord>> records;
    for (;;) {
        // A zero flag field ends the list. It is two or four bytes wide by version, the same width
        // WriteToStream uses for its end marker.
        const std::uint32_t flags = ReadClipEventFlags(be, swfVersion);
        if (flags == 0)
            break;
        auto record = std::make_unique<TSWFClipActionRecord>();
        record->EventFlags = flags;
        const std::uint32_t size = be.ReadDWord();
        // The declared record size must fit in what remains of the tag. Otherwise this throws
        // before any action bytes are read.
        if (size > be.BytesLeft())
            throw ESWFFormatError("Clip action record of " + std::to_string(size) + " bytes runs past the end of the tag (" +
                                  std::to_string(be.BytesLeft()) + " bytes left)");
        const std::size_t end = stream.Position() + size;
        // A key press record starts with its key code, which counts toward size. A size of 0
        // leaves KeyCode unset.
        if ((flags & ceKeyPress) && size > 0)
            record->KeyCode = be.ReadByte();
        ReadActionBody(record->Actions, be, end, parseActions);
        records.push_back(std::move(record));
    }
    // The fields change only after the terminating flags are read, so a throw leaves this object's
    // records as they were.
    AllEventFlags = all;
    Records = std::move(records);
}

void TSWFClipActions::WriteToStream(TBitsEngine& be, std::uint8_t swfVersion)
{
    // This writes the reserved word that ReadFromStream skips.
    be.WriteWord(0);
    WriteClipEventFlags(be, AllEventFlags, swfVersion);
    for (const auto& record : Records) {
        WriteClipEventFlags(be, record->EventFlags, swfVersion);
        // The record goes through memory first so that its size can precede it.
        TMemoryStream body;
        TBitsEngine bodyEngine(body);
        if (record->EventFlags & ceKeyPress)
            bodyEngine.WriteByte(record->KeyCode);
        WriteActionBody(record->Actions, bodyEngine);
        bodyEngine.FlushLastByte(true);
        // The size covers the key code byte, when present, plus the action bytes.
        be.WriteDWord(static_cast<std::uint32_t>(body.size()));
        be.WriteBuffer(body.data(), body.size());
    }
    // The end marker is a zero flag field of the same width as the flags: a word before version 6
    // and a double word from 6.
    if (swfVersion < 6)
        be.WriteWord(0);
    else
        be.WriteDWord(0);
}

// ---------------------------------------------------------------- based placement

// ---------------------------------------------------------------- PlaceObject

void TSWFPlaceObject::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint16_t id = be.ReadWord();
    const std::uint16_t depth = be.ReadWord();
    const MatrixRecord matrix = be.ReadMatrix();
    // What is left of the body after the matrix decides whether a colour transform follows.
    // PlaceObject's transform has no alpha terms.
    const bool hasTransform = body.Left() > 0;
    CXFormRecord transform;
    if (hasTransform)
        transform = be.ReadColorTransform(false);
    // The fields are set only after every read succeeded, so a throw leaves this object as it was.
    SetCharacterID(id);
    Depth = depth;
    Matrix.SetRecord(matrix);
    ColorTransform = TSWFColorTransform();
    if (hasTransform)
        ColorTransform.SetRecord(transform);
    // Recording that the tag had a transform makes WriteTagBody write it again even when it is
    // neutral.
    ForceColorTransform = hasTransform;
    body.SkipToEnd();
}

void TSWFPlaceObject::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID());
    be.WriteWord(Depth);
    be.WriteMatrix(Matrix.Record());
    // Without a forced transform or any add or multiply terms, the transform is omitted, which is
    // the same form that reading treats as having none.
    if (ForceColorTransform || ColorTransform.HasAdd() || ColorTransform.HasMult()) {
        CXFormRecord record = ColorTransform.Record();
        // The alpha terms are dropped here, since ReadFromStream reads this transform without
        // them.
        record.HasAlpha = false;
        be.WriteColorTransform(record);
    }
}

// ---------------------------------------------------------------- PlaceObject2

void TSWFPlaceObject2::SetCharacterID(std::uint16_t id)
{
    // Each setter also raises its presence flag, so the value is written by WriteTagBody.
    characterId_ = id;
    PlaceFlagHasCharacter = true;
}

void TSWFPlaceObject2::SetName(const std::string& name)
{
    name_ = name;
    PlaceFlagHasName = true;
}

void TSWFPlaceObject2::SetRatio(std::uint16_t ratio)
{
    ratio_ = ratio;
    PlaceFlagHasRatio = true;
}

void TSWFPlaceObject2::SetClipDepth(std::uint16_t depth)
{
    clipDepth_ = depth;
    PlaceFlagHasClipDepth = true;
}

TSWFMatrix& TSWFPlaceObject2::Matrix()
{
    // The accessor creates a default matrix on first use. It does not set PlaceFlagHasMatrix.
    if (!matrix_)
        matrix_ = std::make_unique<TSWFMatrix>();
    return *matrix_;
}

TSWFColorTransform& TSWFPlaceObject2::ColorTransform()
{
    if (!colorTransform_) {
        colorTransform_ = std::make_unique<TSWFColorTransform>();
        // A newly created transform has alpha terms, the form PlaceObject2 reads and writes.
        colorTransform_->SetHasAlpha(true);
    }
    return *colorTransform_;
}

TSWFClipActions& TSWFPlaceObject2::ClipActions()
{
    if (!clipActions_)
        clipActions_ = std::make_unique<TSWFClipActions>();
    return *clipActions_;
}

bool TSWFPlaceObject2::HasClipActions() const
{
    // Clip actions count only when the flag is set and at least one record exists. WriteTagBody
    // uses this for the 0x80 flag bit.
    return PlaceFlagHasClipActions && clipActions_ && !clipActions_->Records.empty();
}

void TSWFPlaceObject2::SetReadContext(const TSWFReadContext& context)
{
    ParseActions = context.ParseActions;
    SWFVersion = context.Version;
}

void TSWFPlaceObject2::Assign(const TBasedSWFObject& source)
{
    // The base part is copied first. If source is not a PlaceObject2, only that part is taken.
    TSWFBasedPlaceObject::Assign(source);
    const auto* s = dynamic_cast<const TSWFPlaceObject2*>(&source);
    if (!s || s == this)
        return;
    PlaceFlagHasCharacter = s->PlaceFlagHasCharacter;
    PlaceFlagHasClipActions = s->PlaceFlagHasClipActions;
    PlaceFlagHasClipDepth = s->PlaceFlagHasClipDepth;
    PlaceFlagHasColorTransform = s->PlaceFlagHasColorTransform;
    PlaceFlagHasMatrix = s->PlaceFlagHasMatrix;
    PlaceFlagHasName = s->PlaceFlagHasName;
    PlaceFlagHasRatio = s->PlaceFlagHasRatio;
    PlaceFlagMove = s->PlaceFlagMove;
    ParseActions = s->ParseActions;
    SWFVersion = s->SWFVersion;
    name_ = s->name_;
    ratio_ = s->ratio_;
    clipDepth_ = s->clipDepth_;
    // The matrix, the transform and the clip actions are copied into new objects, so the two tags
    // share nothing.
    matrix_ = s->matrix_ ? std::make_unique<TSWFMatrix>(*s->matrix_) : nullptr;
    if (s->colorTransform_) {
        colorTransform_ = std::make_unique<TSWFColorTransform>();
        colorTransform_->Assign(*s->colorTransform_);
    } else {
        colorTransform_.reset();
    }
    if (s->clipActions_) {
        auto copy = std::make_unique<TSWFClipActions>();
        copy->Assign(*s->clipActions_);
        clipActions_ = std::move(copy);
    } else {
        clipActions_.reset();
    }
}

int TSWFPlaceObject2::MinVersion() const
{
    // Clip actions need version 5, and otherwise 3 is enough. A stored version of 6 or more raises
    // the result to itself, so SWFVersion 8 without clip actions gives 8, while SWFVersion 5 gives
    // 3 or 5.
    int version = HasClipActions() ? 5 : 3;
    if (SWFVersion >= 6)
        version = std::max<int>(version, SWFVersion);
    return version;
}

std::unique_ptr<TSWFPlaceObject2> TSWFPlaceObject2::createEmpty() const
{
    // This is virtual so that ReadFromStream decodes a PlaceObject3 into a PlaceObject3 and the
    // subclass hooks run.
    return std::make_unique<TSWFPlaceObject2>();
}

void TSWFPlaceObject2::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    // Read into a fresh object so that a failure leaves this one as it was.
    std::unique_ptr<TSWFPlaceObject2> fresh = createEmpty();
    // These fields are copied before readBody because it uses SWFVersion and ParseActions, and
    // PlaceObject3's hook reads TagID.
    fresh->TagID = TagID;
    fresh->BodySize = BodySize;
    fresh->ParseActions = ParseActions;
    fresh->SWFVersion = SWFVersion;
    fresh->readBody(be, body.End());
    Assign(*fresh);
    // Any bytes after the last field are skipped so the next tag starts at the body's end.
    body.SkipToEnd();
}

void TSWFPlaceObject2::readBody(TBitsEngine& be, std::size_t bodyEnd)
{
    const std::uint8_t flags = be.ReadByte();
    // The bits run from 0x80 for clip actions down to 0x01 for move, the same layout WriteTagBody
    // builds.
    PlaceFlagHasClipActions = flags & 0x80;
    PlaceFlagHasClipDepth = flags & 0x40;
    PlaceFlagHasName = flags & 0x20;
    PlaceFlagHasRatio = flags & 0x10;
    PlaceFlagHasColorTransform = flags & 0x08;
    PlaceFlagHasMatrix = flags & 0x04;
    PlaceFlagHasCharacter = flags & 0x02;
    PlaceFlagMove = flags & 0x01;
    // PlaceObject3 reads its second flag byte here, before the depth.
    readExtraAfterFlags(be);
    Depth = be.ReadWord();
    readExtraAfterDepth(be);
    if (PlaceFlagHasCharacter)
        characterId_ = be.ReadWord();
    if (PlaceFlagHasMatrix)
        Matrix().SetRecord(be.ReadMatrix());
    if (PlaceFlagHasColorTransform)
        ColorTransform().SetRecord(be.ReadColorTransform(true));
    if (PlaceFlagHasRatio)
        ratio_ = be.ReadWord();
    if (PlaceFlagHasName)
        name_ = be.ReadString();
    if (PlaceFlagHasClipDepth)
        clipDepth_ = be.ReadWord();
    readExtraBeforeClipActions(be);
    // Clip actions are read only if the flag is set and bytes remain. An empty list clears the
    // flag, so it agrees with HasClipActions.
    if (PlaceFlagHasClipActions && be.Stream().Position() < bodyEnd) {
        ClipActions().ReadFromStream(be, SWFVersion, ParseActions);
        if (clipActions_->Records.empty())
            PlaceFlagHasClipActions = false;
    } else {
        PlaceFlagHasClipActions = false;
    }
}

void TSWFPlaceObject2::WriteTagBody(TBitsEngine& be)
{
    const bool clipActions = HasClipActions();
    std::uint8_t flags = 0;
    // The bit comes from HasClipActions rather than the raw flag, so an empty clip action list is
    // neither flagged nor written.
    if (clipActions)
        flags |= 0x80;
    if (PlaceFlagHasClipDepth)
        flags |= 0x40;
    if (PlaceFlagHasName)
        flags |= 0x20;
    if (PlaceFlagHasRatio)
        flags |= 0x10;
    if (PlaceFlagHasColorTransform)
        flags |= 0x08;
    if (PlaceFlagHasMatrix)
        flags |= 0x04;
    if (PlaceFlagHasCharacter)
        flags |= 0x02;
    if (PlaceFlagMove)
        flags |= 0x01;
    be.WriteByte(flags);
    writeExtraAfterFlags(be);
    be.WriteWord(Depth);
    writeExtraAfterDepth(be);
    if (PlaceFlagHasCharacter)
        be.WriteWord(characterId_);
    if (PlaceFlagHasMatrix)
        be.WriteMatrix(Matrix().Record());
    if (PlaceFlagHasColorTransform) {
        // The stored form always has alpha terms; neutral ones stand in for a transform without them.
        CXFormRecord record = ColorTransform().Record();
        if (!record.HasAlpha) {
            record.HasAlpha = true;
            record.MultA = 256;
            record.AddA = 0;
        }
        be.WriteColorTransform(record);
    }
    if (PlaceFlagHasRatio)
        be.WriteWord(ratio_);
    if (PlaceFlagHasName)
        be.WriteString(name_);
    if (PlaceFlagHasClipDepth)
        be.WriteWord(clipDepth_);
    writeExtraBeforeClipActions(be);
    if (clipActions) {
        // SWFVersion is raised so the clip event flag width matches the version MinVersion
        // requires. For example, a stored 0 becomes 5, giving two-byte flags and a word end
        // marker.
        SWFVersion = static_cast<std::uint8_t>(std::max<int>(SWFVersion, MinVersion()));
        clipActions_->WriteToStream(be, SWFVersion);
    }
}

// ---------------------------------------------------------------- PlaceObject3

void TSWFPlaceObject3::SetClassName(const std::string& name)
{
    // An empty name leaves PlaceFlagHasClassName as it was. It never clears the flag.
    className_ = name;
    if (!name.empty())
        PlaceFlagHasClassName = true;
}

TSWFFilterList& TSWFPlaceObject3::FilterList()
{
    if (!filterList_)
        filterList_ = std::make_unique<TSWFFilterList>();
    // Asking for the list marks it present. Writing still skips it while HasFilters() is false.
    PlaceFlagHasFilterList = true;
    return *filterList_;
}

void TSWFPlaceObject3::ChooseTagCode()
{
    // Any of these features needs the PlaceObject3 layout. Otherwise the tag is written as a
    // PlaceObject2 with tag code tagPlaceObject2.
    const bool needsExtended = BlendMode > bmNormal || HasFilters() || PlaceFlagHasCacheAsBitmap ||
                               PlaceFlagHasClassName || PlaceFlagHasImage || PlaceFlagHasVisible ||
                               PlaceFlagHasOpaqueBackground;
    WriteAsPlaceObject2 = !needsExtended;
    TagID = needsExtended ? tagPlaceObject3 : tagPlaceObject2;
}

void TSWFPlaceObject3::Assign(const TBasedSWFObject& source)
{
    // As in PlaceObject2, a source that is not a PlaceObject3 gives only its PlaceObject2 part.
    TSWFPlaceObject2::Assign(source);
    const auto* s = dynamic_cast<const TSWFPlaceObject3*>(&source);
    if (!s || s == this)
        return;
    PlaceFlagHasImage = s->PlaceFlagHasImage;
    PlaceFlagHasClassName = s->PlaceFlagHasClassName;
    PlaceFlagHasCacheAsBitmap = s->PlaceFlagHasCacheAsBitmap;
    PlaceFlagHasBlendMode = s->PlaceFlagHasBlendMode;
    PlaceFlagHasFilterList = s->PlaceFlagHasFilterList;
    PlaceFlagHasVisible = s->PlaceFlagHasVisible;
    PlaceFlagHasOpaqueBackground = s->PlaceFlagHasOpaqueBackground;
    BlendMode = s->BlendMode;
    BitmapCache = s->BitmapCache;
    Visible = s->Visible;
    BackgroundColor = s->BackgroundColor;
    WriteAsPlaceObject2 = s->WriteAsPlaceObject2;
    className_ = s->className_;
    filterList_ = s->filterList_ ? std::make_unique<TSWFFilterList>(*s->filterList_) : nullptr;
}

int TSWFPlaceObject3::MinVersion() const
{
    if (WriteAsPlaceObject2)
        return TSWFPlaceObject2::MinVersion();
    // A tag written in the PlaceObject3 layout needs version 8, or 9 when it carries an image or
    // class name.
    return (PlaceFlagHasImage || PlaceFlagHasClassName) ? 9 : 8;
}

std::unique_ptr<TSWFPlaceObject2> TSWFPlaceObject3::createEmpty() const
{
    return std::make_unique<TSWFPlaceObject3>();
}

void TSWFPlaceObject3::readExtraAfterFlags(TBitsEngine& be)
{
    // The layout is decided from the tag code before anything else of the body is read.
    WriteAsPlaceObject2 = TagID != tagPlaceObject3;
    if (!extendedLayout())
        return;
    const std::uint8_t flags = be.ReadByte();
    PlaceFlagHasOpaqueBackground = flags & 0x40;
    PlaceFlagHasVisible = flags & 0x20;
    PlaceFlagHasImage = flags & 0x10;
    PlaceFlagHasClassName = flags & 0x08;
    PlaceFlagHasCacheAsBitmap = flags & 0x04;
    PlaceFlagHasBlendMode = flags & 0x02;
    PlaceFlagHasFilterList = flags & 0x01;
    // Below version 9 these two flags are cleared, so readExtraAfterDepth reads no class name even
    // if bit 0x08 was set.
    if (SWFVersion < 9) {
        PlaceFlagHasImage = false;
        PlaceFlagHasClassName = false;
    }
}

void TSWFPlaceObject3::readExtraAfterDepth(TBitsEngine& be)
{
    // The class name sits between the depth and the character id.
    if (extendedLayout() && PlaceFlagHasClassName)
        className_ = be.ReadString();
}

void TSWFPlaceObject3::readExtraBeforeClipActions(TBitsEngine& be)
{
    if (!extendedLayout())
        return;
    // An empty filter list clears the flag, matching the writer, which sets bit 0x01 only when
    // HasFilters() holds.
    if (PlaceFlagHasFilterList) {
        auto filters = std::make_unique<TSWFFilterList>();
        filters->ReadFromStream(be);
        filterList_ = std::move(filters);
        if (filterList_->Empty())
            PlaceFlagHasFilterList = false;
    }
    // The optional fields follow in the same order writeExtraBeforeClipActions writes them:
    // filters, blend mode, bitmap cache, visibility, then background colour.
    if (PlaceFlagHasBlendMode)
        BlendMode = be.ReadByte();
    if (PlaceFlagHasCacheAsBitmap)
        BitmapCache = be.ReadByte();
    if (PlaceFlagHasVisible)
        Visible = be.ReadByte();
    if (PlaceFlagHasOpaqueBackground)
        BackgroundColor = be.ReadRGBA();
}

void TSWFPlaceObject3::writeExtraAfterFlags(TBitsEngine& be)
{
    if (!extendedLayout())
        return;
    std::uint8_t flags = 0;
    // This is the same bit layout readExtraAfterFlags decodes. Bit 0x80 is never set.
    if (PlaceFlagHasOpaqueBackground)
        flags |= 0x40;
    if (PlaceFlagHasVisible)
        flags |= 0x20;
    if (PlaceFlagHasImage)
        flags |= 0x10;
    if (PlaceFlagHasClassName)
        flags |= 0x08;
    if (PlaceFlagHasCacheAsBitmap)
        flags |= 0x04;
    if (PlaceFlagHasBlendMode)
        flags |= 0x02;
    if (PlaceFlagHasFilterList && HasFilters())
        flags |= 0x01;
    be.WriteByte(flags);
}

void TSWFPlaceObject3::writeExtraAfterDepth(TBitsEngine& be)
{
    if (extendedLayout() && PlaceFlagHasClassName)
        be.WriteString(className_);
}

void TSWFPlaceObject3::writeExtraBeforeClipActions(TBitsEngine& be)
{
    if (!extendedLayout())
        return;
    // The filter list is written only when it is both flagged and non-empty, so the data matches
    // flag bit 0x01.
    if (PlaceFlagHasFilterList && HasFilters())
        filterList_->WriteToStream(be);
    if (PlaceFlagHasBlendMode)
        be.WriteByte(BlendMode);
    if (PlaceFlagHasCacheAsBitmap)
        be.WriteByte(BitmapCache);
    if (PlaceFlagHasVisible)
        be.WriteByte(Visible);
    if (PlaceFlagHasOpaqueBackground)
        be.WriteRGBA(BackgroundColor);
}

// ---------------------------------------------------------------- RemoveObject, RemoveObject2

void TSWFRemoveObject::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    // Both words are read before either field is set, and any extra body bytes are skipped.
    const std::uint16_t id = be.ReadWord();
    const std::uint16_t depth = be.ReadWord();
    CharacterID = id;
    Depth = depth;
    body.SkipToEnd();
}

void TSWFRemoveObject::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID);
    be.WriteWord(Depth);
}

void TSWFRemoveObject2::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    // RemoveObject2 carries only the depth and has no character id.
    const std::uint16_t depth = be.ReadWord();
    Depth = depth;
    body.SkipToEnd();
}

void TSWFRemoveObject2::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(Depth);
}
