// Reads the key=value lines of one section of ini-style text, the way the platform's ini readers did:
// whole lines are trimmed, ";" starts a comment line, "[name]" opens a section, a line splits at its
// first "=" (so values may hold "="), and key and value are trimmed. Lines without "=" are skipped.
#pragma once

#include <QList>
#include <QString>

struct TIniEntry {
    QString key;
    QString value;
};

// Every entry of the sections named section (compared without regard to case), in file order, duplicates
// kept. A section that appears more than once is read in all its parts. Lines may end in CR LF, LF or CR.
QList<TIniEntry> readIniSection(const QString& text, const QString& section);
