#include "app/languages.h"
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LanguagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + QStringLiteral("/program/");
        languages = program + QStringLiteral("languages/");
        QDir().mkpath(languages);
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }

    void touch(const QString& name)
    {
        QFile file(languages + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(name);
        file.write("[INTERFACE]\n");
    }

    QTemporaryDir dir;
    QString program;
    QString languages;
    std::unique_ptr<QSettings> settings;
};

TEST_F(LanguagesTest, ListIsSortedWhateverTheCreationOrder)
{
    // Created out of order; the file system may list them in any order.
    for (const char* name : {"Zulu.ini", "deutsch.ini", "English.ini", "A.b.ini", "Upper.INI", "english.ini"})
        touch(QLatin1String(name));
    touch(QStringLiteral("notes.txt"));
    touch(QStringLiteral("English.ini.bak"));
    QDir().mkpath(languages + QStringLiteral("Folder.ini"));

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

    ASSERT_TRUE(QFile::remove(languages + QStringLiteral("Deutsch.ini")));
    EXPECT_EQ(GetLanguageFilePath(nextStart, program), languages + QStringLiteral("English.ini"));
}

} // namespace
