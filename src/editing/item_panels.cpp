/*
 * Shows a side panel that edits the current selection. A stacked widget switches between an empty
 * page, a two-tab album panel and a five-tab slide panel. showItems picks the page and fills it
 * from the project. After that, each widget change goes through StoreSlideEdit or StoreAlbumEdit,
 * which rebuild a TSlide or TAlbum from the whole panel, write it into the project for the
 * selected items, refresh the enabled state and emit itemEdited. Fill flags block those writes
 * while a panel is being filled.
 */
#include "editing/item_panels.h"

#include "base/file_kind.h"
#include "project/option_tables.h"
#include "project/panel_rules.h"
#include "project/placeholder_address.h"
#include "widgets/widget_kit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Every caption in this file is looked up under this window.
constexpr auto kSlidePanel = TInterfaceWindow::iwSlidePanel;

// The maker's page about the HTML tags the description fields understand.
QUrl htmlTagsPage()
{
    // The link joins a fixed site address with the tags page name; clicking it goes through
    // openUrl.
    return QUrl(QString::fromLatin1(kPlaceholderSiteAddress) + QStringLiteral("/html-tags.html"));
}

// Rows are added in table order, so a list index equals the table row index. The stored Flv
// indexes rely on that when they are read back through selectRow.
template <typename Table>
QComboBox* tableList(const char* name, const Table& table)
{
    auto* list = named(new QComboBox, name);
    for (const TFLVOptionRow& row : table) list->addItem(QString::fromUtf8(row.Caption));
    return list;
}

// Only the first rows entries of ScaleModeTable are used. The image list offers three modes and
// the preview lists two, so a stored preview mode of 2 selects nothing.
QComboBox* scaleModeList(const char* name, int rows)
{
    auto* list = named(new QComboBox, name);
    for (int i = 0; i < rows; ++i) list->addItem(QString::fromUtf8(ScaleModeTable[static_cast<size_t>(i)].Display));
    return list;
}

// Selects row in list, or nothing when the stored row is outside it (a damaged project file).
void selectRow(QComboBox* list, int row)
{
    // Row 3 in a two-item list gives -1. That empties the combo, and when the panel is read back
    // currentIndex returns -1.
    list->setCurrentIndex(row >= 0 && row < list->count() ? row : -1);
}

QString defaultImageFile(QWidget* parent, const QString& current)
{
    // QFileDialog returns an empty string on cancel, and browseInto treats that as "keep the
    // field".
    return QFileDialog::getOpenFileName(parent, QString(), current,
                                        QStringLiteral("Image files (*.jpg *.jpeg *.gif *.bmp *.png);;"
                                                       "All files (*)"));
}

} // namespace

TItemPanels::TItemPanels(TProject& project, QWidget* parent)
    : QWidget(parent)
    , project_(project)
    , captions_(kSlidePanel)
{
    // The file chooser, question box and URL opener are members so they can be replaced; these are
    // the defaults.
    chooseImageFile = [this](const QString& current) { return defaultImageFile(this, current); };
    askQuestion = [this](const QString& text) {
        // Yes and No map directly to TAnswer. Any other button result, including closing the box,
        // counts as Cancel.
        const auto button = QMessageBox::information(this, QApplication::applicationName(), text,
                                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (button == QMessageBox::Yes) return TAnswer::Yes;
        return button == QMessageBox::No ? TAnswer::No : TAnswer::Cancel;
    };
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    // showItems switches pages by widget pointer, so the order of these pages in the stack does
    // not matter.
    stack_ = new QStackedWidget(this);
    emptyPage_ = new QWidget;
    stack_->addWidget(emptyPage_);
    stack_->addWidget(buildAlbumPanel());
    stack_->addWidget(buildSlidePanel());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    // The connections are made only after every page is built, so every widget pointer they use
    // exists. Enabling comes last, so the defaults already set (auto preview, URL link) disable
    // the fields that depend on them.
    connectSlideControls();
    connectAlbumControls();
    captions_.apply(TLanguage{});
    applySlideEnabling();
    applyAlbumEnabling();
}

QLabel* TItemPanels::htmlTagsLabel()
{
    // Each call creates a new label, so every description field gets its own link.
    auto* label = named(new QLabel, "LblHtmlTags");
    label->setTextFormat(Qt::RichText);
    captions_.add(
        [label](const QString& text) {
            // The caption callback rebuilds the anchor on every language change. It escapes the
            // translated text so that characters like "<" cannot break the markup.
            label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(htmlTagsPage().toString(), text.toHtmlEscaped()));
        },
        kSlidePanel, "Support HTML Tags");
    // linkActivated passes the href back, so a click opens the page through openUrl.
    connect(label, &QLabel::linkActivated, this, [this](const QString& link) { openUrl(QUrl(link)); });
    return label;
}

