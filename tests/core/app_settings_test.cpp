/*
 * Tests the typed read and write helpers over an INI-format QSettings file in a temporary folder.
 * open() gives a new store on the same file at each call, so a value read back has passed through
 * the file rather than a store's memory. Each reader returns a fixed default when its key is
 * absent or unreadable, and ReadUpdateDate takes its default date as an argument. The last tests
 * cover the raw eight-byte form of the update date and a store whose file cannot be created.
 */
#include "base/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A fresh store over the same file, as the next reader would open it.
    std::unique_ptr<QSettings> open() const
    {
        // Each call opens a separate store, owned by the caller through the unique_ptr.
        return std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }

    QTemporaryDir dir;
};

TEST_F(SettingsTest, DefaultsWhenAbsent)
{
    auto settings = open();
    const QDate today(2024, 2, 29);
    // The defaults for an empty store are English.ini, the date passed in, automatic update on,
    // and 15 days.
    EXPECT_EQ(ReadLanguage(*settings), QStringLiteral("English.ini"));
    EXPECT_EQ(ReadUpdateDate(*settings, today), today);
    EXPECT_TRUE(ReadAutoUpdate(*settings));
    EXPECT_EQ(ReadUpdateDays(*settings), 15);
}

TEST_F(SettingsTest, RoundTripsThroughTheFile)
{
    struct Case {
        const char* language;
        QDate day;
        bool autoUpdate;
        int days;
    };
    // The cases cover a zero and a negative day count, a non-ASCII name, and dates on both sides
    // of day 0 of the stored count.
    const Case cases[] = {
        {"Deutsch.ini", QDate(2024, 2, 29), false, 0},
        {"Español.ini", QDate(1899, 12, 30), true, 365},
        {"A.b.ini", QDate(1800, 1, 1), false, -3}, // before day 0 of the count
        {"English.ini", QDate(2100, 12, 31), true, 15},
    };
    for (const Case& c : cases) {
        {
            auto settings = open();
            WriteLanguage(*settings, QString::fromUtf8(c.language));
            WriteUpdateDate(*settings, c.day);
            WriteAutoUpdate(*settings, c.autoUpdate);
            WriteUpdateDays(*settings, c.days);
        }
        auto settings = open();
        EXPECT_EQ(ReadLanguage(*settings), QString::fromUtf8(c.language));
        EXPECT_EQ(ReadUpdateDate(*settings, QDate(2000, 1, 1)), c.day);
        EXPECT_EQ(ReadAutoUpdate(*settings), c.autoUpdate);
        EXPECT_EQ(ReadUpdateDays(*settings), c.days);
    }
}

TEST_F(SettingsTest, EachWriteReachesTheFileAtOnce)
{
    auto writer = open();
    WriteUpdateDays(*writer, 42);
    // The writer is still open; another store sees the value already.
    EXPECT_EQ(ReadUpdateDays(*open()), 42);
}

TEST_F(SettingsTest, UpdateDateIsAnEightByteDayCount)
{
    auto settings = open();
    WriteUpdateDate(*settings, QDate(1900, 1, 1));
    // The date is stored as raw bytes, not as date text.
    const QByteArray stored = settings->value(QStringLiteral("UpdateDate")).toByteArray();
    // 2.0 as a little-endian IEEE double: day 0 is 1899-12-30.
    EXPECT_EQ(stored, QByteArray::fromHex("0000000000000040"));

    // A day count with a time of day still gives its day.
    settings->setValue(QStringLiteral("UpdateDate"), QByteArray::fromHex("0000000000000440")); // 2.5
    // The half day is dropped, so 2.5 reads back as the same day that 2.0 gave.
    EXPECT_EQ(ReadUpdateDate(*settings, QDate(2000, 1, 1)), QDate(1900, 1, 1));
}

TEST_F(SettingsTest, UnreadableValuesGiveDefaults)
{
    QFile file(dir.filePath(QStringLiteral("settings.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Text that is not a date, a boolean or a number falls back to each reader's default.
    file.write("[General]\nUpdateDate=not a date\nAutoUpdate=maybe\nUpdateDays=many\n");
    file.close();
    auto settings = open();
    EXPECT_EQ(ReadUpdateDate(*settings, QDate(2001, 2, 3)), QDate(2001, 2, 3));
    EXPECT_TRUE(ReadAutoUpdate(*settings));
    EXPECT_EQ(ReadUpdateDays(*settings), 15);

    // Bytes too short for the eight-byte form, and infinity, both give back the default date
    // passed in.
    settings->setValue(QStringLiteral("UpdateDate"), QByteArray("short"));
    EXPECT_EQ(ReadUpdateDate(*settings, QDate(2001, 2, 3)), QDate(2001, 2, 3));
    settings->setValue(QStringLiteral("UpdateDate"), QByteArray::fromHex("000000000000f07f")); // +infinity
    EXPECT_EQ(ReadUpdateDate(*settings, QDate(2001, 2, 3)), QDate(2001, 2, 3));
    // "False" reads as false, while "maybe" above gave the default, so only recognised words
    // change the value.
    settings->setValue(QStringLiteral("AutoUpdate"), QStringLiteral("False"));
    EXPECT_FALSE(ReadAutoUpdate(*settings));
}

TEST_F(SettingsTest, StoreThatCannotBeWrittenIsLeftAlone)
{
    // The settings file would have to go inside a plain file, so it can be neither read nor written.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The store's parent path is a plain file, so the store can neither create its file nor read
    // one.
    QSettings settings(dir.filePath(QStringLiteral("blocker/settings.ini")), QSettings::IniFormat);
    WriteUpdateDays(settings, 99);
    WriteLanguage(settings, QStringLiteral("Deutsch.ini"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("blocker/settings.ini"))));
    QSettings again(dir.filePath(QStringLiteral("blocker/settings.ini")), QSettings::IniFormat);
    // After the failed writes, a new store over the same path still reads the defaults.
    EXPECT_EQ(ReadUpdateDays(again), 15);
    EXPECT_EQ(ReadLanguage(again), QStringLiteral("English.ini"));
}

} // namespace
