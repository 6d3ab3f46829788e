/*
 * Builds the publish panel's controls, registers each visible text with captions_ for translation,
 * and keeps TProject::publish in step with them. Every field or choice change runs store, which
 * copies all controls into the project, updates which controls are enabled, and emits
 * publishChanged. reloadFromProject goes the other way, filling the controls with loading_ set so
 * their change signals write nothing, then storing once. The Publish button only emits
 * publishRequested; the publishing itself happens elsewhere.
 */
#include "publish/ui/publish_panel.h"

#include "project/panel_rules.h"
#include "widgets/widget_kit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr auto kPublish = TInterfaceWindow::iwPublishPanel;

} // namespace

TPublishPanel::TPublishPanel(TProject& project, QWidget* parent)
    : QWidget(parent)
    , project_(project)
    , captions_(kPublish)
{
    // Default folder picker; the dialog starts in the current field's folder and returns an empty
    // text when cancelled.
    chooseFolder = [this](const QString& title, const QString& current) {
        return QFileDialog::getExistingDirectory(this, title, current, QFileDialog::ShowDirsOnly);
    };

    auto* layout = new QVBoxLayout(this);
    auto* step = named(new QLabel, "LblStep");
    QFont bold = step->font();
    bold.setBold(true);
    step->setFont(bold);
    auto* hint = new QLabel;
    captions_.add(step, "Step 3");
    captions_.add(hint, "Click \"Publish\" button to generate your Flash Slideshow or Gallery files.");
    layout->addWidget(step);
    layout->addWidget(hint);

    auto* output = new QGroupBox;
    captions_.add(output, "Publish Folder and Filename");
    auto* outputGrid = new QGridLayout(output);
    auto* folderLabel = new QLabel;
    auto* nameLabel = new QLabel;
    captions_.add(folderLabel, "Select Output Folder");
    captions_.add(nameLabel, "Filename");
    EditOutputFolder = named(new QLineEdit, "EditOutputFolder");
    BtnBrowseFolder = named(new QPushButton, "BtnBrowseFolder");
    // The Browse caption comes from the slide panel's texts, not this panel's.
    captions_.add(BtnBrowseFolder, TInterfaceWindow::iwSlidePanel, "Browse");
    EditOutputName = named(new QLineEdit, "EditOutputName");
    outputGrid->addWidget(folderLabel, 0, 0);
    outputGrid->addWidget(EditOutputFolder, 0, 1);
    outputGrid->addWidget(BtnBrowseFolder, 0, 2);
    outputGrid->addWidget(nameLabel, 1, 0);
    outputGrid->addWidget(EditOutputName, 1, 1);
    layout->addWidget(output);

    auto* options = new QGroupBox;
    captions_.add(options, "Publish Options");
    auto* grid = new QGridLayout(options);
    RdoGallery = named(new QRadioButton, "RdoGallery");
    RdoSlideshow = named(new QRadioButton, "RdoSlideshow");
    // Each button group makes its radios exclusive: gallery or slideshow, and SWF-and-XML or SWF
    // only.
    auto* modes = new QButtonGroup(this);
    modes->addButton(RdoGallery);
    modes->addButton(RdoSlideshow);
    LblSubfolder = named(new QLabel, "LblSubfolder");
    EditSubfolder = named(new QLineEdit, "EditSubfolder");
    ChkFullUrl = named(new QCheckBox, "ChkFullUrl");
    EditFullUrl = named(new QLineEdit, "EditFullUrl");
    ChkNotResize = named(new QCheckBox, "ChkNotResize");
    ChkNotResizeVideo = named(new QCheckBox, "ChkNotResizeVideo");
    // Kept for projects that set them; the resize dialog is the visible way to choose sizes.
    ChkNotResize->setVisible(false);
    ChkNotResizeVideo->setVisible(false);
    ChkNotProcessImage = named(new QCheckBox, "ChkNotProcessImage");
    RdoOnlyFlashXMLFile = named(new QRadioButton, "RdoOnlyFlashXMLFile");
    RdoOnlyFlashFile = named(new QRadioButton, "RdoOnlyFlashFile");
    ChkWebPlayer = named(new QCheckBox, "ChkWebPlayer");
    auto* onlyFiles = new QButtonGroup(this);
    onlyFiles->addButton(RdoOnlyFlashXMLFile);
    onlyFiles->addButton(RdoOnlyFlashFile);
    captions_.add(RdoGallery, "Flash Gallery: XML file driven, image files are placed in a subfolder");
    captions_.add(RdoSlideshow, "Flash Slideshow: image files are embedded into the Flash SWF file.");
    captions_.add(LblSubfolder, "Save all of the image, SWF and Video files in subfolder");
    captions_.add(ChkFullUrl, "Add URL prefix to image address");
    captions_.add(ChkNotResize, "Do not resize image files");
    captions_.add(ChkNotResizeVideo, "Do not resize video files");
    captions_.add(ChkNotProcessImage, "Do not process image files");
    captions_.add(RdoOnlyFlashXMLFile, "Only generate Flash slideshow SWF file and XML configuration file");
    captions_.add(RdoOnlyFlashFile, "Only generate Flash slideshow SWF file");
    captions_.add(ChkWebPlayer, "Play in today's browsers (Ruffle)");
    grid->addWidget(RdoGallery, 0, 0, 1, 2);
    grid->addWidget(LblSubfolder, 1, 0);
    grid->addWidget(EditSubfolder, 1, 1);
    grid->addWidget(ChkFullUrl, 2, 0);
    grid->addWidget(EditFullUrl, 2, 1);
    grid->addWidget(ChkNotResize, 3, 0, 1, 2);
    grid->addWidget(ChkNotResizeVideo, 4, 0, 1, 2);
    grid->addWidget(ChkNotProcessImage, 5, 0, 1, 2);
    grid->addWidget(RdoOnlyFlashXMLFile, 6, 0, 1, 2);
    grid->addWidget(RdoOnlyFlashFile, 7, 0, 1, 2);
    grid->addWidget(RdoSlideshow, 8, 0, 1, 2);
    // It concerns the page of either mode, so it follows the two mode choices.
    grid->addWidget(ChkWebPlayer, 9, 0, 1, 2);
    layout->addWidget(options);

    BtnPublish = named(new QPushButton, "BtnPublish");
    captions_.add(BtnPublish, TInterfaceWindow::iwMainMenus, "Publish");
    layout->addWidget(BtnPublish, 0, Qt::AlignLeft);
    layout->addStretch();

    // Captions are applied before any signal is connected, so setting texts cannot reach store.
    captions_.apply(language_);
    connectControls();
    // Runs after connectControls so the final store inside it sets the enabling of the controls.
    reloadFromProject();
}

