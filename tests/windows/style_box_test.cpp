// The style box: choosing a style or preloader points the project at its set and shows it, edits in the
// property grid are checked and written back, Reset brings back the declared defaults, and the
// preloader colour buttons store their colours.
#include "styles/ui/style_box.h"

#include "base/sinks.h"
#include "i18n/language.h"
#include "windows/qt_app.h"

#include "common/scratch_dir.h"
#include "core/styles_test_movies.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// kAlpha declares one parameter of each kind the grid handles, spread over two categories. The
// shown rows group them by category, Motion before Text, and keep declaration order within each
// group. Align's default "CENTER" is shown as "center", one of its selection choices.
const char kAlpha[] =
    "<ParamsDefine>"
    "<Speed type=\"integer\" category=\"Motion\" caption=\"Speed\" min=\"0\" max=\"100\" default=\"5\"/>"
    "<Title type=\"text\" category=\"Text\" caption=\"Title\" default=\"Hello\"/>"
    "<Tint type=\"color\" category=\"Motion\" caption=\"Tint\" default=\"0xFF0000\"/>"
    "<Align type=\"selection\" category=\"Text\" caption=\"Align\" selection=\"left;center;right\" default=\"CENTER\"/>"
    "<Loop type=\"bool\" category=\"Motion\" caption=\"Loop\" default=\"true\"/>"
    "</ParamsDefine>";
// kBeta is a second style with a single integer parameter, so switching to it replaces the whole
// grid with the one row "Layout/Size=3".
const char kBeta[] = "<ParamsDefine><Size type=\"integer\" category=\"Layout\" caption=\"Size\" min=\"1\" max=\"9\" "
                     "default=\"3\"/></ParamsDefine>";
// The preloader's two colour parameters have no category or caption; the tests reach them only
// through the colour buttons and preloaderColor.
const char kBar[] = "<ParamsDefine><Bg.Color type=\"color\" default=\"0x112233\"/>"
                    "<Bg.BgColor type=\"color\" default=\"0x445566\"/></ParamsDefine>";

// Each test gets a scratch program folder holding two style movies and one preloader movie. Both
// catalogues are loaded from it and the box is built over them, so every test starts from unedited
// files with the first entries selected.
class StyleBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The QApplication has to exist before the box, a widget, is built below.
        windowstest::App();
        // program ends in a slash because the movie paths and the catalogue prefixes are appended
        // to it directly.
        program = QString::fromStdString(dir.File("program")) + QLatin1Char('/');
        QDir().mkpath(program + "style");
        QDir().mkpath(program + "preloader");
        WriteStyleMovie(program + "style/Alpha", kAlpha);
        WriteStyleMovie(program + "style/Beta", kBeta);
        WriteStyleMovie(program + "preloader/Bar", kBar);
        // The catalogues are loaded only after the movies are written; the tests rely on entry 0
        // being Alpha and entry 1 being Beta.
        styles = LoadCatalogue(program, QStringLiteral("style/"));
        preloaders = LoadCatalogue(program, QStringLiteral("preloader/"));
        // The same sink is passed twice, so the box's warnings and errors both land in messages,
        // in its separate warnings and errors lists.
        box = std::make_unique<TStyleBox>(styles, preloaders, project, program, messages, messages);
        // The chooser returns chosenColor instead of opening a dialog; an empty optional is how a
        // cancelled choice is modelled.
        box->setColorChooser([this](TColor) { return chosenColor; });
        // changes counts styleChanged signals; building the box emits none, as the first test
        // checks.
        QObject::connect(box.get(), &TStyleBox::styleChanged, [this] { ++changes; });
    }

    TPropertyTree& tree() { return *box->propertyTree(); }
    // "Category/Caption=value" for every row, in order.
    QStringList rows()
    {
        // Each top-level row is a category group; its children hold the caption in column 0 and
        // the shown value in column 1.
        QStringList texts;
        const QAbstractItemModel* model = tree().model();
        for (int c = 0; c < model->rowCount(); ++c) {
            const QModelIndex group = model->index(c, 0);
            for (int f = 0; f < model->rowCount(group); ++f)
                texts << group.data().toString() + "/" + model->index(f, 0, group).data().toString() + "=" +
                             model->index(f, 1, group).data().toString();
        }
        return texts;
    }
    // param reads the stored Value text from the catalogue entry's set, not from the grid, so it
    // shows what an edit actually wrote back. An unknown name throws instead of returning a
    // dangling reference.
    const TParamDef& param(const TCatalogue& catalogue, int entry, const char* name)
    {
        for (const TParamDef& p : catalogue[static_cast<size_t>(entry)].Params->Params)
            if (p.Name == QLatin1String(name))
                return p;
        throw std::runtime_error(name);
    }

    testcommon::TScratchDir dir;
    QString program;
    TCatalogue styles;
    TCatalogue preloaders;
    TProject project{QStringLiteral("/tmp/")};
    TCollectingSink messages;
    std::unique_ptr<TStyleBox> box;
    // Empty by default, so a colour button click acts as cancelled unless a test sets a colour.
    std::optional<TColor> chosenColor;
    int changes = 0;
};

