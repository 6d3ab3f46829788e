/*
 * Shows a fixed-size dialog with the files of the last publish run, the output folder as a
 * clickable link, a to-do action with a Go button, and the HTML code to paste into web pages.
 * showResult copies the run's result into result_ and opens the dialog modally; FillResultWindow
 * rebuilds the list, folder and code from result_ alone. The actions go through shellOpen_, which
 * hands addresses to the desktop, and chooseFolder_, which asks for a target folder; opening the
 * page serves the output folder from a loopback server made on first use.
 */
#include "publish/ui/result_window.h"

#include "i18n/interface_text.h"
#include "i18n/language.h"
#include "publish/result_files.h"
#include "serve/loopback_server.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kResultWidth = 711;
constexpr int kResultHeight = 375;

QString resultText(const TLanguage& language, const char* key)
{
    return interfaceText(language, TInterfaceWindow::iwResult, QString::fromUtf8(key));
}

// A page with a coloured band and the kind's letter; the folder row uses the style's folder icon.
QIcon resultIcon(TResultIcon icon, const QStyle* style)
{
    // Folder rows take the style's folder icon; the other kinds draw a small page.
    if (icon == riFolder)
        return style->standardIcon(QStyle::SP_DirIcon);
    struct TLook {
        QColor colour;
        QChar letter;
    };
    TLook look;
    switch (icon) {
    case riHtml: look = {QColor(40, 110, 200), QLatin1Char('H')}; break;
    case riXml: look = {QColor(230, 130, 20), QLatin1Char('X')}; break;
    case riSwf: look = {QColor(200, 30, 40), QLatin1Char('F')}; break;
    case riSound: look = {QColor(40, 150, 70), QLatin1Char('M')}; break;
    // Any other kind of row gets no icon.
    default: return QIcon();
    }
    QPixmap page(16, 16);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    painter.setPen(QColor(100, 100, 100));
    painter.setBrush(Qt::white);
    // A white page 12 wide and 15 high from x = 2, with a grey outline.
    painter.drawRect(2, 0, 12, 15);
    // The band fills the page's lower half, rows 7 to 14, inside the outline.
    painter.fillRect(3, 7, 11, 8, look.colour);
    QFont font = painter.font();
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The kind's letter, white and centred in the band at 8 pixels high.
    painter.drawText(QRect(3, 7, 11, 8), Qt::AlignCenter, QString(look.letter));
    return QIcon(page);
}

} // namespace

