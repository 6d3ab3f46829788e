/*
 * Builds the values text in the parameters' order, using each Name as both the opening and the
 * closing tag.
 */
#include "styles/params_value.h"

QString ParamsValueText(const TParamsDefine& set)
{
    QString text = QStringLiteral("<ParamsValue>");
    for (const TParamDef& param : set.Params)
        text += u'<' + param.Name + u'>' + param.Value + QStringLiteral("</") + param.Name + u'>';
    text += QStringLiteral("</ParamsValue>");
    return text;
}
