/*
 * Checks how stickers get from picked files into packs, first through the pure helpers that filter
 * files and word labels, then through whole user actions run against a fake server.
 * StickerImportTest registers its own StickerApi, file picker and toast handlers as the global
 * ones, so an action reads its library, paths and messages from objects the test controls. A test
 * sets the server's answers, awaits or polls an action, then compares the toasts, forms and
 * recorded requests. Answers must be in place before the action starts, and the fixture's
 * destructor must unregister what its constructor registered.
 */
#include "features/chat/expression/sticker_actions.h"

#include "core/platform/file_picker.h"
#include "core/session_scope.h"
#include "features/chat/chat_shell.h"
#include "features/chat/expression/sticker_items.h"
#include "features/chat/expression/sticker_screens.h"
#include "features/chat/expression/sticker_studio_state.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::StickerActions;
using velto::chat::StickerAddResult;
using velto::chat::StickerFile;
using velto::core::Json;

namespace sticker_actions_test {

// Makes a file of the given size filled with the letter x, for tests where just the name and the
// size count. The QFile closes on return, so all bytes are on disk before the caller passes the
// path on.
QString written(const QString &path, qint64 size)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(size, 'x'));
    return path;
}

TEST(StickerPipeline, ExtensionsSizesAndRoomDecideWhatIsUploaded)
{
    velto::test::TestEnv env;
    // The extension is found behind a Windows path and comes back in lower case, so later
    // comparisons need one spelling.
    EXPECT_EQ(velto::chat::stickerExt(u"C:\\a\\B.WEBP"_s), u"webp"_s);
    // Without a dot there is no extension, even when the whole name reads like one.
    EXPECT_EQ(velto::chat::stickerExt(u"/x/webp"_s), u""_s);
    std::vector<StickerFile> files;
    // The limit is inclusive: 1,572,864 bytes is exactly 1.5 times 1024 times 1024 and passes,
    // while f1 with one byte more does not.
    for (int i = 0; i < 5; ++i)
        files.push_back({written(env.path(u"f%1.png"_s.arg(i)), i == 1 ? 1'572'865 : 1'572'864),
                         u"f%1.png"_s.arg(i),
                         {}});
    // A pack with 118 of 120: of the four that fit, the first two in picker order.
    const auto [kept, notes] = velto::chat::filterStickerFiles(files, 1'572'864, 2);
    // Size is judged before room. f1 goes first, leaving f0, f2, f3 and f4, and the room of 2
    // keeps f0 and f2. Cutting to two files first would have left f0 alone.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].filename, u"f0.png"_s);
    EXPECT_EQ(kept[1].filename, u"f2.png"_s);
    EXPECT_EQ(notes, (QStringList{u"1 berkas dilewati karena lebih dari 1.5 MB."_s,
                                  u"Hanya 2 stiker pertama yang diimpor (batas paket)."_s}));

    // The summary is a pair of the text and an error flag. With nothing added the flag is true,
    // the count covers both failures, but just the first reason is quoted, followed by the notes
    // in their given order.
    StickerAddResult result;
    result.added = 0;
    result.failed = {u"a.png: Disk penuh"_s, u"Ditolak"_s};
    EXPECT_EQ(velto::chat::stickerSummary(result, notes),
              std::make_pair(u"Tidak ada stiker yang ditambahkan. 2 gagal (a.png: Disk penuh). "
                             u"1 berkas dilewati karena lebih dari 1.5 MB. Hanya 2 stiker pertama "
                             u"yang diimpor (batas paket)."_s,
                             true));
    // With stickers added, no failures and no notes, the text is the bare count and the flag turns
    // false.
    result.added = 3;
    result.failed.clear();
    EXPECT_EQ(velto::chat::stickerSummary(result, {}),
              std::make_pair(u"3 stiker ditambahkan."_s, false));

    // Loose pictures: a WebP among them leaves the PNGs out; without one both kinds stay.
    const auto loose = [](const QStringList &paths) {
        // Runs the two steps in the order they depend on each other, picked paths first and the
        // choice of loose files second, and reduces the result to file names.
        QStringList names;
        for (const auto &f : velto::chat::looseStickerFiles(velto::chat::pickedStickerPaths(paths)))
            names << f.filename;
        return names;
    };
    // The text file drops out for its extension, and b.png because a.webp is present.
    EXPECT_EQ(loose({u"/p/b.png"_s, u"/p/a.webp"_s, u"/p/c.txt"_s}), QStringList{u"a.webp"_s});
    // JPG in capitals still counts as a picture and the name keeps its spelling. a.JPG comes first
    // although b.png was picked first.
    EXPECT_EQ(loose({u"/p/b.png"_s, u"/p/a.JPG"_s}), (QStringList{u"a.JPG"_s, u"b.png"_s}));
}

