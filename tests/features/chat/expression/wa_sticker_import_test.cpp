/*
 * Drives the sticker import screen against a fake backend, a fake folder picker and real files,
 * and checks what it offers, sends, remembers and deletes. The fixture puts its own StickerApi and
 * picker in the shared instance slots and records new packs, filled packs and toasts in lists, so
 * the course of an import can be read from their order. In the import tests the library answer
 * comes first, then the files and init(), then runImport(). Digests stored in Prefs link one
 * import to the next: a sticker whose digest is found there is offered as already imported.
 */
#include "features/chat/expression/wa_sticker_import.h"

#include "core/app_paths.h"
#include "core/platform/file_picker.h"
#include "core/prefs.h"
#include "core/session_scope.h"
#include "features/chat/chat_shell.h"
#include "features/chat/expression/wa_sticker_archive.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using velto::chat::WaStickerImportState;
using velto::core::Json;
using velto::core::Prefs;

namespace wa_sticker_import_test {

// A still WebP whose payload byte makes it a sticker of its own.
QByteArray stillWebp(char mark)
{
    // The _ba literal keeps its embedded zero bytes, because its length comes from the literal and
    // not from a terminator. stillWebp('a') and stillWebp('b') differ in the last byte alone.
    QByteArray bytes = "RIFF\x10\0\0\0WEBPVP8L\0\0\0\0\0\0\0\0\0\0"_ba;
    bytes.append(mark);
    return bytes;
}

QByteArray animatedWebp(char mark)
{
    // VP8X is the extended WebP header. Its flags byte follows the four-byte chunk size, at offset
    // 20, and bit 0x02 there marks an animation.
    QByteArray bytes = "RIFF\x10\0\0\0WEBPVP8X\0\0\0\0\x02\0\0\0\0\0"_ba;
    bytes.append(mark);
    return bytes;
}

class WaImportTest : public velto::chat::test::ChatFixture
{
protected:
    WaImportTest()
    {
        velto::core::SessionScope::instance().reset();
        velto::chat::StickerApi::setInstance(&stickers);
        velto::core::FilePicker::setInstance(&picker);
        velto::chat::ChatShell::instance().errorToast = [this](const QString &t) {
            toasts << u"!"_s + t;
        };
        velto::chat::ChatShell::instance().infoToast = [this](const QString &t) { toasts << t; };
        library({});
        // Every created pack gets the next id; every batch is accepted whole.
        backend.on("POST", u"/chat/api/sticker-packs"_s,
                   [this](const auto &request, velto::test::Responder r) {
                       const Json body = request.json();
                       // The name is appended before the answer is built, so the length of the
                       // list numbers the pack: the first is n1, the second n2. Clearing the list
                       // starts again at n1.
                       created << QString::fromStdString(body["name"].template get<std::string>());
                       r.json(200, {{"pack",
                                     {{"id", "n" + std::to_string(created.size())},
                                      {"mine", true},
                                      {"editable", true}}}});
                   });
        backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "a"}}}});
        for (const char *pack : {"p1", "n1", "n2", "n3"}) {
            const QString id = QString::fromLatin1(pack);
            const QString path = u"/chat/api/sticker-packs/%1/stickers"_s.arg(id);
            backend.on("POST", path,
                       [this, id, pack](const auto &request, velto::test::Responder r) {
                           const auto n = request.json()["items"].size();
                           filled << u"%1:%2"_s.arg(id).arg(n);
                           Json added = Json::array();
                           for (size_t i = 0; i < n; ++i)
                               added.push_back({{"id", "s"}});
                           r.json(200, {{"added", added}, {"pack", {{"id", pack}}}});
                       });
        }
    }
    // Runs before the members are destroyed, so the shared slots let go of stickers and picker,
    // and the toast callbacks that captured this are dropped, while those objects still exist.
    ~WaImportTest() override
    {
        velto::chat::StickerApi::setInstance(nullptr);
        velto::core::FilePicker::setInstance(nullptr);
        velto::chat::ChatShell::instance() = {};
    }

    void library(const Json &packs, int perPack = 2, int packLimit = 50)
    {
        // library({}) passes a null Json, which is replaced so that the answer still holds a list.
        // The limits travel in the same answer.
        backend.onJson("GET", u"/chat/api/sticker-packs"_s, 200,
                       {{"packs", packs.is_null() ? Json::array() : packs},
                        {"limits", {{"maxPerPack", perPack}, {"maxPacksPerUser", packLimit}}}});
    }

    QStringList sharedStickers(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QString path = env.path(u"bagikan/s%1.webp"_s.arg(i));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            // The marks start at 'a', so s1.webp holds mark b and no file of one call duplicates
            // another. A later call writes the same bytes again, so the digests repeat.
            file.write(stillWebp(static_cast<char>('a' + i)));
            paths << path;
        }
        return paths;
    }

    // A screen on the shared files, scanned and with its library.
    void open(WaStickerImportState &screen, const QStringList &paths)
    {
        // The library first, so that the screen's stored copy is this test's.
        velto::test::await(stickers.library(true));
        screen.setSharedFiles(paths);
        velto::test::await(screen.init());
    }

    velto::chat::StickerApi stickers{*client, *api, [] { return u"u1"_s; }};
    velto::core::FakeFilePicker picker;
    QStringList toasts;
    QStringList created;
    QStringList filled;
};

