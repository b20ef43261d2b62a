#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/platform/file_picker.h"
#include "core/theme/velto_palette.h"
#include "features/notes/note_colors.h"
#include "features/notes/note_editor_state.h"
#include "features/notes/notes_store.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::notes::NoteEditorState;
using velto::notes::NotesStore;

namespace {

class NoteEditorTest : public velto::test::ApiTest
{
protected:
    NoteEditorTest()
    {
        NotesStore::instance().setApi(client.get());
        NoteEditorState::setClient(client.get());
        velto::core::FilePicker::setInstance(&picker);
        velto::test::await(NotesStore::instance().ensureLoaded(false));
    }
    ~NoteEditorTest() override
    {
        velto::core::FilePicker::setInstance(nullptr);
        NoteEditorState::setClient(nullptr);
        NotesStore::instance().reset();
        NotesStore::instance().setApi(nullptr);
    }
    int puts() const { return static_cast<int>(NotesStore::instance().items().size()); }

    velto::core::FakeFilePicker picker;
};

TEST_F(NoteEditorTest, SavesWhatWasTypedOnceAndNeverAnEmptyNewNote)
{
    {
        NoteEditorState editor;
        editor.openNew();
        editor.setTitle(u" "_s);
        env.clock.advance(600ms);
    } // closing flushes too
    EXPECT_EQ(puts(), 0) << "a blank new note is never stored";

    NoteEditorState editor;
    editor.openNew(u"kerja"_s, true);
    EXPECT_EQ(editor.body(), u"- [ ] "_s);
    editor.setBody(u"- [ ] kirim laporan"_s);
    env.clock.advance(400ms);
    EXPECT_EQ(puts(), 0);
    editor.setTitle(u"Hari ini"_s);
    env.clock.advance(499ms);
    EXPECT_EQ(puts(), 0) << "the delay starts again with every change";
    env.clock.advance(1ms);
    ASSERT_EQ(puts(), 1);
    const Json first = *NotesStore::instance().byId(editor.noteId());
    EXPECT_EQ(first["title"], "Hari ini");
    EXPECT_EQ(first["labels"], Json::array({"kerja"}));
    env.clock.advance(5ms);
    editor.flush();
    EXPECT_EQ((*NotesStore::instance().byId(editor.noteId()))["updated_at"], first["updated_at"])
        << "a flush without a change stores nothing";

    editor.tick(u"- [x] kirim laporan"_s);
    EXPECT_EQ((*NotesStore::instance().byId(editor.noteId()))["body"], "- [x] kirim laporan");
    editor.finish();
    EXPECT_FALSE(editor.isEditing());
}

// The footer follows the note: a tick in the reading view stamps a new "Diubah" time at once, and
// " · menunggu sinkron" goes as soon as the store has sent the change, with the editor still open.
TEST_F(NoteEditorTest, TheFooterFollowsSavesAndTheSync)
{
    // What the view shows: the footer as read at its last change notice (it outlives the
    // editor, whose closing saves once more).
    QString shown;
    NoteEditorState editor;
    QObject::connect(&editor, &NoteEditorState::footerChanged, &editor,
                     [&] { shown = editor.footer(); });
    editor.openNew();
    editor.setBody(u"- [ ] kirim laporan"_s);
    editor.flush();
    const QString first = shown;
    EXPECT_TRUE(first.startsWith(u"Diubah "_s)) << first.toStdString();
    EXPECT_TRUE(first.endsWith(u" · menunggu sinkron"_s)) << "no session: the change waits";

    env.clock.advance(2min);
    editor.tick(u"- [x] kirim laporan"_s);
    EXPECT_EQ(shown, editor.footer());
    EXPECT_NE(shown, first) << "the tick's save is the time shown";

    signIn();
    backend.onPrefix("PUT", u"/notes/"_s,
                     [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                         r.json(200, {{"note", request.json()}});
                     });
    backend.on("GET", u"/notes"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"notes", Json::array()}, {"serverTime", "2026-03-02T08:05:00.000Z"}});
    });
    velto::test::await(NotesStore::instance().sync());
    ASSERT_FALSE(NotesStore::instance().isPending(editor.noteId()));
    EXPECT_FALSE(shown.contains(u"menunggu sinkron"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(u"Diubah "_s));
}

TEST_F(NoteEditorTest, ListsCompareInOrder)
{
    EXPECT_TRUE(NoteEditorState::listEq({u"a"_s, u"b"_s}, {u"a"_s, u"b"_s}));
    EXPECT_FALSE(NoteEditorState::listEq({u"a"_s, u"b"_s}, {u"b"_s, u"a"_s}));
    EXPECT_FALSE(NoteEditorState::listEq({u"a"_s}, {u"a"_s, u"a"_s}));
}