TEST(StickerScreens, PackRowsAndTheStudiosPackFollowTheLibrary)
{
    // The library has no limits object, so the default of 120 stickers decides what is full. The
    // pack "ro" lacks the editable flag, and a missing flag counts as not editable.
    const Json library{{"packs",
                        {{{"id", "full"}, {"editable", true}, {"mine", true}, {"count", 120}},
                         {{"id", "team"}, {"editable", true}, {"count", 120}},
                         {{"id", "ro"}, {"mine", true}},
                         {{"id", "room"}, {"editable", true}, {"mine", true}, {"count", 3}}}}};
    struct Case
    {
        const char *openedFor;
        const char *proposed;
    };
    // The pack the studio was opened for wins if it is editable; otherwise the search passes over
    // "full" (120 of 120), "team" (not the user's) and "ro" (not editable) and ends at "room" with
    // 3 of 120. An unknown or empty id takes the same path.
    const Case cases[] = {
        {"team", "team"}, // editable, though full and not the user's
        {"ro", "room"},   // not editable: the first own pack with room
        {"gone", "room"},
        {"", "room"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(velto::chat::stickerStudioTarget(library, QString::fromUtf8(c.openedFor)),
                  QString::fromUtf8(c.proposed))
            << c.openedFor;
    const Json allFull{
        {"packs", {{{"id", "full"}, {"editable", true}, {"mine", true}, {"count", 120}}}}};
    // With no own pack that has room, the marker "__new__" is proposed in place of a pack id, and
    // the studio then has to create a pack before it can add the sticker.
    EXPECT_EQ(velto::chat::stickerStudioTarget(allFull, {}), u"__new__"_s);

    // Each field here adds one part to the subtitle: publisher, count against the limit, shared,
    // animated and source, in that order. The library passed in is empty, so the limit falls back
    // to 120.
    const Json pack{{"publisher", "Tim Desain"},
                    {"count", 7},
                    {"shared", true},
                    {"animated", true},
                    {"source", "whatsapp"}};
    EXPECT_EQ(velto::chat::stickerPackSubtitle(pack, Json::object()),
              u"Tim Desain · 7/120 stiker · VELTO · Animasi · WhatsApp"_s);
    // A pack without a single field must still produce a row, with an empty tray, instead of
    // failing on a missing key.
    EXPECT_EQ(velto::chat::stickerPackRow(Json::object(), Json::object()).value(u"tray"_s),
              QString());

    // The studio's drop-down: a shared pack is marked, the limit comes from the library.
    EXPECT_EQ(
        velto::chat::stickerStudioPackLabel({{"name", "Kantor"}, {"shared", true}, {"count", 7}},
                                            {{"limits", {{"maxPerPack", 30}}}}),
        u"Kantor (VELTO) · 7/30"_s);
    // A pack without a name gets a general label, and without limits in the library the 120
    // applies again.
    EXPECT_EQ(velto::chat::stickerStudioPackLabel({{"count", 2}}, Json::object()),
              u"Paket stiker · 2/120"_s);
}

// The cut must fall between characters as the user sees them. Counting UTF-16 units would fail
// here: 🎉 takes two units, and the joined family takes eight, so a limit of 12 units would split
// the second family.
TEST(StickerScreens, TheEmojiTextKeepsTwelveCharactersCountingAnEmojiAsOne)
{
    const QString family = u"👨‍👩‍👧"_s; // one emoji of five code points
    struct Case
    {
        QString typed;
        QString kept;
    };
    // Twelve is the last length kept whole and thirteen the first one cut. In the mixed case
    // eleven 🎉 and one family make twelve, so the x behind them is dropped and the family stays in
    // one piece.
    const Case cases[] = {
        {u"😂🎉"_s, u"😂🎉"_s},
        {QString(12, u'a'), QString(12, u'a')},
        {QString(13, u'a'), QString(12, u'a')},
        {family.repeated(13), family.repeated(12)},
        {u"🎉"_s.repeated(11) + family + u"x"_s, u"🎉"_s.repeated(11) + family},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(velto::chat::stickerEmojiText(c.typed), c.kept) << c.typed.toStdString();
}

// Builds a zip in memory with the entries s0.webp, s1.webp and so on, and returns its bytes. It
// contains no title, which makes an import fall back to the name of the archive file.
QByteArray stickerZip(int count)
{
    // The writer does not enlarge this buffer, so the whole archive, including its directory at
    // the end, has to fit into the 1 MiB.
    std::vector<char> buffer(1024 * 1024);
    size_t used = 0;
    archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_open_memory(writer, buffer.data(), buffer.size(), &used);
    // The bytes contain zeros. The literal suffix keeps its full length, whereas building a
    // QByteArray from a plain C string would stop at the first zero.
    const QByteArray webp = "RIFF\x10\0\0\0WEBPVP8L\0\0\0\0\0\0\0\0\0\0"_ba;
    for (int i = 0; i < count; ++i) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, QByteArray("s" + QByteArray::number(i) + ".webp"));
        // Size, type and permissions are part of the entry's header, so they have to be set before
        // archive_write_header; the data may follow only after it.
        archive_entry_set_size(entry, webp.size());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_write_header(writer, entry);
        archive_write_data(writer, webp.constData(), static_cast<size_t>(webp.size()));
        archive_entry_free(entry);
    }
    // Closing writes the zip's central directory, and the value in used is final only after that.
    // Reading the buffer earlier would give an archive without its list of entries.
    archive_write_close(writer);
    archive_write_free(writer);
    // Copies just the used part, because the buffer itself is gone once the function returns.
    return {buffer.data(), static_cast<qsizetype>(used)};
}

// Runs the sticker actions with the network, the file dialog and the user's answers replaced.
// Messages collect in toasts and requested forms in forms, so a test can check both what was said
// and what was never asked.
class StickerImportTest : public velto::chat::test::ChatFixture
{
protected:
    StickerImportTest()
    {
        // The members are already built when this body runs, so the reset reaches this test's
        // StickerApi too and no library from an earlier test takes part.
        velto::core::SessionScope::instance().reset();
        velto::chat::StickerApi::setInstance(&stickers);
        velto::core::FilePicker::setInstance(&picker);
        // Error toasts get a leading exclamation mark. Both kinds then share one list, and a
        // single comparison checks text, kind and order.
        velto::chat::ChatShell::instance().errorToast = [this](const QString &t) {
            toasts << u"!"_s + t;
        };
        velto::chat::ChatShell::instance().infoToast = [this](const QString &t) { toasts << t; };
        // The default library has one own pack, which is not editable, and a limit of two packs.
        // So one more pack may be made, but no existing pack can take a sticker.
        backend.onJson(
            "GET", u"/chat/api/sticker-packs"_s, 200,
            {{"packs", {{{"id", "p1"}, {"mine", true}}}}, {"limits", {{"maxPacksPerUser", 2}}}});
        // The form is answered as the user would: with the proposed name.
        QObject::connect(
            &actions, &StickerActions::formRequested, &actions, [this](const QVariantMap &form) {
                forms << form;
                // The answer is queued so that it arrives from the event loop after the signal has
                // returned, as a user's click would, and not in the middle of the emission.
                QMetaObject::invokeMethod(
                    &actions,
                    [this, form] {
                        actions.answerForm(true, form.value(u"name"_s).toString(),
                                           form.value(u"publisher"_s).toString(), false);
                    },
                    Qt::QueuedConnection);
            });
    }
    // This body runs before the members are destroyed, so the global pointers and the toast
    // handlers that capture this are dropped while their targets still exist.
    ~StickerImportTest() override
    {
        velto::chat::StickerApi::setInstance(nullptr);
        velto::core::FilePicker::setInstance(nullptr);
        velto::chat::ChatShell::instance() = {};
    }

    // The user is always u1 here. The member stands before actions, so it is built earlier and
    // destroyed later than the object that works through it.
    velto::chat::StickerApi stickers{*client, *api, [] { return u"u1"_s; }};
    // A test puts the paths for the next dialog into answers. An empty requests list afterwards
    // proves that no dialog was opened.
    velto::core::FakeFilePicker picker;
    StickerActions actions;
    QStringList toasts;
    QList<QVariantMap> forms;
};

// Follows the import through all its stages: read the archive, ask with the form, create the pack,
// upload three files, then remove the pack again because nothing went in.
TEST_F(StickerImportTest, AnArchiveBecomesAPackAndNoEmptyPackIsLeftWhenEveryUploadFails)
{
    // The capitals in the extension check that it is recognised, and cut from the proposed name,
    // whatever its case.
    const QString path = env.path(u"Kantor.WASTICKERS"_s);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(stickerZip(3));
    // Closing flushes the archive to disk; the import opens the file by its path and needs all of
    // it.
    out.close();
    picker.answers = {{path}};
    // The new pack's id contains a slash. It must be sent as w%2F1 in the later DELETE, or the
    // path would have one segment too many and miss the route.
    backend.onJson("POST", u"/chat/api/sticker-packs"_s, 200,
                   {{"pack", {{"id", "w/1"}, {"mine", true}}}});
    backend.onJson("POST", u"/chat/api/uploads"_s, 500, {{"error", "Penyimpanan penuh"}});
    backend.onJson("DELETE", u"/chat/api/sticker-packs/w%2F1"_s, 200, {{"ok", true}});
    velto::test::await(actions.importFiles());
    ASSERT_EQ(forms.size(), 1);
    // No title in the archive: its name without the extension.
    EXPECT_EQ(forms[0].value(u"name"_s).toString(), u"Kantor"_s);
    EXPECT_EQ(forms[0].value(u"note"_s).toString(), u"3 stiker siap diimpor."_s);
    const auto created =
        std::find_if(backend.requests().begin(), backend.requests().end(), [](const auto &r) {
            return r.method == "POST" && r.path == u"/chat/api/sticker-packs"_s;
        });
    ASSERT_NE(created, backend.requests().end());
    // The pack is recorded as coming from WhatsApp, unlike a pack made by hand, whose source is
    // "custom".
    EXPECT_EQ(created->json()["source"], "whatsapp");
    EXPECT_EQ(backend.count("DELETE", u"/chat/api/sticker-packs/w%2F1"_s), 1);
    // The first failure is whichever upload failed first.
    ASSERT_EQ(toasts.size(), 1);
    // Three failures give one toast, not three. The test checks its start and end and leaves the
    // number of the file open, since the uploads overlap.
    EXPECT_TRUE(toasts[0].startsWith(u"!Tidak ada stiker yang ditambahkan. 3 gagal (s"_s));
    EXPECT_TRUE(toasts[0].endsWith(u".webp: Penyimpanan penuh)."_s)) << toasts[0].toStdString();
    // Creating the pack may have put it into the library in memory, so the clean-up has to take it
    // out there as well as on the server.
    EXPECT_TRUE(velto::chat::stickers::findPack(*stickers.cached(), u"w/1"_s).is_null());
}

// Checks two early exits: the pack limit is tested before the file dialog, and the archive is read
// before a pack is created.
TEST_F(StickerImportTest, ThePackLimitAndUnreadableArchivesStopBeforeAnythingIsMade)
{
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 200,
                   {{"packs", {{{"id", "p1"}, {"mine", true}}, {{"id", "p2"}, {"mine", true}}}},
                    {"limits", {{"maxPacksPerUser", 2}}}});
    velto::test::await(actions.importFiles());
    EXPECT_EQ(toasts, QStringList{u"!Batas 2 paket tercapai. Hapus paket lama terlebih dulu."_s});
    EXPECT_TRUE(picker.requests.empty());

    toasts.clear();
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 200,
                   {{"packs", Json::array()}, {"limits", {{"maxPacksPerUser", 2}}}});
    // The library from the first half is still in memory with two packs. Without this forced
    // refresh the second import would stop at the limit again and never reach the archive.
    velto::test::await(stickers.library(true));
    // The name passes as an archive, but forty letters x are not one, so it is the reading that
    // fails.
    picker.answers = {{written(env.path(u"rusak.zip"_s), 40)}};
    velto::test::await(actions.importFiles());
    ASSERT_EQ(toasts.size(), 1);
    // Only the fixed beginning is compared; the reason behind the colon may vary in its wording.
    EXPECT_TRUE(toasts[0].startsWith(u"!Berkas paket tidak dapat dibaca: "_s))
        << toasts[0].toStdString();
    EXPECT_EQ(backend.count("POST", u"/chat/api/sticker-packs"_s), 0);
}

