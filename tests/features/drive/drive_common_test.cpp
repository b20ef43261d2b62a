/*
 * Checks the helpers that turn file and folder records into what the drive shows: extension, icon,
 * colour, folder path, initials, times and counts. They are called directly with small JSON
 * records and need no backend or set-up. Most records leave out fields on purpose, so the expected
 * values show which field a helper goes by and what it falls back to.
 */
#include "features/drive/drive_common.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::drive;

namespace {

TEST(DriveCommon, KindIconAndColourFollowTheirOwnTables)
{
    struct Case
    {
        Json file;
        const char *ext;
        const char *icon;
        QRgb light;
        bool pdf;
        bool thumb;
    };
    // The first two rows are both PDFs, one by type and one by extension in capitals, but only the
    // one with a type gets a thumbnail. The audio and archive rows have an icon of their own and
    // still the general colour. The extension is what follows the last dot: "gz" for
    // archive.tar.gz, "env" for .env and nothing for a name that ends in a dot.
    const std::vector<Case> cases{
        {{{"name", "scan"}, {"mime", "application/pdf"}},
         "",
         "picture_as_pdf",
         0xFFD93025,
         true,
         true},
        {{{"name", "scan.PDF"}}, "pdf", "picture_as_pdf", 0xFFD93025, true, false},
        {{{"name", "data.csv"}, {"mime", "text/csv"}},
         "csv",
         "table_chart",
         0xFF188038,
         false,
         false},
        {{{"name", "arsip"}, {"category", "archive"}}, "", "folder_zip", 0xFF85602F, false, false},
        {{{"name", "lagu.mp3"}, {"mime", "audio/mpeg"}},
         "mp3",
         "audiotrack",
         0xFF85602F,
         false,
         false},
        {{{"name", "notes.docx"}}, "docx", "description", 0xFF1A73E8, false, false},
        {{{"name", "a.png"}, {"mime", "image/png"}}, "png", "image", 0xFF8E44AD, false, true},
        {{{"name", "clip.webm"}, {"mime", "video/webm"}}, "webm", "movie", 0xFFC1356F, false, true},
        {{{"name", "deck.odp"}}, "odp", "slideshow", 0xFFE37400, false, false},
        {{{"name", "archive.tar.gz"}}, "gz", "description", 0xFF85602F, false, false},
        {{{"name", "README"}}, "", "description", 0xFF85602F, false, false},
        {{{"name", ".env"}}, "env", "description", 0xFF85602F, false, false},
        {{{"name", "titik."}}, "", "description", 0xFF85602F, false, false},
    };
    for (const Case &c : cases) {
        // The record is printed with any failure, which tells the rows apart.
        SCOPED_TRACE(c.file.dump());
        EXPECT_EQ(fileExt(c.file), QString::fromLatin1(c.ext));
        EXPECT_EQ(driveFileIcon(c.file), QString::fromLatin1(c.icon));
        EXPECT_EQ(driveFileColor(c.file, false).rgba(), c.light);
        EXPECT_EQ(isPdfFile(c.file), c.pdf);
        EXPECT_EQ(hasDriveThumb(c.file), c.thumb);
    }
    EXPECT_EQ(driveFileColor({{"name", "a.pdf"}}, true).rgba(), 0xFFF28B82);
}

TEST(DriveCommon, FolderChainsAndLabels)
{
    // a, b and c form a chain up to the root, while x and y name each other as parent and never
    // reach it.
    const std::vector<Json> folders{{{"id", "a"}, {"name", "A"}, {"parentId", "/"}},
                                    {{"id", "b"}, {"name", "B"}, {"parentId", "a"}},
                                    {{"id", "c"}, {"name", "C"}, {"parentId", "b"}},
                                    {{"id", "x"}, {"name", "X"}, {"parentId", "y"}},
                                    {{"id", "y"}, {"name", "Y"}, {"parentId", "x"}}};
    EXPECT_EQ(folderPathLabel(folders, u"c"_s), u"A / B / C"_s);
    EXPECT_EQ(folderPathLabel(folders, u"/"_s), u"Root"_s);
    EXPECT_EQ(folderPathLabel(folders, std::nullopt), u"Root"_s);
    // An id that is not in the list is shown as it is.
    EXPECT_EQ(folderPathLabel(folders, u"zz"_s), u"zz"_s);
    EXPECT_TRUE(folderAncestors(folders, u"/"_s).empty());
    // Walking up from x would go round for ever; the walk ends after 100 folders.
    EXPECT_EQ(folderAncestors(folders, u"x"_s).size(), 100u);
}

TEST(DriveCommon, InitialsTimesAndCharacterCounts)
{
    EXPECT_EQ(initialsOf(u"   "_s), u"?"_s);
    EXPECT_EQ(initialsOf(u"a"_s), u"A"_s);
    EXPECT_EQ(initialsOf(u"Budi"_s), u"BU"_s);
    // With several words the first letters of the first two count, and the double blank makes no
    // empty word. A single word gives its first two letters instead.
    EXPECT_EQ(initialsOf(u"budi  santoso wijaya"_s), u"BS"_s);

    // A time without a zone is taken as UTC: the blank becomes T and a Z is added. Times that
    // already have a zone stay as they are, and so does empty text.
    EXPECT_EQ(driveIso(u"2024-05-01 08:30:00"_s), u"2024-05-01T08:30:00Z"_s);
    EXPECT_EQ(driveIso(u"2024-05-01 08:30:00.5"_s), u"2024-05-01T08:30:00.5Z"_s);
    EXPECT_EQ(driveIso(u"2024-05-01T08:30:00Z"_s), u"2024-05-01T08:30:00Z"_s);
    EXPECT_EQ(driveIso(u"2024-05-01T08:30:00+07:00"_s), u"2024-05-01T08:30:00+07:00"_s);
    EXPECT_EQ(driveIso(u""_s), u""_s);
    EXPECT_FALSE(driveIso(std::nullopt));

    // From 1000 on the count is divided by 1000 and shown with one decimal. Halves follow the
    // binary value: 1.05 is stored slightly above and gives 1.1, 1.95 slightly below and gives
    // 1.9. There is no larger unit, so a million reads 1000.0rb.
    const std::vector<std::pair<qint64, QString>> counts{{0, u"0 karakter"_s},
                                                         {999, u"999 karakter"_s},
                                                         {1000, u"1.0rb karakter"_s},
                                                         {1049, u"1.0rb karakter"_s},
                                                         {1050, u"1.1rb karakter"_s},
                                                         {1950, u"1.9rb karakter"_s},
                                                         {1000000, u"1000.0rb karakter"_s}};
    for (const auto &[n, label] : counts)
        EXPECT_EQ(charsLabel(n), label);
}

TEST(DriveCommon, OfficeDocumentsByNameOrType)
{
    EXPECT_TRUE(isOfficeDoc({{"name", "a.XLSX"}}));
    // A .txt name counts as an office document, yet the type text/plain without an extension does
    // not. Types are compared without regard to case or parameters, as the CSV line shows.
    EXPECT_TRUE(isOfficeDoc({{"name", "catatan.txt"}}));
    EXPECT_TRUE(isOfficeDoc({{"name", "x"}, {"mime", "Text/CSV; charset=utf-8"}}));
    EXPECT_FALSE(isOfficeDoc({{"name", "x"}, {"mime", "text/plain"}}));
    EXPECT_FALSE(isOfficeDoc({{"name", "a.pdf"}}));
}

} // namespace