TEST_F(StyleBox, TheFirstStyleAndPreloaderAreChosenAndShown)
{
    EXPECT_EQ(box->selectedStyle(), "Alpha");
    EXPECT_EQ(project.movie.StyleName, "Alpha");
    EXPECT_EQ(project.movie.Style, styles[0].Params.get());
    EXPECT_EQ(project.movie.PreloaderName, "Bar");
    EXPECT_EQ(project.movie.Preloader, preloaders[0].Params.get());
    // Tint's declared 0xFF0000 is shown as "255, 0, 0", and Loop's "true" is shown as "True".
    EXPECT_EQ(rows(), QStringList({"Motion/Speed=5", "Motion/Tint=255, 0, 0", "Motion/Loop=True", "Text/Title=Hello",
                                   "Text/Align=center"}));
    EXPECT_TRUE(tree().model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(tree().isExpanded(tree().model()->index(1, 0)));
    // The stored text 0x112233 comes back as 0x00332211, with the text's first byte pair in the
    // low byte. 0x445566 likewise becomes 0x00665544.
    EXPECT_EQ(box->preloaderColor(TPreloaderColorButton::Color), 0x00332211u);
    EXPECT_EQ(box->preloaderColor(TPreloaderColorButton::BgColor), 0x00665544u);
    EXPECT_EQ(changes, 0);
}

TEST_F(StyleBox, SelectingAStyleShowsItsSetAndEachStyleKeepsItsValues)
{
    // commitText takes the group index, then the row within that group; (0, 0) is Motion/Speed.
    tree().commitText(0, 0, "42");
    box->selectStyle(1);
    EXPECT_EQ(project.movie.StyleName, "Beta");
    EXPECT_EQ(project.movie.Style, styles[1].Params.get());
    EXPECT_EQ(rows(), QStringList({"Layout/Size=3"}));
    // Setting the combo directly switches the style the same way selectStyle does.
    box->findChild<QComboBox*>("CmbStyle")->setCurrentIndex(0);
    EXPECT_EQ(project.movie.StyleName, "Alpha");
    // Alpha keeps 42 after the round trip because edits are stored in its catalogue entry, not in
    // the grid.
    EXPECT_EQ(rows().first(), "Motion/Speed=42");
    // Three changes: the committed edit, selectStyle(1) and the combo switch back to index 0.
    EXPECT_EQ(changes, 3);
}

TEST_F(StyleBox, AnInvalidNumberShowsTheMessageAndKeepsTheValue)
{
    const struct {
        const char* typed;
        const char* warning;
    } cases[] = {
        {"abc", "Error...: \"abc\" is not a valid number!"},
        {"101", "Error...: Value must be in range of 0 - 100!"},
        {"-1", "Error...: Value must be in range of 0 - 100!"},
    };
    for (const auto& c : cases) {
        messages.warnings.clear();
        // A rejected commit leaves both the grid and the stored Value at 5. The range is
        // inclusive: 100 is stored after the loop, while 101 and -1 are refused.
        EXPECT_EQ(tree().commitText(0, 0, c.typed), TCommitOutcome::Rejected);
        EXPECT_EQ(messages.warnings, QStringList({c.warning}));
        EXPECT_EQ(rows().first(), "Motion/Speed=5");
        EXPECT_EQ(param(styles, 0, "Speed").Value, "5");
    }
    EXPECT_EQ(tree().commitText(0, 0, "100"), TCommitOutcome::Stored);
    EXPECT_EQ(param(styles, 0, "Speed").Value, "100");
}

TEST_F(StyleBox, TypingIntoTheInPlaceEditorCommitsOnEnter)
{
    box->show();
    const QModelIndex speed = tree().valueIndex(0, 0);
    tree().setCurrentIndex(speed);
    // Making Speed's value cell current gives that cell a QLineEdit as its index widget.
    auto* editor = qobject_cast<QLineEdit*>(tree().indexWidget(speed));
    ASSERT_NE(editor, nullptr) << "selecting a value row opens its editor";
    EXPECT_EQ(editor->text(), "5");
    editor->setText("abc");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // processEvents lets any queued work from the Enter key run before the checks.
    QApplication::processEvents();
    EXPECT_EQ(messages.warnings, QStringList({"Error...: \"abc\" is not a valid number!"}));
    EXPECT_EQ(param(styles, 0, "Speed").Value, "5");
    // Enter on invalid text goes through the same check as commitText, so the cell still shows 5.
    EXPECT_EQ(speed.data().toString(), "5");
}

TEST_F(StyleBox, EditsOfEachKindAreWrittenBackAsParameterText)
{
    EXPECT_EQ(tree().commitText(0, 1, "0, 128, 255"), TCommitOutcome::Stored);
    // The triple "0, 128, 255" is written as hex text with red first: 0 -> 00, 128 -> 80, 255 ->
    // FF.
    EXPECT_EQ(param(styles, 0, "Tint").Value, "0x0080FF");
    EXPECT_EQ(rows().at(1), "Motion/Tint=0, 128, 255");
    EXPECT_EQ(tree().commitText(0, 2, "False"), TCommitOutcome::Stored);
    EXPECT_EQ(param(styles, 0, "Loop").Value, "False");
    // "middle" is not one of left;center;right, so the commit is Ignored. The entry is still
    // written back, turning the declared "CENTER" into the shown "center".
    EXPECT_EQ(tree().commitText(1, 1, "middle"), TCommitOutcome::Ignored);
    EXPECT_EQ(param(styles, 0, "Align").Value, "center") << "every commit writes the shown entry back";
    // Text values are stored verbatim, markup included.
    EXPECT_EQ(tree().commitText(1, 0, "<b>Hi</b>"), TCommitOutcome::Stored);
    EXPECT_EQ(param(styles, 0, "Title").Value, "<b>Hi</b>");
    // "red" is not a colour triple, so the commit Fails, reports one error starting "Error: " and
    // keeps the last stored Tint.
    EXPECT_EQ(tree().commitText(0, 1, "red"), TCommitOutcome::Failed);
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith("Error: ")) << messages.errors[0].toStdString();
    EXPECT_EQ(param(styles, 0, "Tint").Value, "0x0080FF");
    EXPECT_EQ(tree().commitText(0, 0, "5"), TCommitOutcome::Unchanged) << "the text already shown";
}

