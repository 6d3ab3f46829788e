/*
 * Date and URL rules for the update check, with no network access: day counts come from
 * QDate::daysTo, and the page URL is built from the stored address or, when that fails the
 * web-address test, from kDefaultMakerAddress.
 */
#include "base/update_check.h"

#include "base/settings.h"

#include <QUrlQuery>
#include <algorithm>

namespace {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

int DaysSinceUpdateCheck(QDate lastCheck, QDate today)
{
    if (!lastCheck.isValid() || !today.isValid())
        return 0;
    // A stored day after today gives a negative daysTo, which is clamped to 0; an invalid date on
    // either side also gives 0.
    return static_cast<int>(std::max<qint64>(0, lastCheck.daysTo(today)));
}

bool UpdateReminderDue(bool autoUpdate, int updateDays, QDate lastCheck, QDate today)
{
    return autoUpdate && DaysSinceUpdateCheck(lastCheck, today) >= std::max(updateDays, 1);
}

QUrl UpdatePageUrl(const QString& makerAddress, const QString& productId, const QString& version)
{
    QUrl site(makerAddress.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(site))
        site = QUrl(QString::fromLatin1(kDefaultMakerAddress));
    // The site's own query and fragment have no place on the update page.
    site.setQuery(QString());
    site.setFragment(QString());
    QString path = site.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    site.setPath(path + QLatin1String(kUpdatePagePath));

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("productid"), productId);
    query.addQueryItem(QStringLiteral("version"), version);
    site.setQuery(query);
    return site;
}
