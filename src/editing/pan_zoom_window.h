// The pan-and-zoom anchor editor: a modal window in which the user places, drags and edits the anchor
// points of an image slide on its picture. It works on a copy of the slide's path; OK writes it back.
#pragma once

#include "i18n/language.h"
#include "project/pan_zoom_edit.h"
#include "project/slide_records.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGraphicsItem;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPanZoomView;

class TFormPanZoom : public QDialog {
    Q_OBJECT

public:
    explicit TFormPanZoom(QWidget* parent = nullptr);
    ~TFormPanZoom() override;

    // Opens the editor modally on the slide's path for a movie of the given size. True, with the slide's
    // path replaced, on OK; false, with the slide untouched, on Cancel.
    bool editSlide(TSlide& slide, int movieWidth, int movieHeight);

    // The two halves of editSlide without the modal loop: begin fills the window from the slide, and after
    // OK (result() == Accepted) applyResult writes the edited path into the slide and returns true.
    void begin(const TSlide& slide, int movieWidth, int movieHeight);
    bool applyResult(TSlide& slide) const;

    // The path as edited so far, for the effect preview.
    const TPanZoomPath& path() const { return editor_.path(); }
    const TPanZoomEditor& editor() const { return editor_; }
    // The picture-pixel size of the point boxes at the current view zoom.
    int boxSize() const;
    // The graphics items drawn over the picture (lines, boxes, the frame), for tests and repainting.
    const std::vector<QGraphicsItem*>& overlayItems() const { return overlay_; }
    QGraphicsScene* scene() const { return scene_; }
    TPanZoomView* view() const { return VIPanZoom; }

    void applyLanguage(const TLanguage& language);

    // Shows the "at least one anchor point" error; replaced by tests.
    std::function<void(const QString& text)> showError;

signals:
    // The Preview button: the main window plays the effect of the slide with path() in place of its own.
    void previewRequested();

private:
    void buildControls();
    void connectControls();

    void loadPicture();
    void placePicture();
    void redraw();
    void fillPointList();
    void fillFields();
    void fillImageScale();
    void refreshAll();
    void updateLinkEnabling();

    void BtnAddPointClick();
    void BtnInsertPointClick();
    void BtnRemovePointClick();
    void CmbPointsChange(int index);
    void PointFieldChange(bool redrawPicture);
    void ImageScaleChange();
    void VIPanZoomMouseDown(QPoint position);
    void VIPanZoomMouseMove(QPoint position, bool buttonHeld);
    void VIPanZoomMouseUp();

    TPanZoomEditor editor_;
    QString file_;
    QImage image_;  // the picture as read, before the editor's zoom
    bool filling_ = false;

    QGraphicsScene* scene_ = nullptr;
    QGraphicsPixmapItem* picture_ = nullptr;
    std::vector<QGraphicsItem*> overlay_;

    TPanZoomView* VIPanZoom = nullptr;
    QPushButton* BtnAddPoint = nullptr;
    QPushButton* BtnInsertPoint = nullptr;
    QPushButton* BtnRemovePoint = nullptr;
    QPushButton* BtnPreview = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QGroupBox* GrpImageScale = nullptr;
    QRadioButton* RdoOriginalSize = nullptr;
    QRadioButton* RdoScaleToSlide = nullptr;
    QComboBox* CmbZoom = nullptr;
    QLabel* LblSelectPoint = nullptr;
    QComboBox* CmbPoints = nullptr;
    QGroupBox* GrpPoint = nullptr;
    QLabel* LblX = nullptr;
    QLabel* LblY = nullptr;
    QLabel* LblAlpha = nullptr;
    QLabel* LblScale = nullptr;
    QLabel* LblPause = nullptr;
    QLabel* LblMove = nullptr;
    QSpinBox* EditX = nullptr;
    QSpinBox* EditY = nullptr;
    QSpinBox* EditAlpha = nullptr;
    QSpinBox* SpinScale = nullptr;
    QSpinBox* EditPause = nullptr;
    QSpinBox* EditMove = nullptr;
    QLabel* LblText = nullptr;
    QLabel* LblHtml = nullptr;
    QPlainTextEdit* MemoText = nullptr;
    QCheckBox* ChkLink = nullptr;
    QLineEdit* EditLink = nullptr;
    QLabel* LblTarget = nullptr;
    QComboBox* CmbTarget = nullptr;
};
