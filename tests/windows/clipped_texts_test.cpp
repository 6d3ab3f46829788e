// Every window in every shipped language: no label or button shows less than its whole text. Longer
// translations (German) are what breaks fixed widths, so each window is laid out after the switch and
// every visible label and button is measured with its own font.
#include "app/form_check_update.h"
#include "app/form_update.h"
#include "app/main_window.h"
#include "app/save_project_dialog.h"
#include "base/settings.h"
#include "base/sinks.h"
#include "editing/form_folder.h"
#include "editing/form_resize.h"
#include "editing/form_sort.h"
#include "editing/item_panels.h"
#include "editing/pan_zoom_window.h"
#include "i18n/language_choice.h"
#include "project/defaults.h"
#include "publish/ui/preview_window.h"
#include "publish/ui/processing_window.h"
#include "publish/ui/result_window.h"

#include "common/scratch_dir.h"
#include "windows/qt_app.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString kShippedProgramFolder = QStringLiteral(LUMIVALE_PROGRAM_DIR "/");
const QSize kSmallScreen(1024, 768);

// The text a label or button draws: "&&" shows one "&", a single "&" marks the shortcut and shows none.
QString drawnText(QString text)
{
    // Escaped pairs are swapped out first so the removal of single ampersands cannot eat them; for
    // example "Save && E&xit" becomes "Save \x01 Exit" and then "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// A label without word wrap draws each '\n' line on its own, so the longest line sets the width it
// needs. An empty text gives one empty line and a width of 0.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A wrapped label can break only between words, so its widest single word is the least width it
// can live with. SkipEmptyParts drops the empty pieces before and after outer whitespace, and
// empty text gives 0.
int widestWord(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// Why the label cannot show its whole text; empty when it can.
QString labelClipping(const QLabel* label)
{
    const QString text = label->text();
    // The room is the contents rectangle shrunk by the margin on every side; a 100x30 label with
    // margin 4 has 92x22 px for text.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // AutoText is judged with the same mightBeRichText guess QLabel uses, so the measure follows
    // the format the label will actually render.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (label->wordWrap()) {
        // heightForWidth gives the height the wrapped text needs at the label's present width;
        // more than the label's height means the last lines are cut off at the bottom.
        if (label->heightForWidth(label->width()) > label->height())
            return QStringLiteral("wrapped text %1 px high in %2 px").arg(label->heightForWidth(label->width())).arg(label->height());
        // Rich text is reduced to what it displays, so tags are not measured as words;
        // "<b>Speed</b>" counts as "Speed".
        QString plain = text;
        if (rich) {
            QTextDocument document;
            document.setHtml(text);
            plain = document.toPlainText();
        }
        // Even with height enough, a word wider than the room cannot be broken and runs out at the
        // side.
        const int word = widestWord(label->fontMetrics(), plain);
        return word > room.width() ? QStringLiteral("a word %1 px wide in %2 px").arg(word).arg(room.width()) : QString();
    }
    // Rich text is measured by the label's own minimumSizeHint. Plain text is measured as its
    // widest line at one line's height, plus the indent only when it is positive: the default
    // indent of -1 adds -1 * 0 = 0, and an indent of 6 adds 6. A QLabel treats '&' as a shortcut
    // mark only when it has a buddy, so the ampersands are stripped only then.
    const QSize need = rich ? label->minimumSizeHint()
                            : QSize(widestLine(label->fontMetrics(), label->buddy() ? drawnText(text) : text) +
                                        label->indent() * (label->indent() > 0),
                                    label->fontMetrics().height());
    // minimumSizeHint includes the label's frame and margins, so it is compared with the label's
    // full size; the plain measure covers only the text, so it is compared with the room inside.
    const QSize have = rich ? label->size() : room.size();
    if (need.width() > have.width() || need.height() > have.height())
        return QStringLiteral("needs %1x%2 px, has %3x%4").arg(need.width()).arg(need.height()).arg(have.width()).arg(have.height());
    return {};
}

QString buttonClipping(const QAbstractButton* button)
{
    const QString text = drawnText(button->text());
    // An icon adds its width plus a 4 px gap; 80 px of text beside a 16 px icon needs 100 px.
    const int textWidth = widestLine(button->fontMetrics(), text) +
                          (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    int room = 0;
    // Tool buttons are judged by their own sizeHint against their whole width, and the text width
    // above is not used for them.
    if (qobject_cast<const QToolButton*>(button)) {
        room = button->width();
        if (button->sizeHint().width() > room)
            return QStringLiteral("needs %1 px, has %2").arg(button->sizeHint().width()).arg(room);
        return {};
    }
    // The option is filled the way the button paints itself, so the style returns the same
    // contents rectangle it draws into. Check boxes and radio buttons have their own sub-elements,
    // which leave out the indicator.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    // Only the width is compared; a button's text is never checked for height.
    room = button->style()->subElementRect(contents, &option, button).width();
    if (textWidth > room)
        return QStringLiteral("needs %1 px, has %2").arg(textWidth).arg(room);
    return {};
}

// Whether the widget lies whole inside each of its parents up to the window; a scroll area's contents
// may reach beyond its viewport, so the check stops there.
QString parentClipping(const QWidget* widget)
{
    // Each ancestor is tested in turn: mapTo gives the widget's position in that ancestor's
    // coordinates.
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        // A scroll area or its viewport, the direct child of a scroll area, may show only part of
        // its contents, so clipping there is not reported.
        if (qobject_cast<const QAbstractScrollArea*>(parent) ||
            qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
            return {};
        const QRect inParent(widget->mapTo(parent, QPoint(0, 0)), widget->size());
        // The whole rectangle must lie inside. A label at x 560 and 200 px wide reaches x 760 in a
        // 640 px window and is reported.
        if (!parent->rect().contains(inParent))
            return QStringLiteral("reaches outside %1 (%2)").arg(parent->metaObject()->className(), parent->objectName());
        // The walk ends at the window, because whatever lies above it is another window.
        if (parent->isWindow())
            return {};
    }
    return {};
}

// One line for each visible label or button of window that cannot show its whole text.
QStringList clippedTexts(QWidget* window)
{
    QStringList found;
    // findChildren searches all depths and also returns widgets of child windows; the window()
    // test drops those, and isVisibleTo drops hidden widgets, such as the pages of a tab widget
    // that are not current.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window))
            continue;
        QString why;
        QString text;
        // Labels and buttons with empty text, such as icon-only buttons, have nothing that can be
        // clipped and are passed over.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            text = label->text();
            why = labelClipping(label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty()) {
            text = button->text();
            why = buttonClipping(button);
        } else {
            continue;
        }
        // The parent check runs only when the text fits its own widget, so each widget reports at
        // most one reason.
        if (why.isEmpty())
            why = parentClipping(widget);
        if (!why.isEmpty())
            found << QStringLiteral("%1 %2 \"%3\": %4")
                         .arg(widget->metaObject()->className(), widget->objectName(), text.left(60), why);
    }
    return found;
}

// Lays the window out as shown and looks at it, and at every page of each of its tab widgets.
QStringList clippedTextsShown(QWidget* window)
{
    // Showing the window and handling the pending events lets the layouts give every widget its
    // final geometry before anything is measured.
    window->show();
    QCoreApplication::processEvents();
    QStringList found = clippedTexts(window);
    // Only the current page of a tab widget is visible, so each page is brought forward in turn
    // and the window is measured again.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            // A line already found is not repeated; so a widget outside the tab widget that is
            // clipped on every page is reported only once, and lines first seen on a page carry
            // that page's tab text.
            for (const QString& line : clippedTexts(window))
                if (!found.contains(line))
                    found << QStringLiteral("tab \"%1\": %2").arg(tabs->tabText(page), line);
        }
        // The original page is brought back, so later checks see the window as it was.
        tabs->setCurrentIndex(shown);
    }
    return found;
}

