/*
 * Reads and writes the two preloader colours. It finds colour-typed parameters whose name matches
 * one of two fixed names, comparing both type and name without case.
 */
#include "styles/preloader_colors.h"

namespace {

QStringView nameOf(TPreloaderColorButton button)
{
    return button == TPreloaderColorButton::Color ? QStringView(u"Bg.Color") : QStringView(u"Bg.BgColor");
}

bool isColorNamed(const TParamDef& param, TPreloaderColorButton button)
{
    return IsParamType(param, u"color") && QStringView(param.Name).compare(nameOf(button), Qt::CaseInsensitive) == 0;
}

} // namespace

TPreloaderColors ReadPreloaderColors(const TParamsDefine& set)
{
    TPreloaderColors colors;
    for (const TParamDef& param : set.Params) {
        // A parameter can match at most one of the two names, since the names differ.
        for (const auto button : {TPreloaderColorButton::Color, TPreloaderColorButton::BgColor}) {
            if (!isColorNamed(param, button))
                continue;
            // On a bad colour text the optional keeps an earlier match's colour, or stays empty.
            try {
                (button == TPreloaderColorButton::Color ? colors.Color : colors.BgColor) = HexTextToColor(param.Value);
            } catch (const EColorTextError&) {
                // The button keeps what it showed.
            }
        }
    }
    return colors;
}

bool StorePreloaderColor(TParamsDefine& set, TPreloaderColorButton button, TColor color)
{
    for (TParamDef& param : set.Params) {
        // Only the first matching parameter is changed.
        if (isColorNamed(param, button)) {
            param.Value = ColorToHexText(color);
            return true;
        }
    }
    return false;
}
