/*
 * Computes MD5 digests with a private incremental hasher and builds the MD5-crypt password hash on
 * top of it. TMD5 buffers input into 64-byte blocks and folds each full block into its four-word
 * state; Final pads, appends the bit length and reads the state out low byte first. MD5Crypt
 * chains several TMD5 objects: an alternate digest, a main digest, then 1000 rounds that each take
 * the previous result. It then writes the 16 bytes with appendBase64 in the crypt alphabet, which
 * RandomCryptSalt also draws salts from.
 */
#include "swf/md5_crypt.h"

#include <algorithm>
#include <random>

// Sized 65 so the literal's terminating zero fits; only the 64 characters are indexed, by 6-bit
// values 0..63.
const char kCryptAlphabet[65] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

namespace {

// Incremental MD5 as in RFC 1321.
class TMD5 {
public:
    // A block may span several calls because fill_ carries over between them; transform runs each
    // time 64 bytes are buffered. total_ counts every byte fed, including the padding that Final
    // pushes through here.
    void Update(const void* data, std::size_t length)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < length; ++i) {
            block_[fill_++] = bytes[i];
            if (fill_ == 64) {
                transform();
                fill_ = 0;
            }
        }
        total_ += length;
    }
    void Update(const std::string& s) { Update(s.data(), s.size()); }

    // The bit length is taken before padding, because the padding goes through Update and raises
    // total_; the object is spent afterwards. Example: 3 bytes leave fill_ at 3, 0x80 makes 4, 52
    // zeros reach 56, and the 8 length bytes (24 bits, low byte first) fill the block so transform
    // runs. If fill_ is already past 56 after the 0x80, the zeros first complete that block and
    // continue into the next.
    TMD5Digest Final()
    {
        const std::uint64_t bits = total_ * 8;
        const std::uint8_t pad = 0x80;
        Update(&pad, 1);
        const std::uint8_t zero = 0;
        while (fill_ != 56)
            Update(&zero, 1);
        std::uint8_t length[8];
        for (int i = 0; i < 8; ++i)
            length[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        Update(length, 8);
        TMD5Digest digest;
        // Each state word is emitted low byte first.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                digest[static_cast<std::size_t>(4 * i + j)] = static_cast<std::uint8_t>(state_[i] >> (8 * j));
        return digest;
    }

private:
    // The shift counts taken from r lie between 4 and 23, so neither shift reaches 32.
    static std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

    void transform()
    {
        static const std::uint32_t k[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        // Message words are built little-endian from the buffered block.
        std::uint32_t m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = static_cast<std::uint32_t>(block_[4 * i]) | (static_cast<std::uint32_t>(block_[4 * i + 1]) << 8) |
                   (static_cast<std::uint32_t>(block_[4 * i + 2]) << 16) |
                   (static_cast<std::uint32_t>(block_[4 * i + 3]) << 24);
        std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f;
            int g;
            // Four groups of 16 steps, each with its own mixing function and its own order g of
            // message words.
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // Rotates the registers: old d becomes a, old a feeds the new b.
            const std::uint32_t next = d;
            d = c;
            c = b;
            b = b + rotl(a + f + k[i] + m[g], r[i]);
            a = next;
        }
        // The block result is added to the running state, not stored in place of it.
        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
    }

    std::uint32_t state_[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::uint8_t block_[64] = {};
    std::size_t fill_ = 0;
    std::uint64_t total_ = 0;
};

// Emits count characters, least significant 6 bits first; 4 characters cover 24 bits, and 2
// characters cover the low 12 bits of a single byte.
void appendBase64(std::string& out, std::uint32_t value, int count)
{
    while (count-- > 0) {
        out.push_back(kCryptAlphabet[value & 0x3F]);
        value >>= 6;
    }
}

} // namespace

TMD5Digest MD5Digest(const std::string& data)
{
    TMD5 md5;
    md5.Update(data);
    return md5.Final();
}

std::string MD5Hex(const std::string& data)
{
    // Each byte gives two digits, high nibble first.
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : MD5Digest(data)) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

std::string MD5Crypt(const std::string& password, const std::string& saltText)
{
    static const std::string magic = "$1$";
    // The salt ends at its first '$' (or takes the whole text) and is cut to 8 characters, so
    // "abcdefghij$x" gives "abcdefgh"; text that begins with '$' gives an empty salt.
    std::string salt = saltText.substr(0, saltText.find('$'));
    if (salt.size() > 8)
        salt.resize(8);

    TMD5 alternate;
    alternate.Update(password);
    alternate.Update(salt);
    alternate.Update(password);
    const TMD5Digest alt = alternate.Final();

    TMD5 context;
    context.Update(password);
    context.Update(magic);
    context.Update(salt);
    // Feeds the alternate digest once per password byte in 16-byte slices: a 20-character password
    // takes all 16 bytes, then the first 4.
    for (std::size_t left = password.size(); left > 0; left -= std::min<std::size_t>(left, 16))
        context.Update(alt.data(), std::min<std::size_t>(left, 16));
    // The bits of the password length pick a zero byte or the first password character; this quirk of
    // the original algorithm is part of the hash format.
    for (std::size_t bits = password.size(); bits != 0; bits >>= 1) {
        // Example: length 5 (binary 101) feeds a zero byte, the first character, then a zero byte.
        if (bits & 1) {
            const std::uint8_t zero = 0;
            context.Update(&zero, 1);
        } else {
            context.Update(password.data(), 1);
        }
    }
    TMD5Digest final = context.Final();

    // The deliberate slowdown of the format: 1000 further rounds.
    for (int i = 0; i < 1000; ++i) {
        // Each round uses a fresh hasher whose input depends on i modulo 2, 3 and 7: round 0
        // hashes the digest then the password, round 1 hashes password, salt, password, digest.
        TMD5 round;
        if (i & 1)
            round.Update(password);
        else
            round.Update(final.data(), final.size());
        if (i % 3)
            round.Update(salt);
        if (i % 7)
            round.Update(password);
        if (i & 1)
            round.Update(final.data(), final.size());
        else
            round.Update(password);
        final = round.Final();
    }

    // The result is "$1$", the salt, "$", then 22 characters: five groups of three digest bytes at
    // 4 characters each, and byte 11 in 2.
    std::string out = magic + salt + "$";
    // The first index goes into the top byte, so appendBase64 emits the low bits of the third byte
    // first.
    auto group = [&](int a, int b, int c) {
        appendBase64(out, (static_cast<std::uint32_t>(final[a]) << 16) | (static_cast<std::uint32_t>(final[b]) << 8) |
                              final[c],
                     4);
    };
    group(0, 6, 12);
    group(1, 7, 13);
    group(2, 8, 14);
    group(3, 9, 15);
    group(4, 10, 5);
    appendBase64(out, final[11], 2);
    return out;
}

std::string RandomCryptSalt(std::size_t length)
{
    // The device is sampled directly for every character; length 0 gives an empty salt.
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 63);
    std::string salt;
    for (std::size_t i = 0; i < length; ++i)
        salt.push_back(kCryptAlphabet[pick(device)]);
    return salt;
}