// Takes a photo through the whole studio: load, propose a pack, encode, create the pack, upload,
// add. Each stage needs the id returned by the one before it.
TEST_F(StickerImportTest, TheStudioSavesA512WebpStickerIntoANewPackWhenNoneHasRoom)
{
    const QString photo = env.path(u"foto.jpg"_s);
    // The photo is twice as wide as it is high, so a result of 512 by 512 cannot come from plain
    // scaling that keeps the proportions.
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(photo));
    backend.onJson("POST", u"/chat/api/sticker-packs"_s, 200, {{"pack", {{"id", "baru"}}}});
    // The fake server decodes the upload strictly as WebP. Another format gives a null image of
    // size 0 by 0, which leads to status 422 just as a wrong size does, and the save then fails.
    backend.on("POST", u"/chat/api/uploads"_s, [](const auto &request, velto::test::Responder r) {
        const auto part = request.multipart().front();
        const QImage sent = QImage::fromData(part.data, "webp");
        r.json(sent.size() == QSize(512, 512) ? 200 : 422,
               {{"attachment", {{"id", "a1"}}}, {"error", "bukan 512"}});
    });
    backend.onJson("POST", u"/chat/api/sticker-packs/baru/stickers"_s, 200,
                   {{"added", {{{"id", "s9"}}}}, {"pack", {{"id", "baru"}, {"count", 1}}}});
    velto::chat::StickerStudioState studio;
    studio.setPath(photo);
    velto::test::await(studio.loadPhoto());
    EXPECT_FALSE(studio.photo().isEmpty());
    // The one own pack is not editable: a new pack, named as proposed.
    EXPECT_EQ(studio.target(), u"__new__"_s);
    // The blanks around the emoji must be gone in the request checked at the end.
    studio.setEmojis(u" 🎉 "_s);
    // The spy has to be attached before the save starts, because it does not see earlier signals.
    QSignalSpy saved(&studio, &velto::chat::StickerStudioState::saved);
    velto::test::await(studio.saveSticker());
    EXPECT_EQ(saved.size(), 1) << toasts.join(u" | "_s).toStdString();
    bool named = false;
    for (const auto &r : backend.requests())
        if (r.method == "POST" && r.path == u"/chat/api/sticker-packs"_s)
            named = r.json()["name"] == "Stiker saya";
    EXPECT_TRUE(named);
    const auto added = std::find_if(backend.requests().begin(), backend.requests().end(),
                                    [](const auto &r) { return r.path.endsWith(u"/stickers"_s); });
    ASSERT_NE(added, backend.requests().end());
    EXPECT_EQ(added->json()["items"], Json::array({{{"attachmentId", "a1"}, {"emojis", "🎉"}}}));
}