TEST_F(WaImportTest, AFolderScanKeepsOneOfEachStickerAndLeavesTheKnownOnesUnselected)
{
    const QString folder = env.path(u"WhatsApp Stickers"_s);
    // besar.webp starts like a valid sticker and goes on with 1.5 MiB of filler, so it is turned
    // down for its size and not for its header. With rusak.webp, a RIFF container of another kind,
    // it makes up the skipped count of 2.
    const QList<std::pair<QString, QByteArray>> files{
        {u"baru.webp"_s, stillWebp('a')},
        {u"salinan.webp"_s, stillWebp('a')}, // a duplicate: dropped, not skipped
        {u"lama.webp"_s, animatedWebp('b')}, // imported before
        {u"rusak.webp"_s, "RIFF\x10\0\0\0AVI LIST"_ba},
        {u"besar.webp"_s, stillWebp('c') + QByteArray(1'572'864, 'x')},
    };
    for (const auto &[name, bytes] : files) {
        QFile file(folder + u'/' + name);
        QDir().mkpath(folder);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    Prefs::instance().setStringList(u"wa_sticker_hashes_v1"_s,
                                    {velto::chat::stickerDigest(animatedWebp('b'))});
    picker.folderAnswers = {folder};
    WaStickerImportState screen;
    velto::test::await(screen.init());
    EXPECT_FALSE(screen.hasFolder());
    velto::test::await(screen.runPick(u"whatsapp"_s));
    EXPECT_EQ(screen.heading(), u"WhatsApp Stickers"_s);
    ASSERT_EQ(screen.candidates().size(), 2u);
    EXPECT_EQ(screen.skipped(), 2);
    EXPECT_EQ(screen.subheading(), u"2 stiker · 1 sudah diimpor · 2 dilewati"_s);
    EXPECT_EQ(screen.selected().size(), 1);
    for (const auto &c : screen.candidates()) {
        EXPECT_EQ(c.imported, c.animated);
        // The copies lie in the screen's scratch folder, not in the picked one.
        EXPECT_FALSE(c.path.startsWith(folder)) << c.path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(c.path));
    }
    // Imported stickers are hidden from the start, so one of the two is visible until the filter
    // is switched off. The selection does not follow the filter: one of two stays selected, hence
    // allSelected() is false.
    EXPECT_EQ(screen.visible().size(), 1);
    screen.setHideImported(false);
    EXPECT_EQ(screen.visible().size(), 2);
    EXPECT_FALSE(screen.allSelected());

    // The folder is kept: the next visit syncs it by itself; closing removes the copies.
    const QString copy = screen.candidates().front().path;
    screen.close();
    EXPECT_FALSE(QFileInfo::exists(copy));
    WaStickerImportState again;
    velto::test::await(again.init());
    EXPECT_TRUE(again.hasFolder());
    EXPECT_EQ(again.candidates().size(), 2u);

    // A folder whose grant is gone is forgotten with a message of its own.
    QDir(folder).removeRecursively();
    // Works from the stored folder, without another answer from the picker. The stored entry has
    // to go too, or the next init() would sync a folder that is no longer there.
    velto::test::await(again.runSync());
    EXPECT_FALSE(again.hasFolder());
    EXPECT_EQ(again.error(), u"Akses ke folder WhatsApp sudah dicabut. Pilih folder lagi."_s);
    EXPECT_FALSE(Prefs::instance().text(u"wa_sticker_tree_v1"_s).has_value());
}

TEST_F(WaImportTest, OnlyTheLatestFolderScanPublishes)
{
    WaStickerImportState screen;
    velto::core::SafFolder first;
    first.entries = {{}, {}};
    velto::core::SafFolder second;
    second.entries.push_back({});
    // Two scans overlap, and the order of the calls decides which one counts, not the order in
    // which they are awaited. The first listing has two entries and the second has one, so a late
    // result of the first would show up as a different skipped count.
    auto stale = screen.scanEntries(first);
    velto::test::await(screen.scanEntries(second));
    velto::test::await(std::move(stale));
    EXPECT_EQ(screen.skipped(), 1); // the second listing's unreadable entry
}

