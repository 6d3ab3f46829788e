// The rows of the style property grid: one field per parameter, each with the editor kind that fits its
// type, grouped into categories. The grid widget only draws these and hands edits to property_commit.h.
#pragma once

#include "base/colors.h"
#include "styles/param_defs.h"

#include <QString>
#include <QStringList>
#include <variant>
#include <functional>
#include <vector>

enum TFieldKind : int { pfInteger = 0, pfText = 1, pfList = 2, pfColor = 3 };

// Nothing to show: an integer or colour parameter whose text cannot be read.
using TNoValue = std::monostate;
// By Kind: pfInteger an int, pfText a QString, pfList the index into Choices (an int, -1 for none),
// pfColor a TColor; TNoValue when the parameter's text is unreadable.
using TFieldValue = std::variant<TNoValue, int, QString, TColor>;

struct TField {
    QString Caption;
    QString Category;
    TFieldKind Kind = pfText;
    TFieldValue Value;
    QStringList Choices;
    // What the list shows for each choice, where that is more than the choice itself; empty otherwise.
    QStringList Labels;
    int Min = 0;
    int Max = 0;
};

struct TCategory {
    QString Name;
    std::vector<TField> Fields;
};

// The choices of a selection: every ";" ends one (so empty ones count); a last piece counts only when it
// is not empty. "a;b" and "a;b;" give a, b; "a;;b" gives a, "", b.
QStringList SplitSelection(const QString& selection);

// The face the system draws for a font family name (fontconfig may put another in its place).
using TFontSubstitute = std::function<QString(const QString& family)>;

// The field of one parameter. installedFonts lists the screen fonts in the system's order (the choices of
// a font parameter). A font that is not installed stays the value, first in the list, shown as
// "Arial → Liberation Sans" when substitute names another face for it. A missing or unreadable "min"
// or "max" leaves that side of the range open.
TField FieldFromParam(const TParamDef& param, const QStringList& installedFonts,
                      const TFontSubstitute& substitute = {});

// One field per parameter, grouped by category in the order the names first occur (compared exactly).
std::vector<TCategory> BuildPropertyTree(const TParamsDefine& set, const QStringList& installedFonts,
                                         const TFontSubstitute& substitute = {});

// The value column: integer in decimal, text as is, the chosen entry (nothing for none), a colour as
// "red, green, blue" in decimal. Empty for TNoValue.
QString ValueColumnText(const TField& field);