TEST_F(NoteEditorTest, AnImageGoesUpOnlyAfterTheNoteIsOnTheServer)
{
    const QString file = env.path(u"foto.jpg"_s);
    QImage(40, 30, QImage::Format_RGB32).save(file);
    // Offline (no session): the empty note is still stored, and the toast says why.
    picker.answers.push_back({file});
    NoteEditorState editor;
    editor.openNew();
    QSignalSpy toasts(&editor, &NoteEditorState::toast);
    editor.pickImage(u"gallery"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(),
              u"Tidak ada koneksi. Gambar bisa dilampirkan saat online."_s);
    EXPECT_TRUE(NotesStore::instance().byId(editor.noteId()).has_value());
    EXPECT_FALSE(editor.isUploading());

    // Signed in: the note is put, then the picture posted; the server's copy is taken over.
    signIn();
    backend.onPrefix("PUT", u"/notes/"_s,
                     [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                         r.json(200, {{"note", request.json()}});
                     });
    backend.on("GET", u"/notes"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"notes", Json::array()}, {"serverTime", "2026-03-02T08:00:00.000Z"}});
    });
    backend.onPrefix(
        "POST", u"/notes/"_s,
        [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
            const QString id = request.path.section(u'/', 2, 2);
            r.json(200, {{"note",
                          {{"id", id.toStdString()}, {"title", "server"}, {"images", {"img_1"}}}}});
        });
    editor.setTitle(u"Foto"_s);
    picker.answers.push_back({file});
    editor.pickImage(u"gallery"_s);
    ASSERT_EVENTUALLY_TRUE(editor.images() == QStringList{u"img_1"_s} || toasts.size() > 1)
        << toasts.last()[0].toString().toStdString();
    ASSERT_EQ(toasts.size(), 1) << toasts.last()[0].toString().toStdString();
    EXPECT_EQ(editor.title(), u"Foto"_s) << "what is typed stays";
    EXPECT_FALSE(NotesStore::instance().isPending(editor.noteId()));
    ASSERT_EQ(backend.count("POST", u"/notes/"_s + editor.noteId() + u"/images"_s), 1);
    EXPECT_GT(backend.count("PUT", u"/notes/"_s + editor.noteId()), 0);
    EXPECT_EQ(picker.requests.size(), 2U);

    // No camera here: the picking fails before anything is sent or flagged.
    editor.pickImage(u"camera"_s);
    velto::test::await(env.clock.sleep(0ms));
    EXPECT_FALSE(editor.isUploading());
    EXPECT_EQ(toasts.size(), 1);
}

// While a picture goes up the user may keep typing and close the editor: the server's answer
// brings the image but not those words, which must stay and be sent. An answer that does not
// carry the note changes nothing and says so.
TEST_F(NoteEditorTest, WordsTypedDuringAnUploadSurviveItsAnswer)
{
    const QString file = env.path(u"foto.jpg"_s);
    QImage(40, 30, QImage::Format_RGB32).save(file);
    signIn();
    backend.onPrefix("PUT", u"/notes/"_s,
                     [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                         r.json(200, {{"note", request.json()}});
                     });
    backend.on("GET", u"/notes"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"notes", Json::array()}, {"serverTime", "2026-03-02T08:00:00.000Z"}});
    });
    std::optional<velto::test::Responder> held;
    backend.onPrefix("POST", u"/notes/"_s,
                     [&](const auto &, velto::test::Responder r) { held = std::move(r); });

    auto editor = std::make_unique<NoteEditorState>();
    editor->openNew();
    editor->setTitle(u"Foto"_s);
    const QString id = editor->noteId();
    picker.answers.push_back({file});
    editor->pickImage(u"gallery"_s);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    editor->setBody(u"ditulis saat unggah"_s);
    editor.reset(); // closing saves the body
    held->json(200, {{"note",
                      {{"id", id.toStdString()},
                       {"title", "Foto"},
                       {"body", ""},
                       {"images", {"img_1"}},
                       {"updated_at", "2026-03-02T08:00:01.000Z"}}}});
    ASSERT_EVENTUALLY_TRUE(
        NotesStore::instance().byId(id).value_or(Json::object()).value("images", Json()) ==
        Json::array({"img_1"}));
    const Json stored = *NotesStore::instance().byId(id);
    EXPECT_EQ(stored["body"], "ditulis saat unggah");
    EXPECT_EQ(stored["title"], "Foto");
    EXPECT_TRUE(NotesStore::instance().isPending(id)) << "the words still go to the server";

    // An answer without its note: the editor keeps its note, says why, and goes on saving.
    held.reset();
    NoteEditorState again;
    again.open(id);
    QSignalSpy toasts(&again, &NoteEditorState::toast);
    picker.answers.push_back({file});
    again.pickImage(u"gallery"_s);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    held->json(200, {{"ok", true}});
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), QString::fromUtf16(velto::core::ApiText::kInvalidResponse));
    EXPECT_FALSE(again.isUploading());
    EXPECT_EQ(again.noteId(), id);
    EXPECT_EQ(again.images(), QStringList{u"img_1"_s});
    again.setBody(u"lagi"_s);
    again.flush();
    EXPECT_EQ((*NotesStore::instance().byId(id))["body"], "lagi");
}

