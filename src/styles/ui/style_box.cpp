/*
 * Builds the style group box: a preloader row and a style row of combo boxes and buttons above the
 * property tree, tied to the project's movie options. Combo indexes select entries in the styles_
 * and preloaders_ catalogues. reloadFromProject, selectStyle and selectPreloader copy the chosen
 * entry's name and parameter pointer into project_.movie and refresh the tree or the preloader
 * colour buttons; the two select methods then emit styleChanged. Tree edits return through
 * fieldCommitted to storeFieldValue, which writes them into the selected style's parameters.
 * fillingLists_ keeps combo changes made in code from re-entering selectStyle or selectPreloader.
 */
#include "styles/ui/style_box.h"

#include "base/sinks.h"
#include "i18n/interface_text.h"
#include "i18n/language.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// An exact match wins over a case-insensitive one, so "Classic" finds "Classic" even when
// "classic" comes first. -1 means no entry has the name.
int indexOfName(const TCatalogue& catalogue, const QString& name)
{
    for (int i = 0; i < static_cast<int>(catalogue.size()); ++i)
        if (catalogue[static_cast<size_t>(i)].Name == name)
            return i;
    for (int i = 0; i < static_cast<int>(catalogue.size()); ++i)
        if (catalogue[static_cast<size_t>(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// All texts are looked up for the options panel, keyed by their English wording.
QString text(const TLanguage& language, const char* key)
{
    return interfaceText(language, TInterfaceWindow::iwOptionsPanel, QString::fromUtf8(key));
}

// 32 by 14, the icon size set on both colour buttons. The low byte is red.
QIcon colorIcon(TColor color)
{
    QPixmap pixmap(32, 14);
    pixmap.fill(QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                       static_cast<int>((color >> 16) & 0xFF)));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 31, 13);
    return QIcon(pixmap);
}

// colors_ keeps the Color button's colour in slot 0 and the BgColor button's in slot 1.
int buttonSlot(TPreloaderColorButton button)
{
    return button == TPreloaderColorButton::Color ? 0 : 1;
}

} // namespace

TStyleBox::TStyleBox(TCatalogue& styles, TCatalogue& preloaders, TProject& project, const QString& programFolder,
                     TWarningSink& warnings, TErrorSink& errors, QWidget* parent)
    : QGroupBox(parent), styles_(styles), preloaders_(preloaders), project_(project), programFolder_(programFolder),
      errors_(errors)
{
    setObjectName(QStringLiteral("GrpStyle"));
    LblStyle = new QLabel(this);
    LblStyle->setObjectName(QStringLiteral("LblStyle"));
    CmbStyle = new QComboBox(this);
    CmbStyle->setObjectName(QStringLiteral("CmbStyle"));
    BtnReset = new QPushButton(this);
    BtnReset->setObjectName(QStringLiteral("BtnReset"));
    BtnRefresh = new QPushButton(this);
    BtnRefresh->setObjectName(QStringLiteral("BtnRefresh"));
    BtnPreview = new QPushButton(this);
    BtnPreview->setObjectName(QStringLiteral("BtnPreview"));
    VPTStyle = new TPropertyTree(warnings, errors, this);
    LblPreloader = new QLabel(this);
    LblPreloader->setObjectName(QStringLiteral("LblPreloader"));
    CmbPreloader = new QComboBox(this);
    CmbPreloader->setObjectName(QStringLiteral("CmbPreloader"));
    LblPreloaderColor = new QLabel(this);
    LblPreloaderColor->setObjectName(QStringLiteral("LblPreloaderColor"));
    BtnPreloaderColor = new QPushButton(this);
    BtnPreloaderColor->setObjectName(QStringLiteral("BtnPreloaderColor"));
    LblPreloaderBgColor = new QLabel(this);
    LblPreloaderBgColor->setObjectName(QStringLiteral("LblPreloaderBgColor"));
    BtnPreloaderBgColor = new QPushButton(this);
    BtnPreloaderBgColor->setObjectName(QStringLiteral("BtnPreloaderBgColor"));
    for (QPushButton* button : {BtnPreloaderColor, BtnPreloaderBgColor})
        button->setIconSize(QSize(32, 14));

    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(LblStyle);
    styleRow->addWidget(CmbStyle, 1);
    styleRow->addWidget(BtnReset);
    styleRow->addWidget(BtnRefresh);
    styleRow->addWidget(BtnPreview);
    auto* preloaderRow = new QHBoxLayout;
    preloaderRow->addWidget(LblPreloader);
    preloaderRow->addWidget(CmbPreloader, 1);
    preloaderRow->addWidget(LblPreloaderColor);
    preloaderRow->addWidget(BtnPreloaderColor);
    preloaderRow->addWidget(LblPreloaderBgColor);
    preloaderRow->addWidget(BtnPreloaderBgColor);
    auto* column = new QVBoxLayout(this);
    column->addLayout(preloaderRow);
    column->addLayout(styleRow);
    column->addWidget(VPTStyle, 1);

    // The default preloader chooser converts between TColor byte order and QColor. setColorChooser
    // replaces it together with the tree's chooser.
    chooseColor_ = [](TColor current) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(
            QColor(static_cast<int>(current & 0xFF), static_cast<int>((current >> 8) & 0xFF),
                   static_cast<int>((current >> 16) & 0xFF)));
        if (!chosen.isValid())
            return std::nullopt;
        return static_cast<TColor>(chosen.red()) | (static_cast<TColor>(chosen.green()) << 8) |
               (static_cast<TColor>(chosen.blue()) << 16);
    };

    {
        const QScopedValueRollback<bool> guard(fillingLists_, true);
        // The combos list the catalogues in order, so a combo index is also the catalogue index
        // used by styleEntry and preloaderEntry.
        for (const TCatalogueEntry& entry : styles_)
            CmbStyle->addItem(entry.Name);
        for (const TCatalogueEntry& entry : preloaders_)
            CmbPreloader->addItem(entry.Name);
    }
    // Both buttons start black, so they show an icon even when no preloader colour can be read.
    setButtonColor(TPreloaderColorButton::Color, 0);
    setButtonColor(TPreloaderColorButton::BgColor, 0);
    // Runs before the combo connections below exist, so the first load emits no styleChanged.
    reloadFromProject();

    connect(CmbStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!fillingLists_)
            selectStyle(index);
    });
    connect(CmbPreloader, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!fillingLists_)
            selectPreloader(index);
    });
    connect(BtnReset, &QPushButton::clicked, this, &TStyleBox::BtnResetClick);
    connect(BtnRefresh, &QPushButton::clicked, this, &TStyleBox::BtnRefreshClick);
    connect(BtnPreview, &QPushButton::clicked, this, &TStyleBox::BtnPreviewClick);
    connect(BtnPreloaderColor, &QPushButton::clicked, this,
            [this] { BtnPreloaderColorClick(TPreloaderColorButton::Color); });
    connect(BtnPreloaderBgColor, &QPushButton::clicked, this,
            [this] { BtnPreloaderColorClick(TPreloaderColorButton::BgColor); });
    connect(VPTStyle, &TPropertyTree::fieldCommitted, this, &TStyleBox::storeFieldValue);

    applyLanguage(TLanguage());
}

