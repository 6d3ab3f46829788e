/*
 * Forwards error and progress calls from a worker thread to the thread of a target object.
 * onThreadOf calls directly when it is already on that thread or the target is gone; otherwise
 * errors wait for the call to finish and progress calls are only queued.
 */
#include "app/main_thread_sinks.h"

#include <QThread>

namespace {

// Runs call on target's thread: at once when already there, else queued (waiting when blocking).
template <typename F>
void onThreadOf(QObject* target, F call, bool wait)
{
    if (!target || QThread::currentThread() == target->thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(target, call, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

} // namespace

void TMainThreadErrors::Error(const QString& text)
{
    // Blocking, so the worker stays stopped until the error sink has returned on the target's
    // thread.
    onThreadOf(target_.data(), [this, text] { errors_.Error(text); }, true);
}

template <typename F>
void TMainThreadProgress::post(F call)
{
    onThreadOf(target_.data(), call, false);
}

void TMainThreadProgress::Start()
{
    post([this] { progress_.Start(); });
}

void TMainThreadProgress::Progress(const QString& text, int percent)
{
    post([this, text, percent] { progress_.Progress(text, percent); });
}

void TMainThreadProgress::Counter(const QString& text)
{
    post([this, text] { progress_.Counter(text); });
}

void TMainThreadProgress::Finish()
{
    post([this] { progress_.Finish(); });
}
