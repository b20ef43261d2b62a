/*
 * Checks what is taken out of a sticker archive, how nesting and size limits are applied, how a
 * WebP header is classified, and how stickers are written to temporary files. The archives are
 * built in memory from name and content pairs, and the bundle that comes back is compared by
 * title, author and file names. Contents are mostly stubs, a single letter for some PNGs, so
 * extraction has to choose entries without decoding them. Unwanted entries are passed over
 * quietly, while an unreadable archive or one beyond the total limits throws.
 */
#include "features/chat/expression/wa_sticker_archive.h"

#include "tests/support/await.h"
#include "tests/support/test_env.h"
#include "tests/support/zip_in_memory.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::chat::extractWaStickers;
using velto::chat::WaArchiveLimits;
using velto::chat::webpInfo;

namespace wa_sticker_archive_test {

using Entries = std::vector<std::pair<QString, QByteArray>>;

// A ZIP in memory with the entries in this order.
QByteArray zipOf(const Entries &entries)
{
    std::vector<std::pair<QByteArray, QByteArray>> named;
    named.reserve(entries.size());
    for (const auto &[name, data] : entries)
        named.emplace_back(name.toUtf8(), data);
    return velto::test::zipInMemory(named);
}

// Builds just enough of a header: 12 bytes of RIFF preamble, the four-character chunk tag at 12,
// its size at 16 and the flags at 20, 26 bytes in all. The tag must have exactly four characters,
// as in "VP8 " with its space, or the flags land elsewhere. The _ba literal keeps the embedded
// zero bytes, where a plain C string would end at the first one.
QByteArray webp(char flags = 0, const char *tag = "VP8X")
{
    QByteArray out = "RIFF\x10\0\0\0WEBP"_ba + tag + QByteArray(10, '\0');
    out[20] = flags;
    return out;
}

// Keeps the bundle's order, so comparing the list also checks the sorting.
QStringList names(const velto::chat::WaBundle &bundle)
{
    QStringList out;
    for (const auto &file : bundle.files)
        out << file.first;
    return out;
}

TEST(WaStickerArchive, WebpStickersWinOverPngAndTextFilesNameThePack)
{
    // Covers several rules at once: the byte order mark and surrounding blanks are stripped from
    // the title, AUTHOR.TXT matches despite its capitals, and entries under __MACOSX or with a
    // leading dot are ignored. The tray PNG is dropped because WebP files are present.
    const auto bundle = extractWaStickers(zipOf({
        {u"pack/tray.png"_s, "png"},
        {u"pack/title.txt"_s, "\xEF\xBB\xBF  Kantor Ceria \n"},
        {u"pack/AUTHOR.TXT"_s, "Tim Desain"},
        {u"pack/b.webp"_s, webp()},
        {u"pack/A.webp"_s, webp(2)},
        {u"__MACOSX/pack/._b.webp"_s, webp()},
        {u"pack/.hidden.webp"_s, webp()},
        {u"pack/notes.md"_s, "x"},
    }));
    EXPECT_EQ(bundle.title, u"Kantor Ceria"_s);
    EXPECT_EQ(bundle.author, u"Tim Desain"_s);
    // The archive holds b before A, so this order comes from sorting, and the folder part of the
    // names is gone.
    EXPECT_EQ(names(bundle), (QStringList{u"A.webp"_s, u"b.webp"_s}));

    // Only PNGs: the tray picture is a sticker like the others; a blank title is none.
    const auto pngs = extractWaStickers(
        zipOf({{u"tray.png"_s, "t"}, {u"1.png"_s, "1"}, {u"title.txt"_s, "   "}}));
    EXPECT_EQ(names(pngs), (QStringList{u"1.png"_s, u"tray.png"_s}));
    EXPECT_TRUE(pngs.title.isEmpty());

    // A title or author of a megabyte is cut to what a pack's form can hold.
    const velto::chat::WaBundle huge =
        extractWaStickers(zipOf({{u"title.txt"_s, QByteArray(1 << 20, 't')},
                                 {u"author.txt"_s, QByteArray(1 << 20, 'a')},
                                 {u"1.webp"_s, webp()}}));
    EXPECT_EQ(huge.title, QString(100, u't'));
    EXPECT_EQ(huge.author, QString(200, u'a'));
}

TEST(WaStickerArchive, ANestedArchiveIsReadOneLevelDeepOnly)
{
    const QByteArray inner =
        zipOf({{u"title.txt"_s, "Dalam"}, {u"x.webp"_s, webp()}, {u"y.webp"_s, webp()}});
    // The outer archive has a title but no sticker of its own, so the inner one supplies the
    // files, and its title replaces "Luar".
    const auto bundle = extractWaStickers(
        zipOf({{u"title.txt"_s, "Luar"}, {u"readme.txt"_s, "r"}, {u"inner.wastickers"_s, inner}}));
    EXPECT_EQ(bundle.title, u"Dalam"_s);
    EXPECT_EQ(names(bundle), (QStringList{u"x.webp"_s, u"y.webp"_s}));
    // An archive inside the inner one is not followed.
    const QByteArray twice = zipOf({{u"a.zip"_s, zipOf({{u"b.zip"_s, inner}})}});
    // a.zip is opened, b.zip inside it is not. That gives an empty bundle, not an exception.
    EXPECT_TRUE(extractWaStickers(twice).files.empty());
}

TEST(WaStickerArchive, SizesAndCountsAreBoundedBeforeAndWhileReading)
{
    // The same limits object is tightened or relaxed from step to step, so the order of the checks
    // below matters.
    WaArchiveLimits limits;
    limits.entryBytes = 100;
    limits.entries = 3;
    limits.totalBytes = 250;
    // A declared size above the entry limit is skipped; entries past the count are not read.
    const auto bundle = extractWaStickers(zipOf({{u"big.webp"_s, QByteArray(101, 'x')},
                                                 {u"a.webp"_s, webp()},
                                                 {u"b.webp"_s, webp()},
                                                 {u"c.webp"_s, webp()}}),
                                          limits);
    // The oversized entry still uses up one of the three places: big, a and b are counted, and c
    // is past the end.
    EXPECT_EQ(names(bundle), (QStringList{u"a.webp"_s, u"b.webp"_s}));
    // With the count out of the way only the total can stop this: each entry of 90 bytes passes
    // the limit of 100, but twelve make 1080, above 250. Exceeding the total throws, unlike a
    // single large entry, which is skipped.
    limits.entries = 100;
    Entries many;
    for (int i = 0; i < 12; ++i)
        many.emplace_back(u"%1.webp"_s.arg(i), QByteArray(90, 'x'));
    EXPECT_THROW((void)extractWaStickers(zipOf(many), limits), velto::chat::WaArchiveError);
    // Ten bytes are fewer than any ZIP needs, so the archive is refused for its own size, whatever
    // it holds.
    limits.archiveBytes = 10;
    EXPECT_THROW((void)extractWaStickers(zipOf({{u"a.webp"_s, webp()}}), limits),
                 velto::chat::WaArchiveError);
    EXPECT_THROW((void)extractWaStickers("bukan zip"), velto::chat::WaArchiveError);
}

TEST(WaStickerArchive, WebpHeadersTellStillAnimatedAndForeignFiles)
{
    struct Case
    {
        QByteArray bytes;
        // Three answers: true for animated, false for a still, and no value where the header is
        // not one of a known WebP.
        std::optional<bool> animated;
        const char *why;
    };
    QByteArray riffOther = webp();
    // Overwrites only the format name at offset 8, so the file still starts with a valid RIFF
    // mark.
    riffOther.replace(8, 4, "WAVE");
    // The cuts sit on the edges: 15 bytes end inside the chunk tag, and 20 hold the whole tag but
    // not the flags at index 20. The 0x10 row sets a different bit, so testing the flags for
    // anything but zero would wrongly report an animation.
    const Case cases[] = {
        {webp().left(15), std::nullopt, "15 bytes"},
        {riffOther, std::nullopt, "another RIFF format"},
        {webp().left(20), std::nullopt, "VP8X in 20 bytes"},
        {webp(2), true, "VP8X with the animation flag"},
        {webp(0x10), false, "VP8X without it"},
        {webp(0, "VP8 "), false, "lossy still"},
        {webp(0, "VP8L"), false, "lossless still"},
        {webp(0, "ABCD"), std::nullopt, "unknown chunk"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(webpInfo(c.bytes), c.animated) << c.why;
}

TEST(WaStickerArchive, TemporaryFilesAreNumberedAndCannotLeaveTheirFolder)
{
    velto::test::TestEnv env;
    const auto files = velto::test::await(
        velto::chat::writeTempStickers({{u"../../etc/pass wd.webp"_s, "a"}, {u"ok.webp"_s, "b"}}));
    ASSERT_EQ(files.size(), 2u);
    // Slashes and the space become underscores. The dots may stay, since without a separator they
    // cannot climb out of the folder.
    EXPECT_EQ(files[0].filename, u".._.._etc_pass_wd.webp"_s);
    // The number is the position in the batch, so equal names in one import do not collide.
    EXPECT_TRUE(files[0].filePath.endsWith(u"/000-.._.._etc_pass_wd.webp"_s));
    EXPECT_TRUE(files[1].filePath.endsWith(u"/001-ok.webp"_s));
    EXPECT_EQ(QFileInfo(files[0].filePath).dir(), QFileInfo(files[1].filePath).dir());
    QFile kept(files[1].filePath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "b");
    // Plain files for this user alone; a second import in the same millisecond gets its own
    // folder rather than meeting the first one's files.
    const QFileDevice::Permissions mode = QFileInfo(files[0].filePath).permissions();
    EXPECT_TRUE(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Qt gives each class of user its own hexadecimal digit, and this mask covers the lowest two,
    // group and others.
    EXPECT_EQ(mode.toInt() & 0x0077, 0); // nothing for the group or others
    const auto again = velto::test::await(velto::chat::writeTempStickers({{u"ok.webp"_s, "c"}}));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(QFileInfo(again[0].filePath).dir(), QFileInfo(files[1].filePath).dir());
    // The standard SHA-1 example for "abc", in lower-case hexadecimal; another algorithm or letter
    // case would fail here.
    EXPECT_EQ(velto::chat::stickerDigest("abc"), u"a9993e364706816aba3e25717850c26c9cd0d89d"_s);
}

} // namespace wa_sticker_archive_test
