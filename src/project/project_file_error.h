// The error of a project file that cannot be read or written; the message says what and where.
#pragma once

#include <stdexcept>

class EProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
