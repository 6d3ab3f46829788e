// The catalogues of style and preloader movies, Reset, and the two preloader colours.
#include "styles/catalogue.h"
#include "styles/preloader_colors.h"

#include "base/sinks.h"

#include "core/styles_test_movies.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a ParamsDefine block declaring one text parameter with the given default; the test movies
// embed it.
std::string paramsXml(const char* name, const char* value)
{
    return std::string("<ParamsDefine><") + name + " type=\"text\" default=\"" + value + "\"/></ParamsDefine>";
}

// Every test gets a fresh temporary program folder with an empty style folder. programFolder ends
// in a slash, so kStyleFolder and file names can be appended directly.
class CatalogueTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("style")));
        programFolder = program.path() + u'/';
    }
    QString stylePath(const char* name) const { return programFolder + kStyleFolder + QLatin1String(name); }

    QTemporaryDir program;
    QString programFolder;
};

TEST_F(CatalogueTest, EntriesAreSortedWithoutRegardToCaseAndNamedAfterTheirFiles)
{
    // The files are written out of order and with mixed case so the catalogue's own sorting is
    // what the checks see.
    WriteStyleMovie(stylePath("b"), paramsXml("FromB", "1"));
    WriteStyleMovie(stylePath("A"), paramsXml("FromA", "2"));
    WriteStyleMovie(stylePath("c"), paramsXml("FromC", "3"));
    WriteStyleMovie(stylePath(".Hidden.swf"), paramsXml("FromHidden", "4"));
    int progress = 0;
    const TCatalogue catalogue = LoadCatalogue(programFolder, QLatin1String(kStyleFolder), nullptr, [&] { ++progress; });

    // The order ignores case, so "A" comes between ".Hidden.swf" and "b". Names are the file names
    // as written, and each entry's parameter set is named after its entry.
    const char* expected[][2] = {{".Hidden.swf", "FromHidden"}, {"A", "FromA"}, {"b", "FromB"}, {"c", "FromC"}};
    ASSERT_EQ(catalogue.size(), std::size(expected));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(catalogue[i].Name, QLatin1String(expected[i][0]));
        ASSERT_TRUE(catalogue[i].Params);
        EXPECT_EQ(catalogue[i].Params->Name, catalogue[i].Name);
        ASSERT_EQ(catalogue[i].Params->ParamCount(), 1);
        EXPECT_EQ(catalogue[i].Params->Params[0].Name, QLatin1String(expected[i][1]));
    }
    // The progress callback is called once for each of the four entries.
    EXPECT_EQ(progress, 4);
}

TEST_F(CatalogueTest, EntriesThatAreNoStyleMoviesAreListedEmpty)
{
    ASSERT_TRUE(QDir(programFolder + kStyleFolder).mkdir(QStringLiteral("sub")));
    WriteBytes(stylePath("notes.txt"), {'h', 'i'});
    // plain.swf and other.swf read as movies but hold no ParamsDefine, so they give empty sets
    // without an error.
    WriteStyleMovie(stylePath("plain.swf"), "no parameters here");
    WriteStyleMovie(stylePath("other.swf"), "<Other><A/></Other>");
    TCollectingSink sink;
    const TCatalogue catalogue = LoadCatalogue(programFolder, QLatin1String(kStyleFolder), &sink);

    const char* names[] = {"notes.txt", "other.swf", "plain.swf", "sub"};
    ASSERT_EQ(catalogue.size(), std::size(names));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(catalogue[i].Name, QLatin1String(names[i]));
        ASSERT_TRUE(catalogue[i].Params);
        EXPECT_EQ(catalogue[i].Params->ParamCount(), 0);
        EXPECT_EQ(catalogue[i].Params->Name, catalogue[i].Name);
    }
    // Only the two entries that cannot be read as movies are reported.
    ASSERT_EQ(sink.errors.size(), 2);
    // The text file and the sub folder still appear as empty entries, but each also produces an
    // error naming it.
    EXPECT_TRUE(sink.errors[0].startsWith(QStringLiteral("Error: ")) && sink.errors[0].contains(u"notes.txt"));
    EXPECT_TRUE(sink.errors[1].contains(u"sub"));
}

TEST_F(CatalogueTest, MissingFolderGivesAnEmptyCatalogue)
{
    // The preloader folder is never created in this fixture.
    EXPECT_TRUE(LoadCatalogue(programFolder, QLatin1String(kPreloaderFolder)).empty());
}

