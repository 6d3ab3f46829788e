// The rules of the update check: how long ago the last check was, when the start reminds the user, and
// the address of the maker's update page. Nothing here contacts the network; the windows only offer the
// page to the browser when the user asks.
#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

inline constexpr char kUpdateProductId[] = "lumivale";
inline constexpr char kUpdatePagePath[] = "/update/update.php";

// Whole days from the last check to today; 0 when the stored day lies ahead (a clock put back, a hand edit).
int DaysSinceUpdateCheck(QDate lastCheck, QDate today);

// Whether the start shows the update reminder: the automatic check is on and at least updateDays days
// have passed since the last check. A count below 1 (only a hand-edited store holds one) counts as 1, so
// the reminder comes at most once a day.
bool UpdateReminderDue(bool autoUpdate, int updateDays, QDate lastCheck, QDate today);

// makerAddress + "/update/update.php?productid=...&version=...", the query built with QUrlQuery so the
// values are encoded. Only an absolute http or https address is used; anything else (a hand-edited
// "file:" or program link, a relative or malformed text) gives the page under kDefaultMakerAddress, so the
// setting can never make the browser open something other than a web page.
QUrl UpdatePageUrl(const QString& makerAddress, const QString& productId, const QString& version);
