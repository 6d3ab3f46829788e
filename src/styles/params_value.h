// The <ParamsValue> text a style or preloader movie reads its current parameter values from.
#pragma once

#include "styles/param_defs.h"

#include <QString>

// "<ParamsValue>" + "<Name>Value</Name>" for each parameter in order + "</ParamsValue>", on one line.
// Values go in unescaped: they may carry markup (font tags) that the movie reads as nested elements.
QString ParamsValueText(const TParamsDefine& set);
