/*
 * Reads and writes the bodies of the actions that branch or open a block. Each one holds either a
 * fixed offset or size, which reading or a setter fixes by raising its static flag, or a marker
 * slot that writes the number as a reference when the body is written. WriteActionBody picks the
 * marker path only when the flag is off and a marker exists; otherwise it writes the stored
 * number. Assign copies the fields and the flag from an action of the same class and leaves the
 * marker slots as they are. Try keeps three sizes and three slots and measures each block from the
 * end of the one before it.
 */
#include "swf/action_flow.h"

#include "swf/swf_error.h"

#include <limits>

// ---------------------------------------------------------------- Jump, If

void TSWFActionJump::SetBranchOffset(std::int16_t value)
{
    branchOffset_ = value;
    StaticOffset = true;
}

TSWFOffsetMarker* TSWFActionJump::JumpMarker()
{
    // The first call makes the marker and keeps it in the slot; later calls return that same
    // marker.
    return marker_.GetOrCreate();
}

void TSWFActionJump::Assign(const TSWFAction& source)
{
    // When AssignBase gives null, the offset and its flag keep their current values.
    const auto* s = AssignBase<TSWFActionJump>(*this, source);
    if (!s)
        return;
    branchOffset_ = s->branchOffset_;
    StaticOffset = s->StaticOffset;
}

void TSWFActionJump::ReadData(TBitsEngine& be)
{
    branchOffset_ = static_cast<std::int16_t>(be.ReadWord());
    // An offset read from a file is fixed, so a read action writes the same word again even if a
    // marker is attached later, unless StaticOffset is cleared.
    StaticOffset = true;
}

void TSWFActionJump::WriteActionBody(TBitsEngine& be)
{
    // Both conditions are needed: a jump with StaticOffset off but no marker falls through and
    // writes branchOffset_, which is 0 unless it was read or set.
    if (!StaticOffset && marker_.Get()) {
        const std::size_t field = FieldPosition(be);
        // The offset is the only body field, so field + 2 is the end of the Jump record, the point
        // the branch is measured from.
        marker_.Get()->WriteReference(be, field, field + 2);
    } else {
        be.WriteWord(static_cast<std::uint16_t>(branchOffset_));
    }
}

// ---------------------------------------------------------------- block actions

void TSWFBlockAction::SetCodeSize(std::uint16_t value)
{
    codeSize_ = value;
    StaticCodeSize = true;
}

TSWFOffsetMarker* TSWFBlockAction::EndMarker()
{
    return marker_.GetOrCreate();
}

void TSWFBlockAction::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFBlockAction>(*this, source);
    if (!s)
        return;
    codeSize_ = s->codeSize_;
    StaticCodeSize = s->StaticCodeSize;
}

void TSWFBlockAction::readCodeSize(TBitsEngine& be)
{
    codeSize_ = be.ReadWord();
    StaticCodeSize = true;
}

void TSWFBlockAction::writeCodeSize(TBitsEngine& be)
{
    // This uses the same rule as Jump. The reference is measured from field + 2, so it only lands
    // on the block's start when the size is the last field written.
    if (!StaticCodeSize && marker_.Get()) {
        const std::size_t field = FieldPosition(be);
        marker_.Get()->WriteReference(be, field, field + 2);
    } else {
        be.WriteWord(codeSize_);
    }
}

void TSWFActionDefineFunction::Assign(const TSWFAction& source)
{
    TSWFBlockAction::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFActionDefineFunction*>(&source)) {
        FunctionName = s->FunctionName;
        Params = s->Params;
    }
}

void TSWFActionDefineFunction::ReadData(TBitsEngine& be)
{
    FunctionName = be.ReadString();
    const std::uint16_t count = be.ReadWord();
    Params.clear();
    for (std::uint16_t i = 0; i < count; ++i)
        Params.push_back(be.ReadString());
    // The size is read last to match writeCodeSize, which has to be the final field.
    readCodeSize(be);
}

