/*
 * Checks how a note's text is prepared and sent to a chat, and how the editor's own actions reach
 * the store. The chat tests run ShareToChatState against a scripted backend: load the
 * conversations, narrow them by a query, send to one, and wait for the signal that tells the
 * result. The editor test reads the effect of its actions back from NotesStore. The client pointer
 * and the store outlive a test, so the fixtures clear them.
 */
#include "core/api/vov_oda.h"
#include "features/notes/note.h"
#include "features/notes/note_editor_state.h"
#include "features/notes/notes_store.h"
#include "features/notes/share_to_chat.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::notes::NoteEditorState;
using velto::notes::NotesStore;
using velto::notes::ShareToChatState;

namespace {

TEST(ShareToChatCut, FourThousandUnitsWithoutSplittingAPair)
{
    EXPECT_EQ(ShareToChatState::cut(QString(4000, u'a')).size(), 4000);
    EXPECT_EQ(ShareToChatState::cut(QString(4001, u'a')).size(), 4000);
    // An emoji whose first half would be the 4000th unit goes whole to the cut.
    const QString emoji = u"😀"_s;
    // The emoji takes two UTF-16 units, so the text has 4002 and a cut at 4000 would fall between
    // them; the result is 3999 long. With 3998 letters in front, as in the next check, the pair
    // ends exactly at 4000 and stays.
    const QString text = QString(3999, u'a') + emoji + u"b"_s;
    EXPECT_EQ(ShareToChatState::cut(text), QString(3999, u'a'));
    EXPECT_EQ(ShareToChatState::cut(QString(3998, u'a') + emoji + u"b"_s),
              QString(3998, u'a') + emoji);
}

// The client pointer is static: it is cleared in the destructor, which runs before the ApiTest
// base destroys the client itself.
class ShareToChatTest : public velto::test::ApiTest
{
protected:
    ShareToChatTest()
    {
        ShareToChatState::setClient(client.get());
        signIn();
        backend.on("GET", u"/chat/conversations"_s, [](const auto &, velto::test::Responder r) {
            r.json(200, {{"conversations",
                          {{{"id", 7}, {"name", "Tim Proyek"}, {"type", "group"}},
                           {{"id", "c2"}, {"name", "Budi Santoso"}, {"type", "direct"}},
                           {{"id", "c3"}}}}});
        });
    }
    ~ShareToChatTest() override { ShareToChatState::setClient(nullptr); }
};

TEST_F(ShareToChatTest, ListsSearchesAndSendsTheCutText)
{
    ShareToChatState share;
    share.setText(QString(4001, u'x'));
    share.load();
    ASSERT_EVENTUALLY_EQ(share.conversations().size(), 3);
    const QVariantMap nameless = share.conversations()[2].toMap();
    EXPECT_EQ(nameless[u"name"_s].toString(), u"Percakapan"_s);
    EXPECT_EQ(nameless[u"letter"_s].toString(), u"P"_s);
    EXPECT_EQ(share.conversations()[0].toMap()[u"subtitle"_s].toString(), u"Grup"_s);
    EXPECT_EQ(share.conversations()[1].toMap()[u"subtitle"_s].toString(), u"Pesan langsung"_s);

    share.setQuery(u"  BUDI "_s);
    ASSERT_EQ(share.conversations().size(), 1);
    share.setQuery(u"Zed"_s);
    EXPECT_TRUE(share.conversations().isEmpty());
    // The query is kept in lower case, which is why "Zed" is quoted as "zed".
    EXPECT_EQ(share.empty()[u"message"_s].toString(), u"Tidak ada percakapan bernama \"zed\"."_s);
    share.setQuery({});

    backend.on("POST", u"/chat/conversations/c3/messages"_s,
               [](const auto &, velto::test::Responder r) { r.json(200, Json::object()); });
    QSignalSpy sent(&share, &ShareToChatState::sent);
    share.send(u"c3"_s);
    share.send(u"c2"_s); // ignored while the first one runs
    // send() sets the id before it returns, without waiting for the answer; a second call can
    // therefore tell that one is running.
    EXPECT_EQ(share.sendingId(), u"c3"_s);
    ASSERT_EVENTUALLY_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][0].toString(), u"Terkirim ke percakapan"_s);
    EXPECT_EQ(sent[0][1].toString(), u"/chat/c3"_s);
    EXPECT_EQ(backend.count("POST", u"/chat/conversations/c2/messages"_s), 0);
    const Json body = backend.requests().back().json();
    EXPECT_EQ(body["body"].get<std::string>().size(), 4000U);
    EXPECT_TRUE(QString::fromStdString(body["clientId"]).startsWith(u"note-share-"_s));
    EXPECT_FALSE(body.contains("type"));
}

