/*
 * Tests listing, choosing and saving the interface language file. LanguagesTest uses the fixture's
 * temporary program folder, its languages subfolder and its settings store. The tests go from the
 * file list to menu captions, then from the Language setting to the full path that
 * GetLanguageFilePath picks, which falls back to English.ini whenever the chosen file is not
 * usable, and last to what SaveLanguageSetting stores for the next start.
 */
#include "i18n/language_choice.h"
#include "base/settings.h"
#include "language_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LanguagesTest : public TLanguageFolderTest {
protected:
    // Gives each file the minimal content a language file gets here: only an [INTERFACE] header.
    void touch(const QString& name) { write(name, "[INTERFACE]\n"); }
};

TEST_F(LanguagesTest, ListIsSortedWhateverTheCreationOrder)
{
    // Created out of order; the file system may list them in any order.
    for (const char* name : {"Zulu.ini", "deutsch.ini", "English.ini", "A.b.ini", "Upper.INI", "english.ini"})
        touch(QLatin1String(name));
    touch(QStringLiteral("notes.txt"));
    touch(QStringLiteral("English.ini.bak"));
    QDir().mkpath(languages + QStringLiteral("Folder.ini"));

    // The expected order ignores case, with English.ini kept before english.ini; only files ending
    // in .ini in any case are listed, so notes.txt, the .bak file and the folder Folder.ini are
    // left out.
    EXPECT_EQ(listLanguageFiles(program),
              (QStringList{"A.b.ini", "deutsch.ini", "English.ini", "english.ini", "Upper.INI", "Zulu.ini"}));
    EXPECT_EQ(languageMenuEntries(program), (QStringList{"A.b", "deutsch", "English", "english", "Upper", "Zulu"}));
}

TEST_F(LanguagesTest, NoFolderOrNoFilesGivesAnEmptyList)
{
    EXPECT_TRUE(listLanguageFiles(program).isEmpty());
    EXPECT_TRUE(listLanguageFiles(dir.path() + QStringLiteral("/nowhere")).isEmpty());
}

TEST_F(LanguagesTest, MenuCaptionDropsTheLastFourCharacters)
{
    EXPECT_EQ(languageMenuCaption(QStringLiteral("A.b.ini")), QStringLiteral("A.b"));
    EXPECT_EQ(languageMenuCaption(QStringLiteral("Deutsch.ini")), QStringLiteral("Deutsch"));
    // ".ini" gives an empty caption, which shows the cut is by length rather than at a dot.
    EXPECT_EQ(languageMenuCaption(QStringLiteral(".ini")), QString());
}

TEST_F(LanguagesTest, FilePathFollowsTheSettingAndFallsBackToEnglish)
{
    touch(QStringLiteral("Deutsch.ini"));
    QDir().mkpath(languages + QStringLiteral("Folder.ini"));
    QFile outside(program + QStringLiteral("Outside.ini"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();

    struct Case {
        const char* setting; // nullptr: absent
        const char* file;
    };
    // A setting names a file that must be a regular file inside languages, otherwise the result is
    // English.ini; a path in the setting is cut to its file name, so the backslash path finds
    // Deutsch.ini and ../Outside.ini cannot reach the program folder.
    const Case cases[] = {
        {nullptr, "English.ini"},        // English.ini need not exist
        {"Deutsch.ini", "Deutsch.ini"},  {"Missing.ini", "English.ini"}, {"Folder.ini", "English.ini"},
        {"", "English.ini"},             {"../Outside.ini", "English.ini"}, // only the name inside the folder counts
        {"C:\\elsewhere\\Deutsch.ini", "Deutsch.ini"},
    };
    for (const Case& c : cases) {
        if (c.setting)
            settings->setValue(QStringLiteral("Language"), QString::fromUtf8(c.setting));
        else
            settings->remove(QStringLiteral("Language"));
        EXPECT_EQ(GetLanguageFilePath(*settings, program), languages + QLatin1String(c.file))
            << (c.setting ? c.setting : "(absent)");
    }
}

TEST_F(LanguagesTest, MissingFileLeavesTheSettingUnchanged)
{
    WriteLanguage(*settings, QStringLiteral("Klingon.ini"));
    // The fallback changes only the returned path; the stored value is still Klingon.ini.
    EXPECT_EQ(GetLanguageFilePath(*settings, program), languages + QStringLiteral("English.ini"));
    EXPECT_EQ(ReadLanguage(*settings), QStringLiteral("Klingon.ini"));
}

TEST_F(LanguagesTest, SaveStoresOnlyTheFileName)
{
    const char* paths[][2] = {
        {"C:\\Program Files\\Lumivale\\languages\\Deutsch.ini", "Deutsch.ini"},
        {"/opt/lumivale/languages/A.b.ini", "A.b.ini"},
        {"Plain.ini", "Plain.ini"},
    };
    for (const auto& p : paths) {
        SaveLanguageSetting(*settings, QString::fromUtf8(p[0]));
        // A new QSettings over the same file checks what was stored, not a value held in memory.
        QSettings reread(settings->fileName(), QSettings::IniFormat);
        EXPECT_EQ(ReadLanguage(reread), QString::fromUtf8(p[1]));
    }
}

TEST_F(LanguagesTest, SavedChoiceIsUsedOnTheNextStart)
{
    touch(QStringLiteral("Deutsch.ini"));
    SaveLanguageSetting(*settings, languages + QStringLiteral("Deutsch.ini"));
    QSettings nextStart(settings->fileName(), QSettings::IniFormat);
    EXPECT_EQ(GetLanguageFilePath(nextStart, program), languages + QStringLiteral("Deutsch.ini"));

    // Once the chosen file is deleted, the same saved setting falls back to English.ini.
    ASSERT_TRUE(QFile::remove(languages + QStringLiteral("Deutsch.ini")));
    EXPECT_EQ(GetLanguageFilePath(nextStart, program), languages + QStringLiteral("English.ini"));
}

} // namespace