TFormResult::TFormResult(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      shellOpen_([](const QUrl& address) { QDesktopServices::openUrl(address); })
{
    setObjectName(QStringLiteral("FormResult"));
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setFixedSize(kResultWidth, kResultHeight);
    chooseFolder_ = [this](const QString& title) {
        return QFileDialog::getExistingDirectory(this, title, QString(), QFileDialog::ShowDirsOnly);
    };

    GrpFile = new QGroupBox(this);
    GrpFile->setObjectName(QStringLiteral("GrpFile"));
    LblFile = new QLabel(GrpFile);
    LblFile->setObjectName(QStringLiteral("LblFile"));
    LblFile->setWordWrap(true);
    LblFolder = new QLabel(GrpFile);
    LblFolder->setObjectName(QStringLiteral("LblFolder"));
    LblFolder->setCursor(Qt::PointingHandCursor);
    QFont linkFont = LblFolder->font();
    linkFont.setUnderline(true);
    LblFolder->setFont(linkFont);
    QPalette linkColours = LblFolder->palette();
    linkColours.setColor(QPalette::WindowText, Qt::blue);
    LblFolder->setPalette(linkColours);
    // A QLabel gives no click signal; the filter below turns a left release on it into
    // LblFolderClick.
    LblFolder->installEventFilter(this);

    ListViewFiles = new QTreeWidget(GrpFile);
    ListViewFiles->setObjectName(QStringLiteral("ListViewFiles"));
    ListViewFiles->setColumnCount(2);
    ListViewFiles->setRootIsDecorated(false);
    ListViewFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewFiles->setIconSize(QSize(16, 16));
    ListViewFiles->header()->setStretchLastSection(true);
    // The number column is kept narrow; the file name column stretches over the rest.
    ListViewFiles->setColumnWidth(0, 45);

    LblAction = new QLabel(GrpFile);
    LblAction->setObjectName(QStringLiteral("LblAction"));
    CmbAction = new QComboBox(GrpFile);
    CmbAction->setObjectName(QStringLiteral("CmbAction"));
    BtnAction = new QPushButton(GrpFile);
    BtnAction->setObjectName(QStringLiteral("BtnAction"));

    auto* actionRow = new QHBoxLayout;
    actionRow->addWidget(LblAction);
    actionRow->addWidget(CmbAction, 1);
    actionRow->addWidget(BtnAction);
    auto* fileColumn = new QVBoxLayout(GrpFile);
    fileColumn->addWidget(LblFile);
    fileColumn->addWidget(LblFolder);
    fileColumn->addWidget(ListViewFiles, 1);
    fileColumn->addLayout(actionRow);

    GbxPublishHTML = new QGroupBox(this);
    GbxPublishHTML->setObjectName(QStringLiteral("GbxPublishHTML"));
    LblPublishHTML = new QLabel(GbxPublishHTML);
    LblPublishHTML->setObjectName(QStringLiteral("LblPublishHTML"));
    LblPublishHTML->setWordWrap(true);
    BtnCopyHTML = new QPushButton(GbxPublishHTML);
    BtnCopyHTML->setObjectName(QStringLiteral("BtnCopyHTML"));
    MemoPublishHTML = new QPlainTextEdit(GbxPublishHTML);
    MemoPublishHTML->setObjectName(QStringLiteral("MemoPublishHTML"));
    MemoPublishHTML->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoPublishHTML->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoPublishHTML->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* htmlColumn = new QVBoxLayout(GbxPublishHTML);
    htmlColumn->addWidget(LblPublishHTML);
    htmlColumn->addWidget(BtnCopyHTML, 0, Qt::AlignLeft);
    htmlColumn->addWidget(MemoPublishHTML, 1);

    BtnClose = new QPushButton(this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(GrpFile, 1);
    groups->addWidget(GbxPublishHTML, 1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(BtnClose);
    auto* page = new QVBoxLayout(this);
    page->addLayout(groups, 1);
    page->addLayout(closeRow);

    connect(BtnAction, &QPushButton::clicked, this, &TFormResult::BtnActionClick);
    connect(BtnCopyHTML, &QPushButton::clicked, this, &TFormResult::BtnCopyHTMLClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);

    applyLanguage(TLanguage());
    // The first applyLanguage found the combo empty, so no action was chosen then; this picks
    // opening the page.
    CmbAction->setCurrentIndex(raOpenPage);
    // result_ is still empty here, so the dialog starts with the "not generated" text and an empty
    // list.
    FillResultWindow();
}

void TFormResult::applyLanguage(const TLanguage& language)
{
    setWindowTitle(resultText(language, "Result"));
    GrpFile->setTitle(resultText(language, "Generated files"));
    uploadHint_ = resultText(language, "Please upload all of these files to your webserver. These files are located in:");
    notGenerated_ = resultText(language, "You have not generated a Flash Slideshow. Please select files, and click "
                                   "\"Publish\" button in \"Publish\" panel firstly.");
    ListViewFiles->setHeaderLabels({QStringLiteral("#"), resultText(language, "File")});
    LblAction->setText(resultText(language, "To-Do List"));
    const QString copyFiles = resultText(language, "Copy Generated Files to Directory");
    // The order of these texts is the order of the indices BtnActionClick switches on.
    actionTexts_ = {resultText(language, "Browse Generated Files"), resultText(language, "Open Flash File with Web Browser"),
                    copyFiles + QStringLiteral(" ... ")};
    copyTitle_ = copyFiles + suffixText(TTextSuffix::tsColon);
    BtnAction->setText(resultText(language, "Go"));
    GbxPublishHTML->setTitle(resultText(language, "HTML code"));
    LblPublishHTML->setText(
        resultText(language, "Please copy and paste this code to every webpage you want the Flash Slideshow to appear"));
    BtnCopyHTML->setText(resultText(language, "Copy HTML code to clipboard"));
    BtnCopyHTML->setToolTip(resultText(language, "Copy HTML code to clipboard and paste it to your webpage"));
    BtnClose->setText(resultText(language, "Close"));
    fillActions();
    // Chooses again between the two texts, so a language change also updates the message already
    // shown.
    LblFile->setText(ResultOutputExists(result_) ? uploadHint_ : notGenerated_);
}

void TFormResult::fillActions()
{
    // Remembered across refilling, so a language change keeps the chosen action.
    const int selected = CmbAction->currentIndex();
    CmbAction->clear();
    CmbAction->addItems(actionTexts_);
    CmbAction->setCurrentIndex(selected);
}

void TFormResult::showResult(const TResultItems* result)
{
    fillResult(result);
    // Blocks until the dialog is closed.
    exec();
}

void TFormResult::fillResult(const TResultItems* result)
{
    // A null result keeps the one shown before.
    if (result)
        result_ = *result;
    FillResultWindow();
}

void TFormResult::FillResultWindow()
{
    ListViewFiles->clear();
    // Without generated output the list, the link and the code stay empty, and the Go button then
    // does nothing.
    if (!ResultOutputExists(result_)) {
        LblFile->setText(notGenerated_);
        LblFolder->clear();
        MemoPublishHTML->clear();
        return;
    }
    LblFile->setText(uploadHint_);
    LblFolder->setText(result_.OutputFolder);
    for (const TResultRow& row : ResultRows(result_)) {
        auto* item = new QTreeWidgetItem(ListViewFiles, {QString::number(row.Number), row.Name});
        // The row's kind is kept on the name column for code that reads the items later.
        item->setData(1, Qt::UserRole, static_cast<int>(row.Icon));
        item->setIcon(1, resultIcon(row.Icon, style()));
    }
    MemoPublishHTML->setPlainText(result_.HtmlCode);
}

bool TFormResult::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts; returning true keeps the label from handling it as well.
    if (watched == LblFolder && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        LblFolderClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormResult::LblFolderClick()
{
    // The link text is empty when nothing was generated.
    if (!LblFolder->text().isEmpty())
        openFolder();
}

void TFormResult::openFolder()
{
    shellOpen_(QUrl::fromLocalFile(result_.OutputFolder));
}

void TFormResult::openPage()
{
    // Made once and owned by the dialog; later Go clicks reuse it.
    if (!pageServer_)
        pageServer_ = new TLoopbackServer(this);
    QString error;
    // Port 0 lets the system pick a free port; when listening fails, the server's error text is
    // shown under the dialog's title and nothing opens.
    if (!pageServer_->listen(0, &error)) {
        QMessageBox::warning(this, windowTitle(), error);
        return;
    }
    // The whole output folder is served at the root, so the page's relative addresses to its SWF
    // and other files resolve.
    pageServer_->serveFolder("/", result_.OutputFolder);
    shellOpen_(QUrl(pageServer_->addressOf("/", result_.HtmlFile)));
}

void TFormResult::BtnActionClick()
{
    // Nothing to act on before a run has produced files.
    if (result_.OutputFolder.isEmpty() || ListViewFiles->topLevelItemCount() == 0)
        return;
    switch (CmbAction->currentIndex()) {
    case raBrowseFiles: openFolder(); break;
    case raOpenPage: openPage(); break;
    case raCopyFiles: {
        const QString folder = chooseFolder_(copyTitle_);
        // A cancelled dialog returns an empty text and copies nothing.
        if (!folder.isEmpty())
            CopyGeneratedFiles(result_, folder);
        break;
    }
    default: break;
    }
}

void TFormResult::BtnCopyHTMLClick()
{
    // Selects everything first so the clipboard gets the whole code, not the user's partial
    // selection.
    MemoPublishHTML->selectAll();
    MemoPublishHTML->copy();
}
