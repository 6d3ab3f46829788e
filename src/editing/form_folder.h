// The Add Folder dialog: the folder to add, a Select button opening the folder browser, and whether
// sub-folders are included. It keeps its fields between uses.
#pragma once

#include "i18n/language.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormFolder : public QDialog {
    Q_OBJECT

public:
    // The folder browser's title; fixed, not taken from the language file.
    static constexpr char kBrowseTitle[] = "Select output folder:";

    explicit TFormFolder(QWidget* parent = nullptr);

    // The chosen folder: the trimmed field with a trailing "/"; empty when the field is empty.
    QString folder() const;
    bool includeSubFolders() const;

    void applyLanguage(const TLanguage& language);

    // Opens the folder browser (title, current field text) and gives the chosen folder, or an empty
    // text on cancel. Defaults to the system dialog; tests replace it.
    std::function<QString(const QString& title, const QString& start)> browseFolder;

    QLabel* LblFolder;
    QLineEdit* EditFolder;
    QPushButton* BtnSelect;
    QCheckBox* ChkSubFolder;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    void BtnSelectClick();
};
