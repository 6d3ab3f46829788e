// The update settings window: whether the start reminds the user to check for updates (`AutoUpdate`) and
// after how many days (`UpdateDays`). The fields are read from the settings each time the window opens,
// and written back only on OK.
#pragma once

#include "i18n/language.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSettings;
class QSpinBox;

class TFormCheckUpdate : public QDialog {
    Q_OBJECT

public:
    explicit TFormCheckUpdate(QSettings& settings, QWidget* parent = nullptr);

    // Fills the fields from the settings and opens the window (modal to its parent, without blocking).
    void showSettings();
    // OK: the fields go into the settings.
    void accept() override;

    void applyLanguage(const TLanguage& language);

    QCheckBox* ChkAutoUpdate;
    QLabel* LblUpdateDays;
    QSpinBox* EditUpdateDays;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    QSettings& settings_;
};
