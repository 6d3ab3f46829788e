// The parameter set a style or preloader movie declares, with the user's current values.
#pragma once

#include <QString>
#include <vector>

// Longest text a parameter field or a set name holds; longer texts are cut.
inline constexpr qsizetype kParamTextLimit = 255;

// One declared parameter. Every field is a text of at most kParamTextLimit characters.
struct TParamDef {
    QString Name;       // element name; also the element name in the values text
    QString Value;      // the current value, starts as the declared default
    QString Type;       // "integer", "color", "bool", "selection", "font" (any case); anything else is text
    QString Category;
    QString Caption;
    QString Default;    // the declared default, never edited
    QString Min;        // integer only
    QString Max;        // integer only
    QString EmbedChars; // font only
    QString FontSize;   // font only: the name of the parameter holding the size
    QString Selection;  // selection only: the choices, separated by ";"
};

struct TParamsDefine {
    QString Name; // the catalogue entry's name
    std::vector<TParamDef> Params;

    int ParamCount() const { return static_cast<int>(Params.size()); }
};

// The text cut to kParamTextLimit characters.
QString CutParamText(const QString& text);

// Whether a parameter's Type names the given type ("integer", "color", ...), without regard to case.
bool IsParamType(const TParamDef& param, QStringView type);
