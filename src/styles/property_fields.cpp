/*
 * Turns a style parameter set into the grid's rows. BuildPropertyTree walks the parameters in
 * order and groups them into categories. For each parameter, FieldFromParam picks the field's kind
 * from the parameter's type and reads its value, choices and range. ValueColumnText renders a
 * field's variant value for the value column, preferring Labels over Choices for lists. A list
 * field's Value is an index into its own Choices, so the two must always be changed together.
 */
#include "styles/property_fields.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Decimal with an optional sign, surrounding spaces allowed; nothing when it is not such a number.
std::optional<int> readDecimal(const QString& text)
{
    bool ok = false;
    // toInt skips surrounding whitespace. A text outside the int range, such as "99999999999",
    // sets ok to false, so it counts as unreadable instead of wrapping.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Returns the first case-insensitive match, for example "arial" in {"Arial", "Tahoma"} gives 0. A
// value listed twice always resolves to its first position.
int indexOf(const QStringList& choices, const QString& value, int absent)
{
    for (int i = 0; i < choices.size(); ++i) {
        if (choices.at(i).compare(value, Qt::CaseInsensitive) == 0)
            return i;
    }
    return absent;
}

} // namespace

QStringList SplitSelection(const QString& selection)
{
    // split keeps empty parts and always returns at least one piece, so last() has something to
    // test. An empty selection gives one empty piece, which is dropped, leaving no choices.
    QStringList choices = selection.split(u';');
    if (choices.last().isEmpty())
        choices.removeLast();
    return choices;
}

TField FieldFromParam(const TParamDef& param, const QStringList& installedFonts, const TFontSubstitute& substitute)
{
    TField field;
    field.Caption = param.Caption;
    field.Category = param.Category;
    if (IsParamType(param, u"color")) {
        field.Kind = pfColor;
        try {
            // A colour text HexTextToColor cannot read leaves the field as TNoValue, which shows
            // an empty cell and no swatch.
            field.Value = HexTextToColor(param.Value);
        } catch (const EColorTextError&) {
            field.Value = TNoValue();
        }
    } else if (IsParamType(param, u"bool")) {
        field.Kind = pfList;
        field.Choices = {QStringLiteral("True"), QStringLiteral("False")};
        // Only "True" in any case picks index 0; any other text, "yes" included, picks 1, which is
        // "False".
        field.Value = param.Value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? 0 : 1;
    } else if (IsParamType(param, u"integer")) {
        field.Kind = pfInteger;
        // An unreadable value leaves Value at its default, the first variant alternative TNoValue,
        // not 0.
        if (const auto value = readDecimal(param.Value))
            field.Value = *value;
        field.Min = readDecimal(param.Min).value_or(INT_MIN);
        field.Max = readDecimal(param.Max).value_or(INT_MAX);
    } else if (IsParamType(param, u"font")) {
        field.Kind = pfList;
        field.Choices = installedFonts;
        // A font that is installed keeps its position in the system list. An empty value that is
        // not installed keeps -1 here, and std::max below turns it into 0, the first installed
        // font.
        int index = indexOf(field.Choices, param.Value, -1);
        if (index < 0 && !param.Value.isEmpty()) {
            // The project keeps and publishes the font it names, installed here or not.
            field.Choices.prepend(param.Value);
            field.Labels = field.Choices;
            const QString face = substitute ? substitute(param.Value) : QString();
            // The arrow label appears only when the drawn face really differs: "Arial" drawn as
            // "Liberation Sans" gets one, "Arial" drawn as "arial" does not.
            if (!face.isEmpty() && face.compare(param.Value, Qt::CaseInsensitive) != 0)
                field.Labels[0] = param.Value + QStringLiteral(" \u2192 ") + face;
            index = 0;
        }
        field.Value = std::max(index, 0);
    } else if (IsParamType(param, u"selection")) {
        field.Kind = pfList;
        field.Choices = SplitSelection(param.Selection);
        // A value that is none of the choices gives -1, so nothing is chosen and the cell shows
        // empty.
        field.Value = indexOf(field.Choices, param.Value, -1);
    } else {
        field.Kind = pfText;
        field.Value = param.Value;
    }
    return field;
}

std::vector<TCategory> BuildPropertyTree(const TParamsDefine& set, const QStringList& installedFonts,
                                         const TFontSubstitute& substitute)
{
    std::vector<TCategory> categories;
    for (const TParamDef& param : set.Params) {
        auto category = std::find_if(categories.begin(), categories.end(),
                                     [&](const TCategory& c) { return c.Name == param.Category; });
        if (category == categories.end())
            category = categories.insert(categories.end(), TCategory{param.Category, {}});
        category->Fields.push_back(FieldFromParam(param, installedFonts, substitute));
    }
    return categories;
}

QString ValueColumnText(const TField& field)
{
    // The low byte is red: 0x00FF8000 gives "0, 128, 255".
    if (const auto* color = std::get_if<TColor>(&field.Value)) {
        return QString::asprintf("%d, %d, %d", static_cast<int>(*color & 0xFF), static_cast<int>((*color >> 8) & 0xFF),
                                 static_cast<int>((*color >> 16) & 0xFF));
    }
    if (const auto* text = std::get_if<QString>(&field.Value))
        return *text;
    if (const auto* number = std::get_if<int>(&field.Value)) {
        if (field.Kind != pfList)
            return QString::number(*number);
        const QStringList& shown = field.Labels.isEmpty() ? field.Choices : field.Labels;
        // Index -1, or any index past the list, shows an empty cell instead of failing.
        return *number >= 0 && *number < shown.size() ? shown.at(*number) : QString();
    }
    return QString();
}
