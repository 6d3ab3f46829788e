// The fixed vocabularies of a project: transition effects, scale modes, the video conversion option lists
// and their presets. Indexes stored in slides and options are rows of these tables.
#pragma once

#include <QString>

#include <array>

// One transition effect: the name shown in the effect list and the word written into published output.
struct TEffectRow {
    const char* Display;
    const char* Identifier;
};

// Rows 0..10; a slide's Effect value e >= 1 selects row e - 1 (-1 is no effect, 0 pan and zoom).
inline constexpr std::array<TEffectRow, 11> EffectTable{{
    {"Random", "random"},
    {"Fade In", "fadein"},
    {"Fade In Out", "fadeinout"},
    {"Fade Left In", "fadeleftin"},
    {"Fade Right In", "faderightin"},
    {"Left In", "leftin"},
    {"Right In", "rightin"},
    {"Heart", "heart"},
    {"Star", "star"},
    {"Roll Left In", "rollleft"},
    {"Roll Top In", "rolltop"},
}};

// One scale mode: the name shown in the lists (a language key) and the word written into published output.
struct TScaleModeRow {
    const char* Display;
    const char* Identifier;
};

// The slide image list offers all three rows; preview-image and album-image lists only rows 0 and 1.
inline constexpr std::array<TScaleModeRow, 3> ScaleModeTable{{
    {"Scale to Fill", "scaletofill"},
    {"Scale to Fit", "scaletofit"},
    {"No Scale", "noscale"},
}};

// One row of a video conversion option list: caption in the list, short form, value given to the converter.
struct TFLVOptionRow {
    const char* Caption;
    const char* Short;
    const char* Value;
};

inline constexpr std::array<TFLVOptionRow, 4> VideoBitrateTable{{
    {"200 kbps", "200k", "200k"},
    {"400 kbps", "400k", "400k"},
    {"700 kbps", "700k", "700k"},
    {"1000 kbps", "1000k", "1000k"},
}};

inline constexpr std::array<TFLVOptionRow, 3> SampleRateTable{{
    {"11025 Hz", "11.025", "11025"},
    {"22050 Hz", "22.05", "22050"},
    {"44100 Hz", "44.1", "44100"},
}};

inline constexpr std::array<TFLVOptionRow, 18> AudioBitrateTable{{
    {"8 kbps", "8", "8k"},       {"16 kbps", "16", "16k"},    {"24 kbps", "24", "24k"},
    {"32 kbps", "32", "32k"},    {"40 kbps", "40", "40k"},    {"48 kbps", "48", "48k"},
    {"56 kbps", "56", "56k"},    {"64 kbps", "64", "64k"},    {"80 kbps", "80", "80k"},
    {"96 kbps", "96", "96k"},    {"112 kbps", "112", "112k"}, {"128 kbps", "128", "128k"},
    {"144 kbps", "144", "144k"}, {"160 kbps", "160", "160k"}, {"192 kbps", "192", "192k"},
    {"224 kbps", "224", "224k"}, {"256 kbps", "256", "256k"}, {"320 kbps", "320", "320k"},
}};

inline constexpr std::array<TFLVOptionRow, 2> ChannelsTable{{
    {"Mono", "m", "1"},
    {"Stereo", "s", "2"},
}};

// A named quality preset: the rows it selects in the four option lists above.
struct TFLVPresetRow {
    const char* Name;
    int VideoBitrateIndex;
    int SampleRateIndex;
    int AudioBitrateIndex;
    int ChannelsIndex;
};

inline constexpr std::array<TFLVPresetRow, 5> FLVPresetTable{{
    {"Custom", 1, 1, 2, 0},
    {"Normal Quality", 0, 1, 1, 0},
    {"Good Quality", 1, 1, 2, 0},
    {"High Quality", 2, 1, 7, 0},
    {"Very High Quality", 3, 2, 11, 1},
}};

// The published word of a scale-mode index; empty for an index outside the table (a damaged project file).
QString ScaleModeName(int index);

// The published word of an effect index >= 1 ("random" for 1 ... "rolltop" for 11); empty outside that range.
QString EffectXmlName(int index);
