#pragma once

#include <QAbstractListModel>
#include <QVariantList>

#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::forms {

// The rows of a long list of cards (questions, sections), each a map with an "id". Given a new
// list it removes, moves, inserts and changes only the rows that differ, matched by id, so a view
// keeps the cards it made for the others: adding, moving or deleting one question of a long form
// makes or drops one card instead of all of them. The view shows the first `limit` rows (all with
// a negative limit), so a long list can be made a few cards at a time. Each row is the role
// "modelData".
// Not final: the QML type registration derives from it.
class FormsRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen states")
    // How many rows are made; negative: all.
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    // The number of rows in the list, whether made or not.
    Q_PROPERTY(int total READ total NOTIFY totalChanged)
public:
    explicit FormsRows(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setRows(const QVariantList &rows);
    [[nodiscard]] const QVariantList &rows() const { return m_rows; }
    [[nodiscard]] int limit() const { return m_limit; }
    void setLimit(int limit);
    [[nodiscard]] int total() const { return int(m_rows.size()); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void limitChanged();
    void totalChanged();

private:
    // How many rows the view should have: the list's length within the limit.
    [[nodiscard]] int target() const;
    // Tells the view of the rows that came within the limit or left it.
    void sync();
    // One edit of the list, told to the view as it happens.
    void removeAt(int row);
    void insertAt(int row, const QVariant &value);
    void moveTo(int from, int to);
    void changeAt(int row, const QVariant &value);

    QVariantList m_rows;
    int m_limit = -1;
    // The rows the view knows of: the first m_shown of m_rows.
    int m_shown = 0;
};

} // namespace velto::forms
