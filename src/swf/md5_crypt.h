// MD5 digests and the salted MD5-crypt password hash ("$1$salt$hash") that the Protect and
// EnableDebugger tags store instead of a password.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using TMD5Digest = std::array<std::uint8_t, 16>;

TMD5Digest MD5Digest(const std::string& data);
// The digest as 32 lower-case hexadecimal digits.
std::string MD5Hex(const std::string& data);

// The 64 characters of crypt salts and hashes: "./0-9A-Za-z".
extern const char kCryptAlphabet[65];

// The MD5-crypt hash of a password. The salt is used up to its first '$' and at most 8 characters.
std::string MD5Crypt(const std::string& password, const std::string& salt);
// A salt of the given length drawn at random from the crypt alphabet.
std::string RandomCryptSalt(std::size_t length = 2);