void TSWFActionDefineFunction::WriteActionBody(TBitsEngine& be)
{
    // The count is written as a 16-bit word, so a larger list throws rather than writing a wrapped
    // count.
    if (Params.size() > std::numeric_limits<std::uint16_t>::max())
        throw ESWFFormatError("A function has at most 65535 parameters");
    be.WriteString(FunctionName);
    be.WriteWord(static_cast<std::uint16_t>(Params.size()));
    for (const std::string& p : Params)
        be.WriteString(p);
    writeCodeSize(be);
}

void TSWFActionDefineFunction2::Assign(const TSWFAction& source)
{
    TSWFBlockAction::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFActionDefineFunction2*>(&source)) {
        FunctionName = s->FunctionName;
        RegisterCount = s->RegisterCount;
        PreloadParent = s->PreloadParent;
        PreloadRoot = s->PreloadRoot;
        SuppressSuper = s->SuppressSuper;
        PreloadSuper = s->PreloadSuper;
        SuppressArguments = s->SuppressArguments;
        PreloadArguments = s->PreloadArguments;
        SuppressThis = s->SuppressThis;
        PreloadThis = s->PreloadThis;
        PreloadGlobal = s->PreloadGlobal;
        Parameters = s->Parameters;
    }
}

void TSWFActionDefineFunction2::ReadData(TBitsEngine& be)
{
    FunctionName = be.ReadString();
    const std::uint16_t count = be.ReadWord();
    RegisterCount = be.ReadByte();
    const std::uint8_t flags = be.ReadByte();
    // The first flag byte runs from PreloadParent in bit 7 down to PreloadThis in bit 0. The
    // second byte carries only PreloadGlobal in bit 0; its other bits are dropped on read and
    // written as zero.
    PreloadParent = flags & 0x80;
    PreloadRoot = flags & 0x40;
    SuppressSuper = flags & 0x20;
    PreloadSuper = flags & 0x10;
    SuppressArguments = flags & 0x08;
    PreloadArguments = flags & 0x04;
    SuppressThis = flags & 0x02;
    PreloadThis = flags & 0x01;
    PreloadGlobal = be.ReadByte() & 0x01;
    Parameters.clear();
    for (std::uint16_t i = 0; i < count; ++i) {
        TSWFRegisterParam p;
        p.Register = be.ReadByte();
        p.Name = be.ReadString();
        Parameters.push_back(std::move(p));
    }
    readCodeSize(be);
}

void TSWFActionDefineFunction2::WriteActionBody(TBitsEngine& be)
{
    if (Parameters.size() > std::numeric_limits<std::uint16_t>::max())
        throw ESWFFormatError("A function has at most 65535 parameters");
    be.WriteString(FunctionName);
    be.WriteWord(static_cast<std::uint16_t>(Parameters.size()));
    be.WriteByte(RegisterCount);
    be.WriteByte(static_cast<std::uint8_t>((PreloadParent ? 0x80 : 0) | (PreloadRoot ? 0x40 : 0) |
                                           (SuppressSuper ? 0x20 : 0) | (PreloadSuper ? 0x10 : 0) |
                                           (SuppressArguments ? 0x08 : 0) | (PreloadArguments ? 0x04 : 0) |
                                           (SuppressThis ? 0x02 : 0) | (PreloadThis ? 0x01 : 0)));
    be.WriteByte(PreloadGlobal ? 0x01 : 0x00);
    for (const auto& p : Parameters) {
        be.WriteByte(p.Register);
        be.WriteString(p.Name);
    }
    writeCodeSize(be);
}

void TSWFActionWith::ReadData(TBitsEngine& be)
{
    readCodeSize(be);
}

void TSWFActionWith::WriteActionBody(TBitsEngine& be)
{
    writeCodeSize(be);
}

// ---------------------------------------------------------------- Try

