// Exceptions of the SWF library: malformed or truncated SWF data, and failures of the streams below it.
#pragma once

#include <stdexcept>
#include <string>

// Data that does not decode: a record that runs past the end of its tag body, a bit field wider than 32
// bits, a value that does not fit its field. The reader turns these into raw tags instead of garbage.
class ESWFFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stream that cannot be opened, read or written (the message names the file where there is one).
class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
