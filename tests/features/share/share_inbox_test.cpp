/*
 * Checks the on-disk inbox in which a share is one folder named by its id, holding a manifest. A
 * folder with a readable manifest.json is pending; one with only manifest.taken can still be
 * loaded but is no longer listed. Tests put shares in through the inbox's own write or plant raw
 * files with the helper, then look at them through load and the pending list. Broken, linked or
 * foreign entries must read as absent, and cleanup must remove only what is unfinished or too old.
 */
#include "features/share/share_inbox.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::share;
using velto::test::await;

namespace {

// Helpers for putting shares into the inbox, well formed or not, and for reading back which ones
// wait.
class ShareInboxTest : public velto::test::EnvTest
{
protected:
    // A payload with one real file (in the test folder) and a time.
    SharePayload payload(const QString &id, qint64 atMs)
    {
        // The file has to exist, because loading leaves out files that are gone. Its four bytes
        // match the size given below.
        const QString file = env.path(id + u".pdf"_s);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("%PDF");
        SharePayload p;
        p.id = id;
        p.source = u"desktop"_s;
        p.files.push_back({file, id + u".pdf"_s, {}, 4});
        p.at = QDateTime::fromMSecsSinceEpoch(atMs);
        return p;
    }
    // Goes around the inbox's own write, so a test can plant content that write would not produce.
    // A failed assertion here only leaves this helper; the calling test runs on.
    static void writeRaw(const QString &id, const QString &name, const QByteArray &bytes)
    {
        const QString dir = ShareInbox::root(true) + u'/' + id;
        QDir().mkpath(dir);
        QFile out(dir + u'/' + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Keeps the order in which the inbox returns the shares, so a comparison also checks the
    // sorting.
    static QStringList pendingIds()
    {
        QStringList ids;
        for (const SharePayload &p : await(ShareInbox::pending()))
            ids.append(p.id);
        return ids;
    }
};

TEST_F(ShareInboxTest, UnsafeIdsAreNeverWrittenLoadedOrMarked)
{
    // One id is too short at 3 characters, one too long at 65, and the others hold a dot or a
    // slash; "../abcd" would lead out of the inbox. Writing or marking such an id is quietly
    // ignored, without an exception.
    for (const QString &id : {u"abc"_s, QString(65, u'a'), u"ab.cd"_s, u"../abcd"_s, u"ab/cd"_s}) {
        SharePayload p = payload(u"okay"_s, 1);
        p.id = id;
        await(ShareInbox::write(p));
        EXPECT_EQ(await(ShareInbox::load(id)), std::nullopt);
        await(ShareInbox::markTaken(id));
    }
    EXPECT_TRUE(pendingIds().isEmpty());
    // The upper bound of 64 is included, and a hyphen is an allowed character.
    EXPECT_TRUE(ShareInbox::safeId(QString(64, u'-')));
    // The inbox is the user's alone.
    EXPECT_EQ(QFile::permissions(ShareInbox::root()) & 0077, QFileDevice::Permissions());
}

// What a share holds (the files' names and where they lie) is the user's alone: the manifest is
// readable by nobody else.
TEST_F(ShareInboxTest, AManifestIsTheUsersAlone)
{
    await(ShareInbox::write(payload(u"slip-gaji-2026"_s, 1)));
    const QString manifest = ShareInbox::root() + u"/slip-gaji-2026/manifest.json"_s;
    ASSERT_TRUE(QFileInfo::exists(manifest));
    // Qt reports the current user's rights beside the owner's, so those bits are masked out before
    // the exact comparison.
    EXPECT_EQ(QFile::permissions(manifest) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ShareInboxTest, PendingNewestFirstAndTakenOnlyByLoad)
{
    // The order of writing differs from the order of the times, so the list must be sorted by
    // time: 3000, 2000, 1000.
    await(ShareInbox::write(payload(u"zzzz"_s, 1000)));
    await(ShareInbox::write(payload(u"aaaa"_s, 3000)));
    await(ShareInbox::write(payload(u"mmmm"_s, 2000)));
    // With time 9000 this share would come first if taken shares were listed.
    writeRaw(u"only-taken"_s, u"manifest.taken"_s,
             payload(u"only-taken"_s, 9000).toJson().dump().c_str());
    writeRaw(u"no-manifest"_s, u"other.txt"_s, "x");
    QFile plain(ShareInbox::root() + u"/loose.json"_s);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_EQ(pendingIds(), (QStringList{u"aaaa"_s, u"mmmm"_s, u"zzzz"_s}));

    await(ShareInbox::markTaken(u"aaaa"_s));
    EXPECT_EQ(pendingIds(), (QStringList{u"mmmm"_s, u"zzzz"_s}));
    // Taking a share removes it from the pending list but not from disk: it still loads with its
    // file.
    const auto taken = await(ShareInbox::load(u"aaaa"_s));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->files.size(), 1u);
    EXPECT_EQ(await(ShareInbox::load(u"only-taken"_s))->id, u"only-taken"_s);
}

TEST_F(ShareInboxTest, VanishedFilesAreSkippedAndEmptySharesDropped)
{
    // The stored count of 1 and the missing never.png give 2 skipped. Once the real file is
    // removed as well, the count is 3 and no file is left; load still answers, but the share no
    // longer waits.
    SharePayload p = payload(u"gone"_s, 1);
    p.skipped = 1;
    p.files.push_back({env.path(u"never.png"_s), u"never.png"_s, {}, 9});
    await(ShareInbox::write(p));
    const auto loaded = await(ShareInbox::load(u"gone"_s));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->files.size(), 1u);
    EXPECT_EQ(loaded->skipped, 2);

    QFile::remove(p.files[0].path);
    EXPECT_EQ(await(ShareInbox::load(u"gone"_s))->skipped, 3);
    EXPECT_TRUE(pendingIds().isEmpty());
}

TEST_F(ShareInboxTest, BrokenManifestsAreAbsent)
{
    // The same folder is used for each round, as opening for writing replaces the earlier
    // manifest. Wrong root types, cut-off JSON, an empty id, a count given as a string and 300
    // nested arrays must give no value, not an exception.
    for (const QByteArray &bytes :
         {QByteArray("[1]"), QByteArray("7"), QByteArray("{\"id\":"),
          QByteArray(R"({"id":"","text":"x"})"),
          QByteArray(R"({"id":"bad1","text":"x","skipped":"1"})"),
          // nested past the JSON depth limit
          R"({"id":"bad1","text":"x","n":)" + QByteArray(300, '[') + QByteArray(300, ']') + "}"}) {
        writeRaw(u"bad1"_s, u"manifest.json"_s, bytes);
        EXPECT_EQ(await(ShareInbox::load(u"bad1"_s)), std::nullopt) << bytes.constData();
        EXPECT_TRUE(pendingIds().isEmpty());
    }
}

TEST_F(ShareInboxTest, LinkedFoldersAreNeverRead)
{
    // Another account could point a share folder at a manifest it controls.
    const QString elsewhere = env.path(u"planted"_s);
    QDir().mkpath(elsewhere);
    // The planted manifest is well formed and its id matches the folder name, so the link is what
    // must cause the refusal.
    SharePayload p = payload(u"link"_s, 1);
    QFile manifest(elsewhere + u"/manifest.json"_s);
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(p.toJson().dump().c_str());
    manifest.close();
    ASSERT_TRUE(QFile::link(elsewhere, ShareInbox::root(true) + u"/link"_s));
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_EQ(await(ShareInbox::load(u"link"_s)), std::nullopt);
    // Writing through a linked folder throws, unlike an unsafe id, which is ignored without an
    // error.
    EXPECT_THROW(await(ShareInbox::write(p)), std::exception);

    // A linked manifest inside a real folder is refused as well.
    writeRaw(u"real"_s, u"x"_s, "");
    ASSERT_TRUE(QFile::link(elsewhere + u"/manifest.json"_s,
                            ShareInbox::root() + u"/real/manifest.json"_s));
    EXPECT_EQ(await(ShareInbox::load(u"real"_s)), std::nullopt);
    EXPECT_TRUE(pendingIds().isEmpty());
}

TEST_F(ShareInboxTest, FoldersOfAnotherAccountAreNeverRead)
{
    await(ShareInbox::write(payload(u"foreign"_s, 1)));
    const QByteArray dir = QFile::encodeName(ShareInbox::root() + u"/foreign"_s);
    // Only an administrator can hand a folder to another account; elsewhere there is nothing to
    // show.
    if (::chown(dir.constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "cannot give a folder away here";
    // An account that may give folders away can usually read them as well, so the empty answers
    // must come from the inbox's check of the owner, not from a failed read.
    EXPECT_TRUE(pendingIds().isEmpty());
    EXPECT_EQ(await(ShareInbox::load(u"foreign"_s)), std::nullopt);
    await(ShareInbox::markTaken(u"foreign"_s));
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(dir) + u"/manifest.json"_s));
}

// A stop between a share's folder and its manifest leaves nothing that waits: a write shows only
// finished shares, and the next start removes what a stop left in mid-write.
TEST_F(ShareInboxTest, AStopInMidWriteLeavesNoEmptyShare)
{
    await(ShareInbox::write(payload(u"utuh"_s, 1)));
    // Hidden folders are listed too, so a leftover whose name starts with a dot would show up.
    EXPECT_EQ(QDir(ShareInbox::root()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"utuh"_s});
    // Both leftovers are brand new: a hidden folder with a half-written manifest and an empty
    // folder. Cleanup must remove them without waiting for the age limit.
    writeRaw(u".baru-putus"_s, u"manifest.json.tmp"_s, "{");
    QDir().mkpath(ShareInbox::root() + u"/kosong"_s);
    await(ShareInbox::cleanup());
    EXPECT_EQ(QDir(ShareInbox::root()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"utuh"_s});
    EXPECT_EQ(pendingIds(), QStringList{u"utuh"_s});
}

TEST_F(ShareInboxTest, CleanupRemovesFoldersUnchangedForMoreThan48Hours)
{
    await(ShareInbox::write(payload(u"old1"_s, 1)));
    await(ShareInbox::write(payload(u"edge"_s, 1)));
    const QDateTime now = env.clock.now();
    const auto age = [](const QString &id, const QDateTime &at) {
        // Sets the folder's access and modification times, split into seconds and nanoseconds:
        // 1234567 ms becomes 1234 s and 567000000 ns. Do this after the share is written, as new
        // entries in a folder renew its modification time.
        const QByteArray path = QFile::encodeName(ShareInbox::root() + u'/' + id);
        const qint64 ms = at.toMSecsSinceEpoch();
        const timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000},
                                   {ms / 1000, (ms % 1000) * 1000000}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    };
    // One millisecond past the limit is removed, exactly at the limit stays. Both payloads carry a
    // time of 1 ms after the epoch, so the age must come from the folder and not from the
    // manifest.
    age(u"old1"_s, now.addMSecs(-ShareInbox::kMaxAgeMs - 1));
    age(u"edge"_s, now.addMSecs(-ShareInbox::kMaxAgeMs));
    QFile plain(ShareInbox::root() + u"/loose.json"_s);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    await(ShareInbox::cleanup());
    EXPECT_FALSE(QFileInfo::exists(ShareInbox::root() + u"/old1"_s));
    EXPECT_TRUE(QFileInfo::exists(ShareInbox::root() + u"/edge"_s));
    EXPECT_TRUE(plain.exists());
}

} // namespace
