// Protect, EnableDebugger and EnableDebugger2: a movie's import or debugging password, stored only as a
// salted MD5-crypt hash.
#pragma once

#include "swf/swf_object.h"

#include <string>

// Body: empty when there is no hash; otherwise UI16 0 and the zero-terminated hash. A password given to
// the tag is hashed at once and never kept.
class TSWFProtect : public TSWFTagOf<TSWFProtect> {
public:
    TSWFProtect() : TSWFTagOf(tagProtect) {}

    // Stores the MD5-crypt hash of the password under a random two-character salt.
    void SetPassword(const std::string& password);
    // The same with a given salt (for reproducible output).
    void SetPassword(const std::string& password, const std::string& salt);
    // The stored "$1$salt$hash" text, empty when the tag has none.
    const std::string& Hash() const { return hash_; }
    void SetHash(const std::string& hash) { hash_ = hash; }
    // The word before the hash: 0 when written by this library, kept as read otherwise.
    std::uint16_t Reserved = 0;

    int MinVersion() const override { return hash_.empty() ? 2 : 5; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    explicit TSWFProtect(std::uint16_t tagId) : TSWFTagOf(tagId) {}

private:
    std::string hash_;
};

class TSWFEnableDebugger : public TSWFTagOf<TSWFEnableDebugger, TSWFProtect> {
public:
    TSWFEnableDebugger() : TSWFTagOf(tagEnableDebugger) {}
    int MinVersion() const override { return 5; }

protected:
    explicit TSWFEnableDebugger(std::uint16_t tagId) : TSWFTagOf(tagId) {}
};

class TSWFEnableDebugger2 : public TSWFTagOf<TSWFEnableDebugger2, TSWFEnableDebugger> {
public:
    TSWFEnableDebugger2() : TSWFTagOf(tagEnableDebugger2) {}
    int MinVersion() const override { return 6; }
};
