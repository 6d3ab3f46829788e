// The small helpers every window uses: controls with their object names (the names tests and language
// files find them by), number fields, and the interface's 0x00BBGGRR colours as Qt colours.
#pragma once

#include "base/colors.h"

#include <QColor>
#include <QSpinBox>
#include <QString>

// Gives widget its object name and returns it, so controls are made and named in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A named number field that takes minimum..maximum.
inline QSpinBox* numberField(const char* name, int minimum, int maximum)
{
    auto* field = named(new QSpinBox, name);
    field->setRange(minimum, maximum);
    return field;
}

inline QColor toQColor(TColor color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

inline TColor fromQColor(const QColor& color)
{
    return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8) |
           (static_cast<TColor>(color.blue()) << 16);
}
