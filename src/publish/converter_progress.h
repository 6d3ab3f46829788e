// Reads the converter's console output as it arrives and turns it into a percentage: the clip length from
// the "Duration:" line, then the position from each "time=" field.
#pragma once

#include <QByteArray>
#include <QString>

class TConverterProgress {
public:
    // Feeds the bytes read since the last call; returns the percentage to show (0..100).
    int Read(const QByteArray& bytes);

    // Whole seconds of the clip, -1 until a duration above 0 has been read.
    int TotalSeconds() const { return totalSeconds_; }

private:
    bool readDuration(const QString& text);
    bool readTime(const QString& text, int& seconds) const;

    int totalSeconds_ = -1;
    int percent_ = 0;
    // The unfinished last line of the previous read, so a field split between two reads is still found.
    QString pending_;
};

// The whole seconds of a "time=" value: plain seconds ("32.50") or hours:minutes:seconds ("00:00:32.50").
// Parts that are not numbers count 0; a negative time counts 0.
int ConverterTimeSeconds(const QString& value);
