// Sinks for work that runs on a worker thread: each call is carried over to the thread of the window
// that shows it. Errors wait for their box to be closed, as they do on one thread; progress is posted.
#pragma once

#include "base/sinks.h"
#include "publish/publish_progress.h"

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

class TMainThreadProgress : public TPublishProgress {
public:
    TMainThreadProgress(TPublishProgress& progress, QObject& target) : progress_(progress), target_(&target) {}
    void Start() override;
    void Processing(const QString& text) override;
    void Counter(const QString& text) override;
    void Percent(int percent) override;
    void Finish() override;

private:
    template <typename F>
    void post(F call);

    TPublishProgress& progress_;
    QPointer<QObject> target_;
};
