// What a publish run and its media preparation need besides the project: the program and work folders,
// where errors and progress go, the interface texts, the converter's cancel switch and where the result
// goes.
#pragma once

#include "base/sinks.h"
#include "publish/result_items.h"

#include <QString>

#include <atomic>
#include <functional>
#include <stdexcept>

// A run stopped on request (context.Cancel): the program is closing or the command was interrupted. Every
// file already written is complete.
class EPublishInterruptedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TPublishContext {
    explicit TPublishContext(TErrorSink& errors) : Errors(errors) {}

    QString ProgramFolder;  // holds style/, preloader/, preloaderext/ and engine/; trailing "/"
    QString WorkFolder;     // its "temp/" holds slideshow media, embedded music is copied into it; trailing "/"
    TErrorSink& Errors;     // errors after which the run goes on
    TProgressSink* Progress = nullptr;  // optional
    // The interface text of a key such as "Creating"; the key itself when not set.
    std::function<QString(const QString&)> Text;
    // Shows the result of a run that is neither a preview nor asked to show none.
    std::function<void(const TResultItems&)> ShowResult;
    // When it becomes true a running video conversion is stopped and the run ends at its next step.
    const std::atomic<bool>* Cancel = nullptr;
    // Threads that prepare photos side by side; 0: one per core.
    int PictureWorkers = 0;

    QString InterfaceText(const QString& key) const { return Text ? Text(key) : key; }
    QString TempFolder() const { return WorkFolder + QStringLiteral("temp/"); }
    // Throws EPublishInterruptedError once Cancel is true.
    void ThrowIfCancelled() const
    {
        if (Cancel && Cancel->load())
            throw EPublishInterruptedError("Publishing was interrupted; the files written are complete");
    }
    // Reports what is being done with a percentage (-1: none) to the progress window, when there is one.
    void Report(const QString& text, int percent = -1) const
    {
        if (Progress)
            Progress->Progress(text, percent);
    }
};

// A context for the given folders, sinks and interface texts (none: every text its key).
TPublishContext MakePublishContext(const QString& programFolder, const QString& workFolder, TErrorSink& errors,
                                   TProgressSink* progress = nullptr,
                                   std::function<QString(const QString&)> text = {});

// The same for the program folder and work folder of this installation.
TPublishContext DefaultPublishContext(TErrorSink& errors, TProgressSink* progress = nullptr);
