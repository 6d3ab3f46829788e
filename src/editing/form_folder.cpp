/*
 * Builds a modal folder picker with a path field, a Select button that fills the field from a
 * folder browser, and a subfolder checkbox, shown above right-aligned Ok and Cancel buttons. The
 * caller shows the dialog and, once it is accepted, reads folder() and includeSubFolders(). The
 * widgets live as long as the dialog, so the last path and checkbox state are already filled in
 * the next time it is shown.
 */
#include "editing/form_folder.h"

#include "base/paths.h"
#include "i18n/interface_text.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormFolder::TFormFolder(QWidget* parent)
    : QDialog(parent),
      LblFolder(new QLabel(this)),
      EditFolder(new QLineEdit(this)),
      BtnSelect(new QPushButton(this)),
      ChkSubFolder(new QCheckBox(this)),
      BtnOk(new QPushButton(this)),
      BtnCancel(new QPushButton(this))
{
    EditFolder->setObjectName(QStringLiteral("EditFolder"));
    BtnSelect->setObjectName(QStringLiteral("BtnSelect"));
    ChkSubFolder->setObjectName(QStringLiteral("ChkSubFolder"));
    BtnOk->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(LblFolder, 0, 0, 1, 2);
    fields->addWidget(EditFolder, 1, 0);
    fields->addWidget(BtnSelect, 1, 1);
    fields->addWidget(ChkSubFolder, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    EditFolder->setMinimumWidth(360);

    // Select goes through this replaceable member rather than calling QFileDialog directly.
    // ShowDirsOnly limits the browser to directories.
    browseFolder = [this](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(this, title, start, QFileDialog::ShowDirsOnly);
    };
    connect(BtnSelect, &QPushButton::clicked, this, &TFormFolder::BtnSelectClick);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Captions come first from a default-constructed TLanguage; a later applyLanguage call
    // replaces every one of them.
    applyLanguage(TLanguage());
}

void TFormFolder::BtnSelectClick()
{
    // The field's current text is the browser's start location. An empty result leaves the field
    // as it was, so cancelling the browser never wipes a typed path.
    const QString chosen = browseFolder(QString::fromLatin1(kBrowseTitle), EditFolder->text());
    if (!chosen.isEmpty())
        EditFolder->setText(chosen);
}

QString TFormFolder::folder() const
{
    // Whitespace is trimmed before the slash is added, so " /home/pics " becomes "/home/pics/".
    return withTrailingSlash(EditFolder->text().trimmed());
}

bool TFormFolder::includeSubFolders() const
{
    return ChkSubFolder->isChecked();
}

void TFormFolder::applyLanguage(const TLanguage& language)
{
    const auto text = [&](const char* key) {
        return interfaceText(language, TInterfaceWindow::iwFolder, QString::fromLatin1(key));
    };
    setWindowTitle(text("Add Folder"));
    LblFolder->setText(text("Select Folder"));
    BtnSelect->setText(text("Select"));
    ChkSubFolder->setText(text("Include Subfolder"));
    BtnOk->setText(text("Ok"));
    BtnCancel->setText(text("Cancel"));
}
