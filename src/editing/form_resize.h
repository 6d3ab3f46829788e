// The global resize dialog for published images and videos. It edits the project's resize choices as
// the user clicks; whoever shows it puts the old choices back when the user cancels.
#pragma once

#include "i18n/language.h"
#include "project/project.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFormResize : public QDialog {
    Q_OBJECT

public:
    explicit TFormResize(TResizeChoices& choices, QWidget* parent = nullptr);

    // Shows the choices as they are now (after a project was loaded or a cancel put them back).
    void reload();

    void applyLanguage(const TLanguage& language);

    QGroupBox* GrpImage;
    QRadioButton* RdoImageNotResize;
    QRadioButton* RdoImageResizeToMovie;
    QRadioButton* RdoImageResizeTo;
    QLabel* LblImageWidth;
    QSpinBox* EditImageWidth;
    QLabel* LblImageHeight;
    QSpinBox* EditImageHeight;
    QGroupBox* GrpVideo;
    QRadioButton* RdoVideoNotResize;
    QRadioButton* RdoVideoResizeToMovie;
    QRadioButton* RdoVideoResizeTo;
    QLabel* LblVideoWidth;
    QSpinBox* EditVideoWidth;
    QLabel* LblVideoHeight;
    QSpinBox* EditVideoHeight;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    void store();
    void updateEnabling();

    TResizeChoices& choices_;
    bool loading_ = false;
};
