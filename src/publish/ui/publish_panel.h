// The "Publish" panel: output folder and file name, gallery or slideshow mode with the gallery's own
// options, written into TProject::publish on every change, and the Publish button.
#pragma once

#include "editing/panel_captions.h"
#include "project/project.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TPublishPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPublishPanel(TProject& project, QWidget* parent = nullptr);

    void reloadFromProject();
    void applyLanguage(const TLanguage& language);

    // Seam for the folder dialog, replaced by tests: gets the title and the current folder text, returns
    // the chosen folder or an empty text.
    std::function<QString(const QString& title, const QString& current)> chooseFolder;

signals:
    void publishRequested();
    // Every change of a publish field.
    void publishChanged();

private:
    void connectControls();
    void store();
    void applyEnabling();
    void BtnBrowseFolderClick();

    TProject& project_;
    TPanelCaptions captions_;
    TLanguage language_;
    bool loading_ = false;

    QLineEdit* EditOutputFolder = nullptr;
    QPushButton* BtnBrowseFolder = nullptr;
    QLineEdit* EditOutputName = nullptr;
    QRadioButton* RdoGallery = nullptr;
    QRadioButton* RdoSlideshow = nullptr;
    QLabel* LblSubfolder = nullptr;
    QLineEdit* EditSubfolder = nullptr;
    QCheckBox* ChkFullUrl = nullptr;
    QLineEdit* EditFullUrl = nullptr;
    QCheckBox* ChkNotResize = nullptr;
    QCheckBox* ChkNotResizeVideo = nullptr;
    QCheckBox* ChkNotProcessImage = nullptr;
    QRadioButton* RdoOnlyFlashXMLFile = nullptr;
    QRadioButton* RdoOnlyFlashFile = nullptr;
    QCheckBox* ChkWebPlayer = nullptr;
    QPushButton* BtnPublish = nullptr;
};
