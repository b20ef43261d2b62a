#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>
#include <vector>

namespace velto::drive {

// The rows of the browser's listing for its list or card view. A row's texts are made only when
// the view first shows it, so that a listing of thousands of files costs what its visible rows
// cost; a new selection touches only the "chosen" mark of the shown rows.
class DriveListingModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the storage browser")
    // The number of rows (folders and files).
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        RowRole = Qt::UserRole + 1,
        ChosenRole,
    };

    // row(i): the view row of the i-th entry; chosen(id): whether that id is selected.
    using RowFn = std::function<QVariantMap(int)>;
    using ChosenFn = std::function<bool(const QString &)>;

    DriveListingModel(RowFn row, ChosenFn chosen, QObject *parent = nullptr);

    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // A new listing of count rows: every row is made anew when shown.
    void reset(int count);
    // Rows added at the end (the next page); the rows before keep their made texts.
    void append(int count);
    // The selection changed: the shown rows read their mark again.
    void selectionChanged();

Q_SIGNALS:
    void countChanged();

private:
    const QVariantMap &rowAt(int index) const;

    RowFn m_row;
    ChosenFn m_chosen;
    int m_count = 0;
    mutable std::vector<std::optional<QVariantMap>> m_made;
};

} // namespace velto::drive