TEST_F(WaImportTest, SharedFilesKeepTheirNamesAndGetTheWebpExtension)
{
    const QString bare = env.path(u"s/stiker"_s);
    const QString upper = env.path(u"s/B.WEBP"_s);
    for (const auto &[path, mark] : {std::pair{bare, 'x'}, std::pair{upper, 'y'}}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(stillWebp(mark));
    }
    WaStickerImportState screen;
    open(screen, {bare, upper});
    ASSERT_EQ(screen.candidates().size(), 2u);
    // The extension is added to the name alone; the path stays as it was shared. B.WEBP passes
    // unchanged, so the extension is matched without regard to case.
    EXPECT_EQ(screen.candidates()[0].name, u"stiker.webp"_s);
    EXPECT_EQ(screen.candidates()[1].name, u"B.WEBP"_s);
    // Shared files are used where they are, and left alone at close.
    EXPECT_EQ(screen.candidates()[0].path, bare);
    screen.close();
    EXPECT_TRUE(QFileInfo::exists(bare));
}

TEST_F(WaImportTest, StickersFillTheChosenPackThenAsManyNewPacksAsTheLimitNeeds)
{
    struct Case
    {
        const char *name;
        Json packs;
        int packLimit;
        int count;
        const char *target; // the sheet's answer; "" when the sheet must not open
        QStringList created;
        QStringList filled;
        const char *toast;
        int remembered;
    };
    const Json ownWithRoom = Json::array(
        {{{"id", "p1"}, {"mine", true}, {"editable", true}, {"count", 1}, {"name", "Punya"}}});
    // Each pack holds 2. Five stickers without a pack to choose are split 2 + 2 + 1 over three new
    // packs. With p1 holding 1 of 2, one sticker fits and the other two go to n1. In the last case
    // p1 already counts towards the limit of 2 packs, so one new pack takes 2 stickers and the
    // next creation is stopped; the toast counts that stop as one failure, while 3 stickers stay
    // selected.
    const std::vector<Case> cases{
        {"no pack with room: straight to new packs",
         Json::array(),
         50,
         5,
         "",
         {u"Stiker WhatsApp"_s, u"Stiker WhatsApp 2"_s, u"Stiker WhatsApp 3"_s},
         {u"n1:2"_s, u"n2:2"_s, u"n3:1"_s},
         "5 stiker diimpor.",
         5},
        {"the chosen pack first, the rest into a new one",
         ownWithRoom,
         50,
         3,
         "p1",
         {u"Stiker WhatsApp"_s},
         {u"p1:1"_s, u"n1:2"_s},
         "3 stiker diimpor.",
         3},
        {"the pack limit stops the import",
         ownWithRoom,
         2,
         5,
         "__new__",
         {u"Stiker WhatsApp"_s},
         {u"n1:2"_s},
         "2 stiker diimpor. 1 gagal (Batas 2 paket tercapai.).",
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        created.clear();
        filled.clear();
        toasts.clear();
        // The cases share their file contents, so digests kept from the case before would mark
        // these stickers as imported and leave them unselected.
        Prefs::instance().remove(u"wa_sticker_hashes_v1"_s);
        library(c.packs, 2, c.packLimit);
        WaStickerImportState screen;
        QStringList asked;
        // The answer is queued, so it arrives after the signal has returned and not in the middle
        // of the emission. With the screen as context object, the call is dropped if the screen is
        // destroyed first.
        QObject::connect(
            &screen, &WaStickerImportState::targetRequested, &screen,
            [&](const QVariantMap &request) {
                asked << request.value(u"title"_s).toString();
                QMetaObject::invokeMethod(
                    &screen, [&screen, &c] { screen.answerTarget(QString::fromUtf8(c.target)); },
                    Qt::QueuedConnection);
            });
        QSignalSpy finished(&screen, &WaStickerImportState::finished);
        open(screen, sharedStickers(c.count));
        velto::test::await(screen.runImport());
        EXPECT_EQ(asked.size(), QString::fromUtf8(c.target).isEmpty() ? 0 : 1);
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
        // Every sticker of a batch the server took is remembered and no longer selected.
        EXPECT_EQ(Prefs::instance().stringList(u"wa_sticker_hashes_v1"_s)->size(), c.remembered);
        EXPECT_EQ(screen.selectedCount(), c.count - c.remembered);
        // A shared import that went through whole closes the screen.
        EXPECT_EQ(finished.size(), c.remembered == c.count ? 1 : 0);
        EXPECT_TRUE(screen.changedAny());
    }
    EXPECT_EQ(Prefs::instance().text(u"wa_sticker_pack_v1"_s), u"n1"_s);
}

TEST_F(WaImportTest, AStickerTheServerRefusedIsNotRememberedAndStaysOffered)
{
    library(Json::array(), 10);
    // Takes the place of the fixed upload answer. Ids built from file names let the pack's answer
    // refuse one particular sticker: a-s1.webp is the second file, mark b.
    backend.on("POST", u"/chat/api/uploads"_s, [](const auto &request, velto::test::Responder r) {
        const QByteArray name = request.multipart().front().filename;
        r.json(200, {{"attachment", {{"id", "a-" + name.toStdString()}}}});
    });
    // The added ids say nothing about the uploads; the rejected entry is the one that names its
    // attachment. The accepted stickers therefore have to be worked out as those not listed as
    // rejected.
    backend.onJson("POST", u"/chat/api/sticker-packs/n1/stickers"_s, 200,
                   {{"added", {{{"id", "x"}}, {{"id", "y"}}}},
                    {"rejected", {{{"attachmentId", "a-s1.webp"}, {"error", "Buram"}}}},
                    {"pack", {{"id", "n1"}, {"count", 2}}}});
    WaStickerImportState screen;
    QSignalSpy finished(&screen, &WaStickerImportState::finished);
    const QStringList paths = sharedStickers(3);
    open(screen, paths);
    velto::test::await(screen.runImport());
    EXPECT_EQ(toasts, QStringList{u"2 stiker diimpor. 1 gagal (Buram)."_s});
    const QString refused = velto::chat::stickerDigest(stillWebp('b'));
    const QStringList stored = *Prefs::instance().stringList(u"wa_sticker_hashes_v1"_s);
    EXPECT_EQ(stored.size(), 2);
    EXPECT_FALSE(stored.contains(refused));
    // The refused one is still new and chosen, so the screen stays for another try.
    ASSERT_EQ(screen.candidates().size(), 3u);
    EXPECT_FALSE(screen.candidates()[1].imported);
    EXPECT_TRUE(screen.candidates()[0].imported);
    EXPECT_EQ(screen.selected(), QSet<QString>{refused});
    EXPECT_EQ(finished.size(), 0);
}

TEST_F(WaImportTest, OnlyTheImportsOwnFolderInTheCacheIsEverRemoved)
{
    const QString cache = velto::core::AppPaths::privateTempDir();
    const QString outside = env.path(u"elsewhere"_s);
    for (const QString &dir : {cache + u"/wa-stiker-17"_s, cache + u"/lain"_s,
                               outside + u"/wa-stiker-17"_s, cache + u"/wa-stiker-17x"_s})
        ASSERT_TRUE(QDir().mkpath(dir));
    struct Case
    {
        QString path;
        bool removable;
    };
    // Both place and name must fit. 17x fails on the name, the same name outside the cache fails
    // on the place, and the path with .. leads to lain although a valid name occurs in it. The
    // cache itself must stay as well.
    const Case cases[] = {
        {cache + u"/wa-stiker-17"_s, true},          {cache + u"/lain"_s, false},
        {cache + u"/wa-stiker-17x"_s, false},        {outside + u"/wa-stiker-17"_s, false},
        {cache + u"/wa-stiker-17/../lain"_s, false}, {cache, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(velto::chat::waIsScratchFolder(c.path), c.removable) << c.path.toStdString();
}

TEST(WaStoredHashes, TheNewestFourThousandAreKeptInOrder)
{
    QStringList known;
    for (int i = 0; i < 3995; ++i)
        known << u"k%1"_s.arg(i);
    QStringList added;
    for (int i = 0; i < 10; ++i)
        added << u"n%1"_s.arg(i);
    // 3995 known and 10 new digests make 4005, because the repeated k3994 is not counted twice.
    // The five oldest, k0 to k4, drop out, so k5 comes first. The repeated one keeps its old place
    // too: n9 is last, not k3994.
    const QStringList stored = velto::chat::waStoredHashes(known, added + QStringList{u"k3994"_s});
    ASSERT_EQ(stored.size(), 4000);
    EXPECT_EQ(stored.front(), u"k5"_s);
    EXPECT_EQ(stored.back(), u"n9"_s);
}

} // namespace wa_sticker_import_test
