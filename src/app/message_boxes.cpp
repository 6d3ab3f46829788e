/*
 * Implements the error, warning and question sinks as modal message boxes over parent_. Errors and
 * questions carry caption_, while warnings use the caller's caption.
 */
#include "app/message_boxes.h"

#include <QMessageBox>

TMessageBoxes::TMessageBoxes(QWidget* parent, QString caption) : parent_(parent), caption_(std::move(caption)) {}

void TMessageBoxes::Error(const QString& text)
{
    QMessageBox::critical(parent_, caption_, text);
}

void TMessageBoxes::Warning(const QString& caption, const QString& text)
{
    QMessageBox::warning(parent_, caption, text);
}

TAnswer TMessageBoxes::Ask(const QString& text)
{
    QMessageBox box(QMessageBox::Information, caption_, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    // Any result other than Yes or No, including closing the box, counts as Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes: return TAnswer::Yes;
    case QMessageBox::No: return TAnswer::No;
    default: return TAnswer::Cancel;
    }
}
