// Committing an edited text to a property field, reading colour texts, writing a field back into its
// parameter, and the values text of a set.
#include "styles/params_value.h"
#include "styles/property_commit.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

namespace {

// Builds an integer field holding value with the inclusive range min to max, which the range cases
// check against.
TField integerField(int value, int min, int max)
{
    TField field;
    field.Kind = pfInteger;
    field.Value = value;
    field.Min = min;
    field.Max = max;
    return field;
}

// Value is an index into the three fixed Choices: 0 is "left", 2 is "right", and -1, as in the
// ListEntry case, selects none of them.
TField listField(int index)
{
    TField field;
    field.Kind = pfList;
    field.Choices = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    field.Value = index;
    return field;
}

TField colorField(TColor color)
{
    TField field;
    field.Kind = pfColor;
    field.Value = color;
    return field;
}

TField textField(const char* text)
{
    TField field;
    field.Kind = pfText;
    field.Value = QString::fromUtf8(text);
    return field;
}

// after is the field's Value expected once the commit returns, and message is the exact text
// expected for a Rejected case; the Failed case holds "*" because there the test only checks that
// the message contains the typed text.
struct CommitCase {
    const char* name;
    TField field;
    const char* text;
    TCommitOutcome outcome;
    TFieldValue after;
    const char* message;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const CommitCase& c, std::ostream* os)
{
    *os << c.name;
}


// Integer texts must be plain decimal within Min..Max inclusive, so "0x10" is rejected as no
// number and "101" as out of range, with the range in the message. Text equal to the current value
// gives Unchanged. A field with no value (TNoValue) stores any valid number. List texts must equal
// a choice exactly, case included; an unknown text is Ignored and keeps the index without a
// message. Colour texts are red, green, blue in decimal, stored with red in the low byte: "0, 128,
// 255" gives 0xFF8000.
const CommitCase commitCases[] = {
    {"IntegerInRange", integerField(5, 0, 100), "100", TCommitOutcome::Stored, 100, ""},
    {"IntegerLowEdge", integerField(5, 0, 100), "0", TCommitOutcome::Stored, 0, ""},
    {"IntegerAboveRange", integerField(5, 0, 100), "101", TCommitOutcome::Rejected, 5,
     "Value must be in range of 0 - 100!"},
    {"IntegerBelowRange", integerField(5, -3, 3), "-4", TCommitOutcome::Rejected, 5,
     "Value must be in range of -3 - 3!"},
    {"IntegerLetters", integerField(5, 0, 100), "abc", TCommitOutcome::Rejected, 5, "\"abc\" is not a valid number!"},
    {"IntegerEmpty", integerField(5, 0, 100), "", TCommitOutcome::Rejected, 5, "\"\" is not a valid number!"},
    {"IntegerHexIsNoNumber", integerField(5, 0, 100), "0x10", TCommitOutcome::Rejected, 5,
     "\"0x10\" is not a valid number!"},
    {"IntegerSameText", integerField(5, 0, 100), "5", TCommitOutcome::Unchanged, 5, ""},
    {"IntegerWithoutValue", [] { TField f = integerField(0, 0, 9); f.Value = TNoValue(); return f; }(), "3",
     TCommitOutcome::Stored, 3, ""},
    {"TextStored", textField("old"), "<b>new</b>", TCommitOutcome::Stored, QStringLiteral("<b>new</b>"), ""},
    {"TextSame", textField("same"), "same", TCommitOutcome::Unchanged, QStringLiteral("same"), ""},
    {"ListEntry", listField(-1), "right", TCommitOutcome::Stored, 2, ""},
    {"ListCaseMatters", listField(0), "RIGHT", TCommitOutcome::Ignored, 0, ""},
    {"ListUnknown", listField(1), "middle", TCommitOutcome::Ignored, 1, ""},
    {"ListSame", listField(1), "center", TCommitOutcome::Unchanged, 1, ""},
    {"ColourStored", colorField(0), "0, 128, 255", TCommitOutcome::Stored, TColor(0xFF8000), ""},
    {"ColourSame", colorField(0x0000FF), "255, 0, 0", TCommitOutcome::Unchanged, TColor(0x0000FF), ""},
    {"ColourNotThreeNumbers", colorField(0x0000FF), "1, 2", TCommitOutcome::Failed, TColor(0x0000FF), "*"},
};

class CommitTest : public testing::TestWithParam<CommitCase> {};

TEST_P(CommitTest, StoresValidTextsAndKeepsTheOldValueOtherwise)
{
    const CommitCase& c = GetParam();
    // A copy, since CommitFieldText changes the field it is given and the case is const.
    TField field = c.field;
    const TCommitResult result = CommitFieldText(field, QString::fromUtf8(c.text));
    EXPECT_EQ(result.Outcome, c.outcome);
    EXPECT_EQ(field.Value, c.after);
    // Only a Rejected outcome carries the "Error..." caption and a message; Stored, Ignored and
    // Unchanged leave the message empty.
    if (c.outcome == TCommitOutcome::Rejected) {
        EXPECT_EQ(result.Caption, QStringLiteral("Error..."));
        EXPECT_EQ(result.Message, QString::fromUtf8(c.message));
    } else if (c.outcome == TCommitOutcome::Failed) {
        EXPECT_TRUE(result.Message.contains(QString::fromUtf8(c.text))) << result.Message.toStdString();
    } else {
        EXPECT_TRUE(result.Message.isEmpty());
    }
    // RaisesNewText is expected for Stored, Rejected and Ignored, and not for Unchanged or Failed.
    const bool raises = c.outcome != TCommitOutcome::Unchanged && c.outcome != TCommitOutcome::Failed;
    EXPECT_EQ(result.RaisesNewText(), raises);
}

INSTANTIATE_TEST_SUITE_P(Edits, CommitTest, testing::ValuesIn(commitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A colour of nullopt means the text must throw EColorTextError.
struct ColorTextCase {
    const char* text;
    std::optional<TColor> color;
};

void PrintTo(const ColorTextCase& c, std::ostream* os)
{
    *os << c.text;
}


// Each number keeps only its low eight bits, red landing in the low byte: "256, 257, -1" gives red
// 0, green 1 and blue 0xFF, so 0xFF0100. A leading "+" and spaces after a comma are accepted. A
// space before a comma, a trailing space, a missing or fourth number, letters, an empty text, and
// a number too large for an int all throw.
const ColorTextCase colorTextCases[] = {
    {"0,128,255", TColor(0xFF8000)},
    {"  1,   2,    3", TColor(0x030201)},
    {"255, 0, 0", TColor(0x0000FF)},
    {"256, 257, -1", TColor(0xFF0100)},
    {"+4, 0, 0", TColor(0x000004)},
    {"1, 2", std::nullopt},
    {"1, 2, 3, 4", std::nullopt},
    {"1 ,2, 3", std::nullopt},
    {"1, 2, 3 ", std::nullopt},
    {"a, b, c", std::nullopt},
    {"1, , 3", std::nullopt},
    {"1, 2, 99999999999", std::nullopt},
    {"", std::nullopt},
};

class ColorDecimalTextTest : public testing::TestWithParam<ColorTextCase> {};

TEST_P(ColorDecimalTextTest, ThreeNumbersKeepTheirLowEightBits)
{
    const QString text = QString::fromLatin1(GetParam().text);
    if (GetParam().color)
        EXPECT_EQ(ColorFromDecimalText(text), *GetParam().color) << GetParam().text;
    else
        EXPECT_THROW(ColorFromDecimalText(text), EColorTextError) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ColorDecimalTextTest, testing::ValuesIn(colorTextCases),
                         testcommon::NameBy([](const ColorTextCase& c) { return c.text; }));

// The caption also serves as the parameter's Name.
TParamDef commitParam(const char* category, const char* caption, const char* value)
{
    TParamDef p;
    p.Name = QString::fromLatin1(caption);
    p.Category = QString::fromLatin1(category);
    p.Caption = QString::fromLatin1(caption);
    p.Value = QString::fromLatin1(value);
    return p;
}

QStringList valuesOf(const TParamsDefine& set)
{
    QStringList values;
    for (const TParamDef& p : set.Params)
        values << p.Value;
    return values;
}

// The category and caption are compared without regard to case: the "look"/"TITLE" row is
// rewritten, while the later exact "Look"/"Title" row keeps "second", so only the first match is
// written.
TEST(WriteBack, OnlyTheFirstParameterWithTheRowsCaptionAndCategoryChanges)
{
    TParamsDefine set;
    set.Params = {commitParam("Look", "Other", "o"), commitParam("look", "TITLE", "first"), commitParam("Look", "Title", "second")};
    TField field = textField("first");
    field.Category = QStringLiteral("Look");
    field.Caption = QStringLiteral("Title");
    // The write-back test relies on the new value having been stored first.
    ASSERT_EQ(CommitFieldText(field, QStringLiteral("edited")).Outcome, TCommitOutcome::Stored);
    EXPECT_TRUE(WriteBackField(set, field));
    EXPECT_EQ(valuesOf(set), QStringList({QStringLiteral("o"), QStringLiteral("edited"), QStringLiteral("second")}));

    // Once no row has the field's category, nothing is written and false is returned.
    field.Category = QStringLiteral("Elsewhere");
    EXPECT_FALSE(WriteBackField(set, field));
}

struct StoredCase {
    const char* name;
    TField field;
    // nullopt means the field is not written and WriteBackField returns false.
    std::optional<QString> stored;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.name;
}


// A colour is written as 0xRRGGBB, so the stored 0xFF8000 comes out as "0x0080FF". A list field
// stores its choice's text. A list with no choice, or a field with no value, writes nothing. A
// text is cut to 255 characters.
const StoredCase storedCases[] = {
    {"Integer", integerField(-12, -100, 100), QStringLiteral("-12")},
    {"Colour", colorField(0xFF8000), QStringLiteral("0x0080FF")},
    {"ListEntry", listField(2), QStringLiteral("right")},
    {"ListNone", listField(-1), std::nullopt},
    {"NoValue", [] { TField f = colorField(0); f.Value = TNoValue(); return f; }(), std::nullopt},
    {"LongText", textField(std::string(300, 'x').c_str()), QString(255, u'x')},
};

class StoredValueTest : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredValueTest, WrittenAsTheParametersTextCutTo255)
{
    TParamsDefine set;
    // The row's category and caption are empty, and the field helpers never set Category or
    // Caption, so every case targets this row.
    set.Params = {commitParam("", "", "before")};
    const bool written = WriteBackField(set, GetParam().field);
    EXPECT_EQ(written, GetParam().stored.has_value());
    // When nothing is written, the row must still hold "before".
    EXPECT_EQ(set.Params[0].Value, GetParam().stored.value_or(QStringLiteral("before")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoredValueTest, testing::ValuesIn(storedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bool parameter becomes a True/False list field. Committing "False" writes the choice's own
// text "False" back into the parameter.
TEST(WriteBack, BoolRowStoresTrueOrFalse)
{
    TParamsDefine set;
    TParamDef flag = commitParam("Motion", "Loop", "true");
    flag.Type = QStringLiteral("bool");
    set.Params = {flag};
    TField field = FieldFromParam(flag, {});
    ASSERT_EQ(ValueColumnText(field), QStringLiteral("True"));
    ASSERT_EQ(CommitFieldText(field, QStringLiteral("False")).Outcome, TCommitOutcome::Stored);
    ASSERT_TRUE(WriteBackField(set, field));
    EXPECT_EQ(set.Params[0].Value, QStringLiteral("False"));
}

// An empty set gives just the empty root. Each parameter becomes an element named after its Name,
// with its Value inserted unescaped, so markup inside a value stays markup.
TEST(ParamsValue, OneLineWithValuesUnescaped)
{
    TParamsDefine set;
    EXPECT_EQ(ParamsValueText(set), QStringLiteral("<ParamsValue></ParamsValue>"));
    TParamDef speed;
    speed.Name = QStringLiteral("Speed");
    speed.Value = QStringLiteral("5");
    TParamDef title;
    title.Name = QStringLiteral("Title");
    title.Value = QStringLiteral("<b>Hi</b>");
    set.Params = {speed, title};
    EXPECT_EQ(ParamsValueText(set),
              QStringLiteral("<ParamsValue><Speed>5</Speed><Title><b>Hi</b></Title></ParamsValue>"));
}

} // namespace