void TPublishPanel::connectControls()
{
    // Each change writes every field, not only the one that changed, so the project always matches
    // the whole panel.
    const auto changed = [this] { store(); };
    for (QLineEdit* field : {EditOutputFolder, EditOutputName, EditSubfolder, EditFullUrl})
        connect(field, &QLineEdit::textChanged, this, changed);
    for (QCheckBox* box : {ChkFullUrl, ChkNotResize, ChkNotResizeVideo, ChkNotProcessImage, ChkWebPlayer})
        connect(box, &QCheckBox::toggled, this, changed);
    // One of each pair is enough: switching either radio toggles both.
    connect(RdoSlideshow, &QRadioButton::toggled, this, changed);
    connect(RdoOnlyFlashFile, &QRadioButton::toggled, this, changed);
    connect(BtnBrowseFolder, &QPushButton::clicked, this, &TPublishPanel::BtnBrowseFolderClick);
    connect(BtnPublish, &QPushButton::clicked, this, &TPublishPanel::publishRequested);
}

void TPublishPanel::reloadFromProject()
{
    {
        // Each setText and setChecked below fires a change signal; without the guard store would
        // copy controls not yet loaded over the project's own values. The rollback clears loading_
        // again when the block ends.
        const QScopedValueRollback<bool> guard(loading_, true);
        const TPublishInput& publish = project_.publish;
        EditOutputFolder->setText(publish.OutputFolder);
        EditOutputName->setText(publish.OutputName);
        (publish.Slideshow ? RdoSlideshow : RdoGallery)->setChecked(true);
        EditSubfolder->setText(publish.Subfolder);
        ChkFullUrl->setChecked(publish.FullUrlEnabled);
        EditFullUrl->setText(publish.FullUrl);
        ChkNotResize->setChecked(publish.NotResizeImages);
        ChkNotResizeVideo->setChecked(publish.NotResizeVideos);
        ChkNotProcessImage->setChecked(publish.NotProcessImages);
        // The two are one choice; a project that claims both or neither shows the SWF-and-XML choice.
        (publish.OnlyFlashFile && !publish.OnlyFlashAndXml ? RdoOnlyFlashFile : RdoOnlyFlashXMLFile)->setChecked(true);
        ChkWebPlayer->setChecked(publish.WebPlayer);
    }
    // One store after loading writes the radios back, so a project with both flags true leaves
    // with OnlyFlashFile false and OnlyFlashAndXml true, and the enabling matches.
    store();
}

