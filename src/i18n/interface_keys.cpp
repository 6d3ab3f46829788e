/*
 * Holds the interface texts of each window as constant tables of key and suffix, joined by
 * kWindows to the window's enum value and a display name. interfaceWindows hands out the whole
 * join, and windowTexts finds one window's table. allInterfaceKeys flattens all tables into one
 * list of distinct keys. The same key may appear in several windows with different suffixes, and
 * only the key counts for uniqueness.
 */
#include "i18n/interface_keys.h"

#include <QSet>

namespace {

using enum TTextSuffix;

// Each entry pairs a key with a suffix. No entry stores the suffix inside the key, so the same
// key, such as "Preview", can serve several windows.
constexpr TInterfaceText kMainMenus[] = {
    {"Lumivale", tsNone}, // the main window's caption
    {"Project", tsNone},
    {"Help", tsNone},
    {"New Project", tsNone},
    {"Open Project", tsNone},
    {"Save Project", tsNone},
    {"Exit", tsNone},
    {"Tasks", tsNone},
    {"Size and Options", tsNone},
    {"Image, SWF and Video", tsNone},
    {"Publish", tsNone},
    {"Result Window", tsNone},
    {"Languages", tsNone},
    {"Check for Updates", tsNone},
    {"Help Document", tsNone},
    {"Online FAQ", tsNone},
    {"Homepage", tsNone},
    {"Contact Us", tsNone},
    {"About", tsEllipsis},
    {"Click to Display Result Window", tsNone},
    {"Result", tsNone},
    {"Update", tsNone},
};

// "Preview" first appears here, so allInterfaceKeys lists it among this panel's keys, and the
// later "Preview" entries in other windows add nothing to the list.
constexpr TInterfaceText kSlidePanel[] = {
    {"Step 1", tsNone},
    {"Add image, Flash SWF or video files.", tsNone},
    {"Add File", tsNone},
    {"Add Folder", tsNone},
    {"Remove File", tsNone},
    {"Move Up", tsNone},
    {"Move Down", tsNone},
    {"Resizing Options", tsNone},
    {"Sort", tsNone},
    {"Sort Images", tsNone},
    {"Album", tsNone},
    {"Add Album", tsNone},
    {"File Description", tsNone},
    {"Short Description", tsNone},
    {"Long Description", tsNone},
    {"Replace File", tsNone},
    {"Support HTML Tags", tsNone},
    {"Slide In Effect", tsNone},
    {"Preview", tsNone},
    {"Apply Effect to All", tsNone},
    {"No effect", tsNone},
    {"Choose from predefined effects", tsColon},
    {"Duration(S)", tsColon},
    {"Speed", tsColon},
    {"Customized Pan and Zoom Effect with Anchor Points", tsNone},
    {"Customize Pan and Zoom", tsNone},
    {"Scale Mode", tsNone},
    {"FLV Video Encoding Options", tsNone},
    {"Preset", tsColon},
    {"Audio Samplerate", tsColon},
    {"Audio Bitrate", tsColon},
    {"Audio Channels", tsColon},
    {"Video Bitrate", tsColon},
    {"Framerate", tsColon},
    {"Reencoding FLV Video", tsNone},
    {"Apply Options to All Videos", tsNone},
    {"Preview Image", tsColon},
    {"Automatically create a Preview", tsNone},
    {"Specify a Preview", tsNone},
    {"Browse", tsNone},
    {"Specify Stretch Mode", tsColon},
    {"Web Link", tsNone},
    {"Open web page when user clicks on Flash movie", tsNone},
    {"URL Address", tsColon},
    {"Redirect to the URL specified in the clickTAG argument", tsNone},
    {"URL Target", tsColon},
    {"Album Name", tsColon},
    {"Album Short Description", tsNone},
    {"Album Long Description", tsNone},
    {"Album Image", tsNone},
};

// "Background Music" carries a colon suffix here but none in kProcessing. Both share one key,
// since deduplication ignores the suffix.
constexpr TInterfaceText kOptionsPanel[] = {
    {"Step 2", tsNone},
    {"Setup size, options and style for your Flash slideshow and gallery.", tsNone},
    {"Width", tsColon},
    {"Height", tsColon},
    {"Version", tsColon},
    {"Background Music", tsColon},
    {"Stop After Loop Times", tsColon},
    {"As external file", tsNone},
    {"Preloader", tsColon},
    {"Color", tsColon},
    {"Background Color", tsColon},
    {"As external preloader", tsNone},
    {"JPEG Quality", tsColon},
    {"Transparent", tsNone},
    {"Solid Color", tsColon},
    {"Pause image rotating on mouse over", tsFullStop},
    {"Create video gallery with preview image slideshow", tsFullStop},
    {"Open Web Page When Clicks", tsColon},
    {"Target", tsColon},
    {"Flash Slideshow and Gallery Style", tsNone},
    {"Select Style", tsColon},
    {"Reset", tsNone},
    {"Refresh", tsNone},
    {"Preview", tsNone},
};

// "Do not resize image files" and "Do not resize video files" take no suffix here but a full stop
// in kResize, yet each is one key.
constexpr TInterfaceText kPublishPanel[] = {
    {"Step 3", tsNone},
    {"Click \"Publish\" button to generate your Flash Slideshow or Gallery files.", tsNone},
    {"Publish Folder and Filename", tsNone},
    {"Select Output Folder", tsColon},
    {"Filename", tsColon},
    {"Publish Options", tsNone},
    {"Flash Gallery: XML file driven, image files are placed in a subfolder", tsNone},
    {"Flash Slideshow: image files are embedded into the Flash SWF file.", tsNone},
    {"Save all of the image, SWF and Video files in subfolder", tsColon},
    {"Add URL prefix to image address", tsNone},
    {"Do not resize image files", tsNone},
    {"Do not resize video files", tsNone},
    {"Do not process image files", tsNone},
    {"Only generate Flash slideshow SWF file and XML configuration file", tsNone},
    {"Only generate Flash slideshow SWF file", tsNone},
    {"Play in today's browsers (Ruffle)", tsNone},
};

// "Ok" and "Cancel" first appear here, ahead of the dialog tables that repeat them, which fixes
// where they fall in allInterfaceKeys.
constexpr TInterfaceText kPanZoom[] = {
    {"Pan and Zoom", tsNone}, // caption
    {"Add Point", tsNone},
    {"Add Anchor Point", tsNone},
    {"Insert Anchor Point", tsNone},
    {"Remove Anchor Point", tsNone},
    {"Preview", tsNone},
    {"Ok", tsNone},
    {"Cancel", tsNone},
    {"Resizing Image", tsNone},
    {"Original Size", tsNone},
    {"Scale to Slide Size", tsColon},
    {"Select Point", tsColon},
    {"Anchor Point", tsNone},
    {"X", tsColon},
    {"Y", tsColon},
    {"Alpha", tsColon},
    {"Scale", tsColon},
    {"Pause Time (s)", tsColon},
    {"Move Time (s)", tsColon},
    {"Text", tsNone},
    {"Support HTML Tags", tsNone},
    {"Open Web Page When Clicks", tsColon},
    {"Target", tsColon},
};

// The first entry is the caption, the same key as the slide panel's Add Folder action.
constexpr TInterfaceText kFolder[] = {
    {"Add Folder", tsNone}, // caption
    {"Select Folder", tsColon},
    {"Select", tsNone},
    {"Include Subfolder", tsFullStop},
    {"Ok", tsNone},
    {"Cancel", tsNone},
};

// "Width" and "Height" repeat the options panel's keys with the same colon suffix.
constexpr TInterfaceText kResize[] = {
    {"Global Image and Video Resizing Options", tsNone}, // caption
    {"Global Image Resizing Options", tsNone},
    {"Do not resize image files", tsFullStop},
    {"Resize image to width and height of Flash Slide Movie", tsFullStop},
    {"Resize image to", tsColon},
    {"Width", tsColon},
    {"Height", tsColon},
    {"Global Video Resizing Options", tsNone},
    {"Do not resize video files", tsFullStop},
    {"Resize video to width and height of Flash Slide Movie", tsFullStop},
    {"Resize video to", tsColon},
    {"Ok", tsNone},
    {"Cancel", tsNone},
};

// The caption key "Sort Images" is also the slide panel's entry of that name, so it adds no new
// key.
constexpr TInterfaceText kSort[] = {
    {"Sort Images", tsNone}, // caption
    {"Sort images by", tsNone},
    {"File name", tsNone},
    {"Modified date and time", tsNone},
    {"EXIF date and time", tsNone},
    {"Sort direction", tsNone},
    {"Ascending", tsNone},
    {"Descending", tsNone},
    {"Ok", tsNone},
    {"Cancel", tsNone},
};

// The caption key "Save Project" is shared with the main menu entry.
constexpr TInterfaceText kSaveProject[] = {
    {"Save Project", tsNone}, // caption
    {"Save configuration to .sgm project file", tsColon},
    {"Browse", tsNone},
    {"Save all image files", tsFullStop},
    {"Ok", tsNone},
    {"Cancel", tsNone},
};

// All nine words are also the progress words the publish run and the slide list use.
constexpr TInterfaceText kProcessing[] = {
    {"Processing", tsLongEllipsis}, // caption and first label
    {"Converting", tsNone},
    {"Resizing", tsNone},
    {"Creating", tsNone},
    {"Loading", tsNone},
    {"Preloader", tsNone},
    {"Background Music", tsNone},
    {"Slide Flash Movie", tsNone},
    {"Adding", tsNone},
};

// A single entry, the caption.
constexpr TInterfaceText kPreview[] = {
    {"Preview Flash Effect", tsNone}, // caption
};

// "Copy Generated Files to Directory" is shown with " ... " as an action and with ":" as the folder
// dialog's title, so the result window adds those itself.
constexpr TInterfaceText kResult[] = {
    {"Result", tsNone}, // caption
    {"Generated files", tsNone},
    {"Please upload all of these files to your webserver. These files are located in:", tsNone},
    {"You have not generated a Flash Slideshow. Please select files, and click \"Publish\" button in "
     "\"Publish\" panel firstly.",
     tsNone},
    {"File", tsNone},
    {"To-Do List", tsColon},
    {"Browse Generated Files", tsNone},
    {"Open Flash File with Web Browser", tsNone},
    {"Copy Generated Files to Directory", tsNone},
    {"Go", tsNone},
    {"HTML code", tsNone},
    {"Please copy and paste this code to every webpage you want the Flash Slideshow to appear", tsColon},
    {"Copy HTML code to clipboard", tsNone},
    {"Copy HTML code to clipboard and paste it to your webpage", tsNone},
    {"Close", tsNone},
};

// "%1" stands for the number of days.
constexpr TInterfaceText kUpdate[] = {
    {"Check for Updates", tsNone}, // caption
    {"You checked for updates today.", tsNone},
    {"You last checked for updates yesterday.", tsNone},
    {"You last checked for updates %1 days ago.", tsNone},
    {"It is time to look for a new version of Lumivale.", tsNone},
    {"Installed version", tsColon},
    {"Open the update page in your web browser to see whether a newer version is available.", tsNone},
    {"Open Update Page", tsNone},
    {"Update Settings", tsNone},
    {"Close", tsNone},
};

// The caption repeats "Update Settings" from kUpdate, so it adds no new key.
constexpr TInterfaceText kCheckUpdate[] = {
    {"Update Settings", tsNone}, // caption
    {"Remind me to check for updates", tsNone},
    {"Days between reminders", tsColon},
    {"Ok", tsNone},
    {"Cancel", tsNone},
};

// Each enum value appears exactly once, so windowTexts' first match is the only one. The order
// here is the order allInterfaceKeys walks and interfaceWindows reports.
constexpr TWindowTexts kWindows[] = {
    {TInterfaceWindow::iwMainMenus, "Main window", kMainMenus},
    {TInterfaceWindow::iwSlidePanel, "Slide panel", kSlidePanel},
    {TInterfaceWindow::iwOptionsPanel, "Options panel", kOptionsPanel},
    {TInterfaceWindow::iwPublishPanel, "Publish panel", kPublishPanel},
    {TInterfaceWindow::iwPanZoom, "Pan and zoom editor", kPanZoom},
    {TInterfaceWindow::iwFolder, "Folder dialog", kFolder},
    {TInterfaceWindow::iwResize, "Resize dialog", kResize},
    {TInterfaceWindow::iwSort, "Sort dialog", kSort},
    {TInterfaceWindow::iwSaveProject, "Save dialog", kSaveProject},
    {TInterfaceWindow::iwProcessing, "Progress window", kProcessing},
    {TInterfaceWindow::iwPreview, "Preview window", kPreview},
    {TInterfaceWindow::iwResult, "Result window", kResult},
    {TInterfaceWindow::iwUpdate, "Update window", kUpdate},
    {TInterfaceWindow::iwCheckUpdate, "Update settings window", kCheckUpdate},
};

} // namespace

std::span<const TWindowTexts> interfaceWindows()
{
    // The span views static constant storage, so it stays valid for the whole program run.
    return kWindows;
}

// This is a linear search over the fourteen entries.
std::span<const TInterfaceText> windowTexts(TInterfaceWindow window)
{
    for (const TWindowTexts& entry : kWindows) {
        if (entry.window == window)
            return entry.texts;
    }
    // An enum value with no table gives an empty span rather than an error.
    return {};
}

// The keys come back in first-seen order, window by window. A repeated key keeps its first place:
// "Ok" stays among the pan and zoom keys although the folder, resize, sort, save and update
// settings tables repeat it.
QStringList allInterfaceKeys()
{
    QStringList keys;
    QSet<QString> seen;
    // The set gives fast lookups, and the list keeps the order; the list alone would need a linear
    // contains for each of the couple of hundred entries.
    for (const TWindowTexts& window : kWindows) {
        for (const TInterfaceText& text : window.texts) {
            // The keys are converted from UTF-8, so text beyond ASCII in a table entry survives.
            const QString key = QString::fromUtf8(text.key);
            if (!seen.contains(key)) {
                seen.insert(key);
                keys.append(key);
            }
        }
    }
    return keys;
}
