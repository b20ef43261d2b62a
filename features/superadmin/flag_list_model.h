#pragma once

#include "features/superadmin/superadmin_state.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::superadmin {

// Every feature flag of the console, grouped by category in first-seen order (the order stays
// put while a search or a filter hides some). The flags stay the server's records; a row's map
// and what it shows are worked out once, when a view first asks for them, so only the rows in
// sight cost anything.
class FlagSourceModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        FlagRole = Qt::UserRole + 1,
        SectionRole,
        StateRole,
        DetailRole,
        MessageRole,
        GlyphRole,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setFlags(const QVariantList &flags);
    void setRecords(std::shared_ptr<const std::vector<core::Json>> records);

    // Whether row passes the filter and every one of the (lower-case) words.
    [[nodiscard]] bool passes(int row, const QStringList &words, const QString &filter) const;
    [[nodiscard]] const QString &sectionOf(int row) const { return m_rows.at(row).section; }
    [[nodiscard]] int beta() const { return m_beta; }
    [[nodiscard]] int off() const { return m_off; }

private:
    struct Row
    {
        std::size_t record = 0;
        QString section;
        QString state;
        QString haystack;
        // Filled when first shown.
        mutable QVariantMap flag;
        mutable bool made = false;
        mutable bool described = false;
        mutable QString detail;
        mutable QString message;
        mutable QString glyph;
    };

    [[nodiscard]] const QVariantMap &flagOf(const Row &row) const;

    std::shared_ptr<const std::vector<core::Json>> m_records;
    std::vector<Row> m_rows;
    int m_beta = 0;
    int m_off = 0;
};

// The flags tab's list: the flags of a load, those passing the search and the filter, each with
// "first" and "last" (its place in its category's card among the rows shown), and the counters
// over the whole list.
class FlagListModel final : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(velto::superadmin::SuperadminLoad *load READ load WRITE setLoad NOTIFY loadChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int total READ total NOTIFY countersChanged)
    Q_PROPERTY(int beta READ beta NOTIFY countersChanged)
    Q_PROPERTY(int off READ off NOTIFY countersChanged)

public:
    enum Role { FirstRole = FlagSourceModel::GlyphRole + 1, LastRole };

    explicit FlagListModel(QObject *parent = nullptr);

    [[nodiscard]] SuperadminLoad *load() const { return m_load; }
    void setLoad(SuperadminLoad *load);
    [[nodiscard]] const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    [[nodiscard]] const QString &filter() const { return m_filter; }
    void setFilter(const QString &filter);
    [[nodiscard]] int count() const { return rowCount(); }
    [[nodiscard]] int total() const { return m_source.rowCount(); }
    [[nodiscard]] int beta() const { return m_source.beta(); }
    [[nodiscard]] int off() const { return m_source.off(); }

    // The flags shown without a load ({key, label, …} maps as the server gives them).
    void setFlags(const QVariantList &flags);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void loadChanged();
    void searchChanged();
    void filterChanged();
    void countChanged();
    void countersChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow,
                                        const QModelIndex &sourceParent) const override;

private:
    void takeAnswer();
    void refilter();
    void placesChanged();

    FlagSourceModel m_source;
    QPointer<SuperadminLoad> m_load;
    QMetaObject::Connection m_loadConnection;
    QString m_search;
    QString m_filter = QStringLiteral("all");
    QStringList m_words;
};

// The flags tab's list for QML: the model (a FlagListModel) with its inputs and counters.
class FlagList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::superadmin::SuperadminLoad *load READ load WRITE setLoad NOTIFY loadChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int total READ total NOTIFY countersChanged)
    Q_PROPERTY(int beta READ beta NOTIFY countersChanged)
    Q_PROPERTY(int off READ off NOTIFY countersChanged)

public:
    explicit FlagList(QObject *parent = nullptr);

    [[nodiscard]] SuperadminLoad *load() const { return m_model.load(); }
    void setLoad(SuperadminLoad *load) { m_model.setLoad(load); }
    [[nodiscard]] QString search() const { return m_model.search(); }
    void setSearch(const QString &search) { m_model.setSearch(search); }
    [[nodiscard]] QString filter() const { return m_model.filter(); }
    void setFilter(const QString &filter) { m_model.setFilter(filter); }
    [[nodiscard]] QObject *model() { return &m_model; }
    [[nodiscard]] int count() const { return m_model.count(); }
    [[nodiscard]] int total() const { return m_model.total(); }
    [[nodiscard]] int beta() const { return m_model.beta(); }
    [[nodiscard]] int off() const { return m_model.off(); }

Q_SIGNALS:
    void loadChanged();
    void searchChanged();
    void filterChanged();
    void countChanged();
    void countersChanged();

private:
    FlagListModel m_model;
};

} // namespace velto::superadmin
