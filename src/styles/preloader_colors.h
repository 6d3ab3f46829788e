// The two preloader colours kept in a preloader's parameter set as "Bg.Color" and "Bg.BgColor".
#pragma once

#include "base/colors.h"
#include "styles/param_defs.h"

#include <optional>

enum class TPreloaderColorButton { Color, BgColor };

struct TPreloaderColors {
    std::optional<TColor> Color;   // "Bg.Color": the foreground
    std::optional<TColor> BgColor; // "Bg.BgColor": the background
};

// The colours the two buttons show: every colour parameter with one of the two names (any case) sets its
// button, so the last one wins. A value that is not a colour text leaves its button as it was.
TPreloaderColors ReadPreloaderColors(const TParamsDefine& set);

// Gives the first colour parameter of the button's name the colour as text. Returns false when the set
// has no such parameter (nothing changes then).
bool StorePreloaderColor(TParamsDefine& set, TPreloaderColorButton button, TColor color);
