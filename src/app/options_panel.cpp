/*
 * Builds the movie options panel and keeps its controls and project_.movie in step.
 * reloadFromProject writes the project into the controls with loading_ set, so their change
 * signals store nothing, and then stores once so the project takes any clamped values. Every later
 * control change runs store, which copies all controls into the project, updates which controls
 * are enabled and emits optionsChanged. Captions are registered with captions_ as widgets are
 * built and are replaced by applyLanguage; setStyleBox places an outside widget in the bottom
 * slot.
 */
#include "app/options_panel.h"

#include "project/panel_rules.h"
#include "widgets/widget_kit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr auto kOptions = TInterfaceWindow::iwOptionsPanel;

} // namespace

TOptionsPanel::TOptionsPanel(TProject& project, QWidget* parent)
    : QWidget(parent)
    , project_(project)
    , captions_(kOptions)
{
    // browseSound and pickSolidColor call these members, not the dialogs directly.
    chooseSoundFile = [this](const QString& current) {
        return QFileDialog::getOpenFileName(this, QString(), current, QStringLiteral("Sound files (*.mp3 *.wav)"));
    };
    // Returns nullopt when the dialog is cancelled, which leaves the colour unchanged.
    chooseColor = [this](TColor current) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(toQColor(current), this);
        if (!chosen.isValid()) return std::nullopt;
        return fromQColor(chosen);
    };

    auto* layout = new QVBoxLayout(this);
    auto* step = named(new QLabel, "LblStep");
    QFont bold = step->font();
    bold.setBold(true);
    step->setFont(bold);
    auto* hint = new QLabel;
    captions_.add(step, "Step 2");
    captions_.add(hint, "Setup size, options and style for your Flash slideshow and gallery.");
    layout->addWidget(step);
    layout->addWidget(hint);
    layout->addWidget(buildSizeGroup());
    layout->addWidget(buildSoundGroup());
    layout->addWidget(buildMovieGroup());
    layout->addWidget(buildLinkGroup());
    styleSlot_ = named(new QWidget, "StyleSlot");
    styleLayout_ = new QVBoxLayout(styleSlot_);
    styleLayout_->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the style slot the spare height.
    layout->addWidget(styleSlot_, 1);

    // Captions are shown from a default TLanguage until a language is applied.
    captions_.apply(TLanguage{});
    connectControls();
    reloadFromProject();
}

QWidget* TOptionsPanel::buildSizeGroup()
{
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    // Width and height take 1–10000 and frame rate 1–100; setValue clamps values into these
    // ranges.
    EditWidth = numberField("EditWidth", 1, 10000);
    EditHeight = numberField("EditHeight", 1, 10000);
    EditFrameRate = numberField("EditFrameRate", 1, 100);
    CmbVersion = named(new QComboBox, "CmbVersion");
    for (const char* version : SwfVersionTable) CmbVersion->addItem(QString::fromLatin1(version));
    const std::pair<const char*, QWidget*> rows[] = {
        {"Width", EditWidth}, {"Height", EditHeight}, {"Framerate", EditFrameRate}, {"Version", CmbVersion}};
    int column = 0;
    // Label and field pairs fill one grid row: columns 0–1 width, 2–3 height, 4–5 frame rate, 6–7
    // version.
    for (const auto& [key, field] : rows) {
        auto* label = new QLabel;
        // The frame rate shares its word with the slide panel's FLV frame rate.
        const auto window = field == EditFrameRate ? TInterfaceWindow::iwSlidePanel : kOptions;
        captions_.add(label, window, key);
        grid->addWidget(label, 0, column++);
        grid->addWidget(field, 0, column++);
    }
    return group;
}

