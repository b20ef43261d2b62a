/*
 * Checks the note record: reading it from JSON, writing it back, creating and copying it, counting
 * its checklist and settling a conflict with the server. Reading is lenient with flags and lists
 * but strict with text fields, and the store's record hooks are run beside the plain functions to
 * show that they follow the same rules. Expected time stamps rest on the test clock, which moves
 * only when a test advances it.
 */
#include "features/notes/note.h"
#include "features/notes/notes_store.h"
#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::notes::checklistOf;
using velto::notes::conflictCopy;
using velto::notes::Note;
using velto::notes::NoteChanges;

namespace {

class NoteTest : public velto::test::EnvTest
{};

TEST_F(NoteTest, ReadsLooselyWritesEveryKeyInOrder)
{
    const Note note = Note::fromJson(Json::parse(R"({"id": "note_a", "title": "Belanja",
        "pinned": "true", "archived": true, "labels": ["rumah", 7], "images": ["img1"],
        "deleted": 1, "updated_at": "2026-03-01T10:00:00.000Z"})"));
    // Only a real JSON boolean sets a flag: the string "true" and the number 1 both read as false.
    EXPECT_FALSE(note.pinned);
    EXPECT_TRUE(note.archived);
    EXPECT_FALSE(note.deleted);
    // A label that is not text is converted and kept, so 7 becomes "7".
    EXPECT_EQ(note.labels, (QStringList{u"rumah"_s, u"7"_s}));
    // What is missing takes its default, the times the current time.
    EXPECT_EQ(note.toJson().dump(),
              R"({"id":"note_a","title":"Belanja","body":"","color":"","pinned":false,)"
              R"("archived":true,"labels":["rumah","7"],"images":["img1"],)"
              R"("created_at":"2026-03-02T08:00:00.000Z","updated_at":"2026-03-01T10:00:00.000Z",)"
              R"("deleted":false})");
    EXPECT_TRUE(Note::fromJson(Json::parse(R"({"id": "x"})")).labels.isEmpty());
}

TEST_F(NoteTest, AMistypedTextMakesTheRecordUnreadable)
{
    // One wrong type per record, the last being an array where an object is expected.
    for (const char *bad :
         {R"({"id": 5})", R"({"title": true})", R"({"body": []})", R"({"color": 1})", R"([])"})
        EXPECT_THROW((void)Note::fromJson(Json::parse(bad)), std::runtime_error) << bad;
    // The store reads every record the same way, so a mistyped one never gets in.
    EXPECT_THROW((void)velto::notes::NotesStore::records().fromJson(Json::parse(R"({"id": 5})")),
                 std::runtime_error);
    // The complete record passes unchanged first, so the failure below can only come from the
    // title.
    Json full = Note::create(u"a"_s).toJson();
    EXPECT_EQ(velto::notes::NotesStore::records().fromJson(full), full);
    full["title"] = 5;
    EXPECT_THROW((void)velto::notes::NotesStore::records().fromJson(full), std::runtime_error);
}

TEST_F(NoteTest, CreateMakesAFreshIdAndCopyWithKeepsWhatItMust)
{
    const Note note = Note::create(u"Judul"_s, {}, {u"kerja"_s});
    EXPECT_TRUE(note.id.startsWith(u"note_"_s));
    // Five units of prefix and 24 random-looking ones, each a lower-case letter or a digit.
    EXPECT_EQ(note.id.size(), 5 + 24);
    for (const QChar c : QStringView(note.id).mid(5))
        EXPECT_TRUE((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) << int(c.unicode());
    EXPECT_NE(Note::create().id, note.id);

    // Starts as deleted and with an old stamp, so that the copies show which fields are carried
    // over and which are reset.
    Note held = note;
    held.deleted = true;
    held.updatedAt = u"2026-01-01T00:00:00.000Z"_s;
    held.images = {u"img"_s};
    NoteChanges quiet;
    quiet.pinned = true;
    // Keeps the old time stamp; without this a copy is stamped with the current time.
    quiet.touch = false;
    const Note untouched = held.copyWith(quiet);
    EXPECT_EQ(untouched.updatedAt, u"2026-01-01T00:00:00.000Z"_s);
    EXPECT_TRUE(untouched.pinned);
    // A copy is live again even though the changes never mention the deletion.
    EXPECT_FALSE(untouched.deleted);
    EXPECT_EQ(untouched.images, held.images);
    env.clock.advance(std::chrono::milliseconds(1500));
    // Empty changes still touch the note: 08:00:00.000 plus 1500 ms gives 08:00:01.500.
    const Note touched = held.copyWith({});
    EXPECT_EQ(touched.updatedAt, u"2026-03-02T08:00:01.500Z"_s);
    EXPECT_FALSE(touched.deleted);
}

TEST_F(NoteTest, EmptinessAndChecklist)
{
    Note blank = Note::create(u"  "_s, u" \n\n  \n"_s);
    EXPECT_TRUE(blank.isEmpty());
    // One image is enough to make a note with blank texts count as filled.
    blank.images = {u"img"_s};
    EXPECT_FALSE(blank.isEmpty());

    // Indented done, open, upper-case done, and a bare marker that does not count.
    const Note list = Note::create({}, u"  - [x] roti\n- [ ] susu\n- [X] telur\n- [ ]"_s);
    // The pair is ticked items, then all items: roti and telur out of three. The line parser does
    // take the bare marker for an open item, so the two counts can differ.
    EXPECT_EQ(list.checklist(), std::make_pair(2, 3));
    // A tab and the wide blank U+3000 both pass as indent. The last two lines lack a blank, after
    // the dash or inside the box, and are not counted.
    EXPECT_EQ(checklistOf(u"\t- [ ] a\n\u3000- [x] b\n-[ ] c\n- [] d"_s), std::make_pair(1, 2));
}

TEST_F(NoteTest, TheConflictRuleKeepsWhatWasTyped)
{
    Note local = Note::create(u"Rapat"_s, u"isi lokal"_s, {u"kerja"_s});
    local.color = u"mint"_s;
    local.pinned = true;
    local.images = {u"img"_s};
    // Starting from an exact copy keeps the id equal and lets each later step differ in known
    // fields only.
    Note server = local;
    server.labels = {u"lain"_s};
    server.color = u"rose"_s;
    EXPECT_FALSE(conflictCopy(local, server)) << "labels and colour alone never make a copy";

    server.body = u"isi server"_s;
    const auto copy = conflictCopy(local, server);
    ASSERT_TRUE(copy);
    // The copy needs an id of its own, or it would stand for the same note as the server's
    // version.
    EXPECT_NE(copy->id, local.id);
    EXPECT_TRUE(copy->id.startsWith(u"note_"_s));
    EXPECT_EQ(copy->title, u"Rapat (salinan konflik)"_s);
    EXPECT_EQ(copy->body, u"isi lokal"_s);
    EXPECT_EQ(copy->color, u"mint"_s);
    EXPECT_EQ(copy->labels, QStringList{u"kerja"_s});
    // Text, colour and labels come from the local note, but the pin and the images stay behind.
    EXPECT_FALSE(copy->pinned);
    EXPECT_TRUE(copy->images.isEmpty());

    local.title = u"   "_s;
    EXPECT_EQ(conflictCopy(local, server)->title, u"Salinan konflik"_s);

    // The title is trimmed first, then the suffix is added and the whole is cut at 200: 195
    // letters leave room for five units of the suffix.
    local.title = u"  "_s + QString(195, u'a') + u" "_s;
    const QString cut = conflictCopy(local, server)->title;
    EXPECT_EQ(cut.size(), 200);
    EXPECT_EQ(cut, QString(195, u'a') + u" (sal"_s);
}

TEST_F(NoteTest, TheStoreStoresTheCopyItsConflictRuleMakes)
{
    // The store's hook takes and returns JSON, so this also covers the conversion both ways.
    const auto rule = velto::notes::NotesStore::records().onConflict;
    const Note local = Note::create(u"A"_s, u"lokal"_s);
    Note server = local;
    server.body = u"server"_s;
    const auto kept = rule(local.toJson(), server.toJson());
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)["title"], "A (salinan konflik)");
    EXPECT_EQ((*kept)["body"], "lokal");
    // Equal records yield no copy.
    EXPECT_FALSE(rule(local.toJson(), local.toJson()));
}

} // namespace
