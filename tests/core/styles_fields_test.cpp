// The property grid's fields: mapping of parameters to editor kinds and values, the choices of a
// selection, the categories and the value column.
#include "styles/property_fields.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The selection, min and max attributes default to empty, which several cases rely on.
TParamDef fieldParam(const char* type, const char* value, const char* selection = "", const char* min = "",
                const char* max = "")
{
    TParamDef p;
    p.Type = QString::fromLatin1(type);
    p.Value = QString::fromLatin1(value);
    p.Selection = QString::fromLatin1(selection);
    p.Min = QString::fromLatin1(min);
    p.Max = QString::fromLatin1(max);
    return p;
}

// Stands in as the installed font list that FieldFromParam matches font values against.
const QStringList kFonts = {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana")};

struct MappingCase {
    TParamDef param;
    TFieldKind kind;
    TFieldValue value;
    // The expected ValueColumnText of the field.
    const char* column;
};

void PrintTo(const MappingCase& c, std::ostream* os)
{
    *os << c.param.Type.toStdString() << " \"" << c.param.Value.toStdString() << '"';
}


// Types are compared without regard to case, and "colour" is no known type, so that row falls back
// to text. For bool, "true" in any case gives index 0 and anything else, the empty text included,
// gives 1 ("False"). A selection or font value matches its choice without regard to case, and the
// column shows the choice's own spelling. An unknown selection gives -1 with an empty column,
// while an unknown font falls back to index 0. A colour "0xFF0000" is stored with red in the low
// byte, 0x0000FF, and shown as "255, 0, 0".
const MappingCase mappingCases[] = {
    {fieldParam("bool", "true"), pfList, 0, "True"},
    {fieldParam("Bool", "TRUE"), pfList, 0, "True"},
    {fieldParam("bool", "False"), pfList, 1, "False"},
    {fieldParam("bool", "yes"), pfList, 1, "False"},
    {fieldParam("bool", ""), pfList, 1, "False"},
    {fieldParam("selection", "CENTER", "left;center;right"), pfList, 1, "center"},
    {fieldParam("SELECTION", "middle", "left;center;right"), pfList, -1, ""},
    {fieldParam("selection", "", "a;;b"), pfList, 1, ""},
    {fieldParam("selection", "x", ""), pfList, -1, ""},
    {fieldParam("font", "dejavu sans"), pfList, 1, "DejaVu Sans"},
    {fieldParam("font", "No Such Font"), pfList, 0, "Arial"},
    {fieldParam("integer", "42", "", "0", "100"), pfInteger, 42, "42"},
    {fieldParam("Integer", "-7"), pfInteger, -7, "-7"},
    {fieldParam("integer", "4x"), pfInteger, TNoValue(), ""},
    {fieldParam("color", "0xFF0000"), pfColor, TColor(0x0000FF), "255, 0, 0"},
    {fieldParam("COLOR", "0x0080FF"), pfColor, TColor(0xFF8000), "0, 128, 255"},
    {fieldParam("color", ""), pfColor, TNoValue(), ""},
    {fieldParam("text", "<b>Hi</b>"), pfText, QStringLiteral("<b>Hi</b>"), "<b>Hi</b>"},
    {fieldParam("", "plain"), pfText, QStringLiteral("plain"), "plain"},
    {fieldParam("colour", "0xFF0000"), pfText, QStringLiteral("0xFF0000"), "0xFF0000"},
};

class FieldMappingTest : public testing::TestWithParam<MappingCase> {};

TEST_P(FieldMappingTest, KindValueAndValueColumnFollowTheType)
{
    const MappingCase& c = GetParam();
    const TField field = FieldFromParam(c.param, kFonts);
    EXPECT_EQ(field.Kind, c.kind);
    EXPECT_EQ(field.Value, c.value);
    EXPECT_EQ(ValueColumnText(field), QString::fromUtf8(c.column));
}

INSTANTIATE_TEST_SUITE_P(Types, FieldMappingTest, testing::ValuesIn(mappingCases),
                         testcommon::NameBy([](const MappingCase& c) { return c.param.Type.toStdString() + " " + c.param.Value.toStdString(); }));

// A bool always offers True and False, a font offers the installed list, and a selection offers
// its split text. An integer range that is empty or unparsable opens to the full int range.
TEST(FieldMapping, ListChoicesAndIntegerRange)
{
    EXPECT_EQ(FieldFromParam(fieldParam("bool", "x"), kFonts).Choices,
              QStringList({QStringLiteral("True"), QStringLiteral("False")}));
    EXPECT_EQ(FieldFromParam(fieldParam("font", "x"), kFonts).Choices, kFonts);
    EXPECT_EQ(FieldFromParam(fieldParam("selection", "x", "l;r"), kFonts).Choices,
              QStringList({QStringLiteral("l"), QStringLiteral("r")}));

    const TField ranged = FieldFromParam(fieldParam("integer", "5", "", "-10", "100"), kFonts);
    EXPECT_EQ(ranged.Min, -10);
    EXPECT_EQ(ranged.Max, 100);
    const TField open = FieldFromParam(fieldParam("integer", "5", "", "", "many"), kFonts);
    EXPECT_EQ(open.Min, INT_MIN);
    EXPECT_EQ(open.Max, INT_MAX);
}

// With no installed fonts the index is still 0, but there is no choice for the column to show.
TEST(FieldMapping, FontWithNoInstalledFontsShowsNothing)
{
    const TField field = FieldFromParam(fieldParam("font", "Arial"), {});
    EXPECT_EQ(field.Value, TFieldValue(0));
    EXPECT_EQ(ValueColumnText(field), QString());
}

struct SplitCase {
    const char* selection;
    std::vector<const char*> choices;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.selection;
}


// Each semicolon ends a choice, so one trailing ";" adds no empty choice but ";;" adds one. An
// empty text gives no choices and ";" gives one empty choice. Spaces are kept.
const SplitCase splitCases[] = {
    {"a;b", {"a", "b"}},     {"a;;b", {"a", "", "b"}}, {"a;b;", {"a", "b"}}, {"a;b;;", {"a", "b", ""}},
    {";a", {"", "a"}},       {"a", {"a"}},             {"", {}},             {";", {""}},
    {"a; b ", {"a", " b "}},
};

class SplitSelectionTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSelectionTest, EverySemicolonEndsAChoice)
{
    QStringList expected;
    for (const char* choice : GetParam().choices)
        expected << QString::fromLatin1(choice);
    EXPECT_EQ(SplitSelection(QString::fromLatin1(GetParam().selection)), expected) << GetParam().selection;
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitSelectionTest, testing::ValuesIn(splitCases),
                         testcommon::NameBy([](const SplitCase& c) { return c.selection; }));

