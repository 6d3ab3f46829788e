// The Save Project dialog: the project file's name, a Browse button and whether to save every media file
// with the project. It keeps its fields between uses.
#pragma once

#include "base/sinks.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLanguage;

class TFormSaveProject : public QDialog {
    Q_OBJECT
public:
    explicit TFormSaveProject(TErrorSink& errors, QWidget* parent = nullptr);

    QString fileName() const;
    bool saveAllFiles() const;
    void setFileName(const QString& name);

    void applyLanguage(const TLanguage& language);

    // The save-file chooser behind Browse; returns the chosen name or an empty text. Tests replace it.
    std::function<QString(QWidget* parent, const QString& current)> chooseFile;

    // OK closes the dialog only with a file name that can be written; otherwise "Please select a project
    // file", or why the file or its folder cannot be written.
    void accept() override;

private:
    TErrorSink& errors_;
    QLabel* label_;
    QLineEdit* editFile_;
    QPushButton* btnBrowse_;
    QCheckBox* chkSaveFiles_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};
