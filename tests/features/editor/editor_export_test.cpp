/*
 * Checks which export choices a finished file gets, which names count as videos, and what happens
 * when the file's folder cannot be opened. The first two parts call plain functions; the last runs
 * EditorExportState with a fake launcher and file picker in place of the global ones. There show
 * sets the file and its name, choose starts an action that ends later, and the toasts and the
 * files in the folder tell the outcome.
 */
#include "features/editor/editor_export.h"

#include "core/platform/file_picker.h"
#include "core/platform/launcher.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>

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
    // Drive and share appear even with an empty offer or no source. The second flag alone adds
    // sign, and the three together also bring in gallery and post, placed around share rather than
    // at the end.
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
    // Without a dot the word is the whole name, not an ending, so it is no video.
    EXPECT_FALSE(exportsAsVideo(u"mov"_s));
}

// A desktop that cannot show the folder of a page tool's result: the toast says so and a copy is
// kept in a folder the person picks, beside a file of the same name already there.
class EditorExportKeepTest : public velto::test::EnvTest
{};

TEST_F(EditorExportKeepTest, AResultWhoseFolderCannotBeShownIsKeptInAChosenFolder)
{
    velto::core::FakeLauncher launcher;
    launcher.result = false;
    velto::core::Launcher::setInstance(&launcher);
    velto::core::FakeFilePicker picker;
    velto::core::FilePicker::setInstance(&picker);
    const QString result = env.path(u"hasil-putar.pdf"_s);
    const QString folder = env.path(u"simpan"_s);
    QDir().mkpath(folder);
    // The chosen folder already holds someone else's Laporan.pdf, which forces the copy to take
    // the name "Laporan (2).pdf".
    for (const auto &[path, bytes] :
         {std::pair{result, "%PDF-putar"}, std::pair{folder + u"/Laporan.pdf"_s, "milik orang"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    EditorExportState state;
    QStringList toasts;
    QObject::connect(&state, &EditorExportState::toast, [&](const QString &text, bool bad) {
        toasts << text + (bad ? u" [!]"_s : u""_s);
    });
    state.show(result, u"Laporan.pdf"_s, QVariant(), false, false, false);

    picker.folderAnswers = {folder};
    state.choose(u"share"_s);
    // choose returns before the copy is done. The first toast comes ahead of the folder question
    // and the second after the copy, so a count of two marks the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    EXPECT_EQ(toasts, (QStringList{u"Folder berkas tidak bisa dibuka di desktop ini. Pilih folder "
                                   u"untuk menyimpan salinannya. [!]"_s,
                                   u"Salinan disimpan di "_s + folder}));
    EXPECT_EQ(picker.folderRequests, std::vector<QString>{u"Simpan salinan ke folder"_s});
    QFile kept(folder + u"/Laporan (2).pdf"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "%PDF-putar");

    // Dismissed: nothing more is said.
    toasts.clear();
    state.choose(u"share"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.folderRequests.size() == 2; }, 5000));
    // The request alone proves nothing about what follows it, so a short extra wait gives a stray
    // toast time to appear; the one counted is the notice about the folder.
    QTest::qWait(20);
    EXPECT_EQ(toasts.size(), 1);

    velto::core::FilePicker::setInstance(nullptr);
    velto::core::Launcher::setInstance(nullptr);
}

} // namespace