// The measure itself: widgets too narrow for their text are found, the ones wide enough are not.
TEST(ClippedTextMeasure, FindsWidgetsTooSmallForTheirText)
{
    windowstest::App();
    // A long German caption, far wider than the narrow geometries below.
    const QString text = QStringLiteral("Bildwechsel anhalten, solange die Maus darauf zeigt");
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget* parent)> make;
        QRect geometry;
        bool clipped;
    };
    // Each case puts one widget at a fixed geometry inside a 640x240 window and says whether
    // clipping must be found. The wrapped 120x20 label cannot hold its several lines, and the last
    // label is wide enough for its word but reaches past the window's right edge.
    const Case cases[] = {
        {"label", [&](QWidget* p) { return new QLabel(text, p); }, {0, 0, 60, 30}, true},
        {"wide label", [&](QWidget* p) { return new QLabel(text, p); }, {0, 0, 590, 30}, false},
        {"rich label", [&](QWidget* p) { return new QLabel(QStringLiteral("<b>") + text + QStringLiteral("</b>"), p); },
         {0, 0, 60, 30}, true},
        {"wrapped label, too low",
         [&](QWidget* p) {
             auto* label = new QLabel(text, p);
             label->setWordWrap(true);
             return label;
         },
         {0, 0, 120, 20}, true},
        {"wrapped label, high enough",
         [&](QWidget* p) {
             auto* label = new QLabel(text, p);
             label->setWordWrap(true);
             return label;
         },
         {0, 0, 120, 200}, false},
        {"push button", [&](QWidget* p) { return new QPushButton(text, p); }, {0, 0, 80, 30}, true},
        {"wide push button", [&](QWidget* p) { return new QPushButton(text, p); }, {0, 0, 600, 30}, false},
        {"check box", [&](QWidget* p) { return new QCheckBox(text, p); }, {0, 0, 120, 30}, true},
        {"radio button", [&](QWidget* p) { return new QRadioButton(text, p); }, {0, 0, 120, 30}, true},
        {"wide radio button", [&](QWidget* p) { return new QRadioButton(text, p); }, {0, 0, 600, 30}, false},
        {"label beyond its window", [&](QWidget* p) { return new QLabel(QStringLiteral("Breite"), p); },
         {560, 0, 200, 30}, true},
    };
    for (const Case& c : cases) {
        // A fresh window for each case keeps the widgets of one case from touching the next.
        QWidget window;
        window.resize(640, 240);
        QWidget* widget = c.make(&window);
        widget->setGeometry(c.geometry);
        window.show();
        QCoreApplication::processEvents();
        const QStringList found = clippedTexts(&window);
        // Only whether something was found is compared; the lines found go into the message when
        // the answer is wrong.
        EXPECT_EQ(!found.isEmpty(), c.clipped) << c.name << ": " << found.join(' ').toStdString();
    }
}