TEST_F(ShareToChatTest, AFailedSendKeepsTheSheetAndSaysWhy)
{
    backend.on("POST", u"/chat/conversations/c2/messages"_s,
               [](const auto &, velto::test::Responder r) {
                   r.json(403, {{"error", "Anda tidak bisa mengirim ke percakapan ini"}});
               });
    ShareToChatState share;
    share.setText(u"halo"_s);
    share.load();
    ASSERT_EVENTUALLY_EQ(share.conversations().size(), 3);
    QSignalSpy toast(&share, &ShareToChatState::toast);
    share.send(u"c2"_s);
    ASSERT_EVENTUALLY_EQ(toast.size(), 1);
    EXPECT_TRUE(toast[0][1].toBool());
    // The id is empty again after a failure, so a new attempt is not taken for one made during a
    // running send.
    EXPECT_EQ(share.sendingId(), QString());
}

class NoteEditorMoreTest : public velto::test::EnvTest
{
protected:
    NoteEditorMoreTest() { velto::test::await(NotesStore::instance().ensureLoaded(false)); }
    ~NoteEditorMoreTest() override { NotesStore::instance().reset(); }
};

TEST_F(NoteEditorMoreTest, PinLabelsArchiveAndDeleteAreStoredAtOnce)
{
    velto::notes::Note other = velto::notes::Note::create(u"a"_s, u"b"_s, {u"Kantor"_s});
    NotesStore::instance().put(other.toJson());
    NoteEditorState editor;
    editor.openNew(u"Rumah"_s);
    EXPECT_EQ(editor.labelChoices(), (QStringList{u"Kantor"_s, u"Rumah"_s}));
    editor.togglePin();
    ASSERT_TRUE(NotesStore::note(editor.noteId()));
    EXPECT_TRUE(NotesStore::note(editor.noteId())->pinned);
    editor.setLabels({u"Rumah"_s, u"Belanja"_s});
    EXPECT_EQ(editor.labelsSubtitle(), u"Rumah, Belanja"_s);
    // toggleArchive() returns the new state, true and then false; archiving also takes off the pin
    // set above.
    EXPECT_TRUE(editor.toggleArchive());
    EXPECT_FALSE(NotesStore::note(editor.noteId())->pinned);
    EXPECT_FALSE(editor.toggleArchive());

    editor.setTitle(u"  Belanja  "_s);
    editor.setBody(u"- [x] susu\n- **roti**"_s);
    // The shared text trims the title, turns list marks into signs and drops the bold marks, while
    // the stored title keeps its blanks. Calling shareText() has stored the edits without an
    // explicit flush.
    EXPECT_EQ(editor.shareText(), u"Belanja\n\n☑ susu\n• roti"_s);
    EXPECT_EQ(NotesStore::note(editor.noteId())->title, u"  Belanja  "_s) << "saved first";

    editor.deleteNote();
    editor.setTitle(u"lagi"_s);
    // Neither the passing of 600 ms nor the explicit flush may write the edit made after the
    // deletion, as that would bring the note back.
    env.clock.advance(600ms);
    editor.flush();
    EXPECT_FALSE(NotesStore::note(editor.noteId())) << "a deleted note is never stored again";
}

} // namespace
