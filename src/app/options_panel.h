// The "Size and Options" panel: the movie options of the project (size, frame rate, version, music,
// preloader switches, looping, JPEG quality, background, click-through link), written into
// TProject::movie on every change, with room for the style box.
#pragma once

#include "base/colors.h"
#include "editing/panel_captions.h"
#include "project/project.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

class TOptionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit TOptionsPanel(TProject& project, QWidget* parent = nullptr);

    // Puts box (which carries its own "Flash Slideshow and Gallery Style" title) into the space kept for it
    // under the options; the panel becomes its parent. An earlier box is removed and deleted.
    void setStyleBox(QWidget* box);
    // Shows the project's movie options; values outside a field's range are clamped and stored so.
    void reloadFromProject();
    void applyLanguage(const TLanguage& language);

    // Seams for the dialogs, replaced by tests. chooseSoundFile gets the field's current text and returns
    // the chosen file or an empty text; chooseColor returns nothing when cancelled.
    std::function<QString(const QString& current)> chooseSoundFile;
    std::function<std::optional<TColor>(TColor current)> chooseColor;

signals:
    // Every change of a movie option.
    void optionsChanged();
    // The preloader box; the preloader list and its colour buttons (in the style box) follow it.
    void preloaderSwitched(bool enabled);

private:
    QWidget* buildSizeGroup();
    QWidget* buildSoundGroup();
    QWidget* buildMovieGroup();
    QWidget* buildLinkGroup();
    void connectControls();
    void store();
    void applyEnabling();
    void showSolidColor();
    void browseSound();
    void pickSolidColor();

    TProject& project_;
    TPanelCaptions captions_;
    bool loading_ = false;

    QSpinBox* EditWidth = nullptr;
    QSpinBox* EditHeight = nullptr;
    QSpinBox* EditFrameRate = nullptr;
    QComboBox* CmbVersion = nullptr;
    QCheckBox* ChkSound = nullptr;
    QLineEdit* EditSoundFile = nullptr;
    QPushButton* BtnBrowseSound = nullptr;
    QCheckBox* ChkSoundLoop = nullptr;
    QSpinBox* EditSoundLoopCount = nullptr;
    QCheckBox* ChkSoundExternal = nullptr;
    QCheckBox* ChkPreloader = nullptr;
    QCheckBox* ChkPLExternal = nullptr;
    QCheckBox* ChkLoop = nullptr;
    QSpinBox* EditLoopCount = nullptr;
    QCheckBox* ChkJpegQuality = nullptr;
    QSpinBox* EditJpegQuality = nullptr;
    QRadioButton* RdoTransparent = nullptr;
    QRadioButton* RdoSolidColor = nullptr;
    QPushButton* BtnSolidColor = nullptr;
    QCheckBox* ChkPauseOnMouseOver = nullptr;
    QCheckBox* ChkVideoGalleryWithPreview = nullptr;
    QCheckBox* ChkMovieLink = nullptr;
    QLineEdit* EditMovieLink = nullptr;
    QLabel* LblMovieLinkTarget = nullptr;
    QComboBox* CmbMovieLinkTarget = nullptr;
    QWidget* styleSlot_ = nullptr;
    QVBoxLayout* styleLayout_ = nullptr;
    QWidget* styleBox_ = nullptr;
    TColor solidColor_ = 0;
};
