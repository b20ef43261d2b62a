/*
 * Checks how text and tags are drawn from files and sent to the index. The first cases call the
 * pure helpers for file kinds, terms and summaries directly. The later ones use the fake back-end,
 * run the upload and stored-file paths to their end, and inspect the posted body, the result and
 * the number of requests.
 */
#include "features/drive/drive_extract.h"

#include "core/app_paths.h"
#include "tests/features/drive/drive_fixture.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;
using namespace velto::drive;

namespace {

TEST(DriveExtract, TextKindsByName)
{
    // Only the last extension counts, regardless of case, so "a.tar.gz" is judged by "gz". A bare
    // "md" is accepted as if it were an extension, while "README" is not.
    EXPECT_TRUE(canExtractText(u"a.TXT"_s));
    EXPECT_TRUE(canExtractText(u"conf.yml"_s));
    EXPECT_TRUE(canExtractText(u"md"_s));
    EXPECT_FALSE(canExtractText(u"a.tar.gz"_s));
    EXPECT_FALSE(canExtractText(u"a.pdf"_s));
    EXPECT_FALSE(canExtractText(u"README"_s));
    EXPECT_FALSE(canOcrLocally(u"a.png"_s, u"image/png"_s));
}

TEST(DriveExtract, TermsKeepThreeToThirtyTwoCharactersWithoutStopWordsOrBareNumbers)
{
    const QString t32(32, u'a');
    const QString t33(33, u'b');
    // Dropped are "di" (two characters), "yang" (a stop word), "2026" (a bare number) and the
    // 33-character word. Outer hyphens are stripped but the one in "q4-2026" stays, and "kas" is
    // returned twice because repeats matter for counting.
    EXPECT_EQ(terms(u"di yang 2026 Q4-2026 --kas-- "_s + t32 + u" "_s + t33 + u" Ünïcödé, kas!"_s),
              (QStringList{u"q4-2026"_s, u"kas"_s, t32, u"ünïcödé"_s, u"kas"_s}));
}

TEST(DriveExtract, SummaryTakesTheBestThreeSentencesInTextOrder)
{
    const QString filler = u"Kalimat pengisi yang cukup panjang untuk ikut dihitung."_s;
    const QString text = u"Pendek sekali. "_s + filler + u" "_s + filler + u" "_s + filler +
                         u" Anggaran anggaran anggaran gudang gudang naik tahun ini!  "_s +
                         u"Anggaran gudang dibahas lagi di rapat anggaran berikutnya?"_s;
    const DerivedMetadata d = deriveLocalMetadata(text, u"Anggaran Gudang.txt"_s);
    // The text holds "anggaran" five times and "gudang" three times, as often as each filler word.
    // The file name contributes terms too, which puts "gudang" ahead of the filler.
    EXPECT_EQ(d.tags.first(), u"anggaran"_s);
    EXPECT_EQ(d.tags.at(1), u"gudang"_s);
    // The best sentence comes last in the text, so it stays last.
    EXPECT_EQ(d.summary, filler + u" "_s + filler +
                             u" Anggaran anggaran anggaran gudang gudang naik tahun ini!"_s);

    // Equal counts rank by the term itself.
    EXPECT_EQ(deriveLocalMetadata({}, u"zeta alfa.txt"_s).tags,
              (QStringList{u"alfa"_s, u"zeta"_s}));
    // Blank text adds no terms, and the seven words of the name are cut to five tags.
    EXPECT_EQ(deriveLocalMetadata(u"  "_s, u"satu dua tiga empat lima enam tujuh.md"_s).tags.size(),
              5);
}

TEST(DriveExtract, SentenceBoundsAndSummaryCap)
{
    // 33 letters, a space and a full stop make 35, the shortest sentence a summary accepts; the
    // 34-character one below is dropped.
    const QString s35 = QString(33, u'x') + u" ."_s; // 35 characters
    const QString s34 = QString(32, u'y') + u" ."_s;
    EXPECT_EQ(deriveLocalMetadata(s35 + u" "_s + s34, u"a"_s).summary, s35);
    QString three;
    for (int i = 0; i < 3; ++i)
        three += QString(430, QChar(u'a' + i)) + u". "_s;
    // Three sentences of 431 characters joined by two spaces would make 1295, so the summary is
    // cut at 1200.
    EXPECT_EQ(deriveLocalMetadata(three, u"a"_s).summary.size(), 1200);
}

class DriveIndexTest : public velto::drive::test::DriveTest
{};

TEST_F(DriveIndexTest, IndexAfterUploadPostsTheTextAsReadAndNeverFails)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"n.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The double space and the line break must survive, and the lone 0xff byte, which isn't valid
    // UTF-8, must arrive as the replacement character EF BF BD.
    file.write("Rapat  tim membahas jadwal pindahan gudang minggu depan.\n\xff");
    file.close();
    backend.onJson("POST", u"/drive/api/files/f1/index"_s, 200, Json::object());
    EXPECT_TRUE(await(indexAfterUpload(u"f1"_s, file.fileName(), u"n.txt"_s, {})));
    const Json body = last("POST", u"/drive/api/files/f1/index"_s).json();
    EXPECT_EQ(body["extractedText"],
              "Rapat  tim membahas jadwal pindahan gudang minggu depan.\n\xef\xbf\xbd");
    // Comparing the dumped text pins the order of the keys as well as their values.
    EXPECT_EQ(body["metadata"].dump(), R"({"ocrUsed":false,"extractedOn":"velto-one"})");

