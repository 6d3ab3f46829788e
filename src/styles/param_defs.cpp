/*
 * Two helpers shared by the style code: one cuts texts to the length limit, the other compares a
 * parameter's type without regard to case.
 */
#include "styles/param_defs.h"

QString CutParamText(const QString& text)
{
    return text.left(kParamTextLimit);
}

bool IsParamType(const TParamDef& param, QStringView type)
{
    return QStringView(param.Type).compare(type, Qt::CaseInsensitive) == 0;
}
