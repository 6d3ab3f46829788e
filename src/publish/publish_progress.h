// The progress window of a publish run as the run sees it: what is being done, the album and file
// counter and the converter's percentage. The desktop program shows a small window; the command line
// prints the lines; tests keep them.
#pragma once

#include "base/sinks.h"

#include <QString>

class TPublishProgress {
public:
    virtual ~TPublishProgress() = default;
    // The run begins: the window appears with its caption line.
    virtual void Start() {}
    virtual void Processing(const QString& text) = 0;
    // The album and file counter; an empty text hides it.
    virtual void Counter(const QString& text) = 0;
    // The converter's percentage; -1 hides it.
    virtual void Percent(int percent) = 0;
    // The run is over: the window closes and the next run starts with fresh labels.
    virtual void Finish() {}
};

// Lets media preparation, which reports a text with a percentage, drive the run's progress window.
class TPublishProgressSink : public TProgressSink {
public:
    explicit TPublishProgressSink(TPublishProgress& progress) : progress_(progress) {}
    void Progress(const QString& text, int percent) override
    {
        progress_.Processing(text);
        progress_.Percent(percent);
    }

private:
    TPublishProgress& progress_;
};
