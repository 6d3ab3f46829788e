/*
 * Reads and writes the button tags: the per-character state records shared by DefineButton and
 * DefineButton2, the conditional action blocks of DefineButton2, the four transition sounds of
 * DefineButtonSound and the colour transform of DefineButtonCxform. TSWFBasedButton owns the
 * button id and the records; readRecords stops at a zero flag byte and writeRecords appends one.
 * Each tag reader parses into locals and assigns its fields only after the whole body has been
 * read, so a thrown format error leaves the tag as it was. DefineButton2 writing builds the
 * records and each condition in memory streams first, because their byte sizes must be written
 * before them.
 */
#include "swf/button_tags.h"

#include "swf/action_tags.h"
#include "swf/swf_error.h"
#include "swf/tag_body.h"

#include <algorithm>
#include <string>

// ---------------------------------------------------------------- button record

void TSWFButtonRecord::Assign(const TSWFButtonRecord& source)
{
    if (&source == this)
        return;
    // A member-wise copy of every field; the matrix, colour transform and filter list are copied
    // through their own Assign.
    ButtonHasBlendMode = source.ButtonHasBlendMode;
    ButtonHasFilterList = source.ButtonHasFilterList;
    StateHitTest = source.StateHitTest;
    StateDown = source.StateDown;
    StateOver = source.StateOver;
    StateUp = source.StateUp;
    CharacterID = source.CharacterID;
    Depth = source.Depth;
    Matrix.Assign(source.Matrix);
    ColorTransform.Assign(source.ColorTransform);
    FilterList.Assign(source.FilterList);
    BlendMode = source.BlendMode;
}

void TSWFButtonRecord::ReadFromStream(TBitsEngine& be, std::uint8_t flags, bool button2)
{
    // Bits 0x20 and 0x10 only count in the DefineButton2 layout; for DefineButton a flag byte of
    // 0x3F still gives all four states but no blend mode or filters.
    ButtonHasBlendMode = button2 && (flags & 0x20);
    ButtonHasFilterList = button2 && (flags & 0x10);
    StateHitTest = flags & 0x08;
    StateDown = flags & 0x04;
    StateOver = flags & 0x02;
    StateUp = flags & 0x01;
    // The field order is fixed by the layout: character, depth, matrix, then (DefineButton2 only)
    // the colour transform with alpha, the filter list and the blend mode.
    CharacterID = be.ReadWord();
    Depth = be.ReadWord();
    Matrix.SetRecord(be.ReadMatrix());
    if (button2) {
        ColorTransform.SetRecord(be.ReadColorTransform(true));
        if (ButtonHasFilterList)
            FilterList.ReadFromStream(be);
        if (ButtonHasBlendMode)
            BlendMode = be.ReadByte();
    }
}

void TSWFButtonRecord::WriteToStream(TBitsEngine& be, bool button2) const
{
    // The filter bit and list are only written when the list has entries, so a record with
    // ButtonHasFilterList set but no filters reads back with it false.
    const bool filters = button2 && ButtonHasFilterList && !FilterList.Empty();
    const bool blend = button2 && ButtonHasBlendMode;
    std::uint8_t flags = 0;
    if (blend)
        flags |= 0x20;
    if (filters)
        flags |= 0x10;
    if (StateHitTest)
        flags |= 0x08;
    if (StateDown)
        flags |= 0x04;
    if (StateOver)
        flags |= 0x02;
    if (StateUp)
        flags |= 0x01;
    be.WriteByte(flags);
    be.WriteWord(CharacterID);
    be.WriteWord(Depth);
    be.WriteMatrix(Matrix.Record());
    if (button2) {
        // The stored form always has alpha terms; neutral ones stand in for a transform without them.
        CXFormRecord record = ColorTransform.Record();
        // Only the local copy is changed; the record's own ColorTransform keeps HasAlpha false.
        if (!record.HasAlpha) {
            record.HasAlpha = true;
            record.MultA = 256;
            record.AddA = 0;
        }
        be.WriteColorTransform(record);
        if (filters)
            FilterList.WriteToStream(be);
        if (blend)
            be.WriteByte(BlendMode);
    }
}

// ---------------------------------------------------------------- based button

TSWFButtonRecord& TSWFBasedButton::AddRecord()
{
    // The returned reference stays valid when Records grows, because the vector holds pointers and
    // the record itself does not move.
    Records.push_back(std::make_unique<TSWFButtonRecord>());
    return *Records.back();
}