// The first two cases must stop before an upload is made; the last two upload and are refused when
// the sticker is added.
TEST_F(StickerImportTest, TheStudioRefusesBeforeEncodingAndNamesWhatTheServerRefused)
{
    const QString photo = env.path(u"foto.png"_s);
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(photo));
    backend.onJson(
        "GET", u"/chat/api/sticker-packs"_s, 200,
        {{"packs",
          {{{"id", "penuh"}, {"name", "Penuh"}, {"mine", true}, {"editable", true}, {"count", 120}},
           {{"id", "ada"}, {"name", "Ada"}, {"mine", true}, {"editable", true}, {"count", 3}}}}});
    // Uploads succeed in all cases, so a failure after this point can come only from adding the
    // sticker.
    backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "a1"}}}});
    struct Case
    {
        const char *name;
        const char *target;
        // A null string leaves the studio's own name in place, while three blanks are typed in and
        // must count as no name.
        QString newPack;
        Json reply; // the answer to adding the sticker
        QString toast;
        bool uploads;
    };
    const std::vector<Case> cases{
        {"a new pack needs a name", "__new__", u"   "_s, Json(), u"!Isi nama paket baru."_s, false},
        {"a full pack is refused",
         "penuh",
         {},
         Json(),
         u"!Paket \"Penuh\" sudah penuh (maks. 120 stiker). Pilih paket lain."_s,
         false},
        {"a rejection with its reason",
         "ada",
         {},
         {{"added", Json::array()}, {"rejected", {{{"error", "Gambar buram"}}}}},
         u"!Stiker ditolak: Gambar buram"_s,
         true},
        {"nothing added, no reason given",
         "ada",
         {},
         {{"added", Json::array()}},
         u"!Stiker gagal disimpan."_s,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        // The requests are cleared for each case so that the upload count at the end belongs to
        // this case alone.
        backend.clearRequests();
        // A null reply marks a case that never reaches this route, so nothing is registered for
        // it.
        if (!c.reply.is_null())
            backend.onJson("POST", u"/chat/api/sticker-packs/ada/stickers"_s, 200, c.reply);
        velto::chat::StickerStudioState studio;
        studio.setPath(photo);
        velto::test::await(studio.loadPhoto());
        // The target is set after loading, so the case's choice replaces the pack the studio
        // proposed by itself.
        studio.setTarget(QString::fromUtf8(c.target));
        if (!c.newPack.isNull())
            studio.setNewPackName(c.newPack);
        // The button stays enabled: pressing it is what tells the user what is missing.
        EXPECT_TRUE(studio.canSave());
        QSignalSpy saved(&studio, &velto::chat::StickerStudioState::saved);
        velto::test::await(studio.saveSticker());
        EXPECT_EQ(toasts, QStringList{c.toast});
        EXPECT_EQ(saved.size(), 0);
        // The flag must fall after a refusal too, not just after a successful save.
        EXPECT_FALSE(studio.saving());
        EXPECT_EQ(backend.count("POST", u"/chat/api/uploads"_s), c.uploads ? 1 : 0);
    }
}