// The device's storage refusing a save (a full disk, a broken file) is said once, keeps the words
// in the editor and is tried again until the storage takes them.
TEST_F(NoteEditorTest, ASaveTheDeviceRefusesIsSaidOnceAndTriedAgain)
{
    const auto onDisk = [&] { return env.prefs->text(u"cache:store:notes"_s).value_or(QString()); };
    NoteEditorState editor;
    QSignalSpy toasts(&editor, &NoteEditorState::toast);
    editor.openNew();
    env.refuseWrites();
    editor.setBody(u"rapat jam 9"_s);
    env.clock.advance(NoteEditorState::kSaveDelay);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Catatan gagal disimpan di perangkat. Akan dicoba lagi."_s);
    EXPECT_TRUE(toasts[0][1].toBool());
    editor.togglePin();
    env.clock.advance(NoteEditorState::kRetryDelay);
    EXPECT_EQ(toasts.size(), 1) << "one failure, one word about it";
    EXPECT_EQ(editor.body(), u"rapat jam 9"_s);

    env.acceptWrites();
    EXPECT_FALSE(onDisk().contains(u"rapat jam 9"_s));
    env.clock.advance(NoteEditorState::kRetryDelay);
    EXPECT_TRUE(onDisk().contains(u"rapat jam 9"_s)) << "the retry stored the words";
    EXPECT_TRUE(editor.isPinned());
    EXPECT_EQ(toasts.size(), 1);

    // A picture picked while the device refuses the save is not sent, and the user is told.
    signIn();
    const QString file = env.path(u"foto.jpg"_s);
    QImage(40, 30, QImage::Format_RGB32).save(file);
    env.refuseWrites();
    editor.setTitle(u"Denah"_s);
    picker.answers.push_back({file});
    editor.pickImage(u"gallery"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[1][0].toString(),
              u"Catatan gagal disimpan di perangkat. Gambar tidak dilampirkan."_s);
    EXPECT_TRUE(toasts[1][1].toBool());
    EXPECT_FALSE(editor.isUploading());
    EXPECT_EQ(backend.count("POST", u"/notes/"_s + editor.noteId() + u"/images"_s), 0);
    env.acceptWrites();
    env.clock.advance(NoteEditorState::kRetryDelay);
    EXPECT_TRUE(onDisk().contains(u"Denah"_s)) << "the title is saved once the device takes it";
}

// Words the device refused when their editor closed are not lost: they are put again every 3 s,
// and an editor opened on the note meanwhile goes on from them. A deletion the device refuses
// leaves the note, and the editor on it.
TEST_F(NoteEditorTest, WordsAClosedEditorCouldNotStoreAreKeptAndARefusedDeletionKeepsTheNote)
{
    const auto onDisk = [&] { return env.prefs->text(u"cache:store:notes"_s).value_or(QString()); };
    QString id;
    env.refuseWrites();
    {
        NoteEditorState editor;
        editor.openNew();
        editor.setBody(u"rapat divisi"_s);
        id = editor.noteId();
    }
    EXPECT_FALSE(NotesStore::note(id)) << "not shown as stored before it is";
    {
        NoteEditorState editor;
        editor.open(id);
        EXPECT_EQ(editor.body(), u"rapat divisi"_s);
        editor.setBody(u"rapat divisi jam 9"_s);
    }
    env.clock.advance(NotesStore::kUnsavedRetry);
    EXPECT_FALSE(NotesStore::note(id));
    env.acceptWrites();
    env.clock.advance(NotesStore::kUnsavedRetry);
    ASSERT_TRUE(NotesStore::note(id));
    EXPECT_EQ(NotesStore::note(id)->body, u"rapat divisi jam 9"_s);
    EXPECT_TRUE(onDisk().contains(u"rapat divisi jam 9"_s));

    NoteEditorState editor;
    QSignalSpy toasts(&editor, &NoteEditorState::toast);
    editor.open(id);
    env.refuseWrites();
    EXPECT_FALSE(editor.deleteNote());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Perubahan gagal disimpan di perangkat."_s);
    EXPECT_TRUE(NotesStore::note(id));
    env.acceptWrites();
    EXPECT_TRUE(editor.deleteNote());
    EXPECT_FALSE(NotesStore::note(id));
}

TEST(NoteColorsTable, KnownUnknownAndNone)
{
    using velto::notes::NoteColors;
    EXPECT_EQ(NoteColors::keys().size(), 8);
    EXPECT_EQ(NoteColors::name(u"lilac"_s), u"Lila"_s);
    EXPECT_EQ(NoteColors::dot(u"mint"_s), QColor::fromRgba(0xFF4DB38A));
    EXPECT_EQ(NoteColors::bgDark(u"sky"_s), QColor::fromRgba(0xFF1C2A3E));
    EXPECT_EQ(NoteColors::bgLight(u"ungu"_s), QColor(Qt::white));
    EXPECT_EQ(NoteColors::bgDark(u"ungu"_s), QColor::fromRgba(0xFF1B1B1A));
    EXPECT_EQ(NoteColors::bg(u"ungu"_s), velto::core::VeltoColors::surface())
        << "a key of another client is drawn like an uncoloured note";
    EXPECT_FALSE(NoteColors::isColour(QString()));
}

} // namespace
