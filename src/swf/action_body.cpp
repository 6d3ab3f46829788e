/*
 * Reads and writes the bodies of actions that carry fields. Each Assign goes through AssignBase,
 * which copies Length and returns null for a source of another class. In that case only Length is
 * taken. ReadData reads the fields in record order, with the record's length already in Length.
 * WriteActionBody writes them in the same order into the body stream that
 * TSWFAction::WriteToStream measures and prefixes with the length. Only the constant pool measures
 * what it read; the other readers take their fixed fields whatever Length says.
 */
#include "swf/action_body.h"

#include "swf/swf_error.h"

#include <limits>

void TSWFActionGotoFrame::Assign(const TSWFAction& source)
{
    // With a source of another class, only Length is copied and Frame keeps its value.
    const auto* s = AssignBase<TSWFActionGotoFrame>(*this, source);
    if (!s)
        return;
    Frame = s->Frame;
}
void TSWFActionGotoFrame::ReadData(TBitsEngine& be) { Frame = be.ReadWord(); }
void TSWFActionGotoFrame::WriteActionBody(TBitsEngine& be) { be.WriteWord(Frame); }

void TSWFActionGetUrl::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionGetUrl>(*this, source);
    if (!s)
        return;
    UrlString = s->UrlString;
    TargetString = s->TargetString;
}
void TSWFActionGetUrl::ReadData(TBitsEngine& be)
{
    // Both strings are read the same way, in the order URL then target.
    UrlString = be.ReadString();
    TargetString = be.ReadString();
}
void TSWFActionGetUrl::WriteActionBody(TBitsEngine& be)
{
    be.WriteString(UrlString, true, true);
    be.WriteString(TargetString);
}

void TSWFActionWaitForFrame::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionWaitForFrame>(*this, source);
    if (!s)
        return;
    Frame = s->Frame;
    SkipCount = s->SkipCount;
}
void TSWFActionWaitForFrame::ReadData(TBitsEngine& be)
{
    // The body is three bytes: the frame word, then the skip-count byte.
    Frame = be.ReadWord();
    SkipCount = be.ReadByte();
}
void TSWFActionWaitForFrame::WriteActionBody(TBitsEngine& be)
{
    be.WriteWord(Frame);
    be.WriteByte(SkipCount);
}

void TSWFActionSetTarget::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionSetTarget>(*this, source);
    if (!s)
        return;
    TargetName = s->TargetName;
}
void TSWFActionSetTarget::ReadData(TBitsEngine& be) { TargetName = be.ReadString(); }
void TSWFActionSetTarget::WriteActionBody(TBitsEngine& be) { be.WriteString(TargetName); }

void TSWFActionGoToLabel::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionGoToLabel>(*this, source);
    if (!s)
        return;
    FrameLabel = s->FrameLabel;
}
void TSWFActionGoToLabel::ReadData(TBitsEngine& be) { FrameLabel = be.ReadString(); }
void TSWFActionGoToLabel::WriteActionBody(TBitsEngine& be) { be.WriteString(FrameLabel); }

void TSWFActionWaitForFrame2::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionWaitForFrame2>(*this, source);
    if (!s)
        return;
    SkipCount = s->SkipCount;
}
void TSWFActionWaitForFrame2::ReadData(TBitsEngine& be) { SkipCount = be.ReadByte(); }
void TSWFActionWaitForFrame2::WriteActionBody(TBitsEngine& be) { be.WriteByte(SkipCount); }

void TSWFActionStoreRegister::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionStoreRegister>(*this, source);
    if (!s)
        return;
    RegisterNumber = s->RegisterNumber;
}
void TSWFActionStoreRegister::ReadData(TBitsEngine& be) { RegisterNumber = be.ReadByte(); }
void TSWFActionStoreRegister::WriteActionBody(TBitsEngine& be) { be.WriteByte(RegisterNumber); }

