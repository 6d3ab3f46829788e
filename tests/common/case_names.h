// Names for the cases of a parameterised test, made from what a case is about, so test lists and
// failures say which case ran instead of its index.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testcommon {

// index + "_" + text as a test-name word: letters and digits kept, every other run one "_", at most 40
// characters; a text of punctuation only (an operator) is spelled in hexadecimal, an empty one "empty".
// The index keeps the names unique.
inline std::string CaseName(std::size_t index, const std::string& text)
{
    std::string word = std::to_string(index);
    bool gap = true;
    for (const unsigned char c : text) {
        if (word.size() >= 44)
            break;
        if (std::isalnum(c)) {
            if (gap)
                word += '_';
            word += static_cast<char>(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    if (text.empty())
        return word + "_empty";
    if (word.find('_') == std::string::npos) {
        static const char kDigits[] = "0123456789ABCDEF";
        word += "_x";
        for (std::size_t i = 0; i < text.size() && i < 8; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            word += kDigits[c >> 4];
            word += kDigits[c & 15];
        }
    }
    return word;
}

// A name generator for INSTANTIATE_TEST_SUITE_P from a function that describes one case as text.
template <typename Describe>
auto NameBy(Describe describe)
{
    return [describe](const auto& info) { return CaseName(info.index, std::string(describe(info.param))); };
}

} // namespace testcommon
