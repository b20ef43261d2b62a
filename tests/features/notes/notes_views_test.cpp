/*
 * Loads the notes' QML components and checks what they show and do: first the separate parts in a
 * small harness file, then the notes screen and the editor from the compiled resources. Data
 * reaches the card as a map, and the two screens through the shared NotesStore. Items may appear
 * later than the load, so the tests wait for them by object name before reading them. QML warnings
 * fail a test as well.
 */
#include "core/theme/velto_palette.h"
#include "features/notes/note.h"
#include "features/notes/notes_cards.h"
#include "features/notes/notes_store.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The note parts side by side as the notes screen and the editor place them: a card of a
// checklist note with five labels, a reading view that ticks its items, the colour picker, the
// sync line and the loading placeholder. They load without a QML warning.
constexpr char kHarness[] = R"(
import QtQuick
import QtQuick.Layouts
import Velto.Notes

Item {
    required property var cardData

    width: 900
    height: 900

    Column {
        x: 16
        y: 16
        width: 280
        spacing: 16
        NoteCard { width: parent.width; card: cardData }
        NoteSyncLine { objectName: "syncLine"; width: parent.width; pendingCount: 1; offline: true }
        NoteColorPicker { width: parent.width; selected: "mint" }
    }
    Column {
        x: 320
        y: 16
        width: 560
        spacing: 16
        MarkdownLiteView {
            id: reading
            objectName: "reading"
            width: parent.width
            interactive: true
            text: "# Belanja\n- [ ] susu\n  - [X] **roti** tawar\n- butir\n\nteks biasa"
            onEdited: body => reading.text = body
        }
        NotesSkeleton { width: parent.width }
    }
}
)";

// The palette choice is shared by the whole program: the constructor takes it from
// VELTO_SHOT_DARK, where an unset variable counts as 0, and the destructor sets it to false for
// the tests that follow.
class NotesViewsTest : public velto::test::EnvTest
{
protected:
    NotesViewsTest()
    {
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    }
    ~NotesViewsTest() override
    {
        // Runs after the test body but before the member qml is destroyed, so its messages are
        // still there. It also covers a test that ended early on an ASSERT.
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
        velto::core::VeltoColors::use(false);
    }

    velto::test::QmlSmoke qml;
};

TEST_F(NotesViewsTest, CardReadingViewAndSyncLine)
{
    velto::notes::Note note =
        velto::notes::Note::create(u"Belanja mingguan"_s, u"- [x] susu\n- [ ] roti\n- [ ] telur"_s,
                                   {u"rumah"_s, u"dapur"_s, u"pasar"_s, u"minggu"_s, u"hemat"_s});
    note.color = u"mint"_s;
    note.pinned = true;
    const QString path = env.path(u"harness.qml"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHarness);
    // Closing flushes the buffered text, which must be in the file before the QML engine reads it.
    file.close();
    ASSERT_TRUE(qml.load(
        QUrl::fromLocalFile(path),
        {QSize(900, 900), {{u"cardData"_s, velto::notes::noteCard(note, true, QString())}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"noteChecklist_"_s + note.id) != nullptr; }));
    EXPECT_EQ(qml.item(u"noteChecklist_"_s + note.id)->property("text").toString(), u"1/3"_s);
    EXPECT_EQ(qml.item(u"noteSyncText"_s)->property("text").toString(),
              u"Offline · 1 perubahan menunggu dikirim"_s);
    qml.keepScreenshot(u"notes-parts"_s);
}

TEST_F(NotesViewsTest, TheNotesPageAndTheEditor)
{
    auto &store = velto::notes::NotesStore::instance();
    velto::test::await(store.ensureLoaded(false));
    const velto::notes::Note note =
        velto::notes::Note::create(u"Belanja"_s, u"- [ ] susu\n- [x] roti"_s, {u"rumah"_s});
    store.put(note.toJson());
    store.put(velto::notes::Note::create(u"Ide"_s, u"# Judul\nteks **tebal**"_s).toJson());
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Notes/NotesScreen.qml"_s), {QSize(1000, 800), {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"noteCard_"_s + note.id) != nullptr; }));
    qml.keepScreenshot(u"notes-screen"_s);
    // Without a finger: the menu key on a focused card opens its quick actions.
    QQuickItem *card = qml.item(u"noteCard_"_s + note.id);
    // The key press goes to the window and reaches the card through active focus, so the focus is
    // checked before the key is sent.
    card->forceActiveFocus();
    ASSERT_TRUE(card->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Menu);
    // The visible item with this title.
    const auto row = [](QQuickItem *from, const QString &title, const auto &self) -> QQuickItem * {
        // The lambda cannot name itself, so it receives itself as self to recurse. A hidden item
        // is passed over, though its children are still visited. An item without a title property
        // yields an empty string and does not match; nullptr means nothing was found.
        if (from->isVisible() && from->property("title").toString() == title)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *found = self(child, title, self))
                return found;
        }
        return nullptr;
    };
    ASSERT_TRUE(qml.waitFor([&] {
        return row(qml.window()->contentItem(), u"Arsipkan"_s, row) != nullptr;
    })) << "the quick actions did not open";
    // Archiving that the device refuses leaves the card where it is and says so.
    env.refuseWrites();
    // Calls "activated" by name in place of a tap; the wait above has shown that the row exists.
    QMetaObject::invokeMethod(row(qml.window()->contentItem(), u"Arsipkan"_s, row), "activated");
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *toast = qml.item(u"toastText"_s);
        return toast && toast->isVisible() &&
               toast->property("text").toString() == u"Perubahan gagal disimpan di perangkat."_s;
    }));
    EXPECT_FALSE(velto::notes::NotesStore::note(note.id)->archived);
    EXPECT_TRUE(qml.item(u"noteCard_"_s + note.id));
    qml.keepScreenshot(u"notes-archive-refused"_s);
    env.acceptWrites();

    // A second QML instance, whose warnings the fixture's destructor does not see; they are
    // checked separately below.
    velto::test::QmlSmoke editor;
    ASSERT_TRUE(
        editor.load(QUrl(u"qrc:/qt/qml/Velto/Notes/NoteEditorScreen.qml"_s),
                    {QSize(1000, 800),
                     {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, note.id}}}}}}}));
    // The store also holds "Ide", so this title shows that the editor opened the note whose id
    // came in the route.
    ASSERT_TRUE(editor.waitFor([&] {
        QQuickItem *title = editor.item(u"noteTitle"_s);
        return title && title->property("text").toString() == u"Belanja"_s;
    }));
    editor.keepScreenshot(u"note-editor"_s);
    EXPECT_TRUE(editor.noWarnings()) << editor.messages().join(u'\n').toStdString();
    store.reset();
}

} // namespace