QWidget* TOptionsPanel::buildSoundGroup()
{
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    ChkSound = named(new QCheckBox, "ChkSound");
    EditSoundFile = named(new QLineEdit, "EditSoundFile");
    BtnBrowseSound = named(new QPushButton, "BtnBrowseSound");
    ChkSoundLoop = named(new QCheckBox, "ChkSoundLoop");
    EditSoundLoopCount = numberField("EditSoundLoopCount", 1, 100);
    ChkSoundExternal = named(new QCheckBox, "ChkSoundExternal");
    ChkPreloader = named(new QCheckBox, "ChkPreloader");
    ChkPLExternal = named(new QCheckBox, "ChkPLExternal");
    captions_.add(ChkSound, "Background Music");
    // The Browse caption comes from the slide panel's section.
    captions_.add(BtnBrowseSound, TInterfaceWindow::iwSlidePanel, "Browse");
    captions_.add(ChkSoundLoop, "Stop After Loop Times");
    captions_.add(ChkSoundExternal, "As external file");
    captions_.add(ChkPreloader, "Preloader");
    captions_.add(ChkPLExternal, "As external preloader");
    grid->addWidget(ChkSound, 0, 0);
    grid->addWidget(EditSoundFile, 0, 1, 1, 2);
    grid->addWidget(BtnBrowseSound, 0, 3);
    grid->addWidget(ChkSoundLoop, 1, 1);
    grid->addWidget(EditSoundLoopCount, 1, 2);
    grid->addWidget(ChkSoundExternal, 1, 3);
    grid->addWidget(ChkPreloader, 2, 0);
    grid->addWidget(ChkPLExternal, 2, 1);
    return group;
}

QWidget* TOptionsPanel::buildMovieGroup()
{
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    ChkLoop = named(new QCheckBox, "ChkLoop");
    EditLoopCount = numberField("EditLoopCount", 1, 100);
    ChkJpegQuality = named(new QCheckBox, "ChkJpegQuality");
    EditJpegQuality = numberField("EditJpegQuality", 1, 100);
    RdoTransparent = named(new QRadioButton, "RdoTransparent");
    RdoSolidColor = named(new QRadioButton, "RdoSolidColor");
    BtnSolidColor = named(new QPushButton, "BtnSolidColor");
    BtnSolidColor->setFixedWidth(48);
    ChkPauseOnMouseOver = named(new QCheckBox, "ChkPauseOnMouseOver");
    ChkVideoGalleryWithPreview = named(new QCheckBox, "ChkVideoGalleryWithPreview");
    // Uses the same key as the sound loop box, in this panel's section.
    captions_.add(ChkLoop, "Stop After Loop Times");
    captions_.add(ChkJpegQuality, "JPEG Quality");
    captions_.add(RdoTransparent, "Transparent");
    captions_.add(RdoSolidColor, "Solid Color");
    captions_.add(ChkPauseOnMouseOver, "Pause image rotating on mouse over");
    captions_.add(ChkVideoGalleryWithPreview, "Create video gallery with preview image slideshow");
    grid->addWidget(ChkLoop, 0, 0);
    grid->addWidget(EditLoopCount, 0, 1);
    grid->addWidget(ChkJpegQuality, 0, 2);
    grid->addWidget(EditJpegQuality, 0, 3);
    grid->addWidget(RdoTransparent, 1, 0);
    grid->addWidget(RdoSolidColor, 1, 1);
    grid->addWidget(BtnSolidColor, 1, 2, Qt::AlignLeft);
    grid->addWidget(ChkPauseOnMouseOver, 2, 0, 1, 4);
    grid->addWidget(ChkVideoGalleryWithPreview, 3, 0, 1, 4);
    return group;
}

QWidget* TOptionsPanel::buildLinkGroup()
{
    auto* group = new QWidget;
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    ChkMovieLink = named(new QCheckBox, "ChkMovieLink");
    EditMovieLink = named(new QLineEdit, "EditMovieLink");
    LblMovieLinkTarget = named(new QLabel, "LblMovieLinkTarget");
    CmbMovieLinkTarget = named(new QComboBox, "CmbMovieLinkTarget");
    // Editable, so a target outside the table can be typed; store reads currentText.
    CmbMovieLinkTarget->setEditable(true);
    for (const char* target : LinkTargetTable) CmbMovieLinkTarget->addItem(QString::fromLatin1(target));
    captions_.add(ChkMovieLink, "Open Web Page When Clicks");
    captions_.add(LblMovieLinkTarget, "Target");
    grid->addWidget(ChkMovieLink, 0, 0);
    grid->addWidget(EditMovieLink, 0, 1);
    grid->addWidget(LblMovieLinkTarget, 0, 2);
    grid->addWidget(CmbMovieLinkTarget, 0, 3);
    return group;
}

