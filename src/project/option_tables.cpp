/*
 * Turns the indexes stored in slides into the words written to published output; an index outside
 * a table gives an empty string.
 */
#include "project/option_tables.h"

QString ScaleModeName(int index)
{
    if (index < 0 || index >= static_cast<int>(ScaleModeTable.size())) return {};
    return QString::fromLatin1(ScaleModeTable[static_cast<size_t>(index)].Identifier);
}

QString EffectXmlName(int index)
{
    if (index < 1 || index > static_cast<int>(EffectTable.size())) return {};
    // The effect index is 1-based: index 1 reads row 0.
    return QString::fromLatin1(EffectTable[static_cast<size_t>(index - 1)].Identifier);
}
