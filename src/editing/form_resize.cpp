/*
 * Edits two identical groups, for images and for videos. Each group has three exclusive resize
 * choices and a width and height that apply only to the third choice. The dialog writes straight
 * into a TResizeChoices held by reference: every radio toggle or spin-box change calls store,
 * which copies the whole widget state back into the choices and refreshes which size fields are
 * enabled. reload works the other way. It pushes the choices into the widgets while loading_
 * blocks the write-back, then stores once so the choices match the values as the widgets clamped
 * them.
 */
#include "editing/form_resize.h"

#include "i18n/interface_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// All four size fields share this range, and QSpinBox clamps any value outside it. A stored width
// of 0 shows as 2, and 9000 shows as 5000.
constexpr int kMinimumSize = 2;
constexpr int kMaximumSize = 5000;

QSpinBox* sizeField(QWidget* parent, const char* name)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(kMinimumSize, kMaximumSize);
    return field;
}

QRadioButton* choiceButton(QWidget* parent, const char* name)
{
    auto* button = new QRadioButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// One group: three choices, then the width and height of the given size beside the third.
void layOutGroup(QGroupBox* group, QRadioButton* notResize, QRadioButton* toMovie, QRadioButton* resizeTo,
                 QLabel* widthLabel, QSpinBox* width, QLabel* heightLabel, QSpinBox* height)
{
    auto* grid = new QGridLayout(group);
    grid->addWidget(notResize, 0, 0, 1, 5);
    grid->addWidget(toMovie, 1, 0, 1, 5);
    grid->addWidget(resizeTo, 2, 0);
    grid->addWidget(widthLabel, 2, 1);
    grid->addWidget(width, 2, 2);
    grid->addWidget(heightLabel, 2, 3);
    grid->addWidget(height, 2, 4);
}

// The three radios of a group share one parent group box, so Qt's auto-exclusive radios uncheck
// the other two when one is checked.
void check(QRadioButton* notResize, QRadioButton* toMovie, QRadioButton* resizeTo, TResizeChoice choice)
{
    switch (choice) {
    case TResizeChoice::NotResize:
        notResize->setChecked(true);
        break;
    case TResizeChoice::ResizeToMovie:
        toMovie->setChecked(true);
        break;
    case TResizeChoice::ResizeTo:
        resizeTo->setChecked(true);
        break;
    }
}

// Only two radios are read. When neither is checked, the result is ResizeToMovie, even if the
// third radio is unchecked too.
TResizeChoice checked(const QRadioButton* notResize, const QRadioButton* resizeTo)
{
    if (notResize->isChecked())
        return TResizeChoice::NotResize;
    if (resizeTo->isChecked())
        return TResizeChoice::ResizeTo;
    return TResizeChoice::ResizeToMovie;
}

} // namespace

// choices_ binds to the caller's object, which must outlive the dialog because store writes
// through it on every change.
TFormResize::TFormResize(TResizeChoices& choices, QWidget* parent)
    : QDialog(parent),
      GrpImage(new QGroupBox(this)),
      RdoImageNotResize(choiceButton(GrpImage, "RdoImageNotResize")),
      RdoImageResizeToMovie(choiceButton(GrpImage, "RdoImageResizeToMovie")),
      RdoImageResizeTo(choiceButton(GrpImage, "RdoImageResizeTo")),
      LblImageWidth(new QLabel(GrpImage)),
      EditImageWidth(sizeField(GrpImage, "EditImageWidth")),
      LblImageHeight(new QLabel(GrpImage)),
      EditImageHeight(sizeField(GrpImage, "EditImageHeight")),
      GrpVideo(new QGroupBox(this)),
      RdoVideoNotResize(choiceButton(GrpVideo, "RdoVideoNotResize")),
      RdoVideoResizeToMovie(choiceButton(GrpVideo, "RdoVideoResizeToMovie")),
      RdoVideoResizeTo(choiceButton(GrpVideo, "RdoVideoResizeTo")),
      LblVideoWidth(new QLabel(GrpVideo)),
      EditVideoWidth(sizeField(GrpVideo, "EditVideoWidth")),
      LblVideoHeight(new QLabel(GrpVideo)),
      EditVideoHeight(sizeField(GrpVideo, "EditVideoHeight")),
      BtnOk(new QPushButton(this)),
      BtnCancel(new QPushButton(this)),
      choices_(choices)
{
    layOutGroup(GrpImage, RdoImageNotResize, RdoImageResizeToMovie, RdoImageResizeTo, LblImageWidth,
                EditImageWidth, LblImageHeight, EditImageHeight);
    layOutGroup(GrpVideo, RdoVideoNotResize, RdoVideoResizeToMovie, RdoVideoResizeTo, LblVideoWidth,
                EditVideoWidth, LblVideoHeight, EditVideoHeight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GrpImage);
    layout->addWidget(GrpVideo);
    layout->addLayout(buttons);
    BtnOk->setDefault(true);

    // reload runs before the signals below are connected, so filling the widgets here cannot reach
    // store through them. The store at the end of reload still syncs the choices and sets the
    // enabled state.
    reload();
    // A radio switch fires toggled twice, once for the button turned off and once for the button
    // turned on. store reads the full state each time, so the last write is the correct one.
    for (QRadioButton* button : {RdoImageNotResize, RdoImageResizeToMovie, RdoImageResizeTo, RdoVideoNotResize,
                                 RdoVideoResizeToMovie, RdoVideoResizeTo})
        connect(button, &QRadioButton::toggled, this, &TFormResize::store);
    for (QSpinBox* field : {EditImageWidth, EditImageHeight, EditVideoWidth, EditVideoHeight})
        connect(field, &QSpinBox::valueChanged, this, &TFormResize::store);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    applyLanguage(TLanguage());
}

