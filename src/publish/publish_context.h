// What a publish run needs besides the project: the program and work folders, where errors and progress
// go, the interface texts, and where the result goes.
#pragma once

#include "publish/result_items.h"

#include <QString>

#include <atomic>
#include <functional>

class TErrorSink;
class TPublishProgress;

struct TPublishContext {
    QString ProgramFolder;  // holds style/, preloader/, preloaderext/ and engine/; trailing "/"
    QString WorkFolder;     // its "temp/" holds slideshow media, embedded music is copied into it; trailing "/"
    TErrorSink* Errors = nullptr;          // required: errors after which the run goes on
    TPublishProgress* Progress = nullptr;  // optional
    // The interface text of a key such as "Creating"; the key itself when not set.
    std::function<QString(const QString&)> Text;
    // Shows the result of a run that is neither a preview nor asked to show none.
    std::function<void(const TResultItems&)> ShowResult;
    // When it becomes true a running video conversion is stopped.
    const std::atomic<bool>* Cancel = nullptr;

    QString InterfaceText(const QString& key) const { return Text ? Text(key) : key; }
    QString TempFolder() const { return WorkFolder + QStringLiteral("temp/"); }
};

// The program folder and work folder of this installation.
TPublishContext DefaultPublishContext(TErrorSink& errors, TPublishProgress* progress = nullptr);