void TSWFActionTry::SetTrySize(std::uint16_t value)
{
    // Each setter raises the single StaticSize flag. Setting only one size therefore makes the
    // other two write their stored values, which are 0 unless read or set.
    sizes_[0] = value;
    StaticSize = true;
}

void TSWFActionTry::SetCatchSize(std::uint16_t value)
{
    sizes_[1] = value;
    StaticSize = true;
}

void TSWFActionTry::SetFinallySize(std::uint16_t value)
{
    sizes_[2] = value;
    StaticSize = true;
}

TSWFOffsetMarker* TSWFActionTry::marker(int index)
{
    // Markers for Try slots are made as TSWFTryOffsetMarker, not as the plain marker type.
    return markers_[index].GetOrCreate<TSWFTryOffsetMarker>();
}

std::unique_ptr<TSWFOffsetMarker> TSWFActionTry::ReleaseMarker(TSWFOffsetMarker* marker)
{
    // The three slots are tried in order, and the first that gives up the marker returns it. The
    // result is null when no slot holds it.
    for (auto& slot : markers_)
        if (auto released = slot.Release(marker))
            return released;
    return nullptr;
}

void TSWFActionTry::Assign(const TSWFAction& source)
{
    const auto* s = AssignBase<TSWFActionTry>(*this, source);
    if (!s)
        return;
    CatchInRegister = s->CatchInRegister;
    CatchBlock = s->CatchBlock;
    FinallyBlock = s->FinallyBlock;
    CatchName = s->CatchName;
    CatchRegister = s->CatchRegister;
    for (int i = 0; i < 3; ++i)
        sizes_[i] = s->sizes_[i];
    StaticSize = s->StaticSize;
}

void TSWFActionTry::ReadData(TBitsEngine& be)
{
    const std::uint8_t flags = be.ReadByte();
    // Only the low three bits are defined. Any other bit throws ESWFFormatError, which makes
    // decodeBody reject the body so the record is kept as raw bytes.
    if (flags & 0xF8)
        throw ESWFFormatError("Try has reserved bits set");
    CatchInRegister = flags & 0x04;
    FinallyBlock = flags & 0x02;
    CatchBlock = flags & 0x01;
    // The sizes are read in the order try, catch, finally, into sizes_[0] to sizes_[2].
    for (auto& size : sizes_)
        size = be.ReadWord();
    if (CatchInRegister)
        CatchRegister = be.ReadByte();
    else
        CatchName = be.ReadString();
    StaticSize = true;
}

void TSWFActionTry::WriteActionBody(TBitsEngine& be)
{
    be.WriteByte(static_cast<std::uint8_t>((CatchInRegister ? 0x04 : 0) | (FinallyBlock ? 0x02 : 0) |
                                           (CatchBlock ? 0x01 : 0)));
    // Seven bytes hold the flags byte and the three size words, plus either one register byte or
    // the name with one extra byte. For example, name "e" gives 7 + 2 = 9.
    const std::size_t bodyLength = 7 + (CatchInRegister ? 1 : CatchName.size() + 1);
    // The blocks follow the record: each size is measured from the end of the block before it.
    std::size_t base = recordStart_ + 3 + bodyLength;
    // base starts at the end of this record: recordStart_ plus the code byte and length word (3)
    // plus the body. For a record at 100 with name "e", base is 112.
    const TSWFOffsetMarker* previous = nullptr;
    for (int i = 0; i < 3; ++i) {
        TSWFOffsetMarker* m = markers_[i].Get();
        if (!StaticSize && m) {
            // Each reference is given base, the end of the previous block, together with the
            // previous slot's marker.
            m->WriteReference(be, FieldPosition(be), base, previous);
        } else {
            be.WriteWord(sizes_[i]);
        }
        // base moves on by the stored size on both paths. For example, a try size of 10 with base
        // 112 makes the catch block start at 122.
        base += sizes_[i];
        previous = StaticSize ? nullptr : m;
    }
    if (CatchInRegister)
        be.WriteByte(CatchRegister);
    else
        be.WriteString(CatchName);
}
