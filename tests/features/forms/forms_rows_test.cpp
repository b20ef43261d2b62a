/*
 * Checks that the row model turns a new list into exact insert, remove, move and change signals,
 * and resets only where ids repeat. A test fills the model, attaches a Mirror that reads the rows
 * once and then follows signals alone, sets new rows and compares the mirror with the wanted ids.
 * A wrong signal so shows as a wrong list, and the counters show how much work a view was given.
 * The mirror is attached after the first fill, or that fill would count too.
 */
#include "features/forms/forms_rows.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::forms::FormsRows;

namespace {

// The star ends up in the title, not in the id, so "b" and "b*" are one row with other content. An
// empty spec gives no rows.
QVariantList rowsOf(const QString &spec)
{
    // "a b c*": ids in order; a star marks a changed value.
    QVariantList rows;
    for (const QString &word : spec.split(u' ', Qt::SkipEmptyParts)) {
        QString id = word;
        const bool changed = id.endsWith(u'*');
        if (changed)
            id.chop(1);
        rows.append(QVariantMap{{u"id"_s, id}, {u"title"_s, changed ? u"baru"_s : u"lama"_s}});
    }
    return rows;
}

// A view of the model that only knows what its signals told it, as a Repeater does.
struct Mirror
{
    // The connections capture this and have no receiver object, so the model must not change once
    // the mirror is gone; the tests declare the model first.
    explicit Mirror(FormsRows &model) : model(model)
    {
        reload();
        QObject::connect(&model, &FormsRows::rowsInserted, [this](auto &, int first, int last) {
            ++inserted;
            for (int i = first; i <= last; ++i)
                rows.insert(i, this->model.index(i).data(Qt::UserRole));
        });
        QObject::connect(&model, &FormsRows::rowsRemoved, [this](auto &, int first, int last) {
            ++removed;
            rows.remove(first, last - first + 1);
        });
        QObject::connect(&model, &FormsRows::rowsMoved,
                         [this](auto &, int start, int end, auto &, int row) {
                             ++moved;
                             ASSERT_EQ(start, end);
                             // The signal gives the row to stand before, counted before the move,
                             // while QList::move wants the final index. Moving a behind b in "a b
                             // c" arrives as start 0, row 2 and becomes move(0, 1); a move upwards
                             // needs no shift.
                             rows.move(start, row > start ? row - 1 : row);
                         });
        QObject::connect(&model, &FormsRows::dataChanged, [this](auto &from, auto &to) {
            ++changed;
            for (int i = from.row(); i <= to.row(); ++i)
                rows[i] = this->model.index(i).data(Qt::UserRole);
        });
        QObject::connect(&model, &FormsRows::modelReset, [this] {
            ++resets;
            reload();
        });
    }
    void reload()
    {
        rows.clear();
        for (int i = 0; i < model.rowCount(); ++i)
            rows.append(model.index(i).data(Qt::UserRole));
    }
    [[nodiscard]] QString ids() const
    {
        QStringList out;
        for (const QVariant &row : rows) {
            const QVariantMap map = row.toMap();
            out.append(map[u"id"_s].toString() + (map[u"title"_s] == u"baru"_s ? u"*"_s : u""_s));
        }
        return out.join(u' ');
    }
    void clearCounts() { inserted = removed = moved = changed = resets = 0; }

    FormsRows &model;
    QVariantList rows;
    int inserted = 0, removed = 0, moved = 0, changed = 0, resets = 0;
};

TEST(FormsRows, AnEditTellsTheViewOnlyTheRowsItChanged)
{
    struct Case
    {
        const char *before, *after;
        int inserted, removed, moved, changed;
    };
    // The counts are the least that leads there. From "a b c d" to "b* d x", a and c go, x comes
    // and b changes; b and d keep their order, so nothing moves.
    const Case cases[] = {
        {"a b c d", "a x b c d", 1, 0, 0, 0}, // one added in the middle
        {"a b c d", "a c d", 0, 1, 0, 0},     // one deleted
        {"a b c d", "a c b d", 0, 0, 1, 0},   // one moved down
        {"a b c d", "d a b c", 0, 0, 1, 0},   // the last moved to the top
        {"a b c d", "a b* c d", 0, 0, 0, 1},  // one changed
        {"a b c d", "b* d x", 1, 2, 0, 1},    // several at once
        {"a b", "", 0, 2, 0, 0},
        {"", "a b", 2, 0, 0, 0},
    };
    for (const Case &c : cases) {
        FormsRows model;
        model.setRows(rowsOf(QString::fromUtf8(c.before)));
        Mirror view(model);
        model.setRows(rowsOf(QString::fromUtf8(c.after)));
        const QString label = QString::fromUtf8(c.before) + u" → "_s + QString::fromUtf8(c.after);
        EXPECT_EQ(view.ids(), QString::fromUtf8(c.after)) << label.toStdString();
        EXPECT_EQ(view.inserted, c.inserted) << label.toStdString();
        EXPECT_EQ(view.removed, c.removed) << label.toStdString();
        EXPECT_EQ(view.moved, c.moved) << label.toStdString();
        EXPECT_EQ(view.changed, c.changed) << label.toStdString();
        EXPECT_EQ(view.resets, 0) << label.toStdString();
        EXPECT_EQ(model.total(), int(rowsOf(QString::fromUtf8(c.after)).size()));
    }
}

TEST(FormsRows, RowsWithoutOneIdEachAreMadeAgain)
{
    FormsRows model;
    model.setRows(rowsOf(u"a b"_s));
    Mirror view(model);
    // With a twice, an id no longer names one row, so old and new rows cannot be paired.
    model.setRows(rowsOf(u"a a b"_s));
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(view.ids(), u"a a b"_s);
}

TEST(FormsRows, TheLimitShowsTheFirstRowsAndEditsKeepItsCount)
{
    FormsRows model;
    model.setLimit(3);
    model.setRows(rowsOf(u"a b c d e"_s));
    Mirror view(model);
    EXPECT_EQ(view.ids(), u"a b c"_s);
    EXPECT_EQ(model.total(), 5);

    // Edits within and past the limit: the view always holds the first three.
    const char *steps[][2] = {
        {"a x b c d e", "a x b"}, {"x b c d e", "x b c"}, {"x b e c d", "x b e"},
        {"x b e c* d", "x b e"},  {"e x b", "e x b"},     {"e x", "e x"},
        {"a b c d", "a b c"},
    };
    // Each step starts from the rows the one before left. Adding x behind a pushes c out of the
    // first three; changing c past the limit leaves the view as it was.
    for (const auto &[rows, shown] : steps) {
        model.setRows(rowsOf(QString::fromUtf8(rows)));
        EXPECT_EQ(view.ids(), QString::fromUtf8(shown)) << rows;
        EXPECT_EQ(model.rowCount(), int(view.rows.size())) << rows;
    }
    // The last step left four rows with three shown, so lifting the limit with -1 has only d to
    // insert.
    view.clearCounts();
    model.setLimit(-1);
    EXPECT_EQ(view.ids(), u"a b c d"_s);
    EXPECT_EQ(view.inserted, 1);
    model.setLimit(1);
    EXPECT_EQ(view.ids(), u"a"_s);
    EXPECT_EQ(view.resets, 0);
}

} // namespace
