// The style box of the options panel: the style list with the chosen style's parameters in the property
// grid, Reset and Refresh, and the preloader list with its two colour buttons. It edits the catalogues'
// parameter sets and points the project's movie options at the chosen style and preloader.
#pragma once

#include "base/colors.h"
#include "project/project.h"
#include "styles/catalogue.h"
#include "styles/preloader_colors.h"
#include "styles/ui/property_tree.h"

#include <QGroupBox>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class TErrorSink;
class TLanguage;
class TWarningSink;

class TStyleBox : public QGroupBox {
    Q_OBJECT

public:
    // Fills both lists and selects their first entries (or the project's, when it names one that exists).
    // programFolder is where Reset reads a style again; rejected parameter values go to warnings, a style
    // that cannot be read again and unreadable colours to errors.
    TStyleBox(TCatalogue& styles, TCatalogue& preloaders, TProject& project, const QString& programFolder,
              TWarningSink& warnings, TErrorSink& errors, QWidget* parent = nullptr);

    void applyLanguage(const TLanguage& language);

    // After a project was loaded: selects the style and preloader it names (when they exist) and shows the
    // style's values. Does not signal: the caller refreshes what it needs.
    void reloadFromProject();

    // The colour dialog of the colour buttons and of colour parameters; tests put in their own.
    void setColorChooser(TPropertyTree::TColorChooser chooser);
    void setTextEditor(TPropertyTree::TTextEditor editor);

    TPropertyTree* propertyTree() const { return VPTStyle; }
    QString selectedStyle() const;
    QString selectedPreloader() const;
    TColor preloaderColor(TPreloaderColorButton button) const;

    // The handlers of the controls, for the window and for tests.
    void selectStyle(int index);
    void selectPreloader(int index);
    void BtnResetClick();
    void BtnRefreshClick();
    void BtnPreviewClick();
    void BtnPreloaderColorClick(TPreloaderColorButton button);

    // The preloader list and its colour labels and buttons follow the options panel's preloader box.
    void setPreloaderEnabled(bool enabled);

signals:
    // The style, one of its parameters or the preloader changed, or a refresh was asked for: the style
    // preview is to be built again.
    void styleChanged();
    // The Preview button: the style preview is to be built again and its page opened in the browser.
    void previewPageRequested();

private:
    TCatalogueEntry* styleEntry();
    TCatalogueEntry* preloaderEntry();
    void ShowPreloaderColors();
    void setButtonColor(TPreloaderColorButton button, TColor color);
    void storeFieldValue(const TField& field);

    TCatalogue& styles_;
    TCatalogue& preloaders_;
    TProject& project_;
    QString programFolder_;
    TErrorSink& errors_;
    TPropertyTree::TColorChooser chooseColor_;
    TColor colors_[2] = {0, 0};
    bool fillingLists_ = false;
    bool FillingPreloaderColors = false;

    QLabel* LblStyle = nullptr;
    QComboBox* CmbStyle = nullptr;
    QPushButton* BtnReset = nullptr;
    QPushButton* BtnRefresh = nullptr;
    QPushButton* BtnPreview = nullptr;
    TPropertyTree* VPTStyle = nullptr;
    QLabel* LblPreloader = nullptr;
    QComboBox* CmbPreloader = nullptr;
    QLabel* LblPreloaderColor = nullptr;
    QPushButton* BtnPreloaderColor = nullptr;
    QLabel* LblPreloaderBgColor = nullptr;
    QPushButton* BtnPreloaderBgColor = nullptr;
};