void TSWFActionConstantPool::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionConstantPool>(*this, source);
    if (!s)
        return;
    ConstantPool = s->ConstantPool;
}
void TSWFActionConstantPool::ReadData(TBitsEngine& be)
{
    // Taken before the count so that the count word is included in the measured size.
    const std::size_t start = be.Stream().Position();
    const std::uint16_t count = be.ReadWord();
    ConstantPool.clear();
    // The count bounds the loop, so a count of zero reads no strings and leaves the pool empty.
    for (std::uint16_t i = 0; i < count; ++i)
        ConstantPool.push_back(be.ReadString());
    // A count of 2 with strings taking 5 bytes gives 7, the two count bytes included.
    const std::size_t consumed = be.Stream().Position() - start;
    if (consumed > std::numeric_limits<std::uint16_t>::max())
        throw ESWFFormatError("A constant pool of " + std::to_string(consumed) + " bytes does not fit an action record");
    // Replaces the stored length, so it matches what the strings actually took.
    Length = static_cast<std::uint16_t>(consumed);
}
void TSWFActionConstantPool::WriteActionBody(TBitsEngine& be)
{
    // Checked before anything is written, so an oversized pool leaves the body stream empty.
    if (ConstantPool.size() > std::numeric_limits<std::uint16_t>::max())
        throw ESWFFormatError("A constant pool holds at most 65535 strings, not " + std::to_string(ConstantPool.size()));
    be.WriteWord(static_cast<std::uint16_t>(ConstantPool.size()));
    for (const std::string& c : ConstantPool)
        be.WriteString(c);
}

void TSWFActionGetURL2::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionGetURL2>(*this, source);
    if (!s)
        return;
    LoadVariablesFlag = s->LoadVariablesFlag;
    LoadTargetFlag = s->LoadTargetFlag;
    SendVarsMethod = s->SendVarsMethod;
}
void TSWFActionGetURL2::ReadData(TBitsEngine& be)
{
    // Bit 7 is load variables, bit 6 is load target and bits 0 to 1 are the send method; every
    // other bit is dropped, so 0xC2 gives both flags set and method 2.
    const std::uint8_t flags = be.ReadByte();
    LoadVariablesFlag = (flags & 0x80) != 0;
    LoadTargetFlag = (flags & 0x40) != 0;
    SendVarsMethod = flags & 0x03;
}
void TSWFActionGetURL2::WriteActionBody(TBitsEngine& be)
{
    // The method is masked to two bits, so a value of 5 is written as 1.
    be.WriteByte(static_cast<std::uint8_t>((LoadVariablesFlag ? 0x80 : 0) | (LoadTargetFlag ? 0x40 : 0) |
                                           (SendVarsMethod & 0x03)));
}

void TSWFActionGotoFrame2::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionGotoFrame2>(*this, source);
    if (!s)
        return;
    SceneBiasFlag = s->SceneBiasFlag;
    PlayFlag = s->PlayFlag;
    SceneBias = s->SceneBias;
}
void TSWFActionGotoFrame2::ReadData(TBitsEngine& be)
{
    // Bit 1 is the scene bias flag and bit 0 is play; other bits are dropped.
    const std::uint8_t flags = be.ReadByte();
    SceneBiasFlag = (flags & 0x02) != 0;
    PlayFlag = (flags & 0x01) != 0;
    // The word is present only with bit 1 set; otherwise SceneBias keeps whatever value it held
    // before.
    if (SceneBiasFlag)
        SceneBias = be.ReadWord();
}
void TSWFActionGotoFrame2::WriteActionBody(TBitsEngine& be)
{
    be.WriteByte(static_cast<std::uint8_t>((SceneBiasFlag ? 0x02 : 0) | (PlayFlag ? 0x01 : 0)));
    // The body is 1 byte without a scene bias and 3 bytes with one.
    if (SceneBiasFlag)
        be.WriteWord(SceneBias);
}
