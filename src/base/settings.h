// The user's settings: the interface language, the update-check values and the maker's web address. The caller passes the
// settings store, so tests can use an ini file of their own; OpenUserSettings() gives the real one.
// Readers return their default when the store cannot be read; writers do nothing when it cannot be written.
#pragma once

#include <QDate>
#include <QSettings>
#include <QString>
#include <memory>

// QSettings("Corvane", "Lumivale"): HKCU\Software\Corvane\Lumivale on Windows, an ini file elsewhere.
std::unique_ptr<QSettings> OpenUserSettings();

inline constexpr int kDefaultUpdateDays = 15;

// `Language`: file name of the interface language file; "English.ini" when absent.
QString ReadLanguage(QSettings& settings);
void WriteLanguage(QSettings& settings, const QString& fileName);

// `UpdateDate`: the day of the last update check, kept as an 8-byte day count (days since 1899-12-30,
// little-endian IEEE double); today when absent or unreadable.
QDate ReadUpdateDate(QSettings& settings, QDate today = QDate::currentDate());
void WriteUpdateDate(QSettings& settings, QDate day);

// `AutoUpdate`: whether the update check runs by itself, kept as 0/1; true when absent.
bool ReadAutoUpdate(QSettings& settings);
void WriteAutoUpdate(QSettings& settings, bool enabled);

// `UpdateDays`: days between automatic update checks; 15 when absent.
int ReadUpdateDays(QSettings& settings);
void WriteUpdateDays(QSettings& settings, int days);

// `MakerAddress`: the maker's web site, under which the update page lives; kDefaultMakerAddress when absent
// or empty. Kept as the user or an installer wrote it: UpdatePageUrl (base/update_check.h) decides whether
// it is usable.
inline constexpr char kDefaultMakerAddress[] = "http://www.example.com/lumivale";
QString ReadMakerAddress(QSettings& settings);
void WriteMakerAddress(QSettings& settings, const QString& address);