TEST_F(StyleBox, ResetRestoresTheDeclaredDefaults)
{
    tree().commitText(0, 0, "42");
    tree().commitText(1, 0, "Bye");
    changes = 0;
    // Reset reads the style again from its movie file, which yields a new parameter set. The
    // project is pointed at that set and one styleChanged is emitted.
    box->findChild<QPushButton*>("BtnReset")->click();
    EXPECT_EQ(param(styles, 0, "Speed").Value, "5");
    EXPECT_EQ(param(styles, 0, "Title").Value, "Hello");
    EXPECT_EQ(project.movie.Style, styles[0].Params.get()) << "the project points at the new set";
    EXPECT_EQ(rows().first(), "Motion/Speed=5");
    EXPECT_EQ(changes, 1);

    // With Alpha's movie removed, reading it again fails; one error is reported and the project
    // still points at the entry's set.
    QFile::remove(program + "style/Alpha");
    box->BtnResetClick();
    EXPECT_EQ(messages.errors.size(), 1) << "a style that cannot be read again is reported";
    EXPECT_EQ(project.movie.Style, styles[0].Params.get());
}

TEST_F(StyleBox, TheColourButtonsStoreIntoThePreloadersSet)
{
    chosenColor = 0x00FF8000;  // red 0, green 128, blue 255
    // The BgColor button writes only Bg.BgColor, leaves Bg.Color untouched and emits one change.
    box->findChild<QPushButton*>("BtnPreloaderBgColor")->click();
    EXPECT_EQ(param(preloaders, 0, "Bg.BgColor").Value, "0x0080FF");
    EXPECT_EQ(param(preloaders, 0, "Bg.Color").Value, "0x112233");
    // preloaderColor returns the chosen value in the same layout the chooser handed over.
    EXPECT_EQ(box->preloaderColor(TPreloaderColorButton::BgColor), 0x00FF8000u);
    EXPECT_EQ(changes, 1);
    // A reset chosenColor makes the chooser return nothing, so the next click stores nothing and
    // emits no change.
    chosenColor.reset();
    box->BtnPreloaderColorClick(TPreloaderColorButton::Color);  // cancelled
    EXPECT_EQ(param(preloaders, 0, "Bg.Color").Value, "0x112233");
    EXPECT_EQ(changes, 1);
}

TEST_F(StyleBox, ALoadedProjectSelectsTheStyleItNames)
{
    project.movie.StyleName = QStringLiteral("Beta");
    // reloadFromProject looks StyleName up among the styles, selects that entry and points Style
    // at its set.
    box->reloadFromProject();
    EXPECT_EQ(box->selectedStyle(), "Beta");
    EXPECT_EQ(project.movie.Style, styles[1].Params.get());
    EXPECT_EQ(rows(), QStringList({"Layout/Size=3"}));
    project.movie.StyleName = QStringLiteral("Missing");
    box->reloadFromProject();
    // StyleName itself is set back to Beta, so the project's name matches the shown style again.
    EXPECT_EQ(project.movie.StyleName, "Beta") << "an unknown name keeps the current style";
}

TEST_F(StyleBox, TextsComeFromTheLanguageWithTheirSuffixes)
{
    // Entries are looked up by their English text under [INTERFACE]. The label gets a colon
    // appended; the button text does not.
    box->applyLanguage(TLanguage::fromBytes("[INTERFACE]\nSelect Style=Stil\nReset=Zuruecksetzen\n"));
    EXPECT_EQ(box->findChild<QLabel*>("LblStyle")->text(), "Stil:");
    EXPECT_EQ(box->findChild<QPushButton*>("BtnReset")->text(), "Zuruecksetzen");
    // The given language has no entry for the title, so it keeps its English text.
    EXPECT_EQ(box->title(), "Flash Slideshow and Gallery Style");
}

} // namespace
