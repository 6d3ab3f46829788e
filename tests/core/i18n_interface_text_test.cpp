/*
 * Checks how interface texts get the punctuation of their window, and whether the key tables and
 * the shipped language files agree with each other. interfaceText looks a key up in a TLanguage
 * built from INI bytes and appends the suffix that the window's table gives that key, with
 * suffixText turning each TTextSuffix into its string. interfaceWindows lists the window tables in
 * a fixed order, windowTexts returns one of them, and allInterfaceKeys gathers their keys. The
 * last two tests read English.ini and every other .ini in resources/languages through
 * decodeLanguageText and readIniSection, and compare them with those keys.
 */
#include "i18n/ini_section.h"
#include "i18n/interface_keys.h"
#include "i18n/interface_text.h"
#include "i18n/language_choice.h"
#include "i18n/text_decoding.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using enum TInterfaceWindow;

TEST(InterfaceText, SuffixesByWindow)
{
    // The literal is split after "\xC3\x9C" because a hex escape takes every hex digit that
    // follows it, and "b" and "e" would otherwise be read as part of the escape. Only Width and
    // About are translated, so every other key comes back as itself.
    const TLanguage german = TLanguage::fromBytes("[INTERFACE]\nWidth=Breite\nAbout=\xC3\x9C" "ber\n");
    struct Case {
        TInterfaceWindow window;
        const char* key;
        const char* shown;
    };
    // The window picks the suffix, so one key can end differently: "Do not resize image files"
    // gets "." under iwResize and nothing under iwPublishPanel. The last case asks iwSort for
    // Width, which its table does not list, so the translation comes back bare.
    const Case cases[] = {
        {iwOptionsPanel, "Width", "Breite:"},
        {iwResize, "Width", "Breite:"},
        {iwOptionsPanel, "Height", "Height:"},
        {iwMainMenus, "About", "\xC3\x9C" "ber ..."},
        {iwProcessing, "Processing", "Processing ......"},
        {iwProcessing, "Creating", "Creating"},
        {iwResize, "Do not resize image files", "Do not resize image files."},
        {iwPublishPanel, "Do not resize image files", "Do not resize image files"},
        {iwResize, "Resize video to", "Resize video to:"},
        {iwOptionsPanel, "Pause image rotating on mouse over", "Pause image rotating on mouse over."},
        {iwOptionsPanel, "Create video gallery with preview image slideshow",
         "Create video gallery with preview image slideshow."},
        {iwFolder, "Include Subfolder", "Include Subfolder."},
        {iwFolder, "Select Folder", "Select Folder:"},
        {iwSaveProject, "Save all image files", "Save all image files."},
        {iwSaveProject, "Save configuration to .sgm project file", "Save configuration to .sgm project file:"},
        {iwSlidePanel, "Duration(S)", "Duration(S):"},
        {iwSlidePanel, "Preview", "Preview"},
        {iwPanZoom, "Pause Time (s)", "Pause Time (s):"},
        {iwPanZoom, "X", "X:"},
        {iwPublishPanel, "Save all of the image, SWF and Video files in subfolder",
         "Save all of the image, SWF and Video files in subfolder:"},
        {iwResult, "To-Do List", "To-Do List:"},
        {iwResult, "Copy Generated Files to Directory", "Copy Generated Files to Directory"},
        {iwSort, "Width", "Breite"}, // not a text of that window: no suffix
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        // Streaming the key into the failure message tells which case failed, since the loop runs
        // every case under one test.
        EXPECT_EQ(interfaceText(german, c.window, key), QString::fromUtf8(c.shown)) << c.key;
    }
}

TEST(InterfaceText, SuffixTexts)
{
    // Both ellipsis suffixes start with a space, so "About" becomes "About ...", while the colon
    // and the full stop attach directly to the text.
    const std::pair<TTextSuffix, const char*> cases[] = {
        {TTextSuffix::tsNone, ""},         {TTextSuffix::tsColon, ":"},
        {TTextSuffix::tsFullStop, "."},    {TTextSuffix::tsEllipsis, " ..."},
        {TTextSuffix::tsLongEllipsis, " ......"},
    };
    for (const auto& [suffix, text] : cases)
        EXPECT_EQ(suffixText(suffix), QString::fromUtf8(text));
}

