#pragma once
// Small builders the core tests share for style parameters and readable values.
#include "styles/param_defs.h"

#include <QString>

inline TParamDef TypedParam(const char* name, const char* type, const char* value)
{
    TParamDef p;
    p.Name = QString::fromUtf8(name);
    p.Type = QString::fromUtf8(type);
    p.Value = QString::fromUtf8(value);
    return p;
}

inline QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}