void TPublishPanel::store()
{
    if (loading_) return;
    TPublishInput& publish = project_.publish;
    publish.OutputFolder = EditOutputFolder->text();
    publish.OutputName = EditOutputName->text();
    publish.Slideshow = RdoSlideshow->isChecked();
    publish.Subfolder = EditSubfolder->text();
    publish.FullUrlEnabled = ChkFullUrl->isChecked();
    publish.FullUrl = EditFullUrl->text();
    publish.NotResizeImages = ChkNotResize->isChecked();
    publish.NotResizeVideos = ChkNotResizeVideo->isChecked();
    publish.NotProcessImages = ChkNotProcessImage->isChecked();
    publish.OnlyFlashFile = RdoOnlyFlashFile->isChecked();
    publish.OnlyFlashAndXml = RdoOnlyFlashXMLFile->isChecked();
    publish.WebPlayer = ChkWebPlayer->isChecked();
    // Enabling is worked out from the project just written, not from the controls.
    applyEnabling();
    emit publishChanged();
}

void TPublishPanel::applyEnabling()
{
    // The rules in PublishPanelEnabling decide; this only hands their three answers to the
    // controls.
    const TPublishPanelEnabling enabling = PublishPanelEnabling(project_.publish);
    LblSubfolder->setEnabled(enabling.GalleryOptions);
    EditSubfolder->setEnabled(enabling.GalleryOptions);
    ChkNotResize->setEnabled(enabling.GalleryOptions);
    ChkNotResizeVideo->setEnabled(enabling.GalleryOptions);
    ChkNotProcessImage->setEnabled(enabling.GalleryOptions);
    ChkFullUrl->setEnabled(enabling.GalleryOptions);
    RdoOnlyFlashXMLFile->setEnabled(enabling.OnlyFilesChoice);
    RdoOnlyFlashFile->setEnabled(enabling.OnlyFilesChoice);
    // The URL field has its own flag, apart from its check box, which follows the gallery options.
    EditFullUrl->setEnabled(enabling.FullUrl);
}

void TPublishPanel::BtnBrowseFolderClick()
{
    // The translated title gets a colon, giving "Select output folder:" in the built-in language.
    const QString title = language_.Text(QStringLiteral("Select output folder")) + QLatin1Char(':');
    const QString folder = chooseFolder(title, EditOutputFolder->text());
    // A cancelled dialog leaves the field, and so the project, as it was.
    if (!folder.isEmpty()) EditOutputFolder->setText(folder);
}

void TPublishPanel::applyLanguage(const TLanguage& language)
{
    // Kept for the Browse dialog's title, which is translated when it opens.
    language_ = language;
    captions_.apply(language);
}