    backend.onJson("POST", u"/drive/api/files/f1/index"_s, 500, {{"error", "x"}});
    // A server error and an unreadable local file both end in false instead of an exception.
    EXPECT_FALSE(await(indexAfterUpload(u"f1"_s, file.fileName(), u"n.txt"_s, {})));
    EXPECT_FALSE(await(indexAfterUpload(u"f1"_s, dir.filePath(u"hilang.txt"_s), u"n.txt"_s, {})));
}

TEST_F(DriveIndexTest, OcrOfAStoredFileDownloadsOnceToAPrivateSafeName)
{
    int downloads = 0;
    // The slash in the id "f/1" has to be encoded as %2F, or the request would miss this path.
    backend.on("GET", u"/drive/api/files/f%2F1/download"_s, [&](const auto &, Responder r) {
        ++downloads;
        r.bytes(200, "Isi catatan rapat yang cukup panjang untuk diringkas di sini.");
    });
    backend.onJson("POST", u"/drive/api/files/f%2F1/index"_s, 200, Json::object());
    const Json file{{"id", "f/1"}, {"name", "../a:b.txt"}};
    // A copy left by an earlier run would be reused and the download count would stay at 0.
    QFile::remove(ocrCopyPath(u"f/1"_s, u"../a:b.txt"_s));
    QStringList statuses;
    // The result is the number of characters indexed, 61 for this sentence.
    EXPECT_EQ(await(ocrDriveFile(file, [&](const QString &s) { statuses << s; })), 61);
    // The second run finds the stored copy, so the count stays at one. It also shows that an empty
    // status callback is accepted.
    EXPECT_EQ(await(ocrDriveFile(file, {})), 61);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(statuses, (QStringList{u"Mengunduh file"_s, u"Mengirim ke indeks"_s}));
    const QString path = ocrCopyPath(u"f/1"_s, u"../a:b.txt"_s);
    EXPECT_TRUE(path.startsWith(velto::core::AppPaths::privateTempDir() + u"/ocr_"_s));
    // Neither the slash in the id nor the "../" in the name may leave a separator behind, so the
    // copy lies directly in the private folder.
    EXPECT_FALSE(path.mid(velto::core::AppPaths::privateTempDir().size() + 1).contains(u'/'));

    backend.on("GET", u"/drive/api/files/img/download"_s,
               [](const auto &, Responder r) { r.bytes(200, "\x89PNG"); });
    backend.clearRequests();
    QFile::remove(ocrCopyPath(u"img"_s, u"foto.png"_s));
    // An image yields no text here, so the result is 0 and nothing is posted to the index.
    EXPECT_EQ(await(ocrDriveFile({{"id", "img"}, {"name", "foto.png"}, {"mime", "image/png"}}, {})),
              0);
    EXPECT_EQ(backend.count("POST", u"/drive/api/files/img/index"_s), 0);
}

} // namespace