void TSWFBasedButton::Assign(const TBasedSWFObject& source)
{
    // The base fields are copied first; a source that is not a button stops after them.
    TSWFObject::Assign(source);
    const auto* s = dynamic_cast<const TSWFBasedButton*>(&source);
    if (!s || s == this)
        return;
    ButtonID = s->ButtonID;
    ParseActions = s->ParseActions;
    // The source records are copied into a new vector, then moved in whole, so the two buttons
    // never share a record.
    std::vector<std::unique_ptr<TSWFButtonRecord>> copies;
    for (const auto& record : s->Records) {
        auto copy = std::make_unique<TSWFButtonRecord>();
        copy->Assign(*record);
        copies.push_back(std::move(copy));
    }
    Records = std::move(copies);
}

std::vector<std::unique_ptr<TSWFButtonRecord>> TSWFBasedButton::readRecords(TBitsEngine& be, bool button2)
{
    std::vector<std::unique_ptr<TSWFButtonRecord>> records;
    for (;;) {
        const std::uint8_t flags = be.ReadByte();
        // A zero flag byte is the end flag. It is read here, not in the record, so the loop can
        // stop before a record is made.
        if (flags == 0)
            break;
        auto record = std::make_unique<TSWFButtonRecord>();
        record->ReadFromStream(be, flags, button2);
        records.push_back(std::move(record));
    }
    return records;
}

void TSWFBasedButton::writeRecords(TBitsEngine& be, bool button2) const
{
    for (const auto& record : Records)
        record->WriteToStream(be, button2);
    // The end flag that readRecords stops on.
    be.WriteByte(0);
}

// ---------------------------------------------------------------- DefineButton

void TSWFDefineButton::Assign(const TBasedSWFObject& source)
{
    TSWFBasedButton::Assign(source);
    // Actions are copied only when the source is also a DefineButton; other buttons give just the
    // shared fields.
    if (const auto* s = dynamic_cast<const TSWFDefineButton*>(&source); s && s != this)
        Actions.Assign(s->Actions);
}

void TSWFDefineButton::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint16_t id = be.ReadWord();
    // Reading into locals first means an exception from the records or the actions leaves the
    // tag's fields unchanged.
    auto records = readRecords(be, false);
    TSWFActionList actions;
    ReadActionBody(actions, be, body.End(), ParseActions);
    ButtonID = id;
    Records = std::move(records);
    Actions = std::move(actions);
}

void TSWFDefineButton::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(ButtonID);
    writeRecords(be, false);
    WriteActionBody(Actions, be);
}

// ---------------------------------------------------------------- button conditions

std::uint16_t TSWFButtonCondAction::Conditions() const
{
    // Packs the flags in file order, for example CondIdleToOverUp with CondKeyPress 13 gives
    // 0x0100 | (13 << 1) = 0x011A.
    std::uint16_t v = 0;
    auto put = [&](bool flag, int bit) {
        if (flag)
            v = static_cast<std::uint16_t>(v | (1u << bit));
    };
    put(CondIdleToOverDown, 15);
    put(CondOutDownToIdle, 14);
    put(CondOutDownToOverDown, 13);
    put(CondOverDownToOutDown, 12);
    put(CondOverDownToOverUp, 11);
    put(CondOverUpToOverDown, 10);
    put(CondOverUpToIdle, 9);
    put(CondIdleToOverUp, 8);
    // The key code fills bits 1 to 7, so only its low 7 bits are kept: 0x85 is stored as 0x05.
    v = static_cast<std::uint16_t>(v | ((CondKeyPress & 0x7F) << 1));
    put(CondOverDownToIdle, 0);
    return v;
}

void TSWFButtonCondAction::SetConditions(std::uint16_t v)
{
    // The inverse of Conditions: each bit becomes one bool and bits 1 to 7 become CondKeyPress.
    CondIdleToOverDown = v & (1u << 15);
    CondOutDownToIdle = v & (1u << 14);
    CondOutDownToOverDown = v & (1u << 13);
    CondOverDownToOutDown = v & (1u << 12);
    CondOverDownToOverUp = v & (1u << 11);
    CondOverUpToOverDown = v & (1u << 10);
    CondOverUpToIdle = v & (1u << 9);
    CondIdleToOverUp = v & (1u << 8);
    CondKeyPress = static_cast<std::uint8_t>((v >> 1) & 0x7F);
    CondOverDownToIdle = v & 1u;
}

void TSWFButtonCondAction::Assign(const TSWFButtonCondAction& source)
{
    if (&source == this)
        return;
    // Copying through the packed value keeps every flag but also drops the top bit of a
    // CondKeyPress above 127.
    SetConditions(source.Conditions());
    Actions.Assign(source.Actions);
}

// ---------------------------------------------------------------- DefineButton2