TEST_F(StickerImportTest, ANewPackIsAskedForOnlyBelowThePackLimitAndIsConfirmed)
{
    // p1 is the user's one pack and the limit is 2: there is room for one more.
    velto::test::await(stickers.library(true));
    backend.onJson("POST", u"/chat/api/sticker-packs"_s, 200,
                   {{"pack", {{"id", "p2"}, {"name", "Jalan"}, {"mine", true}}}});
    // Removes the fixture's handler first; with both connected, the form would be answered twice.
    QObject::disconnect(&actions, &StickerActions::formRequested, nullptr, nullptr);
    QObject::connect(
        &actions, &StickerActions::formRequested, &actions, [this](const QVariantMap &form) {
            forms << form;
            // The answer has blanks around the name, a publisher of blanks only, and a tick for
            // sharing that the form did not offer.
            QMetaObject::invokeMethod(
                &actions, [this] { actions.answerForm(true, u" Jalan "_s, u"  "_s, true); },
                Qt::QueuedConnection);
        });
    velto::test::await(actions.makePack());
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0].value(u"title"_s).toString(), u"Paket baru"_s);
    EXPECT_EQ(forms[0].value(u"action"_s).toString(), u"Simpan"_s);
    // Without the right to share, the tick box is not offered and the pack is not shared.
    EXPECT_FALSE(forms[0].value(u"canShare"_s).toBool());
    const auto created =
        std::find_if(backend.requests().begin(), backend.requests().end(), [](const auto &r) {
            return r.method == "POST" && r.path == u"/chat/api/sticker-packs"_s;
        });
    ASSERT_NE(created, backend.requests().end());
    // The whole body is compared. The name is trimmed, the blank publisher is left out, and the
    // tick is ignored because canShare was false.
    EXPECT_EQ(created->json(), (Json{{"name", "Jalan"}, {"source", "custom"}}));
    EXPECT_EQ(toasts, QStringList{u"Paket \"Jalan\" dibuat"_s});
    EXPECT_FALSE(actions.busy());

    // Now at the limit: the toast, and no form.
    forms.clear();
    toasts.clear();
    // The server's list still holds p1 alone, so reaching the limit of 2 shows that p2 was added
    // to the library in memory from the reply.
    velto::test::await(actions.makePack());
    EXPECT_TRUE(forms.isEmpty());
    EXPECT_EQ(toasts, QStringList{u"!Batas 2 paket tercapai."_s});
}

