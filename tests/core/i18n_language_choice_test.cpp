/*
 * Tests the language menu and the stored choice against a temporary program folder from
 * TLanguageFolderTest. languageMenuEntries lists the .ini files of the languages folder as menu
 * names, and languageFileForEntry turns a name back into a path. chooseLanguage stores the chosen
 * file name in the settings, where ReadLanguage and WriteLanguage read and write it, and returns
 * the file's path. loadChosenLanguage reads that setting and loads the file, falling back to
 * English and then to the bare keys.
 */
#include "i18n/language_choice.h"
#include "base/settings.h"
#include "i18n/language_choice.h"
#include "language_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using LanguageChoiceTest = TLanguageFolderTest;

TEST_F(LanguageChoiceTest, MenuEntriesLeadBackToTheirFiles)
{
    // "A.b.ini" checks that only the final ".ini" is cut from a menu name, not everything after
    // the first dot.
    for (const char* name : {"Zulu.ini", "Deutsch.ini", "English.ini", "A.b.ini"})
        write(QString::fromUtf8(name), "[INTERFACE]\n");
    const QStringList entries = languageMenuEntries(program);
    // The entries come back sorted by name, whatever order the files were written in.
    EXPECT_EQ(entries, (QStringList{"A.b", "Deutsch", "English", "Zulu"}));
    for (const QString& entry : entries)
        EXPECT_TRUE(QFile::exists(languageFileForEntry(program, entry))) << qPrintable(entry);
}

TEST_F(LanguageChoiceTest, ChoiceIsStoredAndUsedOnTheNextStart)
{
    write(QStringLiteral("English.ini"), "[INTERFACE]\nWidth=Width\n");
    // The chosen file starts with a UTF-8 byte order mark, so loading it also exercises mark
    // handling.
    write(QStringLiteral("A.b.ini"), "\xEF\xBB\xBF[INTERFACE]\nWidth=Breite\n");

    // chooseLanguage returns the full path, while the setting keeps just the file name with its
    // extension.
    EXPECT_EQ(chooseLanguage(*settings, program, QStringLiteral("A.b")), languages + QStringLiteral("A.b.ini"));
    EXPECT_EQ(ReadLanguage(*settings), QStringLiteral("A.b.ini"));

    // A second QSettings opened on the same file plays the part of the next program start.
    QSettings nextStart(settings->fileName(), QSettings::IniFormat);
    EXPECT_EQ(loadChosenLanguage(nextStart, program).Text(QStringLiteral("Width")), QStringLiteral("Breite"));
}

TEST_F(LanguageChoiceTest, FallsBackToEnglishThenToTheKeys)
{
    struct Case {
        const char* stored; // nullptr: nothing stored
        bool chosenExists;
        bool englishExists;
        const char* width;
    };
    // The Width text shows which file was loaded: "Breite" comes from Deutsch.ini, "Width (en)"
    // from English.ini, and a plain "Width" means that neither file was loaded.
    const Case cases[] = {
        {nullptr, false, true, "Width (en)"},  {nullptr, false, false, "Width"},
        {"Deutsch.ini", true, true, "Breite"}, {"Deutsch.ini", false, true, "Width (en)"},
        {"Deutsch.ini", false, false, "Width"},
    };
    for (const Case& c : cases) {
        // Both files are removed before each case so that nothing left by the previous case
        // affects the outcome.
        QFile::remove(languages + QStringLiteral("Deutsch.ini"));
        QFile::remove(languages + QStringLiteral("English.ini"));
        if (c.chosenExists)
            write(QStringLiteral("Deutsch.ini"), "[INTERFACE]\nWidth=Breite\n");
        if (c.englishExists)
            write(QStringLiteral("English.ini"), "[INTERFACE]\nWidth=Width (en)\n");
        if (c.stored)
            WriteLanguage(*settings, QString::fromUtf8(c.stored));
        else
            settings->remove(QStringLiteral("Language"));

        EXPECT_EQ(loadChosenLanguage(*settings, program).Text(QStringLiteral("Width")), QString::fromUtf8(c.width))
            << (c.stored ? c.stored : "(none)") << " chosen file " << c.chosenExists << " English " << c.englishExists;
        if (c.stored) {
            EXPECT_EQ(ReadLanguage(*settings), QString::fromUtf8(c.stored)); // the fallback leaves the choice alone
        }
    }
}

} // namespace
