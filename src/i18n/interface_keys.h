// Every text key of the interface, grouped by the window (or main-window panel) that shows it, with the
// suffix the program appends to the translated text. Windows fetch their texts by these keys; the
// English language file must hold each of them.
#pragma once

#include <QStringList>
#include <span>

enum class TInterfaceWindow {
    iwMainMenus,    // main window caption, menus, toolbar and navigation
    iwSlidePanel,   // main window, "Image, SWF and Video"
    iwOptionsPanel, // main window, "Size and Options"
    iwPublishPanel, // main window, "Publish"
    iwPanZoom,
    iwFolder,
    iwResize,
    iwSort,
    iwSaveProject,
    iwProcessing,
    iwPreview,
    iwResult,
    iwUpdate,      // the update window
    iwCheckUpdate, // the update settings window
};

enum class TTextSuffix {
    tsNone,
    tsColon,        // ":" after field labels
    tsFullStop,     // "." after some check-box and radio captions
    tsEllipsis,     // " ..." after "About"
    tsLongEllipsis, // " ......" after the progress window's caption
};

struct TInterfaceText {
    const char* key; // the English text, exactly as shown (ASCII)
    TTextSuffix suffix;
};

struct TWindowTexts {
    TInterfaceWindow window;
    const char* name;
    std::span<const TInterfaceText> texts;
};

// All windows, in the order above.
std::span<const TWindowTexts> interfaceWindows();

// The texts of one window, each key once.
std::span<const TInterfaceText> windowTexts(TInterfaceWindow window);

// Every distinct key of every window, in order of first appearance.
QStringList allInterfaceKeys();