TEST_F(StickerImportTest, FilesForAPackStopWithTheirReasonOrEndInOneSummary)
{
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 200,
                   {{"packs",
                     {{{"id", "p1"}, {"name", "Kantor"}, {"editable", true}, {"count", 118}},
                      {{"id", "full"}, {"editable", true}, {"count", 120}}}}});
    velto::test::await(stickers.library(true));

    // A full pack is told before the file dialog opens.
    velto::test::await(actions.addFilesToPack(u"full"_s));
    EXPECT_EQ(toasts, QStringList{u"!Paket sudah penuh (maks. 120 stiker)."_s});
    EXPECT_TRUE(picker.requests.empty());

    // Each stop gives one error toast and no upload. The second file is one byte over the limit,
    // and its extension in capitals shows that it was refused for size and not for type.
    const struct
    {
        const char *why;
        QStringList picked;
        QString toast;
    } stops[] = {
        {"no picture among them",
         {written(env.path(u"catatan.txt"_s), 3)},
         u"!Pilih berkas gambar .webp, .png, atau .gif."_s},
        {"every picture too large",
         {written(env.path(u"besar.PNG"_s), 1'572'865)},
         u"!1 berkas dilewati karena lebih dari 1.5 MB."_s},
    };
    for (const auto &stop : stops) {
        toasts.clear();
        picker.answers = {stop.picked};
        velto::test::await(actions.addFilesToPack(u"p1"_s));
        EXPECT_EQ(toasts, QStringList{stop.toast}) << stop.why;
    }
    EXPECT_EQ(backend.count("POST", u"/chat/api/uploads"_s), 0);

    // Room for two of five: the first two in the dialog's order go, the note says so, and the
    // other files are dropped without a word.
    backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "a1"}}}});
    backend.onJson("POST", u"/chat/api/sticker-packs/p1/stickers"_s, 200,
                   {{"pack", {{"id", "p1"}, {"editable", true}, {"count", 120}}},
                    {"added", {{{"id", "s1"}}, {{"id", "s2"}}}}});
    // The list holds six paths with the text file in front. It must be dropped before room is
    // counted, otherwise it would use up one of the two places.
    QStringList five{written(env.path(u"catatan2.txt"_s), 3)};
    for (int i = 0; i < 5; ++i)
        five << written(env.path(u"s%1.webp"_s.arg(i)), 10);
    toasts.clear();
    picker.answers = {five};
    velto::test::await(actions.addFilesToPack(u"p1"_s));
    EXPECT_EQ(
        toasts,
        QStringList{u"2 stiker ditambahkan. Hanya 2 stiker pertama yang diimpor (batas paket)."_s});
    // The cut to two happens before uploading, so the three files without room cost no request.
    EXPECT_EQ(backend.count("POST", u"/chat/api/uploads"_s), 2);
    EXPECT_FALSE(actions.uploading());
    // The server's list still says 118, so the 120 was taken over after the add and not fetched
    // again.
    EXPECT_EQ(velto::chat::stickers::packCount(
                  velto::chat::stickers::findPack(*stickers.cached(), u"p1"_s)),
              120);
}