TEST(InterfaceText, OneTranslatedKeyLeavesEveryOtherTextEnglish)
{
    // With one key translated, this test walks every text of every window: each must show its own
    // key plus its suffix, and only Width shows "Breite" plus its suffix. This proves that
    // untranslated keys fall back to English and still get their punctuation.
    const TLanguage language = TLanguage::fromBytes("[INTERFACE]\nWidth=Breite\n");
    for (const TWindowTexts& window : interfaceWindows()) {
        for (const TInterfaceText& text : window.texts) {
            const QString key = QString::fromUtf8(text.key);
            const QString shown = key == QStringLiteral("Width") ? QStringLiteral("Breite") : key;
            EXPECT_EQ(interfaceText(language, text), shown + suffixText(text.suffix)) << window.name << ": " << text.key;
        }
    }
}

TEST(InterfaceKeys, EveryWindowOnceWithKeysAnIniFileCanHold)
{
    // The order in which interfaceWindows must return the window tables, one entry per window.
    const TInterfaceWindow order[] = {iwMainMenus, iwSlidePanel, iwOptionsPanel, iwPublishPanel, iwPanZoom, iwFolder,
                                      iwResize,    iwSort,       iwSaveProject,  iwProcessing,   iwPreview, iwResult,
                                      iwUpdate,    iwCheckUpdate};
    // The size is asserted rather than expected so that the loop below never indexes past the end
    // of a shorter list.
    ASSERT_EQ(interfaceWindows().size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) {
        const TWindowTexts& window = interfaceWindows()[i];
        EXPECT_EQ(window.window, order[i]) << window.name;
        EXPECT_FALSE(window.texts.empty()) << window.name;
        // Comparing data pointers requires windowTexts to hand back the very storage held in
        // interfaceWindows, not an equal copy.
        EXPECT_EQ(windowTexts(order[i]).data(), window.texts.data()) << window.name;
        QSet<QString> seen;
        for (const TInterfaceText& text : window.texts) {
            const QString key = QString::fromUtf8(text.key);
            // Keys are compared after case folding, because the language tests show that lookups
            // ignore case, so "Width" and "WIDTH" would collide in a file.
            EXPECT_FALSE(seen.contains(key.toCaseFolded())) << window.name << ": twice " << text.key;
            seen.insert(key.toCaseFolded());
            // What the file reader could not give back: a trimmed key, an "=", a comment or section start.
            EXPECT_FALSE(key.isEmpty());
            EXPECT_EQ(key, key.trimmed()) << text.key;
            EXPECT_FALSE(key.contains(u'=')) << text.key;
            EXPECT_FALSE(key.startsWith(u';') || key.startsWith(u'[')) << text.key;
        }
    }
}

TEST(InterfaceKeys, CaptionsAndProgressWordsAreListed)
{
    // allInterfaceKeys must include window captions and the progress words as well as control
    // labels.
    const QStringList keys = allInterfaceKeys();
    for (const char* key : {"Lumivale", "Pan and Zoom", "Global Image and Video Resizing Options", "Preview Flash Effect",
                            "Converting", "Resizing", "Creating", "Loading", "Preloader", "Background Music",
                            "Slide Flash Movie", "Adding"})
        EXPECT_TRUE(keys.contains(QString::fromUtf8(key))) << key;
    // Nine texts: the caption word of the processing window and the eight progress words.
    EXPECT_EQ(windowTexts(iwProcessing).size(), 9u); // the caption word and the eight others
}