void TOptionsPanel::connectControls()
{
    // Every control feeds into store, which rewrites the whole movie block, not just the one
    // field.
    const auto changed = [this] { store(); };
    for (QSpinBox* field : {EditWidth, EditHeight, EditFrameRate, EditSoundLoopCount, EditLoopCount, EditJpegQuality})
        connect(field, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox* box : {ChkSound, ChkSoundLoop, ChkSoundExternal, ChkPreloader, ChkPLExternal, ChkLoop,
                           ChkJpegQuality, ChkPauseOnMouseOver, ChkVideoGalleryWithPreview, ChkMovieLink})
        connect(box, &QCheckBox::toggled, this, changed);
    // Only RdoSolidColor is connected. The two radio buttons share a parent, so choosing
    // Transparent unchecks Solid Color and fires this signal too.
    connect(RdoSolidColor, &QRadioButton::toggled, this, changed);
    connect(CmbVersion, &QComboBox::currentIndexChanged, this, changed);
    connect(EditSoundFile, &QLineEdit::textChanged, this, changed);
    connect(EditMovieLink, &QLineEdit::textChanged, this, changed);
    connect(CmbMovieLinkTarget, &QComboBox::currentTextChanged, this, changed);
    // Emitted for user toggles only; reloadFromProject emits preloaderSwitched itself after
    // filling the controls.
    connect(ChkPreloader, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) emit preloaderSwitched(on);
    });
    connect(BtnBrowseSound, &QPushButton::clicked, this, &TOptionsPanel::browseSound);
    connect(BtnSolidColor, &QPushButton::clicked, this, &TOptionsPanel::pickSolidColor);
}

void TOptionsPanel::setStyleBox(QWidget* box)
{
    // Setting the same box again does nothing; null only removes the current box.
    if (styleBox_ == box) return;
    if (styleBox_ != nullptr) {
        styleLayout_->removeWidget(styleBox_);
        // The old box leaves the layout and is deleted once control returns to the event loop.
        styleBox_->deleteLater();
    }
    styleBox_ = box;
    if (box != nullptr) styleLayout_->addWidget(box);
}

void TOptionsPanel::reloadFromProject()
{
    const TMovieOptions& movie = project_.movie;
    {
        // The guard resets loading_ when it leaves scope, so store is muted only inside this
        // block.
        const QScopedValueRollback<bool> guard(loading_, true);
        // setValue clamps: a project width of 0 shows as 1 and 20000 as 10000, and the store after
        // the block writes those values back.
        EditWidth->setValue(movie.Width);
        EditHeight->setValue(movie.Height);
        EditFrameRate->setValue(movie.FrameRate);
        // An index out of range selects the last entry: with five versions, -1 or 5 selects index
        // 4.
        CmbVersion->setCurrentIndex(movie.VersionIndex >= 0 && movie.VersionIndex < CmbVersion->count()
                                        ? movie.VersionIndex
                                        : CmbVersion->count() - 1);
        ChkSound->setChecked(movie.SoundEnabled);
        EditSoundFile->setText(movie.SoundFile);
        ChkSoundLoop->setChecked(movie.SoundLoopEnabled);
        EditSoundLoopCount->setValue(movie.SoundLoopCount);
        ChkSoundExternal->setChecked(movie.SoundExternal);
        ChkPreloader->setChecked(movie.PreloaderEnabled);
        ChkPLExternal->setChecked(movie.PreloaderExternal);
        ChkLoop->setChecked(movie.LoopEnabled);
        EditLoopCount->setValue(movie.LoopCount);
        ChkJpegQuality->setChecked(movie.JpegQualityEnabled);
        EditJpegQuality->setValue(movie.JpegQuality);
        (movie.BackgroundMode == 1 ? RdoSolidColor : RdoTransparent)->setChecked(true);
        // The colour is kept in solidColor_ because no control holds it.
        solidColor_ = movie.BackgroundColor;
        showSolidColor();
        ChkPauseOnMouseOver->setChecked(movie.PauseOnMouseOver);
        ChkVideoGalleryWithPreview->setChecked(movie.VideoGalleryWithPreview);
        ChkMovieLink->setChecked(movie.MovieLinkEnabled);
        EditMovieLink->setText(movie.MovieLinkURL);
        // setEditText, so a saved target missing from the list still shows.
        CmbMovieLinkTarget->setEditText(movie.MovieLinkTarget);
    }
    // The fields may have clamped what the project held; the project takes what they show.
    store();
    emit preloaderSwitched(movie.PreloaderEnabled);
}