void TFormResize::reload()
{
    {
        // While loading_ is true, each store triggered by a setter skips the write. Without this,
        // checking the image radio would write the old widths back before the width fields were
        // set. The rollback restores false when the block ends.
        const QScopedValueRollback<bool> guard(loading_, true);
        check(RdoImageNotResize, RdoImageResizeToMovie, RdoImageResizeTo, choices_.Image);
        check(RdoVideoNotResize, RdoVideoResizeToMovie, RdoVideoResizeTo, choices_.Video);
        EditImageWidth->setValue(choices_.ImageWidth);
        EditImageHeight->setValue(choices_.ImageHeight);
        EditVideoWidth->setValue(choices_.VideoWidth);
        EditVideoHeight->setValue(choices_.VideoHeight);
    }
    // The fields clamp to their range; the choices hold what the dialog shows.
    store();
}

void TFormResize::store()
{
    // Even while loading, store still updates the enabled state, so during reload the size fields
    // follow the radios.
    if (!loading_) {
        choices_.Image = checked(RdoImageNotResize, RdoImageResizeTo);
        choices_.Video = checked(RdoVideoNotResize, RdoVideoResizeTo);
        choices_.ImageWidth = EditImageWidth->value();
        choices_.ImageHeight = EditImageHeight->value();
        choices_.VideoWidth = EditVideoWidth->value();
        choices_.VideoHeight = EditVideoHeight->value();
    }
    updateEnabling();
}

void TFormResize::updateEnabling()
{
    // The width and height fields and their labels are enabled only when the group's ResizeTo
    // radio is checked.
    const bool image = RdoImageResizeTo->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(LblImageWidth), static_cast<QWidget*>(EditImageWidth),
                            static_cast<QWidget*>(LblImageHeight), static_cast<QWidget*>(EditImageHeight)})
        widget->setEnabled(image);
    const bool video = RdoVideoResizeTo->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(LblVideoWidth), static_cast<QWidget*>(EditVideoWidth),
                            static_cast<QWidget*>(LblVideoHeight), static_cast<QWidget*>(EditVideoHeight)})
        widget->setEnabled(video);
}

void TFormResize::applyLanguage(const TLanguage& language)
{
    const auto text = [&](const char* key) {
        return interfaceText(language, TInterfaceWindow::iwResize, QString::fromLatin1(key));
    };
    setWindowTitle(text("Global Image and Video Resizing Options"));
    GrpImage->setTitle(text("Global Image Resizing Options"));
    RdoImageNotResize->setText(text("Do not resize image files"));
    RdoImageResizeToMovie->setText(text("Resize image to width and height of Flash Slide Movie"));
    RdoImageResizeTo->setText(text("Resize image to"));
    GrpVideo->setTitle(text("Global Video Resizing Options"));
    RdoVideoNotResize->setText(text("Do not resize video files"));
    RdoVideoResizeToMovie->setText(text("Resize video to width and height of Flash Slide Movie"));
    RdoVideoResizeTo->setText(text("Resize video to"));
    // Both groups use the same Width and Height keys, so one translation covers all four labels.
    for (QLabel* label : {LblImageWidth, LblVideoWidth})
        label->setText(text("Width"));
    for (QLabel* label : {LblImageHeight, LblVideoHeight})
        label->setText(text("Height"));
    BtnOk->setText(text("Ok"));
    BtnCancel->setText(text("Cancel"));
}