QWidget* TItemPanels::buildSlidePanel()
{
    slidePanel_ = named(new QTabWidget, "SlidePanel");
    // Tabs start without titles. captions_.addTab fills them by index, so the order of these
    // addTab calls must match indexes 0 to 4 below.
    slidePanel_->addTab(buildFileDescriptionPage(), QString());
    slidePanel_->addTab(buildEffectPage(), QString());
    slidePanel_->addTab(buildScaleModePage(), QString());
    slidePanel_->addTab(buildPreviewPage(), QString());
    slidePanel_->addTab(buildWebLinkPage(), QString());
    captions_.addTab(slidePanel_, 0, "File Description");
    captions_.addTab(slidePanel_, 1, "Slide In Effect");
    captions_.addTab(slidePanel_, 2, "Scale Mode");
    captions_.addTab(slidePanel_, 3, "Preview");
    captions_.addTab(slidePanel_, 4, "Web Link");
    return slidePanel_;
}

QWidget* TItemPanels::buildFileDescriptionPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* shortLabel = new QLabel;
    auto* longLabel = new QLabel;
    captions_.add(shortLabel, "Short Description");
    captions_.add(longLabel, "Long Description");
    EditShortDescription = named(new QLineEdit, "EditShortDescription");
    MemoLongDescription = named(new QPlainTextEdit, "MemoLongDescription");
    BtnReplace = named(new QPushButton, "BtnReplace");
    captions_.add(BtnReplace, "Replace File");
    grid->addWidget(shortLabel, 0, 0);
    // Two separate labels are made here, one for each description field.
    grid->addWidget(htmlTagsLabel(), 0, 1, Qt::AlignRight);
    grid->addWidget(EditShortDescription, 1, 0, 1, 2);
    grid->addWidget(longLabel, 2, 0);
    grid->addWidget(htmlTagsLabel(), 2, 1, Qt::AlignRight);
    grid->addWidget(MemoLongDescription, 3, 0, 1, 2);
    grid->addWidget(BtnReplace, 4, 0, Qt::AlignLeft);
    return page;
}

QWidget* TItemPanels::buildEffectPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    RdoNoEffect = named(new QRadioButton, "RdoNoEffect");
    RdoEffectPredefined = named(new QRadioButton, "RdoEffectPredefined");
    RdoEffectPanZoom = named(new QRadioButton, "RdoEffectPanZoom");
    effectGroup_ = new QButtonGroup(this);
    effectGroup_->addButton(RdoNoEffect);
    effectGroup_->addButton(RdoEffectPredefined);
    effectGroup_->addButton(RdoEffectPanZoom);
    CmbEffect = named(new QComboBox, "CmbEffect");
    for (const TEffectRow& row : EffectTable) CmbEffect->addItem(QString::fromUtf8(row.Display));
    // Row 1 is preselected so that a panel not yet filled already has a predefined effect chosen.
    CmbEffect->setCurrentIndex(1);  // "Fade In"
    BtnPanZoom = named(new QPushButton, "BtnPanZoom");
    LblDuration = named(new QLabel, "LblDuration");
    EditDuration = numberField("EditDuration", 0, 100);
    LblEffectSpeed = named(new QLabel, "LblEffectSpeed");
    EditEffectSpeed = numberField("EditEffectSpeed", 1, 100);
    BtnPreviewEffect = named(new QPushButton, "BtnPreviewEffect");
    BtnApplyEffectToAll = named(new QPushButton, "BtnApplyEffectToAll");
    captions_.add(RdoNoEffect, "No effect");
    captions_.add(RdoEffectPredefined, "Choose from predefined effects");
    captions_.add(RdoEffectPanZoom, "Customized Pan and Zoom Effect with Anchor Points");
    captions_.add(BtnPanZoom, "Customize Pan and Zoom");
    captions_.add(LblDuration, "Duration(S)");
    captions_.add(LblEffectSpeed, "Speed");
    captions_.add(BtnPreviewEffect, "Preview");
    captions_.add(BtnApplyEffectToAll, "Apply Effect to All");

    grid->addWidget(RdoNoEffect, 0, 0, 1, 2);
    grid->addWidget(RdoEffectPredefined, 1, 0);
    grid->addWidget(CmbEffect, 1, 1);
    grid->addWidget(RdoEffectPanZoom, 2, 0);
    grid->addWidget(BtnPanZoom, 2, 1);
    grid->addWidget(LblDuration, 3, 0);
    grid->addWidget(EditDuration, 3, 1);
    grid->addWidget(LblEffectSpeed, 4, 0);
    grid->addWidget(EditEffectSpeed, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnPreviewEffect);
    buttons->addWidget(BtnApplyEffectToAll);
    buttons->addStretch();
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    return page;
}

