// What kind of slide a file makes, judged by its extension alone.
#pragma once

#include <QString>
#include <cstdint>

enum TFileKind : std::uint8_t {
    fkImage = 0,
    fkSWF = 1,
    fkFLV = 2,
    fkVideo = 3,
    fkUnknown = 255,
};

// The kind of the file at path; the extension is compared without regard to case. A name without
// extension, or with one not listed, is fkUnknown.
TFileKind ClassifyFile(const QString& path);
