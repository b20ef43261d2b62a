#include "features/editor/editor_export.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::editor;

namespace {

QStringList exportKeys(const QVariantList &rows)
{
    QStringList keys;
    for (const QVariant &row : rows)
        keys << row.toMap().value(u"key"_s).toString();
    return keys;
}

TEST(EditorExportSheet, RowsFollowTheOfferAndTheSubtitleNeedsAStoredSource)
{
    const EditorSource device{u"/tmp/a.pdf"_s, u"a.pdf"_s, std::nullopt};
    const EditorSource stored{u"/tmp/a.pdf"_s, u"a.pdf"_s,
                              velto::core::Json{{"id", "f1"}, {"folder", "d1"}}};
    struct Case
    {
        ExportOffer offer;
        std::optional<EditorSource> source;
        QStringList keys;
        QString subtitle;
    };
    const Case cases[] = {
        {{}, std::nullopt, {u"drive"_s, u"share"_s}, {}},
        {{}, device, {u"drive"_s, u"share"_s}, {}},
        {{false, true, false},
         stored,
         {u"drive"_s, u"share"_s, u"sign"_s},
         u"Di folder asal, sebagai berkas baru"_s},
        {{true, true, true},
         device,
         {u"drive"_s, u"gallery"_s, u"share"_s, u"post"_s, u"sign"_s},
         {}},
    };
    for (const Case &c : cases) {
        const QVariantList rows = exportRows(c.offer, c.source);
        EXPECT_EQ(exportKeys(rows), c.keys);
        EXPECT_EQ(rows.front().toMap().value(u"label"_s), u"Simpan ke VelDrive"_s);
        EXPECT_EQ(rows.front().toMap().value(u"subtitle"_s).toString(), c.subtitle);
    }
    const QVariantList all = exportRows({true, true, true}, device);
    EXPECT_EQ(all[1].toMap().value(u"label"_s), u"Simpan ke galeri"_s);
    EXPECT_EQ(all[2].toMap().value(u"label"_s), u"Bagikan / simpan ke perangkat"_s);
    EXPECT_EQ(all[3].toMap().value(u"label"_s), u"Posting ke Komunitas"_s);
    EXPECT_EQ(all[4].toMap().value(u"label"_s), u"Tanda tangani (TTE VELTO)"_s);
}

TEST(EditorExportSheet, TheGalleryTakesMovAndMp4AsVideos)
{
    EXPECT_TRUE(exportsAsVideo(u"Klip.MOV"_s));
    EXPECT_TRUE(exportsAsVideo(u"a.mp4"_s));
    EXPECT_FALSE(exportsAsVideo(u"Foto.jpg"_s));
    EXPECT_FALSE(exportsAsVideo(u"mov"_s));
}

} // namespace