QWidget* TItemPanels::buildScaleModePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    ChkImageStretch = named(new QCheckBox, "ChkImageStretch");
    CmbImageStretch = scaleModeList("CmbImageStretch", 3);
    captions_.add(ChkImageStretch, "Specify Stretch Mode");
    auto* stretch = new QHBoxLayout;
    stretch->addWidget(ChkImageStretch);
    stretch->addWidget(CmbImageStretch);
    stretch->addStretch();
    layout->addLayout(stretch);

    GrpFLV = named(new QGroupBox, "GrpFLV");
    captions_.add(GrpFLV, "FLV Video Encoding Options");
    CmbFLVPreset = named(new QComboBox, "CmbFLVPreset");
    for (const TFLVPresetRow& row : FLVPresetTable) CmbFLVPreset->addItem(QString::fromUtf8(row.Name));
    CmbFLVSample = tableList("CmbFLVSample", SampleRateTable);
    CmbFLVBitrate = tableList("CmbFLVBitrate", AudioBitrateTable);
    CmbFLVChannels = tableList("CmbFLVChannels", ChannelsTable);
    CmbFLVVideoBitrate = tableList("CmbFLVVideoBitrate", VideoBitrateTable);
    EditFLVFramerate = numberField("EditFLVFramerate", 1, 30);
    // The framerate field starts at 25, inside its range of 1 to 30.
    EditFLVFramerate->setValue(25);
    ChkReencodeFLV = named(new QCheckBox, "ChkReencodeFLV");
    BtnApplyFLVOptionsToAll = named(new QPushButton, "BtnApplyFLVOptionsToAll");
    captions_.add(ChkReencodeFLV, "Reencoding FLV Video");
    captions_.add(BtnApplyFLVOptionsToAll, "Apply Options to All Videos");

    auto* grid = new QGridLayout(GrpFLV);
    // Each pair gives a caption key and its field. The loop below creates and captions the label
    // for each one.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Preset", CmbFLVPreset},          {"Audio Samplerate", CmbFLVSample},
        {"Audio Bitrate", CmbFLVBitrate},  {"Audio Channels", CmbFLVChannels},
        {"Video Bitrate", CmbFLVVideoBitrate}, {"Framerate", EditFLVFramerate},
    };
    int row = 0;
    // After six rows, row is 6, so the reencode checkbox goes to row 6 and the apply button to row
    // 7.
    for (const auto& [key, field] : rows) {
        auto* label = new QLabel;
        captions_.add(label, key);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->addWidget(ChkReencodeFLV, row++, 0, 1, 2);
    grid->addWidget(BtnApplyFLVOptionsToAll, row, 0, 1, 2, Qt::AlignLeft);
    layout->addWidget(GrpFLV);
    layout->addStretch();
    return page;
}