// "look" gets its own category after "Motion", because names are compared exactly. Categories
// follow their first appearance, and fields keep their row order within a category.
TEST(PropertyTree, CategoriesInFirstOccurrenceOrderComparedExactly)
{
    TParamsDefine set;
    const char* rows[][2] = {{"Look", "Colour"}, {"Motion", "Speed"}, {"Look", "Font"}, {"look", "Size"},
                             {"Motion", "Delay"}};
    for (const auto& row : rows) {
        TParamDef p = fieldParam("text", "v");
        p.Category = QString::fromLatin1(row[0]);
        p.Caption = QString::fromLatin1(row[1]);
        set.Params.push_back(p);
    }
    const std::vector<TCategory> tree = BuildPropertyTree(set, kFonts);
    QStringList shape;
    for (const TCategory& category : tree) {
        QStringList captions;
        for (const TField& field : category.Fields)
            captions << field.Caption;
        // Flattens each category to text, such as "Look:Colour,Font", so the whole tree compares
        // in one step.
        shape << category.Name + u':' + captions.join(u',');
    }
    EXPECT_EQ(shape, QStringList({QStringLiteral("Look:Colour,Font"), QStringLiteral("Motion:Speed,Delay"),
                                  QStringLiteral("look:Size")}));
}

} // namespace
