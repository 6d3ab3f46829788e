// What media preparation needs besides the project: the program and temp folders, where errors and
// progress go, the interface texts and a cancel switch.
#pragma once

#include <QString>

#include <atomic>
#include <functional>

class TErrorSink;
class TProgressSink;

struct TPrepareContext {
    QString ProgramFolder;  // holds "engine/" with the converter and the placeholder pictures; trailing "/"
    QString TempFolder;     // slideshow mode's folder for prepared media; trailing "/"
    TErrorSink* Errors = nullptr;      // required
    TProgressSink* Progress = nullptr;  // optional
    // The interface text of a key such as "Creating"; the key itself when not set.
    std::function<QString(const QString&)> Text;
    // When it becomes true a running conversion is stopped.
    const std::atomic<bool>* Cancel = nullptr;

    QString InterfaceText(const QString& key) const { return Text ? Text(key) : key; }
    // Reports text with a percentage (-1: no percentage shown).
    void Report(const QString& text, int percent = -1) const;
};

// The program folder and the work folder's "temp/" of this installation.
TPrepareContext DefaultPrepareContext(TErrorSink& errors, TProgressSink* progress = nullptr);
