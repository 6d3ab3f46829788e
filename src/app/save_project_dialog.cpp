/*
 * Runs the Save Project dialog: a caption, a file name field with Browse, a "save all image files"
 * box, and OK and Cancel. Browse goes through the replaceable chooseFile, which by default opens a
 * Qt save dialog filtered to .sgm files. OK closes the dialog only after accept() has checked the
 * trimmed name against the file system, and each refusal is reported through the TErrorSink given
 * at construction.
 */
#include "app/save_project_dialog.h"

#include "i18n/interface_keys.h"
#include "i18n/interface_text.h"
#include "i18n/language.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Opens in current (folder or file), shows only .sgm files and adds the "sgm" suffix when the
// typed name has none; cancelling, or a dialog that returns no file, gives an empty text.
QString defaultChooser(QWidget* parent, const QString& current)
{
    QFileDialog dialog(parent, QString(), current, QStringLiteral("Project configuration file(*.sgm)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("sgm"));
    // Passing false keeps the overwrite question on, so picking an existing project asks before
    // its name is returned.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

// chooseFile starts as defaultChooser, so Browse works without setup; tests assign their own
// chooser afterwards.
TFormSaveProject::TFormSaveProject(TErrorSink& errors, QWidget* parent)
    : QDialog(parent), chooseFile(defaultChooser), errors_(errors)
{
    label_ = new QLabel(this);
    editFile_ = new QLineEdit(this);
    btnBrowse_ = new QPushButton(this);
    chkSaveFiles_ = new QCheckBox(this);
    // Saving the image files is the default choice.
    chkSaveFiles_->setChecked(true);
    btnOk_ = new QPushButton(this);
    // As the default button, OK also answers Enter in the name field, so Enter goes through the
    // same checks in accept().
    btnOk_->setDefault(true);
    btnCancel_ = new QPushButton(this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(editFile_, 1);
    fileRow->addWidget(btnBrowse_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addLayout(fileRow);
    layout->addWidget(chkSaveFiles_);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(btnBrowse_, &QPushButton::clicked, this, [this] {
        // If chooseFile was cleared, Browse does nothing; an empty answer (cancel) keeps whatever
        // name was already typed.
        const QString chosen = chooseFile ? chooseFile(this, editFile_->text()) : QString();
        if (!chosen.isEmpty())
            editFile_->setText(chosen);
    });
    connect(btnOk_, &QPushButton::clicked, this, &TFormSaveProject::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &TFormSaveProject::reject);
    // Shows the captions of a default TLanguage until the owner applies the real language.
    applyLanguage(TLanguage());
}

QString TFormSaveProject::fileName() const
{
    // Trimmed so that a name of only spaces counts as empty and is refused by accept().
    return editFile_->text().trimmed();
}

bool TFormSaveProject::saveAllFiles() const
{
    return chkSaveFiles_->isChecked();
}

void TFormSaveProject::setFileName(const QString& name)
{
    editFile_->setText(name);
}

void TFormSaveProject::applyLanguage(const TLanguage& language)
{
    auto text = [&](const char* key) {
        // Each caption is looked up under the Save Project window, using its English text as the
        // key.
        return interfaceText(language, TInterfaceWindow::iwSaveProject, QString::fromLatin1(key));
    };
    setWindowTitle(text("Save Project"));
    label_->setText(text("Save configuration to .sgm project file"));
    btnBrowse_->setText(text("Browse"));
    chkSaveFiles_->setText(text("Save all image files"));
    btnOk_->setText(text("Ok"));
    btnCancel_->setText(text("Cancel"));
}

void TFormSaveProject::accept()
{
    if (fileName().isEmpty()) {
        errors_.Error(QStringLiteral("Please select a project file"));
        return;
    }
    // Found now, while the user can still choose another name, rather than when the save fails.
    const QFileInfo file(fileName());
    // A file marked read-only is refused even where the user could write it anyway (as root).
    if (file.exists() && (!file.isFile() || !file.isWritable() || !file.permissions().testFlag(QFileDevice::WriteOwner))) {
        errors_.Error(QStringLiteral("Cannot save the project to \"%1\": the file is read-only.").arg(fileName()));
        return;
    }
    // For a new file only its folder is checked; absolutePath() gives that folder even for a
    // relative name such as "a.sgm".
    if (!file.exists() && !QFileInfo(file.absolutePath()).isWritable()) {
        errors_.Error(QStringLiteral("Cannot save the project to \"%1\": its folder cannot be written.").arg(fileName()));
        return;
    }
    // Reached only when every check passed, so the dialog's result is Accepted only for a usable
    // name.
    QDialog::accept();
}
