/*
 * Hashes a password into the tag and moves the Protect body between stream and object. Reading
 * accepts a body that ends before either part, and writing emits nothing when there is no hash.
 */
#include "swf/protect_tags.h"

#include "swf/md5_crypt.h"
#include "swf/tag_body.h"

void TSWFProtect::SetPassword(const std::string& password)
{
    SetPassword(password, RandomCryptSalt(2));
}

void TSWFProtect::SetPassword(const std::string& password, const std::string& salt)
{
    hash_ = MD5Crypt(password, salt);
}

void TSWFProtect::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    std::string hash;
    std::uint16_t reserved = 0;
    if (body.Left() > 0) {
        reserved = be.ReadWord();
        if (body.Left() > 0)
            hash = be.ReadString();
    }
    // Fields are assigned only after both reads. SkipToEnd leaves the stream at the end of the
    // body, whatever was read.
    hash_ = std::move(hash);
    Reserved = reserved;
    body.SkipToEnd();
}

void TSWFProtect::WriteTagBody(TBitsEngine& be)
{
    if (hash_.empty())
        return;
    be.WriteWord(Reserved);
    be.WriteString(hash_);
}
