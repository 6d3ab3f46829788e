// One interface language: the texts of the "INTERFACE" section of a language file, keyed by the English
// text. A key the file does not hold, or any key when the file is missing, gives the key itself.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class TLanguage {
public:
    // No texts: every key shows as itself (English).
    TLanguage() = default;

    // Reads the file at path; a missing or unreadable file gives the empty language.
    static TLanguage fromFile(const QString& path);
    // Reads the bytes of a language file (byte-order mark handling included).
    static TLanguage fromBytes(const QByteArray& bytes);

    // The translation of key, found without regard to case; the key itself when absent. A key present with
    // an empty value gives the empty text, as the platform's ini readers did.
    QString Text(const QString& key) const;
    bool contains(const QString& key) const;
    qsizetype size() const { return texts_.size(); }

private:
    // Case-folded key -> value; the first line of a key wins, as in the platform's ini readers.
    QHash<QString, QString> texts_;
};
