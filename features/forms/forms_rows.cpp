/*
 * Holds a full list of rows and exposes only a leading part of it to a view, up to an optional
 * limit. m_rows is the whole list, and m_shown counts the rows the view has been told about.
 * setRows() matches a new list to the old one by id and turns the difference into removals, moves,
 * insertions and changes. After a removal, an insertion or a new limit, sync() brings m_shown back
 * to target().
 */
#include "features/forms/forms_rows.h"

#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::forms {

namespace {

QString keyOf(const QVariant &row)
{
    return row.toMap().value(u"id"_s).toString();
}

} // namespace

int FormsRows::target() const
{
    const int n = int(m_rows.size());
    // A negative limit means no limit. With a limit of 3, five rows give 3 and two rows give 2.
    return m_limit < 0 ? n : std::min(m_limit, n);
}

int FormsRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

QVariant FormsRows::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= m_shown)
        return {};
    return m_rows[index.row()];
}

QHash<int, QByteArray> FormsRows::roleNames() const
{
    return {{Qt::UserRole, "modelData"}};
}

// Grows or shrinks only the end of the visible part. m_rows and m_limit must already hold their
// new values.
void FormsRows::sync()
{
    const int want = target();
    if (want > m_shown) {
        beginInsertRows({}, m_shown, want - 1);
        m_shown = want;
        endInsertRows();
    } else if (want < m_shown) {
        beginRemoveRows({}, want, m_shown - 1);
        m_shown = want;
        endRemoveRows();
    }
}

void FormsRows::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    sync();
    Q_EMIT limitChanged();
}

void FormsRows::removeAt(int row)
{
    // A hidden row is unknown to the view, so it goes without a signal. With limit 3 and five
    // rows, removing row 1 drops m_shown to 2, then sync() announces a new row 2.
    if (row < m_shown) {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        --m_shown;
        endRemoveRows();
    } else {
        m_rows.removeAt(row);
    }
    // A row past the limit comes into view in its place.
    sync();
}

void FormsRows::insertAt(int row, const QVariant &value)
{
    // Equality counts as visible, so a row can be added right after the last shown one.
    if (row <= m_shown) {
        beginInsertRows({}, row, row);
        m_rows.insert(row, value);
        ++m_shown;
        endInsertRows();
    } else {
        m_rows.insert(row, value);
    }
    // At the limit the last row made leaves the view again.
    sync();
}

void FormsRows::moveTo(int from, int to)
{
    if (from < m_shown && to < m_shown) {
        // beginMoveRows counts the destination before the move.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        m_rows.move(from, to);
        endMoveRows();
        return;
    }
    // At least one end is hidden, so this cannot be announced as a move. The value is copied first
    // because removeAt() takes the original out of the list.
    const QVariant value = m_rows[from];
    removeAt(from);
    insertAt(to, value);
}

void FormsRows::changeAt(int row, const QVariant &value)
{
    if (m_rows[row] == value)
        return;
    m_rows[row] = value;
    if (row < m_shown)
        Q_EMIT dataChanged(index(row), index(row), {Qt::UserRole});
}

void FormsRows::setRows(const QVariantList &rows)
{
    const int totalBefore = total();
    QSet<QString> keys;
    bool keyed = true;
    for (const QVariant &row : rows) {
        const QString key = keyOf(row);
        if (key.isEmpty() || keys.contains(key)) {
            keyed = false;
            break;
        }
        keys.insert(key);
    }
    if (!keyed) {
        // Rows without one id each cannot be matched: the view makes them all again.
        beginResetModel();
        m_rows = rows;
        m_shown = target();
        endResetModel();
    } else {
        // Runs backwards so that a removal does not shift the indexes still to be visited.
        for (int i = int(m_rows.size()) - 1; i >= 0; --i)
            if (!keys.contains(keyOf(m_rows[i])))
                removeAt(i);
        // Every row left is in the new list: put each in its place, then make the new ones.
        for (int i = 0; i < rows.size(); ++i) {
            const QString key = keyOf(rows[i]);
            if (i < m_rows.size() && keyOf(m_rows[i]) == key) {
                changeAt(i, rows[i]);
                continue;
            }
            int from = -1;
            // Rows before i are already placed, so the search starts after it. Going from a, b, c
            // to c, a: b is removed, c is found at 1 and moved to 0, then a matches at 1.
            for (int j = i + 1; j < m_rows.size(); ++j)
                if (keyOf(m_rows[j]) == key) {
                    from = j;
                    break;
                }
            if (from >= 0) {
                moveTo(from, i);
                changeAt(i, rows[i]);
            } else {
                insertAt(i, rows[i]);
            }
        }
    }
    if (total() != totalBefore)
        Q_EMIT totalChanged();
}

} // namespace velto::forms

#include "moc_forms_rows.cpp"
