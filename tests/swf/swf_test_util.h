// Helpers of the SWF tests: hex text to bytes and back, and running a writer into memory.
#pragma once

#include "swf/bits_engine.h"
#include "swf/stream.h"

#include "common/bytes.h"

#include <functional>

using testcommon::Bytes;
using testcommon::FromHex;
using testcommon::ReadFileBytes;
using testcommon::ToHex;

// Runs a writer on a fresh engine over a memory stream, flushes pending bits, returns the bytes.
inline Bytes WriteWith(const std::function<void(TBitsEngine&)>& write)
{
    TMemoryStream stream;
    TBitsEngine be(stream);
    write(be);
    be.FlushLastByte(true);
    return stream.Bytes();
}
