/*
 * Checks how game bundles are unpacked, from the test of a single entry name up to whole archives
 * written to disk. Bundles are built in memory by zipFixture, whose header fields can contradict
 * the data, then saved to one path and extracted into one folder that the calls of a test share.
 * Refusals are compared by their full message, so the wording is pinned and, where an entry breaks
 * two rules, the order of the checks too. Where leftovers could change a later result, the folder
 * is removed between extractions.
 */
#include "features/games/safe_zip.h"
#include "tests/features/games/zip_fixture.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using test::zipFixture;
using test::ZipFixtureEnd;
using test::ZipFixtureEntry;

// Keeps one bundle path and one output folder under env. refusal joins the helpers: it writes the
// bytes, extracts them and turns the exception into its message.
class SafeZipTest : public test::EnvTest
{
protected:
    QString write(const QByteArray &bytes)
    {
        // The same name on every call: Truncate drops the previous bundle, so a shorter one leaves
        // no old bytes behind its end. The QFile closes as write returns, which flushes the data
        // before the extractor opens the path.
        const QString path = env.path(u"bundle.zip"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    QString target() const { return env.path(u"out"_s); }
    QByteArray readOut(const QString &name) const
    {
        QFile file(target() + u'/' + name);
        // The marker keeps a file that was never written apart from an empty one, which reads as
        // "".
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The message of the refusal, or "<none>" when the bundle was accepted.
    QString refusal(const QByteArray &bytes)
    {
        const QString path = write(bytes);
        try {
            (void)extractZipNow(path, target());
        } catch (const ZipExtractException &error) {
            // Other exception types are not caught here and fail the test, so a refusal can't be
            // confused with an unexpected error.
            return error.message();
        }
        return u"<none>"_s;
    }
};

TEST(SafeZipPath, AcceptsRelativeNamesAndRefusesEscapes)
{
    // The limit is 300 characters: 300 pass, 301 don't. Dots are judged by whole segment, so
    // "..x/y" passes while "x/.." fails, and a colon is refused after a letter ("C:x") but not
    // after a digit ("1:x"). An empty segment, as in "a//b", is accepted.
    const struct
    {
        QString path;
        bool safe;
    } cases[] = {
        {u"index.html"_s, true},  {u"a//b"_s, true},          {u"dir/"_s, true},
        {u"a b/c d.png"_s, true}, {QString(300, u'x'), true}, {QString(301, u'x'), false},
        {QString(), false},       {u"../x"_s, false},         {u"a/../x"_s, false},
        {u"/etc/x"_s, false},     {u"a\\b"_s, false},         {u"C:x"_s, false},
        {u"a/./b"_s, false},      {u"a\tb"_s, false},         {u"."_s, false},
        {u"x/.."_s, false},       {u"1:x"_s, true},           {u"..x/y"_s, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(safeZipPath(c.path), c.safe) << c.path.toStdString();
}

TEST(SafeZipDecode, FallsBackToOneCharacterPerByte)
{
    EXPECT_EQ(decodeUtf8("caf\xC3\xA9"), u"café"_s);
    // 0xFF can't occur in UTF-8 and 0xC3 lacks its second byte, so each byte becomes the character
    // of the same value.
    EXPECT_EQ(decodeUtf8("a\xFF\xC3"), u"a\u00FF\u00C3"_s);
    // Overlong form of "/" is malformed, not a separator.
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), u"\u00C0\u00AF"_s);
}

TEST_F(SafeZipTest, WritesStoredDeflatedAndFolderEntries)
{
    const QByteArray page = QByteArray("<html>game</html>").repeated(200);
    const QString path = write(zipFixture({
        {.name = "index.html", .data = page, .deflate = true},
        {.name = "assets/", .data = {}},
        {.name = "empty/", .data = {}},
        {.name = "assets/img/a.png", .data = "PNG"},
        {.name = "a//b.txt", .data = "b"},
        {.name = "dup.txt", .data = "first"},
        {.name = "dup.txt", .data = "second", .deflate = true},
        {.name = "caf\xC3\xA9.txt", .data = "utf8", .flags = 0x0800},
        {.name = "bad\xFF.txt", .data = "latin", .flags = 0x0800},
        {.name = "plain\xE9.txt", .data = "no flag"},
        {.name = "zero.bin", .data = {}, .deflate = true},
    }));
    // Eleven entries less the two folders make nine. The count is of entries written, not of files
    // left: dup.txt counts twice.
    EXPECT_EQ(test::await(extractZip(path, target())), 9);
    EXPECT_EQ(readOut(u"index.html"_s), page);
    EXPECT_EQ(readOut(u"assets/img/a.png"_s), "PNG");
    // The empty segment of "a//b.txt" collapses, so the file lands in folder a.
    EXPECT_EQ(readOut(u"a/b.txt"_s), "b");
    // A later entry of the same name overwrites the earlier one.
    EXPECT_EQ(readOut(u"dup.txt"_s), "second");
    EXPECT_EQ(readOut(u"café.txt"_s), "utf8");
    // Flag 0x0800 declares the name to be UTF-8, but 0xFF isn't valid there, so decoding falls
    // back to one character per byte instead of refusing the bundle.
    EXPECT_EQ(readOut(u"bad\u00FF.txt"_s), "latin");
    EXPECT_EQ(readOut(u"plain\u00E9.txt"_s), "no flag");
    // An empty result, not "<missing>": an entry without data still creates its file.
    EXPECT_EQ(readOut(u"zero.bin"_s), "");
    EXPECT_TRUE(QFileInfo(target() + u"/empty"_s).isDir());
}

TEST_F(SafeZipTest, RefusesHostileBundlesWithTheirMessages)
{
    const ZipFixtureEntry ok{.name = "index.html", .data = "hi"};
    // One entry above the limit of 2000 that LimitsCountAndDeclaredTotalExactly accepts.
    std::vector<ZipFixtureEntry> tooMany(2001, ZipFixtureEntry{.name = "f", .data = {}});
    const QByteArray huge = QByteArray(8 * 1024 * 1024, '\0');
    // Several cases sit right on an edge. An end record takes 22 bytes, so 21 can't hold one, and
    // 22 zero bytes have the size but no signature. Trailing 65,536 bytes put the record one byte
    // further back than the longest comment could. 62,914,561 is 60 MiB plus one. A directory
    // offset of 0 points at a local header, whose signature is a different one.
    const struct
    {
        const char *label;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"21 bytes", QByteArray(21, 'P'), u"Berkas bukan ZIP."_s},
        {"22 zero bytes", QByteArray(22, '\0'), u"Berkas bukan ZIP."_s},
        {"end record too far back",
         zipFixture({ok}, ZipFixtureEnd{.trailing = QByteArray(65'536, ' ')}),
         u"Berkas bukan ZIP."_s},
        {"zip64 count", zipFixture({ok}, ZipFixtureEnd{.count = 0xFFFF}),
         u"ZIP64 tidak didukung."_s},
        {"zip64 offset", zipFixture({ok}, ZipFixtureEnd{.directoryOffset = 0xFFFFFFFF}),
         u"ZIP64 tidak didukung."_s},
        {"2001 entries", zipFixture(tooMany), u"Terlalu banyak berkas dalam bundel."_s},
        {"directory outside", zipFixture({ok}, ZipFixtureEnd{.directoryOffset = 1 << 20}),
         u"Direktori ZIP rusak."_s},
        {"directory signature", zipFixture({ok}, ZipFixtureEnd{.directoryOffset = 0}),
         u"Direktori ZIP rusak."_s},
        {"one entry more than the directory holds", zipFixture({ok}, ZipFixtureEnd{.count = 2}),
         u"Direktori ZIP rusak."_s},
        {"encrypted before its unsafe name",
         zipFixture({{.name = "../evil", .data = "x", .flags = 0x0001}}),
         u"Berkas terenkripsi tidak didukung."_s},
        {"traversal", zipFixture({{.name = "../x", .data = "x"}}),
         u"Jalur berkas tidak aman: ../x"_s},
        {"absolute", zipFixture({{.name = "/etc/x", .data = "x"}}),
         u"Jalur berkas tidak aman: /etc/x"_s},
        {"drive", zipFixture({{.name = "C:x", .data = "x"}}), u"Jalur berkas tidak aman: C:x"_s},
        {"backslash", zipFixture({{.name = "..\\x", .data = "x"}}),
         u"Jalur berkas tidak aman: ..\\x"_s},
        {"declared bomb",
         zipFixture({{.name = "big", .data = huge, .deflate = true, .declaredSize = 62'914'561}}),
         u"Isi bundel terlalu besar."_s},
        {"local header outside", zipFixture({{.name = "a", .data = "x", .localOffset = 1 << 20}}),
         u"Header berkas rusak: a"_s},
        {"local header signature", zipFixture({{.name = "a", .data = "x", .localOffset = 1}}),
         u"Header berkas rusak: a"_s},
        {"method", zipFixture({{.name = "a.bz2", .data = "x", .method = 12}}),
         u"Metode kompresi tidak didukung: a.bz2"_s},
        {"crc", zipFixture({{.name = "a", .data = "x", .declaredCrc = 1}}),
         u"Berkas rusak (CRC): a"_s},
        {"stored length", zipFixture({{.name = "a", .data = "xy", .declaredSize = 1}}),
         u"Berkas rusak (CRC): a"_s},
        // The size the directory declares is small; the stream inflates to 8 MiB.
        {"lying bomb",
         zipFixture({{.name = "bomb", .data = huge, .deflate = true, .declaredSize = 1000}}),
         u"Berkas rusak (CRC): bomb"_s},
        {"deflate shorter than declared",
         zipFixture({{.name = "short", .data = "abc", .deflate = true, .declaredSize = 4}}),
         u"Berkas rusak (CRC): short"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(refusal(c.bytes), c.message) << c.label;
        // A refused bundle can leave files it wrote before the refusal; the next case must start
        // without them.
        QDir(target()).removeRecursively();
    }
}

TEST_F(SafeZipTest, TruncatedDataAndNamesPastTheEndAreRefused)
{
    QByteArray bytes = zipFixture({{.name = "a.txt", .data = QByteArray(100, 'a')}});
    // Let the directory claim 1000 compressed bytes: the data runs past the end of the file.
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    // The compressed size stands at byte 20 of a central entry, low byte first: E8 03 is 0x03E8,
    // or 1000. The upper two bytes are already zero because the real size is 100.
    bytes[central + 20] = char(0xE8);
    bytes[central + 21] = char(0x03);
    EXPECT_EQ(refusal(bytes), u"Data berkas terpotong: a.txt"_s);

    QByteArray cut = zipFixture({{.name = "a.txt", .data = "a"}});
    const qsizetype entry = cut.indexOf("PK\x01\x02");
    // The low byte of the length goes from 5 to 255, while the whole file is only 109 bytes long.
    cut[entry + 28] = char(0xFF); // a name length far past the end
    EXPECT_EQ(refusal(cut), u"Direktori ZIP rusak."_s);
}

TEST_F(SafeZipTest, LimitsCountAndDeclaredTotalExactly)
{
    // Folder entries count towards the limit of 2000 but not towards the result, which is 1 for
    // last.txt.
    std::vector<ZipFixtureEntry> limit(2000, ZipFixtureEntry{.name = "d/", .data = {}});
    limit.back() = {.name = "last.txt", .data = "end"};
    EXPECT_EQ(extractZipNow(write(zipFixture(limit)), target()), 1);

    // 30 MiB, so two entries declare 62,914,560 bytes together, exactly the 60 MiB allowed.
    const QByteArray half(31'457'280, '\0');
    EXPECT_EQ(refusal(zipFixture({{.name = "a", .data = half, .deflate = true},
                                  {.name = "b", .data = half, .deflate = true}})),
              u"<none>"_s);
    EXPECT_EQ(readOut(u"b"_s).size(), half.size());
    // Without this, b from the accepted bundle would still be there when the last check expects it
    // missing.
    QDir(target()).removeRecursively();

    // 31,457,280 + 31,457,281 is one byte over. Entry b really holds one byte, so the total is
    // taken from declared sizes, and it is checked before b's contents are.
    EXPECT_EQ(refusal(zipFixture({{.name = "a", .data = half, .deflate = true},
                                  {.name = "b", .data = "x", .declaredSize = 31'457'281}})),
              u"Isi bundel terlalu besar."_s);
    EXPECT_EQ(readOut(u"a"_s).size(), half.size()); // written before the entry that crossed
    EXPECT_EQ(readOut(u"b"_s), "<missing>");
}

TEST_F(SafeZipTest, RefusalsBeforeTheDirectoryCreateNothing)
{
    std::vector<ZipFixtureEntry> tooMany(2001, ZipFixtureEntry{.name = "f", .data = {}});
    EXPECT_EQ(refusal(zipFixture(tooMany)), u"Terlalu banyak berkas dalam bundel."_s);
    // The entry count is checked before the output folder is made.
    EXPECT_FALSE(QFileInfo::exists(target()));
}

TEST_F(SafeZipTest, ReadsAnEndRecordBehindTheLongestComment)
{
    // 65,535 is the most a 16-bit comment length can state; the record then starts 22 + 65,535 =
    // 65,557 bytes before the end, the furthest back it has to be found.
    const QByteArray bytes = zipFixture({{.name = "index.html", .data = "hi"}},
                                        ZipFixtureEnd{.comment = QByteArray(65'535, 'c')});
    EXPECT_EQ(extractZipNow(write(bytes), target()), 1);
    EXPECT_EQ(readOut(u"index.html"_s), "hi");
}

TEST_F(SafeZipTest, CorruptDeflateStreamFailsAsAnUnexpectedError)
{
    QByteArray bytes = zipFixture({{.name = "a", .data = QByteArray(4096, 'z'), .deflate = true}});
    // The local header takes 30 bytes and the name "a" one, so the stream starts at 31. 0xFF sets
    // its block type bits to 11, a type deflate reserves, so inflating fails at once.
    bytes[30 + 1] = char(0xFF); // the first bytes of the stream after the local header and name
    bytes[30 + 2] = char(0xFF);
    const QString path = write(bytes);
    EXPECT_THROW((void)extractZipNow(path, target()), std::runtime_error);
}

} // namespace
} // namespace velto::games