TEST(EnglishLanguageFile, HoldsEveryKeyExactlyOnceWithItsEnglishText)
{
    // LUMIVALE_SOURCE_ROOT points the test at the English.ini in the source tree, not at a copy
    // made for the test.
    QFile file(QStringLiteral(LUMIVALE_SOURCE_ROOT "/resources/languages/English.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    // Only entries of the INTERFACE section count; the text is decoded first, so a byte order mark
    // or UTF-16 is handled the same way as at run time.
    const QList<TIniEntry> entries = readIniSection(decodeLanguageText(file.readAll()), QStringLiteral("INTERFACE"));

    QHash<QString, int> count;
    for (const TIniEntry& entry : entries) {
        // Counting by the case-folded key treats "Width" and "width" as one key, the way lookups
        // do.
        ++count[entry.key.toCaseFolded()];
        EXPECT_EQ(entry.value, entry.key) << "English text differs from its key: " << qPrintable(entry.key);
    }
    const QStringList keys = allInterfaceKeys();
    // Each key must appear exactly once: a count of 0 means the key is missing and 2 means it is
    // duplicated.
    for (const QString& key : keys)
        EXPECT_EQ(count.value(key.toCaseFolded()), 1) << qPrintable(key);
    for (const TIniEntry& entry : entries)
        EXPECT_TRUE(keys.contains(entry.key)) << "not an interface key: " << qPrintable(entry.key);
    // The entry count must match the key count, and this holds only if there are neither missing
    // keys nor extra entries.
    EXPECT_EQ(entries.size(), keys.size());
}

// Every translation shipped beside English: each key once, a text for each, the "%1" of a key kept, and
// none of the punctuation the program adds itself.
TEST(ShippedLanguageFiles, TranslateEveryKeyOnce)
{
    const QDir folder(QStringLiteral(LUMIVALE_SOURCE_ROOT "/resources/languages"));
    // QDir::Name sorts the files, so failures are reported in a stable order.
    const QStringList files = folder.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    // Requiring German.ini also catches a wrong folder path, which would otherwise leave nothing
    // to loop over and pass silently.
    ASSERT_TRUE(files.contains(QStringLiteral("German.ini"))) << files.join(' ').toStdString();
    for (const QString& name : files) {
        // The file named kFallbackLanguageFile is left out, because these checks are meant for
        // translations.
        if (name == kFallbackLanguageFile)
            continue;
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QString text = decodeLanguageText(file.readAll());
        // decodeLanguageText puts U+FFFD where bytes are malformed, so any replacement character
        // marks a bad byte sequence in the file.
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << qPrintable(name) << ": not UTF-8 throughout";
        QHash<QString, int> count;
        for (const TIniEntry& entry : readIniSection(text, QStringLiteral("INTERFACE")))
            ++count[entry.key.toCaseFolded()];
        // The decoded text is re-encoded as UTF-8 without a mark, which fromBytes reads as plain
        // UTF-8.
        const TLanguage language = TLanguage::fromBytes(text.toUtf8());
        for (const TWindowTexts& window : interfaceWindows()) {
            for (const TInterfaceText& key : window.texts) {
                const QString english = QString::fromUtf8(key.key);
                const QString shown = language.Text(english);
                EXPECT_EQ(count.value(english.toCaseFolded()), 1) << qPrintable(name) << ": " << key.key;
                EXPECT_FALSE(shown.trimmed().isEmpty()) << qPrintable(name) << ": " << key.key;
                // A translation must keep as many "%1" placeholders as its key, or the argument
                // later filled in would be lost or misplaced.
                EXPECT_EQ(shown.count(QStringLiteral("%1")), english.count(QStringLiteral("%1")))
                    << qPrintable(name) << ": " << key.key;
                // For keys that get a suffix, a translation ending in ":" or "." would show
                // doubled punctuation, such as "Breite::".
                if (key.suffix != TTextSuffix::tsNone) {
                    EXPECT_FALSE(shown.endsWith(u':') || shown.endsWith(u'.'))
                        << qPrintable(name) << ": the program adds the punctuation of " << key.key;
                }
            }
        }
        // Each key was required to count once above, so any extra distinct key in the file makes
        // the count larger than the number of interface keys.
        EXPECT_EQ(count.size(), allInterfaceKeys().size()) << qPrintable(name) << ": keys that are not interface keys";
        // Names, units and loan words may stay as they are; most texts may not.
        qsizetype translated = 0;
        for (const QString& key : allInterfaceKeys())
            translated += language.Text(key) != key;
        // Integer arithmetic sets the bar: with 300 keys, 300 * 8 / 10 = 240, so at least 241
        // texts must differ from their English key.
        EXPECT_GT(translated, allInterfaceKeys().size() * 8 / 10) << qPrintable(name);
    }
}

} // namespace