// Runs once for each language entry given at instantiation, with that entry's file read from the
// program folder.
class ClippedTexts : public ::testing::TestWithParam<const char*> {
protected:
    ClippedTexts()
    {
        windowstest::App();
        // The language is loaded before any test body runs; each test asserts it is not empty, so
        // a missing file fails instead of checking untranslated texts.
        language_ = TLanguage::fromFile(languageFileForEntry(kShippedProgramFolder, QString::fromUtf8(GetParam())));
    }

    // Checks one window for clipped texts on every tab page, then checks that its smallest layout
    // fits kSmallScreen. The window is hidden at the end, so the next check starts from a hidden
    // window.
    void expectNoneClipped(QWidget* window, const char* what)
    {
        const QStringList found = clippedTextsShown(window);
        EXPECT_TRUE(found.isEmpty()) << GetParam() << ", " << what << " (" << window->width() << "x"
                                     << window->height() << "):\n  " << found.join(QStringLiteral("\n  ")).toStdString();
        // A window that cannot shrink to a small laptop's screen is cut off there, whatever its layout.
        const QSize least = window->minimumSizeHint();
        EXPECT_TRUE(least.width() <= kSmallScreen.width() && least.height() <= kSmallScreen.height())
            << GetParam() << ", " << what << " needs at least " << least.width() << "x" << least.height();
        window->hide();
    }

    // Holds the settings file and the work folder, so no real settings or files are touched.
    testcommon::TScratchDir dir_;
    TLanguage language_;
};

