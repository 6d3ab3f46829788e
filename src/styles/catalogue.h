// The style and preloader catalogues: every entry of a folder of the program folder, with the parameter
// set its movie declares.
#pragma once

#include "styles/param_defs.h"
#include "styles/params_define_reader.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TErrorSink;

inline constexpr char kStyleFolder[] = "style/";
inline constexpr char kPreloaderFolder[] = "preloader/";

struct TCatalogueEntry {
    QString Name;                          // the entry's file name, unchanged
    std::unique_ptr<TParamsDefine> Params; // never null; its Name is the entry's name
};

using TCatalogue = std::vector<TCatalogueEntry>;

// Every entry of programFolder + folderName except "." and "..", files and folders, hidden ones too,
// sorted without regard to case. An entry whose movie declares no parameters, or that cannot be read as a
// movie, is listed with an empty set; a read failure is also reported to errors (when given) as
// "Error: " + the message. betweenEntries (when given) runs after each entry so a window stays responsive.
// A missing folder gives an empty catalogue.
TCatalogue LoadCatalogue(const QString& programFolder, const QString& folderName, TErrorSink* errors = nullptr,
                         const std::function<void()>& betweenEntries = {});

// The style's file read again: a new set with its declared defaults, named styleName. Throws
// EStyleFileError when the file cannot be read; a movie without parameters gives an empty set.
std::unique_ptr<TParamsDefine> ResetStyle(const QString& programFolder, const QString& styleName);
