// The small stay-on-top progress window: what a publish run (or the slide list while it adds files) is
// doing, the album and file counter and the converter's percentage.
#pragma once

#include "base/sinks.h"

#include <QString>
#include <QWidget>

class QLabel;
class TLanguage;

class TFormProcessing : public QWidget, public TProgressSink {
    Q_OBJECT

public:
    // The window stays hidden until a run starts; it is centred on owner when shown.
    explicit TFormProcessing(QWidget* owner = nullptr);

    // "Processing" (with its " ......") for the caption and the first label of the next run.
    void applyLanguage(const TLanguage& language);

    // Start shows the window with fresh labels, Finish hides it and puts the labels back as a new window
    // has them; a report while the window is hidden (work that does not call Start) shows it. Every label
    // change lets pending events through so the window repaints while the caller blocks the event loop.
    void Start() override;
    void Progress(const QString& text, int percent) override;
    void Counter(const QString& text) override;
    void Finish() override;

private:
    void resetLabels();
    void showPercent(int percent);
    void centreOnOwner();
    void letEventsThrough();

    QString processingText_;
    QLabel* LblNumber = nullptr;
    QLabel* LblProcessing = nullptr;
    QLabel* LblPercent = nullptr;
};
