/*
 * Builds the update window and drives it from the date of the last check kept in the settings.
 * checkNow and remindIfDue both end in present, which works out the days since the previous check,
 * stores today as the new check date and shows the window. remindIfDue first asks
 * UpdateReminderDue whether the reminder switch, the day count and that date make a reminder due.
 * The Open button hands updatePage to the openUrl callback and closes as accepted; the settings
 * button opens the owned TFormCheckUpdate. applyLanguage keeps the language so that showDays can
 * rebuild the day text after every check.
 */
#include "app/form_update.h"

#include "app/form_check_update.h"
#include "base/settings.h"
#include "base/update_check.h"
#include "i18n/interface_text.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

TFormUpdate::TFormUpdate(QSettings& settings, std::function<bool(const QUrl& url)> openUrl, QWidget* parent)
    : QDialog(parent),
      LblLastCheck(new QLabel(this)),
      LblReminder(new QLabel(this)),
      LblVersionCaption(new QLabel(this)),
      LblVersion(new QLabel(QStringLiteral(LUMIVALE_VERSION), this)),
      LblUpdatePage(new QLabel(this)),
      BtnOpenUpdatePage(new QPushButton(this)),
      BtnUpdateSettings(new QPushButton(this)),
      BtnClose(new QPushButton(this)),
      settings_(settings),
      openUrl_(std::move(openUrl)),
      settingsWindow_(new TFormCheckUpdate(settings, this))
{
    setObjectName(QStringLiteral("TFormUpdate"));
    LblLastCheck->setObjectName(QStringLiteral("LblLastCheck"));
    LblReminder->setObjectName(QStringLiteral("LblReminder"));
    LblVersion->setObjectName(QStringLiteral("LblVersion"));
    BtnOpenUpdatePage->setObjectName(QStringLiteral("BtnOpenUpdatePage"));
    BtnUpdateSettings->setObjectName(QStringLiteral("BtnUpdateSettings"));
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    QFont bold = LblReminder->font();
    bold.setBold(true);
    LblReminder->setFont(bold);
    LblReminder->setWordWrap(true);
    LblLastCheck->setWordWrap(true);
    LblUpdatePage->setWordWrap(true);
    // Selectable so that the version can be copied with the mouse.
    LblVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    BtnOpenUpdatePage->setDefault(true);

    auto* version = new QHBoxLayout;
    version->addWidget(LblVersionCaption);
    version->addWidget(LblVersion);
    version->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnUpdateSettings);
    buttons->addStretch();
    buttons->addWidget(BtnOpenUpdatePage);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblReminder);
    layout->addWidget(LblLastCheck);
    layout->addLayout(version);
    layout->addSpacing(6);
    layout->addWidget(LblUpdatePage);
    layout->addStretch();
    layout->addLayout(buttons);
    // The wrapped texts need a width to wrap at; this one keeps them to a few lines in every language.
    setMinimumWidth(460);

    // The window closes as accepted whatever openUrl returns.
    connect(BtnOpenUpdatePage, &QPushButton::clicked, this, [this] {
        openUrl_(updatePage());
        accept();
    });
    // Each click refills the settings window from the stored values before it opens.
    connect(BtnUpdateSettings, &QPushButton::clicked, settingsWindow_, &TFormCheckUpdate::showSettings);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    applyLanguage(TLanguage());
}

void TFormUpdate::checkNow(QDate today)
{
    present(today, false);
}

bool TFormUpdate::remindIfDue(QDate today)
{
    // All four inputs are read afresh from the settings, so a change made in the settings window
    // counts at the next call; when no reminder is due, nothing is shown and the check date is not
    // written.
    if (!UpdateReminderDue(ReadAutoUpdate(settings_), ReadUpdateDays(settings_), ReadUpdateDate(settings_, today), today))
        return false;
    present(today, true);
    return true;
}

void TFormUpdate::present(QDate today, bool reminder)
{
    // The days are those before this check, so they are read before today is written.
    days_ = DaysSinceUpdateCheck(ReadUpdateDate(settings_, today), today);
    // From here on later calls measure from today, so a second check on the same day counts from
    // this one.
    WriteUpdateDate(settings_, today);
    // The same window object is reused, so checkNow must hide the reminder line that an earlier
    // remindIfDue may have shown.
    LblReminder->setVisible(reminder);
    showDays();
    // show, raise and activateWindow bring a window that is already open to the front rather than
    // opening a second one.
    show();
    raise();
    activateWindow();
}

QUrl TFormUpdate::updatePage() const
{
    // Built from the MakerAddress setting, the fixed product id and the build's version.
    return UpdatePageUrl(ReadMakerAddress(settings_), QString::fromLatin1(kUpdateProductId),
                         QStringLiteral(LUMIVALE_VERSION));
}

void TFormUpdate::showDays()
{
    const auto text = [&](const char* key) {
        return interfaceText(language_, TInterfaceWindow::iwUpdate, QString::fromLatin1(key));
    };
    // 0 and 1 have their own sentences; any other count fills %1, so 12 gives "You last checked
    // for updates 12 days ago."
    if (days_ == 0)
        LblLastCheck->setText(text("You checked for updates today."));
    else if (days_ == 1)
        LblLastCheck->setText(text("You last checked for updates yesterday."));
    else
        LblLastCheck->setText(text("You last checked for updates %1 days ago.").arg(days_));
}

void TFormUpdate::applyLanguage(const TLanguage& language)
{
    // Stored first because showDays, called below, reads language_ rather than the argument.
    language_ = language;
    const auto text = [&](const char* key) {
        return interfaceText(language_, TInterfaceWindow::iwUpdate, QString::fromLatin1(key));
    };
    setWindowTitle(text("Check for Updates"));
    LblReminder->setText(text("It is time to look for a new version of Lumivale."));
    LblVersionCaption->setText(text("Installed version"));
    LblUpdatePage->setText(
        text("Open the update page in your web browser to see whether a newer version is available."));
    BtnOpenUpdatePage->setText(text("Open Update Page"));
    BtnUpdateSettings->setText(text("Update Settings"));
    BtnClose->setText(text("Close"));
    // Redraws the day text in the new language, using the days of the last present, or 0 before
    // any check.
    showDays();
    // The owned settings window is translated along with this one.
    settingsWindow_->applyLanguage(language);
}