TEST_F(StickerImportTest, APacksMenuEditsAndDeletesAfterAskingAndSaysWhatFailed)
{
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 200,
                   {{"packs",
                     {{{"id", "p1"},
                       {"name", "Kantor"},
                       {"publisher", "Dewi"},
                       {"editable", true},
                       {"shared", true},
                       {"count", 4}}}}});
    velto::test::await(stickers.library(true));
    // packAction returns at once and gives nothing to await. The toasts are cleared first so that
    // a later poll for one cannot be satisfied by an old message.
    const auto run = [&](const char *action) {
        toasts.clear();
        actions.packAction(QString::fromUtf8(action), u"p1"_s);
    };

    // Without the right to manage shared packs the edit never sends "shared".
    backend.onJson("PATCH", u"/chat/api/sticker-packs/p1"_s, 200,
                   {{"pack", {{"id", "p1"}, {"name", "Kantor"}, {"shared", true}, {"count", 4}}}});
    forms.clear();
    run("edit");
    ASSERT_TRUE(velto::test::pollUntil([&] { return !toasts.isEmpty(); }));
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0].value(u"title"_s).toString(), u"Ubah paket"_s);
    EXPECT_EQ(forms[0].value(u"publisher"_s).toString(), u"Dewi"_s);
    EXPECT_FALSE(forms[0].value(u"canShare"_s).toBool());
    // The form is answered with sharing off, so sending that value would have ended the sharing of
    // a pack this user may not manage.
    EXPECT_EQ(backend.requests().back().json(), (Json{{"name", "Kantor"}, {"publisher", "Dewi"}}));
    EXPECT_EQ(toasts, QStringList{u"Paket diperbarui"_s});
    backend.onJson("PATCH", u"/chat/api/sticker-packs/p1"_s, 403, {{"error", "Tidak boleh"}});
    run("edit");
    ASSERT_TRUE(velto::test::pollUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"!Gagal memperbarui paket: Tidak boleh"_s});

    // The question names the pack, its count and that it is shared; "Batal" deletes nothing.
    QStringList asked;
    bool answer = false;
    QObject::connect(&actions, &StickerActions::confirmRequested, &actions,
                     [&](const QString &title, const QString &message) {
                         asked << title << message;
                         // The answer is copied when the question is asked and delivered through
                         // the event loop, so a question stays open until the running calls have
                         // returned.
                         QMetaObject::invokeMethod(
                             &actions,
                             [&actions = actions, yes = answer] { actions.answerConfirm(yes); },
                             Qt::QueuedConnection);
                     });
    QSignalSpy answered(&actions, &StickerActions::confirmAnswered);
    QSignalSpy deleted(&actions, &StickerActions::packDeleted);
    run("delete");
    // A refusal by the user raises no toast, so the signal is the only thing to wait for.
    ASSERT_TRUE(velto::test::pollUntil([&] { return answered.size() == 1; }));
    // The question's answer reaches the action through the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, (QStringList{u"Hapus paket?"_s,
                                  u"Paket \"Kantor\" beserta 4 stikernya akan dihapus. Paket ini "
                                  u"dibagikan ke seluruh VELTO."_s}));

    answer = true;
    backend.onJson("DELETE", u"/chat/api/sticker-packs/p1"_s, 500, {{"error", "Server sibuk"}});
    // A second press while the question is open asks nothing more and deletes once.
    run("delete");
    // The queued answer cannot have arrived between these two calls, so the first question is
    // certainly still open.
    actions.packAction(u"delete"_s, u"p1"_s);
    ASSERT_TRUE(velto::test::pollUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"!Gagal menghapus paket: Server sibuk"_s});
    // The signal stands for a completed deletion and must not follow a refused one.
    EXPECT_EQ(deleted.size(), 0);
    // One request for three presses: the one answered "Batal" sent none, the one pressed while
    // a question was open asked nothing.
    EXPECT_EQ(backend.count("DELETE", u"/chat/api/sticker-packs/p1"_s), 1);
    // Each question adds a title and a message, so four strings mean two questions for three
    // presses.
    EXPECT_EQ(asked.size(), 4);
    backend.onJson("DELETE", u"/chat/api/sticker-packs/p1"_s, 200, {{"ok", true}});
    // This works only if the refused deletion left p1 in the library.
    run("delete");
    ASSERT_TRUE(velto::test::pollUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"Paket dihapus"_s});
    EXPECT_EQ(deleted.size(), 1);
    EXPECT_TRUE(velto::chat::stickers::findPack(*stickers.cached(), u"p1"_s).is_null());
}

} // namespace sticker_actions_test
