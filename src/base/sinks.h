// Where core code reports what the windows show in message boxes: the caller passes a sink, the desktop
// program shows boxes, the command-line program prints to stderr, tests collect the texts.
#pragma once

#include <QString>
#include <QStringList>

// Expected failures of a step, shown as a modal box whose text is "Error: " followed by the message.
class TErrorSink {
public:
    virtual ~TErrorSink() = default;
    // Text is the whole box text, already prefixed ("Error: ...").
    virtual void Error(const QString& text) = 0;
};

// Warnings (validation problems), shown as a box with a caption.
class TWarningSink {
public:
    virtual ~TWarningSink() = default;
    virtual void Warning(const QString& caption, const QString& text) = 0;
};

// Progress of long work (publishing, adding many files), shown in a small window: the work begins, says
// what it is doing and how far, a publish run also counts albums and files, and the work ends.
class TProgressSink {
public:
    virtual ~TProgressSink() = default;
    // The work begins: the window appears with fresh labels.
    virtual void Start() {}
    // What is being done, with a percentage (-1: none shown). Shows the window if it is not up yet.
    virtual void Progress(const QString& text, int percent) = 0;
    // The album and file counter of a publish run; an empty text hides it.
    virtual void Counter(const QString& text) { (void)text; }
    // The work is over: the window closes, and the next work starts with fresh labels.
    virtual void Finish() {}
};

enum class TAnswer { Yes, No, Cancel };

// A Yes/No/Cancel confirmation; only Yes proceeds.
class TQuestionSink {
public:
    virtual ~TQuestionSink() = default;
    virtual TAnswer Ask(const QString& text) = 0;
};

// Keeps every reported text; used by tests and by the command-line program before it prints.
class TCollectingSink : public TErrorSink, public TWarningSink {
public:
    void Error(const QString& text) override { errors << text; }
    void Warning(const QString& caption, const QString& text) override { warnings << caption + ": " + text; }
    QStringList errors;
    QStringList warnings;
};
