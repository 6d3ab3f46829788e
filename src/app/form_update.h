// The update window: how many days ago the last check for updates was, the installed version, and the
// maker's update page offered to the browser. The program never asks the network itself; the page opens
// only when the user clicks for it. The update settings window opens from here.
#pragma once

#include "i18n/language.h"

#include <QDate>
#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;
class QSettings;
class TFormCheckUpdate;

class TFormUpdate : public QDialog {
    Q_OBJECT

public:
    // openUrl hands an address to the desktop's browser (tests record it instead).
    TFormUpdate(QSettings& settings, std::function<bool(const QUrl& url)> openUrl, QWidget* parent = nullptr);

    // The Update button and menu entry: today becomes the day of the last check, and the window shows how
    // many days the check before it was ago.
    void checkNow(QDate today = QDate::currentDate());
    // At start: when the reminder is on and its days have passed, the same as checkNow with a line that
    // says it is time; otherwise nothing. True when the window was shown.
    bool remindIfDue(QDate today = QDate::currentDate());

    // The page the Open button offers: the maker's address (setting `MakerAddress`) with the update path,
    // the product and this version.
    QUrl updatePage() const;
    // Days since the previous check, as the window shows them.
    int shownDays() const { return days_; }
    TFormCheckUpdate* settingsWindow() const { return settingsWindow_; }

    void applyLanguage(const TLanguage& language);

    QLabel* LblLastCheck;
    QLabel* LblReminder;
    QLabel* LblVersionCaption;
    QLabel* LblVersion;
    QLabel* LblUpdatePage;
    QPushButton* BtnOpenUpdatePage;
    QPushButton* BtnUpdateSettings;
    QPushButton* BtnClose;

private:
    void present(QDate today, bool reminder);
    void showDays();

    QSettings& settings_;
    std::function<bool(const QUrl& url)> openUrl_;
    TFormCheckUpdate* settingsWindow_;
    TLanguage language_;
    int days_ = 0;
};
