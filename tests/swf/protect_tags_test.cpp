/*
 * Checks the MD5 digest and MD5-crypt functions against fixed results, then the Protect,
 * EnableDebugger and EnableDebugger2 tags built on them. Table cases write each tag, compare it
 * with the expected record, read that record back, and require the same hash and the same bytes
 * again. Further tests cover random salts, not leaking the password into the record, minimum
 * versions, and a failed read leaving the stored hash untouched.
 */
#include "swf/md5_crypt.h"
#include "swf/protect_tags.h"

#include "tag_test_util.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(MD5, KnownDigests)
{
    // RFC 1321 test suite, plus a message that spans two blocks.
    struct {
        std::string data;
        const char* hex;
    } const rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MD5Hex(row.data), row.hex) << row.data;
}

TEST(MD5Crypt, KnownHashes)
{
    struct {
        const char* password;
        const char* salt;
        const char* hash;
    } const rows[] = {
        {"password", "ab", "$1$ab$oKsM6dtDD2L1bKowOBX.7."},
        {"password", "saltsalt", "$1$saltsalt$qjXMvbEw8oaL.CzflDtaK/"},
        {"", "./", "$1$./$ipeOLTvag9nS.07VcCkcA/"},
        // The salt ends at '$' and is at most eight characters.
        {"password", "saltsaltXYZ", "$1$saltsalt$qjXMvbEw8oaL.CzflDtaK/"},
        {"password", "ab$rest", "$1$ab$oKsM6dtDD2L1bKowOBX.7."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MD5Crypt(row.password, row.salt), row.hash) << row.password << " / " << row.salt;
}

struct ProtectCase {
    const char* name;
    std::function<std::unique_ptr<TSWFProtect>()> make;
    std::string record;
};

// The same hash the MD5Crypt table gives for "password" with salt "ab", so SetPassword("password",
// "ab") must produce it.
const std::string kHash = "$1$ab$oKsM6dtDD2L1bKowOBX.7.";

const ProtectCase kProtect[] = {
    {"protect_hashed_with_fixed_salt",
     [] {
         auto t = std::make_unique<TSWFProtect>();
         // A fixed salt makes the record deterministic; SetPassword without one picks a random
         // salt.
         t->SetPassword("password", "ab");
         return t;
     },
     "1F 06 00 00 " + TextHex(kHash) + " 00"},
    {"enable_debugger",
     [] {
         std::unique_ptr<TSWFProtect> t = std::make_unique<TSWFEnableDebugger>();
         t->SetPassword("password", "ab");
         return t;
     },
     "9F 0E 00 00 " + TextHex(kHash) + " 00"},
    {"enable_debugger2",
     [] {
         std::unique_ptr<TSWFProtect> t = std::make_unique<TSWFEnableDebugger2>();
         t->SetPassword("password", "ab");
         return t;
     },
     "1F 10 00 00 " + TextHex(kHash) + " 00"},
    {"protect_empty", [] { return std::make_unique<TSWFProtect>(); }, "00 06"},
    {"enable_debugger2_keeps_its_reserved_word",
     [] {
         std::unique_ptr<TSWFProtect> t = std::make_unique<TSWFEnableDebugger2>();
         // SetHash stores the text as given without hashing it.
         t->SetHash("NO-PASSWORD");
         // Written low byte first, as "75 19" in the record shows; the read-back must keep it, not
         // zero it.
         t->Reserved = 0x1975;
         return t;
     },
     "0E 10 75 19 " + TextHex("NO-PASSWORD") + " 00"},
};

class ProtectTags : public ::testing::TestWithParam<ProtectCase> {};

TEST_P(ProtectTags, WritesAndReadsBack)
{
    auto tag = GetParam().make();
    const Bytes expected = FromHex(GetParam().record);
    EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(expected));
    auto read = ReadRecord(expected);
    // The read tag must carry the same hash text the built tag held.
    EXPECT_EQ(static_cast<TSWFProtect&>(*read).Hash(), tag->Hash());
    EXPECT_EQ(ToHex(RecordOf(*read)), ToHex(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, ProtectTags, ::testing::ValuesIn(kProtect),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Protect, ARandomSaltGivesAValidHashOfThePassword)
{
    // Two salt characters and a 22-character digest, both from the crypt alphabet; the captured
    // salt is reused to recompute the hash.
    const std::regex form(R"(\$1\$([./0-9A-Za-z]{2})\$[./0-9A-Za-z]{22})");
    TSWFProtect a;
    a.SetPassword("secret");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(a.Hash(), m, form)) << a.Hash();
    EXPECT_EQ(MD5Crypt("secret", m[1].str()), a.Hash());
    // The tag holds the hash only: nothing it writes contains the password.
    const Bytes record = RecordOf(a);
    EXPECT_EQ(std::string(record.begin(), record.end()).find("secret"), std::string::npos);
}

TEST(Protect, MinVersionsFollowTheHash)
{
    TSWFProtect protect;
    // An empty Protect needs version 2 and a hashed one needs 5; EnableDebugger needs 5 and
    // EnableDebugger2 needs 6 even without a hash.
    EXPECT_EQ(protect.MinVersion(), 2);
    protect.SetPassword("x", "ab");
    EXPECT_EQ(protect.MinVersion(), 5);
    EXPECT_EQ(TSWFEnableDebugger().MinVersion(), 5);
    EXPECT_EQ(TSWFEnableDebugger2().MinVersion(), 6);
}

TEST(Protect, AnUnterminatedHashIsAnError)
{
    TSWFProtect protect;
    protect.SetHash("keep");
    // A body whose hash has no terminating zero byte must throw, and the hash read before stays
    // "keep".
    EXPECT_THROW(ReadBodyInto(protect, FromHex("00 00 24 31 24")), ESWFFormatError);
    EXPECT_EQ(protect.Hash(), "keep");
}

} // namespace
