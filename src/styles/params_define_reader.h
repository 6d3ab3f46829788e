// Finds the <ParamsDefine> text that a style or preloader movie carries in its frame scripts and turns
// it into a parameter set.
#pragma once

#include "styles/param_defs.h"

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class TSWFStreamReader;

// A catalogue file that cannot be read as a movie (missing, a folder, not SWF, damaged).
class EStyleFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The ParamsDefine text of a read movie (body read with objects and actions), or nothing. Only the
// top-level DoAction tags are searched; see the source for the matching rules.
std::optional<std::string> FindParamsDefineText(const TSWFStreamReader& reader);

// A new set (empty Name) from a ParamsDefine XML text. A root not named exactly "ParamsDefine", or a text
// that is not well-formed XML, gives a set without parameters.
std::unique_ptr<TParamsDefine> ParseParamsDefine(const QString& xml);

// The parameter set carried by the movie at path, or null when the movie carries no ParamsDefine text.
// Throws EStyleFileError when the file cannot be read as a movie.
std::unique_ptr<TParamsDefine> ReadParamsDefine(const QString& path);
