/*
 * Asks how to sort the images: one radio group picks the key (file name, modified time or EXIF
 * time) and another picks the direction, shown above Ok and Cancel. Nothing is stored while the
 * user clicks. The caller reads key() and direction() after accept, and the radios keep their
 * state, so the last choice is preselected the next time.
 */
#include "editing/form_sort.h"

#include "i18n/interface_text.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormSort::TFormSort(QWidget* parent)
    : QDialog(parent),
      GrpKey(new QGroupBox(this)),
      RdoFilename(new QRadioButton(GrpKey)),
      RdoDatetime(new QRadioButton(GrpKey)),
      RdoEXIFDatetime(new QRadioButton(GrpKey)),
      GrpDirection(new QGroupBox(this)),
      RdoAscending(new QRadioButton(GrpDirection)),
      RdoDescending(new QRadioButton(GrpDirection)),
      BtnOk(new QPushButton(this)),
      BtnCancel(new QPushButton(this))
{
    RdoFilename->setObjectName(QStringLiteral("RdoFilename"));
    RdoDatetime->setObjectName(QStringLiteral("RdoDatetime"));
    RdoEXIFDatetime->setObjectName(QStringLiteral("RdoEXIFDatetime"));
    RdoAscending->setObjectName(QStringLiteral("RdoAscending"));
    RdoDescending->setObjectName(QStringLiteral("RdoDescending"));
    // Checking one radio in each group up front means key() and direction() already return
    // FileName and Ascending before the user changes anything.
    RdoFilename->setChecked(true);
    RdoAscending->setChecked(true);
    BtnOk->setDefault(true);

    auto* keys = new QVBoxLayout(GrpKey);
    keys->addWidget(RdoFilename);
    keys->addWidget(RdoDatetime);
    keys->addWidget(RdoEXIFDatetime);
    auto* directions = new QVBoxLayout(GrpDirection);
    directions->addWidget(RdoAscending);
    directions->addWidget(RdoDescending);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GrpKey);
    layout->addWidget(GrpDirection);
    layout->addLayout(buttons);

    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Captions start from a default TLanguage; applyLanguage replaces them later.
    applyLanguage(TLanguage());
}

// FileName is the fallback whenever neither of the other two key radios is checked.
TSortKey TFormSort::key() const
{
    if (RdoDatetime->isChecked())
        return TSortKey::ModifiedTime;
    if (RdoEXIFDatetime->isChecked())
        return TSortKey::ExifDateTime;
    return TSortKey::FileName;
}

TSortDirection TFormSort::direction() const
{
    // Only the Descending radio is read; any other state gives Ascending.
    return RdoDescending->isChecked() ? TSortDirection::Descending : TSortDirection::Ascending;
}

void TFormSort::applyLanguage(const TLanguage& language)
{
    const auto text = [&](const char* key) {
        return interfaceText(language, TInterfaceWindow::iwSort, QString::fromLatin1(key));
    };
    setWindowTitle(text("Sort Images"));
    GrpKey->setTitle(text("Sort images by"));
    RdoFilename->setText(text("File name"));
    RdoDatetime->setText(text("Modified date and time"));
    RdoEXIFDatetime->setText(text("EXIF date and time"));
    GrpDirection->setTitle(text("Sort direction"));
    RdoAscending->setText(text("Ascending"));
    RdoDescending->setText(text("Descending"));
    BtnOk->setText(text("Ok"));
    BtnCancel->setText(text("Cancel"));
}
