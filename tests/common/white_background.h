// The white background the play tests' movies start with, so that screenshots have a known colour.
#pragma once

#include "swf/bits_engine.h"
#include "swf/control_tags.h"

namespace testcommon {

inline void WriteWhiteBackground(TBitsEngine& be)
{
    TSWFSetBackgroundColor background;
    background.Color.SetR(0xFF);
    background.Color.SetG(0xFF);
    background.Color.SetB(0xFF);
    background.WriteToStream(be);
}

} // namespace testcommon
