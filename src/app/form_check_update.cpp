/*
 * Builds the update settings dialog and moves two settings between the settings store and its
 * fields. showSettings reads the reminder switch and the day count into the check box and spin
 * box, then opens the window; accept writes both back before closing, and closing any other way
 * leaves the settings untouched. The check box's toggled signal enables the days label and spin
 * box only while reminders are on. The constructor calls applyLanguage with a default TLanguage,
 * so every caption has a text before a language is chosen.
 */
#include "app/form_check_update.h"

#include "base/settings.h"
#include "i18n/interface_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A year is the longest pause the window offers; hand-edited values beyond are shown at the limit.
constexpr int kMostUpdateDays = 365;

} // namespace

TFormCheckUpdate::TFormCheckUpdate(QSettings& settings, QWidget* parent)
    : QDialog(parent),
      ChkAutoUpdate(new QCheckBox(this)),
      LblUpdateDays(new QLabel(this)),
      EditUpdateDays(new QSpinBox(this)),
      BtnOk(new QPushButton(this)),
      BtnCancel(new QPushButton(this)),
      settings_(settings)
{
    setObjectName(QStringLiteral("TFormCheckUpdate"));
    ChkAutoUpdate->setObjectName(QStringLiteral("ChkAutoUpdate"));
    EditUpdateDays->setObjectName(QStringLiteral("EditUpdateDays"));
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // The spin box accepts 1 to kMostUpdateDays; showSettings clamps the stored value into this
    // same range before showing it.
    EditUpdateDays->setRange(1, kMostUpdateDays);
    LblUpdateDays->setBuddy(EditUpdateDays);
    BtnOk->setDefault(true);

    auto* days = new QHBoxLayout;
    days->addSpacing(20);
    days->addWidget(LblUpdateDays);
    days->addWidget(EditUpdateDays);
    days->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ChkAutoUpdate);
    layout->addLayout(days);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(ChkAutoUpdate, &QCheckBox::toggled, EditUpdateDays, &QWidget::setEnabled);
    connect(ChkAutoUpdate, &QCheckBox::toggled, LblUpdateDays, &QWidget::setEnabled);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    applyLanguage(TLanguage());
}

void TFormCheckUpdate::showSettings()
{
    const bool enabled = ReadAutoUpdate(settings_);
    ChkAutoUpdate->setChecked(enabled);
    // setChecked emits toggled only when the state changes, so the enabled states are set directly
    // as well: at the first opening the box is already unchecked, and a stored false would
    // otherwise leave the days fields enabled.
    EditUpdateDays->setEnabled(enabled);
    LblUpdateDays->setEnabled(enabled);
    // A hand-edited 0 shows as 1 and 1000 as 365, and pressing OK then stores the clamped value.
    EditUpdateDays->setValue(std::clamp(ReadUpdateDays(settings_), 1, kMostUpdateDays));
    // open() returns at once, so the settings are written later, only by accept.
    open();
}

void TFormCheckUpdate::accept()
{
    WriteAutoUpdate(settings_, ChkAutoUpdate->isChecked());
    WriteUpdateDays(settings_, EditUpdateDays->value());
    QDialog::accept();
}

void TFormCheckUpdate::applyLanguage(const TLanguage& language)
{
    // Each caption is looked up by its English text as the key in the iwCheckUpdate section.
    const auto text = [&](const char* key) {
        return interfaceText(language, TInterfaceWindow::iwCheckUpdate, QString::fromLatin1(key));
    };
    setWindowTitle(text("Update Settings"));
    ChkAutoUpdate->setText(text("Remind me to check for updates"));
    LblUpdateDays->setText(text("Days between reminders"));
    BtnOk->setText(text("Ok"));
    BtnCancel->setText(text("Cancel"));
}
