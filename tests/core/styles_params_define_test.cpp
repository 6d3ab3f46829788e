// Finding the ParamsDefine text in a movie's frame scripts and reading it into a parameter set.
#include "styles/params_define_reader.h"

#include "swf/swf_reader.h"
#include "swf/tag_codes.h"

#include "core/styles_test_movies.h"

#include <QTemporaryDir>
#include "common/case_names.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// How a script is placed in the test movie.
enum class Where { Top, InSprite, InitAction };

struct Script {
    Where where;
    TPools pools;
};

// expected is the text FindParamsDefineText should return, or nullopt when it should find none.
struct MatchCase {
    const char* name;
    std::vector<Script> scripts;
    std::optional<std::string> expected;
};

void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}


// Top is handled after the switch, giving a plain DoAction at movie level.
std::unique_ptr<TSWFObject> placed(const Script& script)
{
    switch (script.where) {
    case Where::InSprite:
        return SpriteWith(ScriptWithPools(script.pools));
    case Where::InitAction:
        return ScriptWithPools<TSWFDoInitAction>(script.pools);
    case Where::Top:
        break;
    }
    return ScriptWithPools(script.pools);
}

// A constant counts only if it starts with the marker in any case and has text after it: the bare
// marker and a leading space do not count. Within one tag, a later pool's match replaces an
// earlier one, and a pool without a match keeps it. Once a tag has matched, later tags are not
// read. Scripts inside a sprite or in DoInitAction are never searched.
const MatchCase matchCases[] = {
    {"ExactlyTheMarkerIsNoMatch", {{Where::Top, {{"<ParamsDefine>"}}}}, std::nullopt},
    {"MixedCaseMatches", {{Where::Top, {{"<pArAmSdEfInE>x"}}}}, "<pArAmSdEfInE>x"},
    {"LeadingSpaceIsNoMatch", {{Where::Top, {{" <ParamsDefine>x"}}}}, std::nullopt},
    {"FirstMatchOfAPoolIsTaken", {{Where::Top, {{"a", "<ParamsDefine>1", "<ParamsDefine>2"}}}}, "<ParamsDefine>1"},
    {"SecondPoolOfATagReplaces", {{Where::Top, {{"<ParamsDefine>1"}, {"<ParamsDefine>2"}}}}, "<ParamsDefine>2"},
    {"PoolWithoutMatchKeepsEarlierMatch", {{Where::Top, {{"<ParamsDefine>1"}, {"plain text here"}}}},
     "<ParamsDefine>1"},
    {"LaterTagIgnoredAfterMatch",
     {{Where::Top, {{"<ParamsDefine>1"}}}, {Where::Top, {{"<ParamsDefine>2"}}}},
     "<ParamsDefine>1"},
    {"LaterTagReadWhenEarlierHasNone",
     {{Where::Top, {{"<ParamsDefine>", "other"}}}, {Where::Top, {{"<ParamsDefine>2"}}}},
     "<ParamsDefine>2"},
    {"SpriteScriptNotSearched", {{Where::InSprite, {{"<ParamsDefine>1"}}}}, std::nullopt},
    {"TopLevelFoundAfterSprite",
     {{Where::InSprite, {{"<ParamsDefine>1"}}}, {Where::Top, {{"<ParamsDefine>2"}}}},
     "<ParamsDefine>2"},
    {"InitActionNotSearched", {{Where::InitAction, {{"<ParamsDefine>1"}}}}, std::nullopt},
    {"NoScripts", {}, std::nullopt},
};

class ParamsDefineMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(ParamsDefineMatchTest, FindsTheTextOfTheFirstMatchingTopLevelScript)
{
    // Each case's tags are written into a fresh movie, then read back from memory.
    std::vector<std::unique_ptr<TSWFObject>> tags;
    for (const Script& script : GetParam().scripts)
        tags.push_back(placed(script));
    TMemoryStream stream(MovieBytes(tags));
    TSWFStreamReader reader(stream);
    reader.ReadBody(true, true);
    EXPECT_EQ(FindParamsDefineText(reader), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ParamsDefineMatchTest, testing::ValuesIn(matchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every field of a parameter, for comparing whole records.
std::vector<QString> fieldsOf(const TParamDef& p)
{
    // The order here is the order of AttributeCase::expected.
    return {p.Name, p.Value, p.Type, p.Category, p.Caption, p.Default, p.Min, p.Max, p.EmbedChars, p.FontSize,
            p.Selection};
}

// Every attribute at once, so each type case shows which of them that type keeps.
const char kAllAttributes[] = R"( default="d" category="c" caption="t" min="1" max="9" selection="a;b")"
                              R"( embedchars="xyz" fontsize="Size")";

struct AttributeCase {
    const char* type;
    // Name, Value, Type, Category, Caption, Default, Min, Max, EmbedChars, FontSize, Selection
    std::vector<const char*> expected;
};

void PrintTo(const AttributeCase& c, std::ostream* os)
{
    *os << c.type;
}


// The type is kept as written, and both Value and Default take default="d". min and max are read
// only for integer, selection only for selection, and embedchars and fontsize only for font, in
// any case of the type name.
const AttributeCase attributeCases[] = {
    {"integer", {"P", "d", "integer", "c", "t", "d", "1", "9", "", "", ""}},
    {"INTEGER", {"P", "d", "INTEGER", "c", "t", "d", "1", "9", "", "", ""}},
    {"selection", {"P", "d", "selection", "c", "t", "d", "", "", "", "", "a;b"}},
    {"Font", {"P", "d", "Font", "c", "t", "d", "", "", "xyz", "Size", ""}},
    {"color", {"P", "d", "color", "c", "t", "d", "", "", "", "", ""}},
    {"bool", {"P", "d", "bool", "c", "t", "d", "", "", "", "", ""}},
    {"text", {"P", "d", "text", "c", "t", "d", "", "", "", "", ""}},
};

class ParamAttributeTest : public testing::TestWithParam<AttributeCase> {};

TEST_P(ParamAttributeTest, ReadsTheAttributesOfItsTypeOnly)
{
    const QString xml = QStringLiteral("<ParamsDefine><P type=\"%1\"%2/></ParamsDefine>")
                            .arg(QLatin1String(GetParam().type), QLatin1String(kAllAttributes));
    const auto set = ParseParamsDefine(xml);
    // Checked before Params[0] is indexed.
    ASSERT_EQ(set->ParamCount(), 1);
    std::vector<QString> expected;
    for (const char* text : GetParam().expected)
        expected.push_back(QString::fromLatin1(text));
    EXPECT_EQ(fieldsOf(set->Params[0]), expected);
}

INSTANTIATE_TEST_SUITE_P(Types, ParamAttributeTest, testing::ValuesIn(attributeCases),
                         testcommon::NameBy([](const AttributeCase& c) { return c.type; }));

struct DocumentCase {
    const char* xml;
    std::vector<const char*> names;
};

void PrintTo(const DocumentCase& c, std::ostream* os)
{
    *os << c.xml;
}


// Only direct child elements of a root named exactly ParamsDefine become parameters: nested C is
// skipped, and comments and text between elements are ignored. A lowercase or other root, an
// unclosed element, or a second top-level element gives an empty set. An XML declaration and
// element names with dots are accepted.
const DocumentCase documentCases[] = {
    {R"(<ParamsDefine><A/><B type="x">content<C/></B><D/></ParamsDefine>)", {"A", "B", "D"}},
    {R"(<paramsdefine><A/></paramsdefine>)", {}},
    {R"(<Other><A/></Other>)", {}},
    {R"(<ParamsDefine><A/><B></ParamsDefine>)", {}},
    {R"(<ParamsDefine><A/></ParamsDefine><extra/>)", {}},
    {R"(<ParamsDefine><!-- note --><A/> text <B/></ParamsDefine>)", {"A", "B"}},
    {R"(<?xml version="1.0"?><ParamsDefine>
          <Bg.Color type="color" default="0xFF0000"/>
        </ParamsDefine>)",
     {"Bg.Color"}},
    {R"(<ParamsDefine/>)", {}},
};

class ParamsDocumentTest : public testing::TestWithParam<DocumentCase> {};

TEST_P(ParamsDocumentTest, ChildElementsOfTheRootAreTheParameters)
{
    // set is dereferenced in every case, the malformed ones included, so each document is expected
    // to yield a set.
    const auto set = ParseParamsDefine(QString::fromUtf8(GetParam().xml));
    QStringList names;
    for (const TParamDef& param : set->Params)
        names << param.Name;
    QStringList expected;
    for (const char* name : GetParam().names)
        expected << QString::fromLatin1(name);
    EXPECT_EQ(names, expected) << GetParam().xml;
    // Parsing leaves the set unnamed.
    EXPECT_TRUE(set->Name.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Documents, ParamsDocumentTest, testing::ValuesIn(documentCases),
                         testcommon::NameBy([](const DocumentCase& c) { return c.xml; }));

// 257 characters are cut to 255: 254 'a' plus "b". Value takes the cut default as well.
TEST(ParamsDefineRead, LongAttributesAreCutTo255Characters)
{
    const QString longText = QString(254, u'a') + QStringLiteral("bcd");
    const QString xml = QStringLiteral("<ParamsDefine><P default=\"%1\" caption=\"%1\"/></ParamsDefine>").arg(longText);
    const auto set = ParseParamsDefine(xml);
    ASSERT_EQ(set->ParamCount(), 1);
    const QString cut = QString(254, u'a') + u'b';
    EXPECT_EQ(set->Params[0].Value, cut);
    EXPECT_EQ(set->Params[0].Default, cut);
    EXPECT_EQ(set->Params[0].Caption, cut);
}

TEST(ParamsDefineRead, ReadsTheSetFromAMovieFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Simple"));
    // The value is non-ASCII, so the test also checks that the text survives the trip through the
    // movie file.
    WriteStyleMovie(path, "<ParamsDefine><Title type=\"text\" default=\"Grüße\" caption=\"Titel\"/></ParamsDefine>");
    const auto set = ReadParamsDefine(path);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->ParamCount(), 1);
    EXPECT_EQ(set->Params[0].Value, QStringLiteral("Grüße"));
    EXPECT_TRUE(set->Name.isEmpty());
}

TEST(ParamsDefineRead, MovieWithoutTheTextGivesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.swf"));
    // The pool holds no ParamsDefine text, so no set is returned.
    WriteStyleMovie(path, "just a constant");
    EXPECT_EQ(ReadParamsDefine(path), nullptr);
}

TEST(ParamsDefineRead, UnreadableFilesThrowNamingTheFile)
{
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a movie at all");
    text.close();
    // A file that is not a movie, a missing file and a folder must each throw EStyleFileError
    // whose message contains the path.
    const QString paths[] = {text.fileName(), dir.filePath(QStringLiteral("missing.swf")), dir.path()};
    for (const QString& path : paths) {
        try {
            ReadParamsDefine(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const EStyleFileError& error) {
            EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << error.what();
        }
    }
}

} // namespace
