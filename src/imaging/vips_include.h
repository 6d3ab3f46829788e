// libvips' C++ API. Qt defines "signals" as a keyword macro, and GLib, below libvips, uses the word as a
// member name; the macro is lifted while libvips is read.
#pragma once

#pragma push_macro("signals")
#undef signals
#include <vips/vips8>
#pragma pop_macro("signals")