QWidget* TItemPanels::buildPreviewPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* title = new QLabel;
    captions_.add(title, "Preview Image");
    RdoAutoPreview = named(new QRadioButton, "RdoAutoPreview");
    RdoSpecifyPreview = named(new QRadioButton, "RdoSpecifyPreview");
    RdoAutoPreview->setChecked(true);
    EditPreview = named(new QLineEdit, "EditPreview");
    BtnBrowsePreview = named(new QPushButton, "BtnBrowsePreview");
    ChkPreviewStretch = named(new QCheckBox, "ChkPreviewStretch");
    // The preview stretch list gets only two modes, one fewer than the image list.
    CmbPreviewStretch = scaleModeList("CmbPreviewStretch", 2);
    captions_.add(RdoAutoPreview, "Automatically create a Preview");
    captions_.add(RdoSpecifyPreview, "Specify a Preview");
    captions_.add(BtnBrowsePreview, "Browse");
    captions_.add(ChkPreviewStretch, "Specify Stretch Mode");
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(RdoAutoPreview, 1, 0, 1, 2);
    grid->addWidget(RdoSpecifyPreview, 2, 0, 1, 2);
    grid->addWidget(EditPreview, 3, 0);
    grid->addWidget(BtnBrowsePreview, 3, 1);
    grid->addWidget(ChkPreviewStretch, 4, 0);
    grid->addWidget(CmbPreviewStretch, 4, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* TItemPanels::buildWebLinkPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    ChkURLOnClick = named(new QCheckBox, "ChkURLOnClick");
    LblURLTarget = named(new QLabel, "LblURLTarget");
    CmbURLTargetOnClick = named(new QComboBox, "CmbURLTargetOnClick");
    // The combo is editable, so a target not in LinkTargetTable can be typed. It is read back with
    // currentText and stored as free text.
    CmbURLTargetOnClick->setEditable(true);
    for (const char* target : LinkTargetTable) CmbURLTargetOnClick->addItem(QString::fromLatin1(target));
    RdoURLOnClick = named(new QRadioButton, "RdoURLOnClick");
    RdoClickTAGOnClick = named(new QRadioButton, "RdoClickTAGOnClick");
    RdoURLOnClick->setChecked(true);
    EditURLOnClick = named(new QLineEdit, "EditURLOnClick");
    captions_.add(ChkURLOnClick, "Open web page when user clicks on Flash movie");
    captions_.add(LblURLTarget, "URL Target");
    captions_.add(RdoURLOnClick, "URL Address");
    captions_.add(RdoClickTAGOnClick, "Redirect to the URL specified in the clickTAG argument");
    grid->addWidget(ChkURLOnClick, 0, 0, 1, 2);
    grid->addWidget(RdoURLOnClick, 1, 0);
    grid->addWidget(EditURLOnClick, 1, 1);
    grid->addWidget(RdoClickTAGOnClick, 2, 0, 1, 2);
    grid->addWidget(LblURLTarget, 3, 0);
    grid->addWidget(CmbURLTargetOnClick, 3, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* TItemPanels::buildAlbumPanel()
{
    albumPanel_ = named(new QTabWidget, "AlbumPanel");
    albumPanel_->addTab(buildAlbumPage(), QString());
    albumPanel_->addTab(buildAlbumImagePage(), QString());
    captions_.addTab(albumPanel_, 0, "Album");
    captions_.addTab(albumPanel_, 1, "Album Image");
    return albumPanel_;
}

QWidget* TItemPanels::buildAlbumPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* nameLabel = new QLabel;
    auto* shortLabel = new QLabel;
    auto* longLabel = new QLabel;
    captions_.add(nameLabel, "Album Name");
    captions_.add(shortLabel, "Album Short Description");
    captions_.add(longLabel, "Album Long Description");
    EditAlbumName = named(new QLineEdit, "EditAlbumName");
    EditAlbumDescription = named(new QLineEdit, "EditAlbumDescription");
    MemoAlbumLongDescription = named(new QPlainTextEdit, "MemoAlbumLongDescription");
    grid->addWidget(nameLabel, 0, 0, 1, 2);
    grid->addWidget(EditAlbumName, 1, 0, 1, 2);
    grid->addWidget(shortLabel, 2, 0);
    grid->addWidget(htmlTagsLabel(), 2, 1, Qt::AlignRight);
    grid->addWidget(EditAlbumDescription, 3, 0, 1, 2);
    grid->addWidget(longLabel, 4, 0);
    grid->addWidget(htmlTagsLabel(), 4, 1, Qt::AlignRight);
    grid->addWidget(MemoAlbumLongDescription, 5, 0, 1, 2);
    return page;
}

QWidget* TItemPanels::buildAlbumImagePage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    EditAlbumPreview = named(new QLineEdit, "EditAlbumPreview");
    BtnAlbumBrowsePreview = named(new QPushButton, "BtnAlbumBrowsePreview");
    ChkAlbumPreviewStretch = named(new QCheckBox, "ChkAlbumPreviewStretch");
    CmbAlbumPreviewStretch = scaleModeList("CmbAlbumPreviewStretch", 2);
    captions_.add(BtnAlbumBrowsePreview, "Browse");
    captions_.add(ChkAlbumPreviewStretch, "Specify Stretch Mode");
    grid->addWidget(EditAlbumPreview, 0, 0);
    grid->addWidget(BtnAlbumBrowsePreview, 0, 1);
    grid->addWidget(ChkAlbumPreviewStretch, 1, 0);
    grid->addWidget(CmbAlbumPreviewStretch, 1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

void TItemPanels::connectSlideControls()
{
    // Each call returns a closure bound to one field, so every connection tells StoreSlideEdit
    // which field changed.
    const auto store = [this](TSlideField field) { return [this, field] { StoreSlideEdit(field); }; };
    // Radios report both the one switched off and the one switched on; only the latter stores.
    const auto storeWhenOn = [this](TSlideField field) {
        return [this, field](bool on) {
            if (on) StoreSlideEdit(field);
        };
    };
    const auto indexChanged = &QComboBox::currentIndexChanged;
    const auto valueChanged = &QSpinBox::valueChanged;

    connect(EditShortDescription, &QLineEdit::textChanged, this, store(TSlideField::ShortDescription));
    connect(MemoLongDescription, &QPlainTextEdit::textChanged, this, store(TSlideField::LongDescription));
    for (QRadioButton* radio : {RdoNoEffect, RdoEffectPredefined, RdoEffectPanZoom})
        connect(radio, &QRadioButton::toggled, this, storeWhenOn(TSlideField::Effect));
    // The combo stores under Effect, the same field as the radios, because panelSlide derives
    // Effect from both.
    connect(CmbEffect, indexChanged, this, store(TSlideField::Effect));
    connect(EditDuration, valueChanged, this, store(TSlideField::Duration));
    connect(EditEffectSpeed, valueChanged, this, store(TSlideField::EffectSpeed));
    connect(RdoAutoPreview, &QRadioButton::toggled, this, storeWhenOn(TSlideField::Preview));
    connect(RdoSpecifyPreview, &QRadioButton::toggled, this, storeWhenOn(TSlideField::Preview));
    connect(EditPreview, &QLineEdit::textChanged, this, store(TSlideField::Preview));
    connect(ChkPreviewStretch, &QCheckBox::toggled, this, store(TSlideField::PreviewScale));
    connect(CmbPreviewStretch, indexChanged, this, store(TSlideField::PreviewScale));
    connect(ChkImageStretch, &QCheckBox::toggled, this, store(TSlideField::ImageScale));
    connect(CmbImageStretch, indexChanged, this, store(TSlideField::ImageScale));
    connect(CmbFLVSample, indexChanged, this, store(TSlideField::FlvSampleRate));
    connect(CmbFLVBitrate, indexChanged, this, store(TSlideField::FlvAudioBitrate));
    connect(CmbFLVChannels, indexChanged, this, store(TSlideField::FlvChannels));
    connect(CmbFLVVideoBitrate, indexChanged, this, store(TSlideField::FlvVideoBitrate));
    connect(EditFLVFramerate, valueChanged, this, store(TSlideField::FlvFrameRate));
    // The preset is not stored right away: choosePreset first copies the preset's rows into the
    // four audio and video lists.
    connect(CmbFLVPreset, indexChanged, this, &TItemPanels::choosePreset);
    connect(ChkReencodeFLV, &QCheckBox::toggled, this, store(TSlideField::FlvReencode));
    connect(ChkURLOnClick, &QCheckBox::toggled, this, store(TSlideField::LinkEnabled));
    connect(CmbURLTargetOnClick, &QComboBox::currentTextChanged, this, store(TSlideField::LinkTarget));
    connect(RdoURLOnClick, &QRadioButton::toggled, this, storeWhenOn(TSlideField::LinkType));
    connect(RdoClickTAGOnClick, &QRadioButton::toggled, this, storeWhenOn(TSlideField::LinkType));
    connect(EditURLOnClick, &QLineEdit::textChanged, this, store(TSlideField::LinkURL));

    // These buttons only forward to signals; other code handles replace, preview and pan-zoom.
    connect(BtnReplace, &QPushButton::clicked, this, &TItemPanels::replaceFileRequested);
    connect(BtnPreviewEffect, &QPushButton::clicked, this, &TItemPanels::previewEffectRequested);
    connect(BtnPanZoom, &QPushButton::clicked, this, &TItemPanels::panZoomRequested);
    connect(BtnApplyEffectToAll, &QPushButton::clicked, this, &TItemPanels::applyEffectToAll);
    connect(BtnApplyFLVOptionsToAll, &QPushButton::clicked, this, &TItemPanels::applyFLVOptionsToAll);
    // The chosen file lands in the field, and its textChanged connection stores it like a typed
    // path.
    connect(BtnBrowsePreview, &QPushButton::clicked, this, [this] { browseInto(EditPreview); });
}

void TItemPanels::connectAlbumControls()
{
    const auto store = [this] { StoreAlbumEdit(); };
    connect(EditAlbumName, &QLineEdit::textChanged, this, store);
    connect(EditAlbumDescription, &QLineEdit::textChanged, this, store);
    connect(MemoAlbumLongDescription, &QPlainTextEdit::textChanged, this, store);
    connect(EditAlbumPreview, &QLineEdit::textChanged, this, store);
    connect(ChkAlbumPreviewStretch, &QCheckBox::toggled, this, store);
    connect(CmbAlbumPreviewStretch, &QComboBox::currentIndexChanged, this, store);
    connect(BtnAlbumBrowsePreview, &QPushButton::clicked, this, [this] { browseInto(EditAlbumPreview); });
}

void TItemPanels::showItems(const std::vector<TSlideListItem>& items)
{
    // The selection is copied first. A slide is checked before an album, so the album branch runs
    // only when ShownSlide finds nothing.
    items_ = items;
    if (const TSlideListItem* shown = ShownSlide(items_)) {
        // An album or slide index outside the project falls through to the clearing below. For
        // example, album index 5 in a project with three albums shows the empty page.
        if (shown->AlbumIndex >= 0 && shown->AlbumIndex < project_.albumCount()) {
            const TAlbum& album = project_.album(shown->AlbumIndex);
            if (shown->SlideIndex >= 0 && shown->SlideIndex < album.SlideCount()) {
                FillSlidePanel(album.Slides[static_cast<size_t>(shown->SlideIndex)]);
                return;
            }
        }
    } else if (const TSlideListItem* album = ShownAlbum(items_)) {
        if (album->AlbumIndex >= 0 && album->AlbumIndex < project_.albumCount()) {
            FillAlbumPanel(project_.album(album->AlbumIndex));
            return;
        }
    }
    // Clearing items_ leaves later stores with no selected items to pass on.
    items_.clear();
    stack_->setCurrentWidget(emptyPage_);
}

void TItemPanels::reloadFromProject()
{
    // An empty selection is passed to showItems. That drops the old item indexes, which may no
    // longer match the project.
    showItems({});
}

bool TItemPanels::showsSlidePanel() const
{
    return stack_->currentWidget() == slidePanel_;
}

bool TItemPanels::showsAlbumPanel() const
{
    return stack_->currentWidget() == albumPanel_;
}

void TItemPanels::applyLanguage(const TLanguage& language)
{
    captions_.apply(language);
}

void TItemPanels::FillSlidePanel(const TSlide& slide)
{
    // Every setter below fires a change signal. With this flag set, StoreSlideEdit and
    // choosePreset return at once, so filling never writes back into the project. The rollback
    // clears the flag on return.
    const QScopedValueRollback<bool> guard(fillingSlidePanel_, true);
    stack_->setCurrentWidget(slidePanel_);

    // The file kind decides whether the FLV group and the pan-zoom controls are shown for this
    // slide.
    const TSlideKindVisibility visibility = SlideKindVisibility(ClassifyFile(slide.File));
    GrpFLV->setVisible(visibility.FlvGroup);
    RdoEffectPanZoom->setVisible(visibility.PanZoom);
    BtnPanZoom->setVisible(visibility.PanZoom);

    EditShortDescription->setText(slide.ShortDescription);
    MemoLongDescription->setPlainText(slide.LongDescription);
    switch (EffectChoiceOf(slide.Effect)) {
    case TEffectChoice::NoEffect: RdoNoEffect->setChecked(true); break;
    case TEffectChoice::Predefined: RdoEffectPredefined->setChecked(true); break;
    case TEffectChoice::PanZoom: RdoEffectPanZoom->setChecked(true); break;
    }
    // The list's current row goes along with the effect, and EffectListIndexFor picks the row.
    // selectRow then drops any result that falls outside the list.
    selectRow(CmbEffect, EffectListIndexFor(slide.Effect, CmbEffect->currentIndex()));
    EditDuration->setValue(slide.Duration);
    EditEffectSpeed->setValue(slide.EffectSpeed);
    (slide.PreviewMode == 1 ? RdoSpecifyPreview : RdoAutoPreview)->setChecked(true);
    EditPreview->setText(slide.PreviewFile);
    ChkPreviewStretch->setChecked(slide.PreviewScaleEnabled);
    selectRow(CmbPreviewStretch, slide.PreviewScaleMode);
    ChkImageStretch->setChecked(slide.ImageScaleEnabled);
    selectRow(CmbImageStretch, slide.ImageScaleMode);
    // Setting the preset index fires currentIndexChanged, but choosePreset ignores it while
    // filling. The four rows below therefore keep their stored values instead of the preset's.
    selectRow(CmbFLVPreset, slide.Flv.Preset);
    selectRow(CmbFLVSample, slide.Flv.SampleRateIndex);
    selectRow(CmbFLVBitrate, slide.Flv.AudioBitrateIndex);
    selectRow(CmbFLVChannels, slide.Flv.ChannelsIndex);
    selectRow(CmbFLVVideoBitrate, slide.Flv.VideoBitrateIndex);
    EditFLVFramerate->setValue(slide.Flv.FrameRate);
    ChkReencodeFLV->setChecked(slide.Flv.Reencode);
    ChkURLOnClick->setChecked(slide.LinkEnabled);
    CmbURLTargetOnClick->setEditText(slide.LinkTarget);
    (slide.LinkType == 1 ? RdoClickTAGOnClick : RdoURLOnClick)->setChecked(true);
    EditURLOnClick->setText(slide.LinkURL);

    // Enabling is read from panelSlide, so it has to run after every field is filled.
    applySlideEnabling();
}

void TItemPanels::FillAlbumPanel(const TAlbum& album)
{
    const QScopedValueRollback<bool> guard(fillingAlbumPanel_, true);
    stack_->setCurrentWidget(albumPanel_);
    EditAlbumName->setText(album.Name);
    EditAlbumDescription->setText(album.ShortDescription);
    MemoAlbumLongDescription->setPlainText(album.LongDescription);
    EditAlbumPreview->setText(album.ImageFile);
    ChkAlbumPreviewStretch->setChecked(album.ImageScaleEnabled);
    selectRow(CmbAlbumPreviewStretch, album.ImageScaleMode);
    applyAlbumEnabling();
}

TSlide TItemPanels::panelSlide() const
{
    // This is built from the widgets alone, not from the project, so it reflects exactly what the
    // user sees.
    TSlide panel;
    panel.ShortDescription = EditShortDescription->text();
    panel.LongDescription = MemoLongDescription->toPlainText();
    // Predefined is the fallback when neither NoEffect nor PanZoom is checked. The effect list row
    // then picks the effect.
    TEffectChoice choice = TEffectChoice::Predefined;
    if (RdoNoEffect->isChecked()) choice = TEffectChoice::NoEffect;
    if (RdoEffectPanZoom->isChecked()) choice = TEffectChoice::PanZoom;
    panel.Effect = EffectFromChoice(choice, CmbEffect->currentIndex());
    panel.Duration = EditDuration->value();
    panel.EffectSpeed = EditEffectSpeed->value();
    // 1 means a chosen preview file and 0 means automatic, matching how FillSlidePanel reads
    // PreviewMode.
    panel.PreviewMode = RdoSpecifyPreview->isChecked() ? 1 : 0;
    panel.PreviewFile = EditPreview->text();
    panel.PreviewScaleEnabled = ChkPreviewStretch->isChecked();
    // After selectRow has rejected a stored row, this index is -1, and -1 is what gets stored.
    panel.PreviewScaleMode = CmbPreviewStretch->currentIndex();
    panel.ImageScaleEnabled = ChkImageStretch->isChecked();
    panel.ImageScaleMode = CmbImageStretch->currentIndex();
    panel.Flv.Preset = CmbFLVPreset->currentIndex();
    panel.Flv.SampleRateIndex = CmbFLVSample->currentIndex();
    panel.Flv.AudioBitrateIndex = CmbFLVBitrate->currentIndex();
    panel.Flv.ChannelsIndex = CmbFLVChannels->currentIndex();
    panel.Flv.VideoBitrateIndex = CmbFLVVideoBitrate->currentIndex();
    panel.Flv.FrameRate = EditFLVFramerate->value();
    panel.Flv.Reencode = ChkReencodeFLV->isChecked();
    panel.LinkEnabled = ChkURLOnClick->isChecked();
    panel.LinkTarget = CmbURLTargetOnClick->currentText();
    // 1 means clickTAG and 0 means URL address, matching FillSlidePanel.
    panel.LinkType = RdoClickTAGOnClick->isChecked() ? 1 : 0;
    panel.LinkURL = EditURLOnClick->text();
    return panel;
}

TAlbum TItemPanels::panelAlbum() const
{
    TAlbum panel;
    panel.Name = EditAlbumName->text();
    panel.ShortDescription = EditAlbumDescription->text();
    panel.LongDescription = MemoAlbumLongDescription->toPlainText();
    panel.ImageFile = EditAlbumPreview->text();
    panel.ImageScaleEnabled = ChkAlbumPreviewStretch->isChecked();
    // Like the slide lists, this can be -1 if the stored mode was outside the two-row list.
    panel.ImageScaleMode = CmbAlbumPreviewStretch->currentIndex();
    return panel;
}

void TItemPanels::StoreSlideEdit(TSlideField field)
{
    if (fillingSlidePanel_) return;
    // The global-scope call reaches the free function of the same name, not this method. It gets
    // the changed field and the whole panel slide, and returns the items it wrote, which are then
    // reported.
    const std::vector<TSlideListItem> written = ::StoreSlideEdit(project_, items_, field, panelSlide());
    applySlideEnabling();
    emitEdited(written);
}

void TItemPanels::StoreAlbumEdit()
{
    if (fillingAlbumPanel_) return;
    // The free function returns the written album's index, or a negative value when nothing was
    // written; album edits report slide -1.
    const int album = ::StoreAlbumEdit(project_, items_, panelAlbum());
    applyAlbumEnabling();
    // A negative result sends no signal.
    if (album >= 0) emit itemEdited(album, -1);
}

void TItemPanels::choosePreset(int preset)
{
    // During a fill, the preset index is set from the slide. Without this check, the stored audio
    // and video rows would be overwritten with the preset's.
    if (fillingSlidePanel_) return;
    TFLVOption option;
    // The preset number fills a fresh option. Only its four list indexes are used below.
    ApplyFLVPreset(option, preset);
    {
        // The four lists take the preset's rows without storing them one by one.
        const QSignalBlocker sample(CmbFLVSample);
        // The blockers lift at the end of the block, before the single store below.
        const QSignalBlocker audio(CmbFLVBitrate);
        const QSignalBlocker channels(CmbFLVChannels);
        const QSignalBlocker video(CmbFLVVideoBitrate);
        selectRow(CmbFLVSample, option.SampleRateIndex);
        selectRow(CmbFLVBitrate, option.AudioBitrateIndex);
        selectRow(CmbFLVChannels, option.ChannelsIndex);
        selectRow(CmbFLVVideoBitrate, option.VideoBitrateIndex);
    }
    // One store under FlvPreset writes the preset together with the four rows it just set.
    StoreSlideEdit(TSlideField::FlvPreset);
}

void TItemPanels::applyEffectToAll()
{
    // Anything but Yes, including No and Cancel, abandons the change.
    if (askQuestion(QStringLiteral("Do you want to apply this effect to all files?")) != TAnswer::Yes) return;
    emitEdited(ApplyEffectToAll(project_, items_));
}

void TItemPanels::applyFLVOptionsToAll()
{
    // As with effects, only Yes goes ahead.
    if (askQuestion(QStringLiteral("Do you want to apply these FLV options to all video files?")) != TAnswer::Yes)
        return;
    emitEdited(ApplyFLVOptionsToAll(project_, items_));
}

void TItemPanels::browseInto(QLineEdit* field)
{
    const QString file = chooseImageFile(field->text());
    // An empty result from the chooser leaves the field as it was. A chosen file fires
    // textChanged, which stores it.
    if (!file.isEmpty()) field->setText(file);
}

void TItemPanels::applySlideEnabling()
{
    // The rules read the unsaved panel state, so the enabled fields always match what the latest
    // store wrote.
    const TSlidePanelEnabling enabling = SlidePanelEnabling(panelSlide());
    CmbEffect->setEnabled(enabling.EffectList);
    LblDuration->setEnabled(enabling.Duration);
    EditDuration->setEnabled(enabling.Duration);
    LblEffectSpeed->setEnabled(enabling.EffectSpeed);
    EditEffectSpeed->setEnabled(enabling.EffectSpeed);
    BtnPanZoom->setEnabled(enabling.PanZoomButton);
    CmbImageStretch->setEnabled(enabling.ImageStretchList);
    CmbPreviewStretch->setEnabled(enabling.PreviewStretchList);
    EditPreview->setEnabled(enabling.PreviewFile);
    BtnBrowsePreview->setEnabled(enabling.PreviewFile);
    LblURLTarget->setEnabled(enabling.LinkTargetAndType);
    CmbURLTargetOnClick->setEnabled(enabling.LinkTargetAndType);
    RdoURLOnClick->setEnabled(enabling.LinkTargetAndType);
    RdoClickTAGOnClick->setEnabled(enabling.LinkTargetAndType);
    EditURLOnClick->setEnabled(enabling.LinkAddress);
}

void TItemPanels::applyAlbumEnabling()
{
    // Only the album's stretch list depends on other controls; the rules for it are in
    // AlbumStretchListEnabled.
    CmbAlbumPreviewStretch->setEnabled(AlbumStretchListEnabled(panelAlbum()));
}

void TItemPanels::emitEdited(const std::vector<TSlideListItem>& items)
{
    // One signal is sent per written item, in list order; an empty vector sends none.
    for (const TSlideListItem& item : items) emit itemEdited(item.AlbumIndex, item.SlideIndex);
}