TSWFButtonCondAction& TSWFDefineButton2::AddCondition()
{
    Conditions.push_back(std::make_unique<TSWFButtonCondAction>());
    return *Conditions.back();
}

void TSWFDefineButton2::Assign(const TBasedSWFObject& source)
{
    TSWFBasedButton::Assign(source);
    const auto* s = dynamic_cast<const TSWFDefineButton2*>(&source);
    if (!s || s == this)
        return;
    TrackAsMenu = s->TrackAsMenu;
    std::vector<std::unique_ptr<TSWFButtonCondAction>> copies;
    for (const auto& condition : s->Conditions) {
        auto copy = std::make_unique<TSWFButtonCondAction>();
        copy->Assign(*condition);
        copies.push_back(std::move(copy));
    }
    Conditions = std::move(copies);
}

void TSWFDefineButton2::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    TStream& stream = be.Stream();
    const std::uint16_t id = be.ReadWord();
    // Only bit 0 of this byte is kept; any other bits are lost.
    const bool trackAsMenu = be.ReadByte() & 1;
    // The action offset counts from the start of its own field, so that position is taken before
    // the word is read: a field at 100 with offset 30 puts the first condition at 130.
    const std::size_t offsetField = stream.Position();
    const std::uint16_t actionOffset = be.ReadWord();
    auto records = readRecords(be, true);

    std::vector<std::unique_ptr<TSWFButtonCondAction>> conditions;
    // An offset of 0 means the button has no conditional actions.
    if (actionOffset != 0) {
        const std::size_t first = offsetField + actionOffset;
        // The first condition may not overlap the records or lie past the tag; an offset that
        // lands exactly on the tag end is accepted and gives no conditions.
        if (first < stream.Position() || first > body.End())
            throw ESWFFormatError("DefineButton2 " + std::to_string(id) + ": the action offset " +
                                  std::to_string(actionOffset) + " points outside the button's actions");
        // Seeking here also skips any bytes between the records and the first condition.
        stream.SetPosition(first);
        while (stream.Position() < body.End()) {
            const std::size_t start = stream.Position();
            const std::uint16_t size = be.ReadWord();
            // A size of 0 marks the last condition, whose actions run to the tag end. Otherwise
            // the size counts from this size word, so 4 is the least: two size bytes and two
            // condition bytes.
            const std::size_t end = size == 0 ? body.End() : start + size;
            if (size != 0 && (size < 4 || end > body.End()))
                throw ESWFFormatError("DefineButton2 " + std::to_string(id) + ": a condition of " + std::to_string(size) +
                                      " bytes does not fit in the tag");
            auto condition = std::make_unique<TSWFButtonCondAction>();
            // The high condition byte comes first, the same order Conditions() writes.
            const std::uint8_t high = be.ReadByte();
            const std::uint8_t low = be.ReadByte();
            condition->SetConditions(static_cast<std::uint16_t>((high << 8) | low));
            ReadActionBody(condition->Actions, be, end, ParseActions);
            conditions.push_back(std::move(condition));
            // Nothing may follow the condition whose size is 0, so the loop ends even if bytes are
            // left.
            if (size == 0)
                break;
        }
    }

    ButtonID = id;
    TrackAsMenu = trackAsMenu;
    Records = std::move(records);
    Conditions = std::move(conditions);
    // Leaves the stream at the tag end even when the last condition or the offset stopped short of
    // it.
    body.SkipToEnd();
}

void TSWFDefineButton2::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(ButtonID);
    be.WriteByte(TrackAsMenu ? 1 : 0);
    // The records go through memory first so that the offset to the conditions can precede them.
    TMemoryStream records;
    TBitsEngine recordEngine(records);
    writeRecords(recordEngine, true);
    recordEngine.FlushLastByte(true);
    // The offset counts its own 2 bytes plus the records, for example 20 bytes of records give 22,
    // which the reader adds to the field's position to reach the first condition.
    be.WriteWord(Conditions.empty() ? 0 : static_cast<std::uint16_t>(2 + records.size()));
    be.WriteBuffer(records.data(), records.size());
    for (std::size_t i = 0; i < Conditions.size(); ++i) {
        TSWFButtonCondAction& condition = *Conditions[i];
        TMemoryStream body;
        TBitsEngine bodyEngine(body);
        const std::uint16_t flags = condition.Conditions();
        bodyEngine.WriteByte(static_cast<std::uint8_t>(flags >> 8));
        bodyEngine.WriteByte(static_cast<std::uint8_t>(flags));
        WriteActionBody(condition.Actions, bodyEngine);
        bodyEngine.FlushLastByte(true);
        const bool last = i + 1 == Conditions.size();
        // The size counts its own 2 bytes plus the body, for example 2 condition bytes and 10
        // action bytes give 14; the last condition writes 0 instead.
        be.WriteWord(last ? 0 : static_cast<std::uint16_t>(2 + body.size()));
        be.WriteBuffer(body.data(), body.size());
    }
}

