// The album panel and the slide panel under the slide list, in one stack: each shows the selected
// album or slide and writes every change straight back into the project (for all selected slides).
#pragma once

#include "base/sinks.h"
#include "editing/panel_captions.h"
#include "project/project.h"
#include "project/slide_edits.h"

#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QUrl;

class TItemPanels : public QWidget {
    Q_OBJECT

public:
    explicit TItemPanels(TProject& project, QWidget* parent = nullptr);

    // Shows the slide panel for a selection of slides (filled from the one selected last) or the album
    // panel for a selection of albums (the first one); an empty selection shows neither.
    void showItems(const std::vector<TSlideListItem>& items);
    // After a project load: the old selection means nothing any more, so neither panel is shown.
    void reloadFromProject();
    void applyLanguage(const TLanguage& language);

    // Which page of the stack is up.
    bool showsSlidePanel() const;
    bool showsAlbumPanel() const;

    // Seams for the dialogs, replaced by tests. chooseImageFile gets the field's current text and returns
    // the chosen file or an empty text; askQuestion shows a Yes/No/Cancel box.
    std::function<QString(const QString& current)> chooseImageFile;
    std::function<TAnswer(const QString& text)> askQuestion;
    std::function<void(const QUrl& url)> openUrl;

signals:
    // A slide (album, slide) or an album (album, -1) was written; the slide list repaints its row.
    void itemEdited(int album, int slide);
    void replaceFileRequested();
    void previewEffectRequested();
    void panZoomRequested();

private:
    QWidget* buildSlidePanel();
    QWidget* buildAlbumPanel();
    QWidget* buildFileDescriptionPage();
    QWidget* buildEffectPage();
    QWidget* buildScaleModePage();
    QWidget* buildPreviewPage();
    QWidget* buildWebLinkPage();
    QWidget* buildAlbumPage();
    QWidget* buildAlbumImagePage();
    QLabel* htmlTagsLabel();
    void connectSlideControls();
    void connectAlbumControls();

    void FillSlidePanel(const TSlide& slide);
    void FillAlbumPanel(const TAlbum& album);
    void StoreSlideEdit(TSlideField field);
    void StoreAlbumEdit();
    void choosePreset(int preset);
    void applyEffectToAll();
    void applyFLVOptionsToAll();
    void browseInto(QLineEdit* field);
    void applySlideEnabling();
    void applyAlbumEnabling();
    TSlide panelSlide() const;
    TAlbum panelAlbum() const;
    void emitEdited(const std::vector<TSlideListItem>& items);

    TProject& project_;
    std::vector<TSlideListItem> items_;
    bool fillingSlidePanel_ = false;
    bool fillingAlbumPanel_ = false;
    TPanelCaptions captions_;

    QStackedWidget* stack_ = nullptr;
    QWidget* emptyPage_ = nullptr;
    QTabWidget* slidePanel_ = nullptr;
    QTabWidget* albumPanel_ = nullptr;

    // "File Description"
    QLineEdit* EditShortDescription = nullptr;
    QPlainTextEdit* MemoLongDescription = nullptr;
    QPushButton* BtnReplace = nullptr;
    // "Slide In Effect"
    QButtonGroup* effectGroup_ = nullptr;
    QRadioButton* RdoNoEffect = nullptr;
    QRadioButton* RdoEffectPredefined = nullptr;
    QRadioButton* RdoEffectPanZoom = nullptr;
    QComboBox* CmbEffect = nullptr;
    QPushButton* BtnPanZoom = nullptr;
    QLabel* LblDuration = nullptr;
    QSpinBox* EditDuration = nullptr;
    QLabel* LblEffectSpeed = nullptr;
    QSpinBox* EditEffectSpeed = nullptr;
    QPushButton* BtnPreviewEffect = nullptr;
    QPushButton* BtnApplyEffectToAll = nullptr;
    // "Scale Mode"
    QCheckBox* ChkImageStretch = nullptr;
    QComboBox* CmbImageStretch = nullptr;
    QGroupBox* GrpFLV = nullptr;
    QComboBox* CmbFLVPreset = nullptr;
    QComboBox* CmbFLVSample = nullptr;
    QComboBox* CmbFLVBitrate = nullptr;
    QComboBox* CmbFLVChannels = nullptr;
    QComboBox* CmbFLVVideoBitrate = nullptr;
    QSpinBox* EditFLVFramerate = nullptr;
    QCheckBox* ChkReencodeFLV = nullptr;
    QPushButton* BtnApplyFLVOptionsToAll = nullptr;
    // "Preview"
    QRadioButton* RdoAutoPreview = nullptr;
    QRadioButton* RdoSpecifyPreview = nullptr;
    QLineEdit* EditPreview = nullptr;
    QPushButton* BtnBrowsePreview = nullptr;
    QCheckBox* ChkPreviewStretch = nullptr;
    QComboBox* CmbPreviewStretch = nullptr;
    // "Web Link"
    QCheckBox* ChkURLOnClick = nullptr;
    QLabel* LblURLTarget = nullptr;
    QComboBox* CmbURLTargetOnClick = nullptr;
    QRadioButton* RdoURLOnClick = nullptr;
    QRadioButton* RdoClickTAGOnClick = nullptr;
    QLineEdit* EditURLOnClick = nullptr;
    // Album panel
    QLineEdit* EditAlbumName = nullptr;
    QLineEdit* EditAlbumDescription = nullptr;
    QPlainTextEdit* MemoAlbumLongDescription = nullptr;
    QLineEdit* EditAlbumPreview = nullptr;
    QPushButton* BtnAlbumBrowsePreview = nullptr;
    QCheckBox* ChkAlbumPreviewStretch = nullptr;
    QComboBox* CmbAlbumPreviewStretch = nullptr;
};