void TStyleBox::applyLanguage(const TLanguage& language)
{
    setTitle(text(language, "Flash Slideshow and Gallery Style"));
    LblStyle->setText(text(language, "Select Style"));
    BtnReset->setText(text(language, "Reset"));
    BtnRefresh->setText(text(language, "Refresh"));
    BtnPreview->setText(text(language, "Preview"));
    LblPreloader->setText(text(language, "Preloader"));
    LblPreloaderColor->setText(text(language, "Color"));
    LblPreloaderBgColor->setText(text(language, "Background Color"));
}

void TStyleBox::reloadFromProject()
{
    TMovieOptions& movie = project_.movie;
    // A name missing from the catalogue keeps the combo's current entry, else takes the first,
    // else -1 when the catalogue is empty. For example, "Gone" with the combo on entry 2 stays on
    // 2, and StyleName is then overwritten with entry 2's name.
    int style = indexOfName(styles_, movie.StyleName);
    if (style < 0)
        style = CmbStyle->currentIndex() >= 0 ? CmbStyle->currentIndex() : (styles_.empty() ? -1 : 0);
    int preloader = indexOfName(preloaders_, movie.PreloaderName);
    if (preloader < 0)
        preloader = CmbPreloader->currentIndex() >= 0 ? CmbPreloader->currentIndex() : (preloaders_.empty() ? -1 : 0);

    {
        // Guarded so setting the combos does not run selectStyle or selectPreloader and emit
        // styleChanged.
        const QScopedValueRollback<bool> guard(fillingLists_, true);
        CmbStyle->setCurrentIndex(style);
        CmbPreloader->setCurrentIndex(preloader);
    }

    const TCatalogueEntry* styleSet = styleEntry();
    movie.StyleName = styleSet ? styleSet->Name : QString();
    // movie.Style points into the catalogue entry's Params, so it must be set again whenever that
    // entry's Params is replaced, as BtnResetClick does.
    movie.Style = styleSet ? styleSet->Params.get() : nullptr;
    const TCatalogueEntry* preloaderSet = preloaderEntry();
    movie.PreloaderName = preloaderSet ? preloaderSet->Name : QString();
    movie.Preloader = preloaderSet ? preloaderSet->Params.get() : nullptr;
    VPTStyle->ShowParamSet(movie.Style);
    ShowPreloaderColors();
}

