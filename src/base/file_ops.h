// Deleting files without asking anyone (no confirmation, no progress and no error box), and replacing a
// file only by a complete new one.
#pragma once

#include <QString>

// Deletes what the pattern names: a file, a folder with everything in it, or, when the file-name part
// holds "*" or "?", every entry of that folder that matches it (without regard to case; matching folders
// go with their contents). Symbolic links are removed, never followed. True when everything named was
// deleted; false when something could not be deleted, when a plain path does not exist, and for an
// empty pattern or a file-system root, which are refused.
bool DeleteFilesSilently(const QString& pattern);

// A file written under a temporary name in the target's own folder and renamed over the target once
// complete, so an interrupted write never leaves part of a file under the final name, and the old file
// stays until the new one takes its place. The temporary name is hidden and keeps the target's extension
// (".part-" + the target's name), for writers that judge the format by it. Without Commit the temporary
// file is removed.
class TReplacingFile {
public:
    explicit TReplacingFile(const QString& target);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    const QString& Target() const { return target_; }
    const QString& TempPath() const { return temp_; }
    // Renames the written temporary file over the target; throws std::runtime_error naming the target when
    // that fails.
    void Commit();

private:
    QString target_;
    QString temp_;
    bool committed_ = false;
};

// Copies source to target through a TReplacingFile. Copying a file onto itself does nothing and
// succeeds: removing the "old copy" would remove the only one. False when the copy could not be made; the
// old target then stays.
bool CopyFileReplacing(const QString& source, const QString& target);
