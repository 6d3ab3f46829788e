/*
 * Shows a fixed-size, stay-on-top tool window with a drawn picture and three stacked labels:
 * counter, current step and percentage. The caller drives it through the progress sink calls;
 * Start and Finish bracket a run, while Progress and Counter change labels and pump pending events
 * other than user input, so the window repaints during blocking work. processingText_ holds the
 * caption and first label that resetLabels restores.
 */
#include "publish/ui/processing_window.h"

#include "base/colors.h"
#include "i18n/interface_text.h"
#include "i18n/language.h"
#include "widgets/widget_kit.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

constexpr int kProcessingWidth = 395;
constexpr int kProcessingHeight = 75;
// Pale yellow, 0x00BBGGRR as the rest of the interface keeps colours.
constexpr TColor kBackground = 8454143;

// A framed landscape with a sun: a photo about to become a slide.
QPixmap processingPicture()
{
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 70, 40), 2));
    painter.setBrush(QColor(150, 200, 240));
    painter.drawRoundedRect(QRectF(3, 7, 42, 34), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 40));
    painter.drawEllipse(QPointF(34, 17), 5, 5);
    QPainterPath hills;
    hills.moveTo(4, 40);
    hills.lineTo(16, 22);
    hills.lineTo(25, 33);
    hills.lineTo(31, 26);
    hills.lineTo(44, 40);
    hills.closeSubpath();
    painter.setBrush(QColor(60, 130, 60));
    painter.drawPath(hills);
    return picture;
}

} // namespace

TFormProcessing::TFormProcessing(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      processingText_(QStringLiteral("Processing") + suffixText(TTextSuffix::tsLongEllipsis))
{
    setObjectName(QStringLiteral("FormProcessing"));
    setFixedSize(kProcessingWidth, kProcessingHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(kBackground));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // Without this the palette's window colour set above is not painted behind the labels.
    setAutoFillBackground(true);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("ImgProcessing"));
    image->setPixmap(processingPicture());
    // Vertically centred in the 75-pixel height: (75 - 48) / 2 = 13.
    image->setGeometry(12, 13, 48, 48);

    const auto makeLabel = [this](const char* name, int top) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        // Labels start 12 pixels right of the picture (12 + 48 + 12 = 72) and are 395 - 80 = 315
        // wide, ending 8 pixels short of the right edge; tops 8, 28 and 48 give rows 20 pixels
        // apart.
        label->setGeometry(72, top, kProcessingWidth - 80, 18);
        return label;
    };
    LblNumber = makeLabel("LblNumber", 8);
    LblProcessing = makeLabel("LblProcessing", 28);
    LblPercent = makeLabel("LblPercent", 48);
    resetLabels();
}

void TFormProcessing::applyLanguage(const TLanguage& language)
{
    processingText_ = interfaceText(language, TInterfaceWindow::iwProcessing, QStringLiteral("Processing"));
    // A window on screen keeps its current texts; the new caption shows from the next Start or
    // Finish.
    if (!isVisible())
        resetLabels();
}

void TFormProcessing::Start()
{
    resetLabels();
    centreOnOwner();
    show();
    raise();
    // Pumped last, after the window is placed and raised, so it paints before the caller's work
    // resumes.
    letEventsThrough();
}

void TFormProcessing::Counter(const QString& text)
{
    LblNumber->setText(text);
    // An empty text hides the counter row.
    LblNumber->setVisible(!text.isEmpty());
    letEventsThrough();
}

void TFormProcessing::showPercent(int percent)
{
    // A negative percent hides the row; 42 shows "42%".
    if (percent < 0) {
        LblPercent->clear();
        LblPercent->hide();
    } else {
        LblPercent->setText(QString::number(percent) + QLatin1Char('%'));
        LblPercent->show();
    }
    letEventsThrough();
}

void TFormProcessing::Finish()
{
    hide();
    // Reset after hiding, so the next Start or Progress shows a fresh window.
    resetLabels();
}

void TFormProcessing::Progress(const QString& text, int percent)
{
    // Work that never called Start still gets the window, fresh and centred, on its first report.
    if (!isVisible())
        Start();
    LblProcessing->setText(text);
    showPercent(percent);
}

void TFormProcessing::resetLabels()
{
    setWindowTitle(processingText_);
    LblNumber->clear();
    LblNumber->hide();
    LblProcessing->setText(processingText_);
    LblPercent->clear();
    LblPercent->hide();
}

void TFormProcessing::centreOnOwner()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect area = owner->window()->frameGeometry();
    // With an owner frame centred on (500, 400), the window's top left goes to (500 - 197, 400 -
    // 37) = (303, 363).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TFormProcessing::letEventsThrough()
{
    // Paint requests and timers only: a click on the main window must not start a second run inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