void TStyleBox::setColorChooser(TPropertyTree::TColorChooser chooser)
{
    // A copy is kept for the preloader colour buttons; the original moves into the tree.
    chooseColor_ = chooser;
    VPTStyle->setColorChooser(std::move(chooser));
}

void TStyleBox::setTextEditor(TPropertyTree::TTextEditor editor)
{
    VPTStyle->setTextEditor(std::move(editor));
}

QString TStyleBox::selectedStyle() const
{
    return CmbStyle->currentText();
}

QString TStyleBox::selectedPreloader() const
{
    return CmbPreloader->currentText();
}

TColor TStyleBox::preloaderColor(TPreloaderColorButton button) const
{
    return colors_[buttonSlot(button)];
}

TCatalogueEntry* TStyleBox::styleEntry()
{
    const int index = CmbStyle->currentIndex();
    // Null when nothing is selected or the index is past the catalogue.
    return index >= 0 && index < static_cast<int>(styles_.size()) ? &styles_[static_cast<size_t>(index)] : nullptr;
}

TCatalogueEntry* TStyleBox::preloaderEntry()
{
    const int index = CmbPreloader->currentIndex();
    return index >= 0 && index < static_cast<int>(preloaders_.size()) ? &preloaders_[static_cast<size_t>(index)]
                                                                        : nullptr;
}

void TStyleBox::selectStyle(int index)
{
    // From the combo's own signal the index is already current. A direct call sets the combo under
    // the guard, so selectStyle does not run twice.
    if (index != CmbStyle->currentIndex()) {
        const QScopedValueRollback<bool> guard(fillingLists_, true);
        CmbStyle->setCurrentIndex(index);
    }
    const TCatalogueEntry* entry = styleEntry();
    project_.movie.StyleName = entry ? entry->Name : QString();
    project_.movie.Style = entry ? entry->Params.get() : nullptr;
    VPTStyle->ShowParamSet(project_.movie.Style);
    emit styleChanged();
}

