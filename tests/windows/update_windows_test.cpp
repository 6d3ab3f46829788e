// The update window and its settings window: the days since the last check, the page offered to the
// browser only on the user's click, and the reminder settings written only on OK.
#include "app/form_check_update.h"
#include "app/form_update.h"
#include "base/settings.h"

#include "common/scratch_dir.h"
#include "windows/qt_app.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// A single TFormUpdate is built on an INI file in a scratch folder. Its URL opener only records
// the URL and reports success, so no browser starts.
class UpdateWindows : public ::testing::Test {
protected:
    UpdateWindows()
        : settings_(QString::fromStdString(dir_.File("settings.ini")), QSettings::IniFormat),
          window_(settings_, [this](const QUrl& url) {
              opened_ << url;
              return true;
          })
    {
    }

    // First of the members: the window below needs the application, and ctest runs each test alone.
    QApplication& app_ = windowstest::App();
    // dir_ is declared before settings_ because the INI path comes from it.
    testcommon::TScratchDir dir_;
    QSettings settings_;
    QList<QUrl> opened_;
    // Declared last, window_ is built after settings_ and destroyed before it, so its reference to
    // settings_ stays valid for its whole life.
    TFormUpdate window_;
};

TEST_F(UpdateWindows, TellsTheDaysSinceThePreviousCheckAndRecordsToday)
{
    // A fixed day keeps the expected texts independent of the clock.
    const QDate today(2024, 3, 1);
    struct Case {
        QDate previous; // invalid: never checked
        int days;
        const char* text;
    };
    const Case cases[] = {
        {QDate(), 0, "You checked for updates today."},
        {today, 0, "You checked for updates today."},
        {today.addDays(-1), 1, "You last checked for updates yesterday."},
        {today.addDays(-40), 40, "You last checked for updates 40 days ago."},
    };
    for (const Case& c : cases) {
        // Clearing first means each case starts with no stored check date unless it writes one.
        settings_.clear();
        if (c.previous.isValid())
            WriteUpdateDate(settings_, c.previous);
        // checkNow shows the window, counts the days from the stored date to today (0 when there
        // is none) and stores today.
        window_.checkNow(today);
        EXPECT_TRUE(window_.isVisible());
        EXPECT_EQ(window_.shownDays(), c.days);
        EXPECT_EQ(window_.LblLastCheck->text(), QString::fromUtf8(c.text));
        EXPECT_FALSE(window_.LblReminder->isVisibleTo(&window_)) << "the button is no reminder";
        // The fallback passed here is a different date, so equality proves today was written.
        EXPECT_EQ(ReadUpdateDate(settings_, QDate(2000, 1, 1)), today);
        window_.hide();
    }
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(UpdateWindows, ReminderOnlyWhenDueAndThenNotAgainTheSameDay)
{
    const QDate today(2024, 3, 1);
    // An interval of 10 days with the last check 10 days ago makes the reminder due.
    WriteUpdateDays(settings_, 10);
    WriteUpdateDate(settings_, today.addDays(-10));
    ASSERT_TRUE(window_.remindIfDue(today));
    EXPECT_TRUE(window_.LblReminder->isVisibleTo(&window_));
    EXPECT_EQ(window_.shownDays(), 10);
    window_.hide();
    // The reminder counts as the check: the next start that day stays quiet.
    EXPECT_FALSE(window_.remindIfDue(today));
    EXPECT_FALSE(window_.isVisible());
    // Nine days after the reminder is not yet due, while ten days after is, so the reminder is due
    // once the days reach the interval.
    EXPECT_FALSE(window_.remindIfDue(today.addDays(9)));
    EXPECT_TRUE(window_.remindIfDue(today.addDays(10)));
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(UpdateWindows, OpenButtonOffersTheMakersUpdatePage)
{
    struct Case {
        const char* maker; // empty: the setting is absent
        const char* page;
    };
    // An absent setting and a file address both fall back to the default page; an https address
    // gets update/update.php appended.
    const Case cases[] = {
        {"", "http://www.example.com/lumivale/update/update.php"},
        {"https://corvane.test/", "https://corvane.test/update/update.php"},
        {"file:///usr/bin/xterm", "http://www.example.com/lumivale/update/update.php"},
    };
    for (const Case& c : cases) {
        settings_.clear();
        if (*c.maker)
            WriteMakerAddress(settings_, QString::fromUtf8(c.maker));
        opened_.clear();
        window_.checkNow(QDate(2024, 3, 1));
        window_.BtnOpenUpdatePage->click();
        ASSERT_EQ(opened_.size(), 1) << c.maker;
        // The query is removed before comparing the address, and its items are checked separately.
        EXPECT_EQ(opened_.first().adjusted(QUrl::RemoveQuery).toString(), QString::fromUtf8(c.page));
        const QUrlQuery query(opened_.first());
        // The product id and the version travel in the query whatever the maker address is.
        EXPECT_EQ(query.queryItemValue("productid"), "lumivale");
        EXPECT_EQ(query.queryItemValue("version"), LUMIVALE_VERSION);
        EXPECT_FALSE(window_.isVisible()) << "the window closes once the page is handed to the browser";
    }
}

TEST_F(UpdateWindows, SettingsWindowEditsTheReminderOnlyOnOk)
{
    TFormCheckUpdate* settingsWindow = window_.settingsWindow();
    WriteAutoUpdate(settings_, true);
    WriteUpdateDays(settings_, 15);
    window_.checkNow(QDate(2024, 3, 1));
    // The settings button opens the settings window filled from settings_.
    window_.BtnUpdateSettings->click();
    ASSERT_TRUE(settingsWindow->isVisible());
    EXPECT_TRUE(settingsWindow->ChkAutoUpdate->isChecked());
    EXPECT_EQ(settingsWindow->EditUpdateDays->value(), 15);

    settingsWindow->ChkAutoUpdate->setChecked(false);
    // Unchecking the reminder disables the day count.
    EXPECT_FALSE(settingsWindow->EditUpdateDays->isEnabled());
    // Cancel writes nothing, so the stored flag stays true.
    settingsWindow->BtnCancel->click();
    EXPECT_TRUE(ReadAutoUpdate(settings_));

    struct Case {
        bool enabled;
        int days;
    };
    // The first case keeps the 15 loaded from settings_, and OK still writes it back even with the
    // reminder off. The last case uses 1, the lowest count the window allows.
    for (const Case c : {Case{false, 15}, Case{true, 30}, Case{true, 1}}) {
        settingsWindow->showSettings();
        settingsWindow->ChkAutoUpdate->setChecked(c.enabled);
        if (c.enabled)
            settingsWindow->EditUpdateDays->setValue(c.days);
        settingsWindow->BtnOk->click();
        EXPECT_FALSE(settingsWindow->isVisible());
        EXPECT_EQ(ReadAutoUpdate(settings_), c.enabled);
        EXPECT_EQ(ReadUpdateDays(settings_), c.days);
    }

    // A hand-edited count outside the window's range shows at the nearest limit.
    for (const auto& [stored, shown] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{5000, 365}}) {
        WriteUpdateDays(settings_, stored);
        settingsWindow->showSettings();
        // The window shows counts in the range 1 to 365, so 0 and -3 appear as 1 and 5000 appears
        // as 365.
        EXPECT_EQ(settingsWindow->EditUpdateDays->value(), shown) << stored;
        // reject closes the window like Cancel, without writing the shown count back.
        settingsWindow->reject();
        EXPECT_EQ(ReadUpdateDays(settings_), stored) << "cancel keeps even an odd value";
    }
    EXPECT_TRUE(opened_.isEmpty());
}

} // namespace
