/*
 * Pins the sealed byte format, the file digest and the random source. Sealing is checked in both
 * directions against one stored sample, so a change of layout that would make existing data
 * unreadable fails here even if sealing and opening still agree with each other. The digest is
 * compared with known SHA-256 values, and the random bytes by count and variation only.
 */
#include "core/file_digest.h"
#include "core/random.h"
#include "core/sealed_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::SealedStore;

namespace {

// Written by an independent AES-256-GCM (not this program) under the key 00 01 .. 1f and the
// nonce 64 65 .. 6f: the format byte, the nonce, the cipher text and the tag, as stored on disk.
const QByteArray kKey = [] {
    // The buffer starts with undefined content, so the loop has to set each byte.
    QByteArray key(SealedStore::kKeySize, Qt::Uninitialized);
    for (int i = 0; i < key.size(); ++i)
        key[i] = static_cast<char>(i);
    return key;
}();
const QByteArray kNonce = QByteArray::fromHex("6465666768696a6b6c6d6e6f");
const QByteArray kPlain = u"Sandi absensi: 246810 ✓"_s.toUtf8();
const QByteArray kSealedBefore = QByteArray::fromBase64(
    "AWRlZmdoaWprbG1ubxt6sAIQyTf8TQcxm7NfSs929D47u0wR7jRunHT6kb/kiVjkggM42lzq");

TEST(SealedFormat, AValueSealedBeforeOpensAndSealsToTheSameBytes)
{
    EXPECT_EQ(SealedStore::openWith(kKey, kSealedBefore), kPlain);
    // With the nonce passed in, sealing is deterministic and can be compared byte for byte.
    EXPECT_EQ(SealedStore::sealWith(kKey, kNonce, kPlain), kSealedBefore);

    QByteArray changedTag = kSealedBefore;
    // Flips the lowest bit of the last tag byte. Writing detaches the copy, so the shared sample
    // stays intact for the next check.
    changedTag[changedTag.size() - 1] = static_cast<char>(changedTag.back() ^ 1);
    EXPECT_THROW((void)SealedStore::openWith(kKey, changedTag), velto::core::SealedDataDamaged);
    QByteArray otherKey = kKey;
    otherKey[0] = 'x';
    EXPECT_THROW((void)SealedStore::openWith(otherKey, kSealedBefore),
                 velto::core::SealedDataDamaged);
}

TEST(FileDigest, MatchesTheStandardDigestAcrossReadChunks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        QByteArray content;
        const char *digest;
    };
    QByteArray counting;
    for (int i = 0; i < 256; ++i)
        counting.append(static_cast<char>(i));
    // 256 * 4099 = 1,049,344 bytes, 768 more than 1 MiB (1,048,576).
    const Case cases[] = {
        {QByteArray(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        // Just over 1 MiB: the digest carries on over the second read.
        {counting.repeated(4099),
         "94df93bd19ecda40a8c3554f6cd4030e1ae324cfbf4ab25855ca94cab992ad3c"},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(u"file"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closing flushes buffered bytes to disk before the digest opens the same path.
        file.close();
        EXPECT_EQ(velto::core::sha256OfFile(path), QString::fromLatin1(c.digest))
            << c.content.size();
    }
    // A file that can't be read throws, so it can't be mistaken for an empty one, which has a
    // valid digest.
    EXPECT_THROW((void)velto::core::sha256OfFile(dir.filePath(u"missing"_s)), std::runtime_error);
}

TEST(SecureRandom, GivesExactlyTheBytesAskedForFreshEachTime)
{
    velto::core::Random &random = velto::core::Random::instance();
    for (const int count : {0, 1, 5, 16, 33})
        EXPECT_EQ(random.secureBytes(count).size(), count);
    EXPECT_NE(random.secureBytes(32), random.secureBytes(32));
    // Odd counts are cut from whole words: the last bytes vary too.
    bool lastVaries = false;
    const char first = random.secureBytes(5).back();
    // Stops at the first different byte. A varying byte would match in all 32 draws with a chance
    // of 1 in 256^32.
    for (int i = 0; i < 32 && !lastVaries; ++i)
        lastVaries = random.secureBytes(5).back() != first;
    EXPECT_TRUE(lastVaries);
}

} // namespace