void TOptionsPanel::store()
{
    // Without this check, the first control set during a reload would overwrite the project with
    // the old values of the other controls.
    if (loading_) return;
    TMovieOptions& movie = project_.movie;
    movie.Width = EditWidth->value();
    movie.Height = EditHeight->value();
    movie.FrameRate = EditFrameRate->value();
    movie.VersionIndex = CmbVersion->currentIndex();
    movie.SoundEnabled = ChkSound->isChecked();
    movie.SoundFile = EditSoundFile->text();
    movie.SoundLoopEnabled = ChkSoundLoop->isChecked();
    movie.SoundLoopCount = EditSoundLoopCount->value();
    movie.SoundExternal = ChkSoundExternal->isChecked();
    movie.PreloaderEnabled = ChkPreloader->isChecked();
    movie.PreloaderExternal = ChkPLExternal->isChecked();
    movie.LoopEnabled = ChkLoop->isChecked();
    movie.LoopCount = EditLoopCount->value();
    movie.JpegQualityEnabled = ChkJpegQuality->isChecked();
    movie.JpegQuality = EditJpegQuality->value();
    // The radio choice maps to 1 for solid colour and 0 for transparent.
    movie.BackgroundMode = RdoSolidColor->isChecked() ? 1 : 0;
    movie.BackgroundColor = solidColor_;
    movie.PauseOnMouseOver = ChkPauseOnMouseOver->isChecked();
    movie.VideoGalleryWithPreview = ChkVideoGalleryWithPreview->isChecked();
    movie.MovieLinkEnabled = ChkMovieLink->isChecked();
    movie.MovieLinkURL = EditMovieLink->text();
    movie.MovieLinkTarget = CmbMovieLinkTarget->currentText();
    // Runs after the writes because OptionsPanelEnabling reads the stored movie.
    applyEnabling();
    emit optionsChanged();
}

void TOptionsPanel::applyEnabling()
{
    const TOptionsPanelEnabling enabling = OptionsPanelEnabling(project_.movie);
    // Every sound control except the master checkbox follows the single Sound flag.
    for (QWidget* widget : {static_cast<QWidget*>(EditSoundFile), static_cast<QWidget*>(BtnBrowseSound),
                            static_cast<QWidget*>(ChkSoundLoop), static_cast<QWidget*>(EditSoundLoopCount),
                            static_cast<QWidget*>(ChkSoundExternal)})
        widget->setEnabled(enabling.Sound);
    ChkPLExternal->setEnabled(enabling.Preloader);
    EditLoopCount->setEnabled(enabling.LoopCount);
    EditMovieLink->setEnabled(enabling.MovieLink);
    LblMovieLinkTarget->setEnabled(enabling.MovieLink);
    CmbMovieLinkTarget->setEnabled(enabling.MovieLink);
    BtnSolidColor->setEnabled(enabling.SolidColor);
    EditJpegQuality->setEnabled(enabling.JpegQuality);
}

void TOptionsPanel::showSolidColor()
{
    // ColorToHtmlHex supplies the digits, and the "#" is added here.
    BtnSolidColor->setStyleSheet(QStringLiteral("background-color: #%1;").arg(ColorToHtmlHex(solidColor_)));
}

void TOptionsPanel::browseSound()
{
    const QString file = chooseSoundFile(EditSoundFile->text());
    // An empty answer means cancelled and keeps the text. A new text fires textChanged, which
    // stores it.
    if (!file.isEmpty()) EditSoundFile->setText(file);
}

void TOptionsPanel::pickSolidColor()
{
    const std::optional<TColor> chosen = chooseColor(solidColor_);
    if (!chosen) return;
    solidColor_ = *chosen;
    showSolidColor();
    // Needed because changing solidColor_ fires no control signal.
    store();
}

void TOptionsPanel::applyLanguage(const TLanguage& language)
{
    captions_.apply(language);
}
