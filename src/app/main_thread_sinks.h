// Sinks for work that runs on a worker thread: each call is carried over to the thread of the window
// that shows it. Errors wait for their box to be closed, as they do on one thread; progress is posted.
#pragma once

#include "base/sinks.h"

#include <QObject>
#include <QPointer>

class TMainThreadErrors : public TErrorSink {
public:
    // target: any object living on the window thread.
    TMainThreadErrors(TErrorSink& errors, QObject& target) : errors_(errors), target_(&target) {}
    void Error(const QString& text) override;

private:
    TErrorSink& errors_;
    QPointer<QObject> target_;
};

class TMainThreadProgress : public TProgressSink {
public:
    TMainThreadProgress(TProgressSink& progress, QObject& target) : progress_(progress), target_(&target) {}
    void Start() override;
    void Progress(const QString& text, int percent) override;
    void Counter(const QString& text) override;
    void Finish() override;

private:
    template <typename F>
    void post(F call);

    TProgressSink& progress_;
    QPointer<QObject> target_;
};
