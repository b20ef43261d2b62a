/*
 * Checks how notes are searched, filtered, sectioned and split into two columns for the list
 * screen, and how that list follows changes to the store. The tests put notes as JSON into the
 * shared NotesStore and read them back through NotesScreenState, either as lists of cards or as
 * the two NoteColumnModel objects. The fixture loads the store before it adds notes and resets it
 * after each test, since the singleton outlives them. Expected positions rest on estimated
 * heights: 80 for a one-line note, 20 for a further line.
 */
#include "features/notes/note.h"
#include "features/notes/note_column_model.h"
#include "features/notes/notes_cards.h"
#include "features/notes/notes_store.h"
#include "tests/support/test_env.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::notes::masonry;
using velto::notes::Note;
using velto::notes::NotesScreenState;
using velto::notes::NotesStore;

namespace {

// Sets a fixed id in place of the one create() gives, so that tests can name the note later; the
// title becomes "Judul " plus that id.
Note note(const QString &id, const QString &body, bool image = false,
          const QStringList &labels = {})
{
    Note n = Note::create(u"Judul "_s + id, body, labels);
    n.id = id;
    if (image)
        n.images = {u"img.jpg"_s};
    return n;
}

QStringList ids(const QVariantList &column)
{
    QStringList out;
    for (const QVariant &card : column)
        out.append(card.toMap()[u"id"_s].toString());
    return out;
}

TEST(NotesMasonry, PlacesByEstimatedHeight)
{
    // Ten equal heights: a tie goes left, so note 0 opens the left column, note 1 finds the right
    // one shorter, and the columns alternate from there.
    std::vector<Note> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(note(QString::number(i), u"satu baris"_s));
    const auto [left, right] = masonry(ten);
    EXPECT_EQ(left, (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(right, (std::vector<int>{1, 3, 5, 7, 9}));

    // 190 on the left against 80, 160, 240 on the right; then the left is shorter again.
    const std::vector<Note> mixed{note(u"a"_s, u"x"_s, true), note(u"b"_s, u"x"_s),
                                  note(u"c"_s, u"x"_s), note(u"d"_s, u"x"_s), note(u"e"_s, u"x"_s)};
    const auto [l2, r2] = masonry(mixed);
    EXPECT_EQ(l2, (std::vector<int>{0, 4}));
    EXPECT_EQ(r2, (std::vector<int>{1, 2, 3}));

    // A 30-line body counts as 8 lines (220), a label adds 26.
    const std::vector<Note> tall{note(u"t"_s, QString(u"x\n"_s).repeated(29) + u"x"_s),
                                 note(u"u"_s, u"x"_s, false, {u"L"_s}),
                                 note(u"v"_s, u"x\nx\nx\nx\nx\nx"_s), note(u"w"_s, u"x"_s)};
    // Left starts at 220, right at 80 + 26 = 106. The six-line note (80 + 5 × 20 = 180) goes
    // right, making 286, so the last one goes left. Without the cap of 8 lines the first note
    // would count 660 and the last would go right.
    const auto [l3, r3] = masonry(tall);
    EXPECT_EQ(l3, (std::vector<int>{0, 3}));
    EXPECT_EQ(r3, (std::vector<int>{1, 2}));
}

// Four notes cover the cases the tests tell apart: two plain ones with different times, one pinned
// and one archived. The reset in the destructor runs before the EnvTest base is torn down, so the
// shared store is emptied while the test environment still exists.
class NotesListTest : public velto::test::EnvTest
{
protected:
    NotesListTest()
    {
        auto &store = NotesStore::instance();
        velto::test::await(store.ensureLoaded(false));
        Note shop = note(u"shop"_s, u"beli susu"_s, false, {u"Rumah"_s, u"Belanja"_s});
        shop.updatedAt = u"2026-03-01T10:00:00.000Z"_s;
        Note meeting = note(u"meet"_s, u"Agenda RAPAT"_s, false, {u"Kantor"_s, u"Rumah"_s});
        meeting.updatedAt = u"2026-03-02T10:00:00.000Z"_s;
        Note pinned = note(u"pin"_s, u"penting"_s, false, {u"Rumah"_s});
        pinned.pinned = true;
        pinned.updatedAt = u"2026-02-01T10:00:00.000Z"_s;
        Note old = note(u"old"_s, u"lama"_s, false, {u"Arsip saja"_s});
        old.archived = true;
        for (const Note &n : {shop, meeting, pinned, old})
            store.put(n.toJson());
    }
    ~NotesListTest() override { NotesStore::instance().reset(); }
};

TEST_F(NotesListTest, LabelsSearchFilterAndSections)
{
    NotesScreenState list;
    EXPECT_EQ(list.labels().front(), u"Rumah"_s);
    EXPECT_TRUE(list.labels().contains(u"Arsip saja"_s));
    ASSERT_EQ(list.pinned().size(), 2);
    EXPECT_EQ(ids(list.pinned()[0].toList()), QStringList{u"pin"_s});
    EXPECT_EQ(ids(list.others()[0].toList()), QStringList{u"meet"_s});
    EXPECT_EQ(ids(list.others()[1].toList()), QStringList{u"shop"_s});

    // Any case in the search; a label alone finds its note; blanks are no search.
    list.setQuery(u"  RAPAT "_s);
    // The search covers the pinned section too: "RAPAT" is in the body of "meet" and not in the
    // pinned note, whose section vanishes.
    EXPECT_FALSE(list.hasPinned());
    EXPECT_EQ(ids(list.others()[0].toList()), QStringList{u"meet"_s});
    list.setQuery(u"belanja"_s);
    EXPECT_EQ(ids(list.others()[0].toList()), QStringList{u"shop"_s});
    list.setQuery(u"   "_s);
    EXPECT_EQ(list.query(), QString());
    EXPECT_TRUE(list.hasPinned());

    // The filter compares exactly; the chip toggles it.
    list.pickLabel(u"rumah"_s);
    // The stored label is "Rumah", so the lower-case one matches no note, unlike the search above,
    // which ignores case.
    EXPECT_FALSE(list.hasPinned() || list.hasOthers());
    EXPECT_EQ(list.empty()[u"title"_s].toString(), u"Belum ada catatan berlabel \"rumah\""_s);
    list.pickLabel(u"rumah"_s);
    EXPECT_EQ(list.labelFilter(), QString());

    list.setLabelFilter(u"Proyek baru"_s);
    EXPECT_EQ(list.newNoteRoute(), u"/notes/new?label=Proyek%20baru"_s);

    list.setLabelFilter({});
    list.setArchived(true);
    EXPECT_EQ(list.title(), u"Arsip catatan"_s);
    list.setQuery(u"tidak ada"_s);
    EXPECT_EQ(list.empty()[u"message"_s].toString(),
              u"Tidak ada catatan yang cocok dengan \"tidak ada\"."_s);
    list.setQuery({});
    EXPECT_EQ(ids(list.others()[0].toList()), QStringList{u"old"_s});
}

TEST_F(NotesListTest, QuickActionsStampAndArchivingUnpins)
{
    NotesScreenState list;
    // Archiving takes the pin off and stamps the time of the test clock; bringing the note back
    // does not restore the pin.
    list.toggleArchive(u"pin"_s);
    auto stored = NotesStore::note(u"pin"_s);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->archived);
    EXPECT_FALSE(stored->pinned);
    EXPECT_EQ(stored->updatedAt, u"2026-03-02T08:00:00.000Z"_s);
    list.toggleArchive(u"pin"_s);
    EXPECT_FALSE(NotesStore::note(u"pin"_s)->archived);
    EXPECT_FALSE(NotesStore::note(u"pin"_s)->pinned);

    list.togglePin(u"shop"_s);
    EXPECT_EQ(ids(list.pinned()[0].toList()), QStringList{u"shop"_s});
    list.setColor(u"shop"_s, u"mint"_s);
    EXPECT_EQ(NotesStore::note(u"shop"_s)->color, u"mint"_s);
    list.remove(u"shop"_s);
    EXPECT_FALSE(NotesStore::note(u"shop"_s));
    EXPECT_EQ(list.actionsFor(u"meet"_s)[u"title"_s].toString(), u"Judul meet"_s);
}

// A quick action or a deletion the device refuses is not made, and the user is told.
TEST_F(NotesListTest, QuickActionsTheDeviceRefusesAreNotMadeAndAreSaid)
{
    NotesScreenState list;
    QSignalSpy failed(&list, &NotesScreenState::failed);
    // The whole stored JSON is kept, so the later comparison would also catch a changed time, not
    // merely a changed pin, colour or archive flag.
    const velto::core::Json before = NotesStore::instance().byId(u"shop"_s).value();
    env.refuseWrites();
    list.togglePin(u"shop"_s);
    list.setColor(u"shop"_s, u"mint"_s);
    list.toggleArchive(u"shop"_s);
    EXPECT_FALSE(list.remove(u"shop"_s));
    EXPECT_EQ(NotesStore::instance().byId(u"shop"_s).value(), before);
    ASSERT_EQ(failed.size(), 4);
    for (const QList<QVariant> &args : failed)
        EXPECT_EQ(args[0].toString(), u"Perubahan gagal disimpan di perangkat."_s);
    env.acceptWrites();
    EXPECT_TRUE(list.remove(u"shop"_s));
    EXPECT_FALSE(NotesStore::note(u"shop"_s));
}

} // namespace

namespace {

TEST_F(NotesListTest, ALongListIsDrawnInStepsAsItIsScrolled)
{
    // The fixture adds "shop", "meet" and "pin" to these 126, giving 129; "old" is archived and
    // stays out of the count.
    for (int i = 0; i < 126; ++i)
        NotesStore::instance().put(note(u"n%1"_s.arg(i), u"x"_s).toJson());
    NotesScreenState list; // 129 active notes, one of them pinned
    const auto drawn = [&list] {
        qsizetype count = 0;
        for (const QVariantList &section : {list.pinned(), list.others()})
            for (const QVariant &column : section)
                count += column.toList().size();
        return count;
    };
    EXPECT_EQ(drawn(), NotesScreenState::kCardsStep);
    EXPECT_TRUE(list.hasMore());
    list.showMore();
    EXPECT_EQ(drawn(), 2 * NotesScreenState::kCardsStep);
    list.showMore();
    // The last step is cut to what is left. The checks hold for a step of 43 to 64 cards: two
    // steps must not pass 129, three must reach it.
    EXPECT_EQ(drawn(), 129);
    EXPECT_FALSE(list.hasMore());
}

// Each card carries its estimated top in its column, so that the view makes at first only the
// cards above the fold; an edit that makes a card taller moves the tops below it, and nothing else.
TEST_F(NotesListTest, TheColumnsKnowTheirCardsEstimatedTops)
{
    for (const QString &id : {u"shop"_s, u"meet"_s, u"pin"_s, u"old"_s})
        NotesStore::instance().remove(id);
    // Newest first: a picture and one line (190), then four one-line notes (80 each).
    const QStringList order{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    for (int i = 0; i < order.size(); ++i) {
        Note n = note(order[i], u"x"_s, i == 0);
        n.updatedAt = u"2026-03-01T00:00:0%1.000Z"_s.arg(9 - i);
        NotesStore::instance().put(n.toJson());
    }
    NotesScreenState list;
    velto::notes::NoteColumnModel &left = *list.othersLeft();
    velto::notes::NoteColumnModel &right = *list.othersRight();
    const auto tops = [](const velto::notes::NoteColumnModel &column) {
        QList<int> out;
        for (int row = 0; row < column.count(); ++row)
            out.append(
                column.data(column.index(row), velto::notes::NoteColumnModel::TopRole).toInt());
        return out;
    };
    ASSERT_EQ(ids(list.others()[1].toList()), (QStringList{u"b"_s, u"c"_s, u"d"_s}));
    // A gap of 10 lies between cards: "e" starts at 190 + 10 = 200, and the right column has tops
    // at 0, 80 + 10 = 90 and 90 + 80 + 10 = 180. The column heights end at the last card, without
    // a gap: 200 + 80 = 280 and 180 + 80 = 260.
    EXPECT_EQ(tops(left), (QList<int>{0, 200}));
    EXPECT_EQ(tops(right), (QList<int>{0, 90, 180}));
    EXPECT_EQ(left.estimatedHeight(), 280);
    EXPECT_EQ(right.estimatedHeight(), 260);

    // "b" grows by a line in place: the two cards below it move down by 20.
    QSignalSpy changed(&right, &QAbstractItemModel::dataChanged);
    velto::notes::NoteChanges edit;
    edit.body = u"x\nx"_s;
    // Otherwise the edit would take a new time, and "b", stamped by the test clock on 2 March,
    // would move to the front of the list.
    edit.touch = false;
    NotesStore::instance().put(NotesStore::note(u"b"_s)->copyWith(edit).toJson());
    // "d" stays on the right because the choice of column adds card heights without gaps: 100 + 80
    // = 180 is still under the 190 of "a". With gaps counted, both sides would stand at 200.
    ASSERT_EQ(ids(list.others()[1].toList()), (QStringList{u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(tops(right), (QList<int>{0, 110, 200}));
    EXPECT_EQ(right.estimatedHeight(), 280);
    // One signal per row: "b" changes its content but keeps top 0, while "c" and "d" keep their
    // content and get a new top. Argument 2 of dataChanged is the list of roles.
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed[0][2].value<QList<int>>(),
              QList<int>{velto::notes::NoteColumnModel::CardRole});
    EXPECT_EQ(changed[1][2].value<QList<int>>(),
              QList<int>{velto::notes::NoteColumnModel::TopRole});
}

// The view's columns: drawing further down only adds cards, and an edit changes its card in
// place.
TEST_F(NotesListTest, TheColumnsChangeOnlyTheCardsThatDiffer)
{
    for (int i = 0; i < 70; ++i)
        NotesStore::instance().put(note(u"n%1"_s.arg(i), u"x"_s).toJson());
    NotesScreenState list;
    velto::notes::NoteColumnModel &left = *list.othersLeft();
    const int before = left.count();
    ASSERT_GT(before, 10);
    QSignalSpy removed(&left, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&left, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&left, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&left, &QAbstractItemModel::modelReset);
    list.showMore();
    EXPECT_GT(left.count(), before);
    EXPECT_EQ(removed.size() + changed.size() + reset.size(), 0);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), before) << "the new cards come after the drawn ones";

    // An edit that keeps the note's place (no new time) changes its card in place.
    const QString first = left.data(left.index(2), velto::notes::NoteColumnModel::CardRole)
                              .toMap()[u"id"_s]
                              .toString();
    velto::notes::NoteChanges edit;
    // This new title leaves the estimated height as it was, so no card below moves and a single
    // dataChanged for row 2 remains.
    edit.title = u"Baru"_s;
    edit.touch = false;
    inserted.clear();
    NotesStore::instance().put(NotesStore::note(first)->copyWith(edit).toJson());
    EXPECT_EQ(left.data(left.index(2), velto::notes::NoteColumnModel::CardRole).toMap()[u"title"_s],
              u"Baru"_s);
    EXPECT_EQ(removed.size() + inserted.size() + reset.size(), 0);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 2);
}

} // namespace