TEST_F(CatalogueTest, ResetReadsTheDeclaredDefaultsAgain)
{
    WriteStyleMovie(stylePath("Simple"), paramsXml("Title", "Hello"));
    TCatalogue catalogue = LoadCatalogue(programFolder, QLatin1String(kStyleFolder));
    ASSERT_EQ(catalogue.size(), 1u);
    // The value is changed first, so the check shows that ResetStyle reads the declared default
    // from the file again.
    catalogue[0].Params->Params[0].Value = QStringLiteral("loaded from a project");

    catalogue[0].Params = ResetStyle(programFolder, catalogue[0].Name);
    ASSERT_EQ(catalogue[0].Params->ParamCount(), 1);
    EXPECT_EQ(catalogue[0].Params->Params[0].Value, QStringLiteral("Hello"));
    EXPECT_EQ(catalogue[0].Params->Name, QStringLiteral("Simple"));
    // Resetting a style whose file does not exist throws rather than giving an empty set.
    EXPECT_THROW(ResetStyle(programFolder, QStringLiteral("Gone")), EStyleFileError);
}

TParamDef catalogueParam(const char* name, const char* type, const char* value)
{
    TParamDef p;
    p.Name = QString::fromLatin1(name);
    p.Type = QString::fromLatin1(type);
    p.Value = QString::fromLatin1(value);
    return p;
}

struct PreloaderCase {
    const char* name;
    std::vector<TParamDef> params;
    // std::nullopt means the button's colour is not found and stays as it is.
    std::optional<TColor> color;
    std::optional<TColor> bgColor;
};

// Lets gtest show a failing case by its name instead of a byte dump.
void PrintTo(const PreloaderCase& c, std::ostream* os)
{
    *os << c.name;
}


// The stored value comes back with its first and last bytes swapped, so 0xFF0000 reads as 0x0000FF
// and 0x000080 as 0x800000. Names and types match in any case, a non-colour type is ignored, the
// last parameter of a name wins, and "red" reads as no colour.
const PreloaderCase preloaderCases[] = {
    {"BothFound", {catalogueParam("Bg.Color", "color", "0xFF0000"), catalogueParam("Bg.BgColor", "color", "0x0000FF")}, 0x0000FF,
     0xFF0000},
    {"NamesAndTypesInAnyCase", {catalogueParam("bg.color", "COLOR", "0x00FF00"), catalogueParam("BG.BGCOLOR", "Color", "0x000080")},
     0x00FF00, 0x800000},
    {"OtherTypeIgnored", {catalogueParam("Bg.Color", "text", "0xFF0000")}, std::nullopt, std::nullopt},
    {"LastOfTheNameWins", {catalogueParam("Bg.Color", "color", "0xFF0000"), catalogueParam("Bg.Color", "color", "0x00FF00")}, 0x00FF00,
     std::nullopt},
    {"UnreadableValueLeavesTheButton", {catalogueParam("Bg.Color", "color", "red")}, std::nullopt, std::nullopt},
    {"NoParameters", {}, std::nullopt, std::nullopt},
};

class PreloaderColorsTest : public testing::TestWithParam<PreloaderCase> {};

TEST_P(PreloaderColorsTest, ButtonsShowTheReservedColours)
{
    TParamsDefine set;
    set.Params = GetParam().params;
    const TPreloaderColors colors = ReadPreloaderColors(set);
    EXPECT_EQ(colors.Color, GetParam().color);
    EXPECT_EQ(colors.BgColor, GetParam().bgColor);
}

INSTANTIATE_TEST_SUITE_P(Sets, PreloaderColorsTest, testing::ValuesIn(preloaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreloaderColorStore, OnlyTheFirstColourParameterOfTheButtonsNameChanges)
{
    TParamsDefine set;
    // The first "Bg.BgColor" is text and is skipped, so the lowercase "bg.bgcolor" is the first
    // match; the later exact-case one stays unchanged.
    set.Params = {catalogueParam("Bg.BgColor", "text", "keep"), catalogueParam("bg.bgcolor", "color", "0x000000"),
                  catalogueParam("Bg.BgColor", "color", "0x000000"), catalogueParam("Bg.Color", "color", "0x111111")};
    // 0x0080FF is written back with its outer bytes swapped, as "0xFF8000", the reverse of what
    // ReadPreloaderColors does.
    EXPECT_TRUE(StorePreloaderColor(set, TPreloaderColorButton::BgColor, 0x0080FF));
    const char* values[] = {"keep", "0xFF8000", "0x000000", "0x111111"};
    for (std::size_t i = 0; i < set.Params.size(); ++i)
        EXPECT_EQ(set.Params[i].Value, QLatin1String(values[i])) << i;

    TParamsDefine none;
    none.Params = {catalogueParam("Bg.Color", "text", "keep")};
    // With no colour-typed parameter of that name the store reports false and changes nothing.
    EXPECT_FALSE(StorePreloaderColor(none, TPreloaderColorButton::Color, 0x0080FF));
    EXPECT_EQ(none.Params[0].Value, QStringLiteral("keep"));
}

} // namespace
