// The text forms of values in a project file: integers, booleans and colours.
#pragma once

#include "base/colors.h"

#include <QString>

// "True" or "False".
QString BoolText(bool value);

// "True"/"False" in any case, or an integer (0 is false, anything else true). Anything else throws
// EProjectFileError naming the text.
bool ReadBoolText(const QString& text);

// A decimal integer with an optional sign; spaces around it are allowed. Anything else (including values
// outside 32 bits) throws EProjectFileError naming the text.
int ReadIntText(const QString& text);

// HexTextToColor, with its failure as a EProjectFileError.
TColor ReadColorText(const QString& text);
