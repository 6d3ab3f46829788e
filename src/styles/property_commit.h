// What happens when the user finishes editing a row of the style property grid: the text is checked
// and stored in the field, and the field's value is written back into the style's parameter set.
#pragma once

#include "base/colors.h"
#include "styles/param_defs.h"
#include "styles/property_fields.h"

#include <QString>
#include <optional>

inline constexpr char kPropertyErrorCaption[] = "Error...";
inline constexpr char kPropertyRangeError[] = "Value must be in range of %d - %d!";
inline constexpr char kPropertyNumberError[] = "\"%s\" is not a valid number!";

enum class TCommitOutcome {
    Unchanged, // the text is what the value column already shows: nothing happens
    Stored,    // the field holds the new value
    Ignored,   // a list text that is none of the choices
    Rejected,  // an integer that is not a number or out of range: show Caption/Message as a warning
    Failed,    // a colour text that is not three numbers: show Message as an error
};

struct TCommitResult {
    TCommitOutcome Outcome = TCommitOutcome::Unchanged;
    QString Caption;
    QString Message;

    // Whether the grid raises its new-text event, i.e. the field is to be written back (WriteBackField).
    bool RaisesNewText() const { return Outcome != TCommitOutcome::Unchanged && Outcome != TCommitOutcome::Failed; }
};

// Reads "red, green, blue": three decimal numbers separated by ",", each optionally preceded by spaces,
// each kept to its low 8 bits. Throws EColorTextError for anything else.
TColor ColorFromDecimalText(const QString& text);

// Checks text against the field's kind and stores it in field.Value; a rejected or failed text leaves the
// field as it was, so the row shows the stored value again.
TCommitResult CommitFieldText(TField& field, const QString& text);

// The text a field's value is stored as in its parameter: the integer in decimal, the text, the chosen
// entry, or ColorToHexText; nothing when the field has no value or no entry is chosen.
std::optional<QString> StoredValueText(const TField& field);

// Sets Value (cut to 255 characters) of the first parameter whose Caption and Category equal the
// field's, without regard to case. Returns false when no parameter matches or the field has no value.
bool WriteBackField(TParamsDefine& set, const TField& field);