TEST_P(ClippedTexts, MainWindowPages)
{
    ASSERT_GT(language_.size(), 0) << "no language file " << GetParam() << " in " << qPrintable(kShippedProgramFolder);
    // The settings live in an INI file in the scratch folder.
    QSettings settings(QString::fromStdString(dir_.File("settings.ini")), QSettings::IniFormat);
    TCollectingSink errors;
    TMainWindowServices services;
    services.ProgramFolder = kShippedProgramFolder;
    services.WorkFolder = QString::fromStdString(dir_.File("work")) + QLatin1Char('/');
    services.Settings = &settings;
    services.Errors = &errors;
    // Opening a link is answered with success and nothing is opened.
    services.OpenUrl = [](const QUrl&) { return true; };
    TFormMain window(services);
    // The language is switched after construction, so the texts are checked as they appear after a
    // switch.
    window.switchLanguage(QString::fromUtf8(GetParam()));

    // One picture, SWF, FLV and other video each, so the slide panel shows what each kind has.
    TProject& project = window.project();
    for (const char* file : {"/p/a.jpg", "/p/b.swf", "/p/c.flv", "/p/d.avi"})
        project.appendSlide(0, NewSlide(QString::fromLatin1(file), 400, 300));
    // The item panels are needed to put each kind of slide on the slides page.
    auto* panels = window.findChild<TItemPanels*>();
    ASSERT_NE(panels, nullptr);

    const char* const pages[] = {"size and options", "slides", "publish"};
    // Pages 0 to 2 match the names in pages[].
    for (int page = 0; page < 3; ++page) {
        window.showPage(page);
        expectNoneClipped(&window, pages[page]);
    }
    // The slides page holds the item panels, so it is brought back before each item is shown.
    window.showPage(1);
    // Each item is kind, album and slide index, with -1 as the slide index of an album. The slide
    // indexes 0 to 3 are the four slides appended above.
    const std::pair<TSlideListItem, const char*> items[] = {
        {{TSlideListItem::KindAlbum, 0, -1}, "album panel"}, {{TSlideListItem::KindSlide, 0, 0}, "picture slide"},
        {{TSlideListItem::KindSlide, 0, 1}, "SWF slide"},    {{TSlideListItem::KindSlide, 0, 2}, "FLV slide"},
        {{TSlideListItem::KindSlide, 0, 3}, "video slide"},
    };
    // Each item is shown alone and the whole window is measured again.
    for (const auto& [item, what] : items) {
        panels->showItems({item});
        expectNoneClipped(&window, what);
    }
}

TEST_P(ClippedTexts, DialogsAndWindows)
{
    ASSERT_GT(language_.size(), 0);
    QSettings settings(QString::fromStdString(dir_.File("settings.ini")), QSettings::IniFormat);
    TCollectingSink errors;
    TResizeChoices choices;

    TFormPanZoom panZoom;
    panZoom.applyLanguage(language_);
    // A 400x300 picture slide gives the pan and zoom window something to lay out.
    TSlide slide = NewSlide(QStringLiteral("/p/a.jpg"), 400, 300);
    panZoom.begin(slide, 400, 300);
    expectNoneClipped(&panZoom, "pan and zoom");

    TFormProcessing processing;
    processing.applyLanguage(language_);
    expectNoneClipped(&processing, "progress");
    TFormPreview preview(kShippedProgramFolder);
    preview.applyLanguage(language_);
    expectNoneClipped(&preview, "effect preview");

    TFormResult result;
    result.applyLanguage(language_);
    // Without published items the result window shows its empty state; filling it with published
    // items below shows the other texts.
    result.fillResult(nullptr);
    expectNoneClipped(&result, "result, nothing published");
    TResultItems published;
    published.OutputFolder = QString::fromStdString(dir_.File("output")) + QLatin1Char('/');
    published.Files = {QStringLiteral("slide.html"), QStringLiteral("slide.swf"), QStringLiteral("slide.xml")};
    published.HtmlCode = QStringLiteral("<object></object>");
    published.HtmlFile = published.OutputFolder + QStringLiteral("slide.html");
    result.fillResult(&published);
    expectNoneClipped(&result, "result of a publish");

    TFormFolder folder;
    folder.applyLanguage(language_);
    expectNoneClipped(&folder, "add folder");
    TFormResize resize(choices);
    resize.applyLanguage(language_);
    expectNoneClipped(&resize, "resizing options");
    TFormSort sort;
    sort.applyLanguage(language_);
    expectNoneClipped(&sort, "sort");
    TFormSaveProject save(errors);
    save.applyLanguage(language_);
    expectNoneClipped(&save, "save project");

    TFormUpdate update(settings, [](const QUrl&) { return true; });
    update.applyLanguage(language_);
    // The stored last date lies two months before the day given to remindIfDue.
    WriteUpdateDate(settings, QDate(2024, 1, 1));
    update.remindIfDue(QDate(2024, 3, 1));
    expectNoneClipped(&update, "update reminder");
    // The settings window belongs to the update form and is measured as its own window.
    update.settingsWindow()->showSettings();
    expectNoneClipped(update.settingsWindow(), "update settings");
}

// Each instance is named after its language, so failures read "English" or "German".
INSTANTIATE_TEST_SUITE_P(ShippedLanguages, ClippedTexts, ::testing::Values("English", "German"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
