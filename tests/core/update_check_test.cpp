// The update check's rules: days since the last check, when the start reminds, the update page address.
#include "base/settings.h"
#include "base/update_check.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

TEST(UpdateCheck, DaysSinceTheLastCheck)
{
    // Each pair is a stored last-check day and the whole days expected since it. From 2023-03-01
    // the leap February makes the count 366. A stored day ahead of today and an invalid day both
    // count as zero.
    const QDate today(2024, 3, 1);
    const std::pair<QDate, int> cases[] = {
        {today, 0},
        {QDate(2024, 2, 29), 1},            // across a leap day
        {QDate(2023, 3, 1), 366},
        {QDate(2024, 3, 9), 0},             // a stored day ahead of today
        {QDate(), 0},                       // no day at all
    };
    for (const auto& [last, days] : cases)
        EXPECT_EQ(DaysSinceUpdateCheck(last, today), days) << qPrintable(last.toString(Qt::ISODate));
}

TEST(UpdateCheck, ReminderComesWhenTheDaysHavePassed)
{
    const QDate today(2024, 3, 1);
    struct Case {
        bool autoUpdate;
        int updateDays;
        QDate last;
        bool due;
    };
    // A reminder is due once the days since the last check reach updateDays, so 14 of 15 days is
    // not due and 15 is. A count of 0 or -3 acts as 1, so yesterday is due and today is not. With
    // autoUpdate off, or with a stored day in the future, it is not due.
    const Case cases[] = {
        {true, 15, today.addDays(-14), false},
        {true, 15, today.addDays(-15), true},
        {true, 15, today.addDays(-400), true},
        {false, 15, today.addDays(-400), false}, // switched off: never
        {true, 0, today, false},                 // a count below 1 is once a day, not at every start
        {true, -3, today.addDays(-1), true},
        {true, 15, today.addDays(30), false},    // a day ahead of today
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateReminderDue(c.autoUpdate, c.updateDays, c.last, today), c.due)
            << c.autoUpdate << " " << c.updateDays << " " << qPrintable(c.last.toString(Qt::ISODate));
}

TEST(UpdateCheck, PageIsTheMakersAddressWithProductAndVersion)
{
    struct Case {
        const char* maker;
        const char* page; // without the query
    };
    const Case cases[] = {
        {"http://www.example.com/lumivale", "http://www.example.com/lumivale/update/update.php"},
        {"https://corvane.test/", "https://corvane.test/update/update.php"},
        {"  https://corvane.test/sw//  ", "https://corvane.test/sw/update/update.php"},
        {"https://corvane.test/sw?lang=de#top", "https://corvane.test/sw/update/update.php"},
        // Nothing but a web page: other schemes and malformed texts give the default site's page.
        {"file:///etc/passwd", "http://www.example.com/lumivale/update/update.php"},
        {"javascript:alert(1)", "http://www.example.com/lumivale/update/update.php"},
        {"/usr/bin/xterm", "http://www.example.com/lumivale/update/update.php"},
        {"http://", "http://www.example.com/lumivale/update/update.php"},
        {"", "http://www.example.com/lumivale/update/update.php"},
    };
    for (const Case& c : cases) {
        const QUrl url = UpdatePageUrl(QString::fromUtf8(c.maker), QStringLiteral("lumivale"), QStringLiteral("0.1.0"));
        EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString(), QString::fromUtf8(c.page)) << c.maker;
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("productid")), QStringLiteral("lumivale")) << c.maker;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("version")), QStringLiteral("0.1.0")) << c.maker;
        // productid and version must be the only two query items, whatever query the maker address
        // carried.
        EXPECT_EQ(query.queryItems().size(), 2) << c.maker;
    }
}

TEST(UpdateCheck, QueryValuesAreEncoded)
{
    // The & and = in the product id and the # in the version must be encoded, so they neither
    // split the query items nor start a fragment.
    const QUrl url = UpdatePageUrl(QStringLiteral("https://corvane.test"), QStringLiteral("a&b=c"),
                                   QStringLiteral("1.0 beta#2"));
    EXPECT_EQ(url.fragment(), QString());
    const QUrlQuery query(url);
    ASSERT_EQ(query.queryItems().size(), 2) << qPrintable(url.toString());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("productid"), QUrl::FullyDecoded), QStringLiteral("a&b=c"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("version"), QUrl::FullyDecoded), QStringLiteral("1.0 beta#2"));
}

TEST(UpdateCheck, MakerAddressSettingFallsBackToThePlaceholder)
{
    QTemporaryDir dir;
    // A settings file in a fresh temporary directory starts empty, so the first read gives the
    // default. A blank address that is written also reads back as the default.
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    EXPECT_EQ(ReadMakerAddress(settings), QString::fromLatin1(kDefaultMakerAddress));
    WriteMakerAddress(settings, QStringLiteral("https://corvane.test"));
    EXPECT_EQ(ReadMakerAddress(settings), QStringLiteral("https://corvane.test"));
    WriteMakerAddress(settings, QStringLiteral("   "));
    EXPECT_EQ(ReadMakerAddress(settings), QString::fromLatin1(kDefaultMakerAddress));
}

} // namespace
