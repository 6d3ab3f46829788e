// The Sort dialog: what to sort the slides by and in which direction. It keeps its choice between uses.
#pragma once

#include "i18n/language.h"
#include "project/slide_sort.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TFormSort : public QDialog {
    Q_OBJECT

public:
    explicit TFormSort(QWidget* parent = nullptr);

    TSortKey key() const;
    TSortDirection direction() const;

    void applyLanguage(const TLanguage& language);

    QGroupBox* GrpKey;
    QRadioButton* RdoFilename;
    QRadioButton* RdoDatetime;
    QRadioButton* RdoEXIFDatetime;
    QGroupBox* GrpDirection;
    QRadioButton* RdoAscending;
    QRadioButton* RdoDescending;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
};
