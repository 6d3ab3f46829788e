// The message boxes through which the core reports to the user: errors, warnings and Yes/No/Cancel
// questions, shown over a parent window.
#pragma once

#include "base/sinks.h"

#include <QString>

class QWidget;

class TMessageBoxes : public TErrorSink, public TWarningSink, public TQuestionSink {
public:
    explicit TMessageBoxes(QWidget* parent, QString caption = QStringLiteral("Lumivale"));

    void Error(const QString& text) override;
    void Warning(const QString& caption, const QString& text) override;
    // With the information icon, as the project questions ask.
    TAnswer Ask(const QString& text) override;

private:
    QWidget* parent_;
    QString caption_;
};