void TStyleBox::selectPreloader(int index)
{
    if (index != CmbPreloader->currentIndex()) {
        const QScopedValueRollback<bool> guard(fillingLists_, true);
        CmbPreloader->setCurrentIndex(index);
    }
    const TCatalogueEntry* entry = preloaderEntry();
    project_.movie.PreloaderName = entry ? entry->Name : QString();
    project_.movie.Preloader = entry ? entry->Params.get() : nullptr;
    ShowPreloaderColors();
    emit styleChanged();
}

void TStyleBox::BtnResetClick()
{
    TCatalogueEntry* entry = styleEntry();
    if (!entry)
        return;
    try {
        // On failure the entry keeps its old parameters, the error is reported, and nothing else
        // changes.
        entry->Params = ResetStyle(programFolder_, CmbStyle->currentText());
    } catch (const EStyleFileError& error) {
        errors_.Error(QStringLiteral("Error: ") + QString::fromStdString(error.what()));
        return;
    }
    // The old parameter set was replaced, so movie.Style is pointed at the new one and the tree
    // rebuilt from it.
    project_.movie.Style = entry->Params.get();
    VPTStyle->ShowParamSet(project_.movie.Style);
    emit styleChanged();
}

void TStyleBox::BtnRefreshClick()
{
    emit styleChanged();
}

void TStyleBox::BtnPreviewClick()
{
    emit previewPageRequested();
}

void TStyleBox::BtnPreloaderColorClick(TPreloaderColorButton button)
{
    // The dialog starts from the colour the button currently shows.
    const std::optional<TColor> chosen = chooseColor_(colors_[buttonSlot(button)]);
    if (!chosen)
        return;
    setButtonColor(button, *chosen);
    // While ShowPreloaderColors runs, a chosen colour only changes the button, not the preloader's
    // parameters.
    if (FillingPreloaderColors)
        return;
    TCatalogueEntry* entry = preloaderEntry();
    // styleChanged is emitted only when StorePreloaderColor reports that it stored the colour.
    if (entry && StorePreloaderColor(*entry->Params, button, *chosen))
        emit styleChanged();
}

void TStyleBox::ShowPreloaderColors()
{
    FillingPreloaderColors = true;
    if (const TCatalogueEntry* entry = preloaderEntry()) {
        // A colour the parameters do not give leaves that button showing its previous colour.
        const TPreloaderColors colors = ReadPreloaderColors(*entry->Params);
        if (colors.Color)
            setButtonColor(TPreloaderColorButton::Color, *colors.Color);
        if (colors.BgColor)
            setButtonColor(TPreloaderColorButton::BgColor, *colors.BgColor);
    }
    FillingPreloaderColors = false;
}

void TStyleBox::setButtonColor(TPreloaderColorButton button, TColor color)
{
    // The cache and the icon are updated together, so preloaderColor always matches what the
    // button shows.
    colors_[buttonSlot(button)] = color;
    (button == TPreloaderColorButton::Color ? BtnPreloaderColor : BtnPreloaderBgColor)->setIcon(colorIcon(color));
}

void TStyleBox::storeFieldValue(const TField& field)
{
    // Commits raised while the tree rebuilds are dropped, so they never reach a parameter set.
    if (VPTStyle->filling())
        return;
    TCatalogueEntry* entry = styleEntry();
    if (!entry)
        return;
    // A field that matches no parameter or has no value writes nothing, yet styleChanged is still
    // emitted.
    WriteBackField(*entry->Params, field);
    emit styleChanged();
}

void TStyleBox::setPreloaderEnabled(bool enabled)
{
    // Only the preloader row is switched; the style row and the tree stay as they are.
    for (QWidget* widget : std::initializer_list<QWidget*>{LblPreloader, CmbPreloader, LblPreloaderColor,
                                                           BtnPreloaderColor, LblPreloaderBgColor, BtnPreloaderBgColor})
        widget->setEnabled(enabled);
}
