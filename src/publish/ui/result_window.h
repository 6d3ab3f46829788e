// The window shown after a publish run: the generated files, where they are, what to do with them next
// and the HTML code to paste into a web page. It keeps the last result so it can be shown again later.
#pragma once

#include "publish/result_items.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QUrl;
class TLanguage;
class TLoopbackServer;

class TFormResult : public QDialog {
    Q_OBJECT

public:
    // Opens an address as the desktop does: the file manager for a folder, the browser for a web page.
    using TShellOpen = std::function<void(const QUrl& address)>;
    // Asks for a folder under the given title; an empty text when the user cancels.
    using TFolderChooser = std::function<QString(const QString& title)>;

    explicit TFormResult(QWidget* parent = nullptr);

    void applyLanguage(const TLanguage& language);

    // With a result, keeps it in place of the stored one; then fills the window and shows it modally.
    // Null shows the stored result again.
    void showResult(const TResultItems* result);
    // As showResult, without showing the window.
    void fillResult(const TResultItems* result);

    const TResultItems& storedResult() const { return result_; }

    // The desktop by default; tests put in their own so nothing opens.
    void setShellOpen(TShellOpen open) { shellOpen_ = std::move(open); }
    void setFolderChooser(TFolderChooser choose) { chooseFolder_ = std::move(choose); }

    // The to-do actions, in the order of the action list.
    enum TAction : int { raBrowseFiles = 0, raOpenPage = 1, raCopyFiles = 2 };

private slots:
    void LblFolderClick();
    void BtnActionClick();
    void BtnCopyHTMLClick();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FillResultWindow();
    void fillActions();
    void openFolder();
    // Browsers will not play the page from disk, so it is served from the loopback address.
    void openPage();

    TResultItems result_;
    TShellOpen shellOpen_;
    TLoopbackServer* pageServer_ = nullptr;
    TFolderChooser chooseFolder_;

    QString uploadHint_;
    QString notGenerated_;
    QString copyTitle_;
    QStringList actionTexts_;

    QGroupBox* GrpFile = nullptr;
    QLabel* LblFile = nullptr;
    QLabel* LblFolder = nullptr;
    QTreeWidget* ListViewFiles = nullptr;
    QGroupBox* GbxPublishHTML = nullptr;
    QLabel* LblPublishHTML = nullptr;
    QPushButton* BtnCopyHTML = nullptr;
    QPlainTextEdit* MemoPublishHTML = nullptr;
    QLabel* LblAction = nullptr;
    QComboBox* CmbAction = nullptr;
    QPushButton* BtnAction = nullptr;
    QPushButton* BtnClose = nullptr;
};