// ---------------------------------------------------------------- DefineButtonSound

void TSWFButtonSoundState::ReadFromStream(TBitsEngine& be)
{
    *this = TSWFButtonSoundState{};
    // The reset clears fields left from an earlier read, so a SoundID of 0, after which nothing
    // more is stored, leaves all other fields at their defaults.
    SoundID = be.ReadWord();
    if (SoundID == 0)
        return;
    const std::uint8_t flags = be.ReadByte();
    SyncStop = flags & 0x20;
    SyncNoMultiple = flags & 0x10;
    // The envelope flag is not stored; WriteToStream sets it again from whether Envelope has
    // points.
    const bool hasEnvelope = flags & 0x08;
    HasLoops = flags & 0x04;
    HasOutPoint = flags & 0x02;
    HasInPoint = flags & 0x01;
    if (HasInPoint)
        InPoint = be.ReadDWord();
    if (HasOutPoint)
        OutPoint = be.ReadDWord();
    if (HasLoops)
        LoopCount = be.ReadWord();
    if (hasEnvelope) {
        // The point count is a single byte, so at most 255 points of 8 bytes each are read.
        Envelope.resize(be.ReadByte());
        for (auto& point : Envelope) {
            point.Pos44 = be.ReadDWord();
            point.LeftLevel = be.ReadWord();
            point.RightLevel = be.ReadWord();
        }
    }
}

void TSWFButtonSoundState::WriteToStream(TBitsEngine& be) const
{
    be.WriteWord(SoundID);
    if (SoundID == 0)
        return;
    // The count is written as one byte, so points past 255 are dropped; no points means the
    // envelope flag and count are both left out.
    const std::size_t points = std::min<std::size_t>(Envelope.size(), 255);
    std::uint8_t flags = 0;
    if (SyncStop)
        flags |= 0x20;
    if (SyncNoMultiple)
        flags |= 0x10;
    if (points > 0)
        flags |= 0x08;
    if (HasLoops)
        flags |= 0x04;
    if (HasOutPoint)
        flags |= 0x02;
    if (HasInPoint)
        flags |= 0x01;
    be.WriteByte(flags);
    if (HasInPoint)
        be.WriteDWord(InPoint);
    if (HasOutPoint)
        be.WriteDWord(OutPoint);
    if (HasLoops)
        be.WriteWord(LoopCount);
    if (points > 0) {
        be.WriteByte(static_cast<std::uint8_t>(points));
        for (std::size_t i = 0; i < points; ++i) {
            be.WriteDWord(Envelope[i].Pos44);
            be.WriteWord(Envelope[i].LeftLevel);
            be.WriteWord(Envelope[i].RightLevel);
        }
    }
}

void TSWFDefineButtonSound::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint16_t id = be.ReadWord();
    // All four states are read in their fixed transition order into a local array before the tag's
    // fields change.
    std::array<TSWFButtonSoundState, 4> sounds;
    for (auto& sound : sounds)
        sound.ReadFromStream(be);
    ButtonID = id;
    Sounds = std::move(sounds);
    body.SkipToEnd();
}

void TSWFDefineButtonSound::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(ButtonID);
    for (const auto& sound : Sounds)
        sound.WriteToStream(be);
}

// ---------------------------------------------------------------- DefineButtonCxform

void TSWFDefineButtonCxform::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint16_t id = be.ReadWord();
    // DefineButtonCxform stores a transform without alpha terms.
    const CXFormRecord transform = be.ReadColorTransform(false);
    // Whatever follows the transform up to the tag end is kept as is, so a read tag is written
    // back with the same length.
    std::vector<std::uint8_t> trailing = be.ReadBytes(body.Left());
    ButtonID = id;
    // The transform is reset before the record is set, so nothing from its previous state remains.
    ColorTransform = TSWFColorTransform();
    ColorTransform.SetRecord(transform);
    TrailingData = std::move(trailing);
}

void TSWFDefineButtonCxform::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(ButtonID);
    CXFormRecord record = ColorTransform.Record();
    // The alpha terms of the stored transform are left out, matching the reader's transform
    // without alpha.
    record.HasAlpha = false;
    be.WriteColorTransform(record);
    if (!TrailingData.empty())
        be.WriteBuffer(TrailingData.data(), TrailingData.size());
}
