#pragma once

#include "features/engagement/engage_load.h"

#include <QAbstractListModel>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::engage {

struct Kudos;

// The card map of a kudos on the wall, with its relative time text.
[[nodiscard]] QVariantMap kudosCard(const Kudos &kudos);
// The card of the detail screen: the wall's card and the full time it was sent. The wall leaves
// the full time out, since writing 2,000 dates in words took a tenth of its decoding.
[[nodiscard]] QVariantMap kudosDetailCard(const Kudos &kudos);

// The cards of a tab's kudos as a list model (the role "modelData"): a card is made when a view
// first asks for it, and a page added at the end adds rows. A long wall draws only the cards
// near its view, so making all 2,000 of them (and handing them to the page's scripts as one
// list) held its first frame back.
class KudosCards final : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit KudosCards(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    // Shows these kudos (the list outlives the model's use of it, or is replaced here first).
    void reset(const QList<Kudos> *kudos);
    // The kudos from first on were added at the end.
    void added(qsizetype first);
    // Every card, made where not yet.
    [[nodiscard]] QVariantList all() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    [[nodiscard]] const QVariant &cardAt(qsizetype row) const;

    const QList<Kudos> *m_kudos = nullptr;
    mutable QList<QVariant> m_cards;
};

// One tab of the kudos wall: a paged list of kudos ("wall", "received" or "sent").
class KudosListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString scope MEMBER m_scope)
    // The kudos shown, as cards; empty until the first load.
    Q_PROPERTY(QAbstractItemModel *cards READ cards CONSTANT)
    // How many kudos are shown; announced only when the kudos change.
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The empty tab's title, message and whether it offers "Beri Kudos".
    Q_PROPERTY(QVariantMap empty READ empty CONSTANT)
public:
    explicit KudosListState(QObject *parent = nullptr);
    ~KudosListState() override;

    // Every card, as the view shows them.
    [[nodiscard]] QVariantList items() const { return m_cards.all(); }
    [[nodiscard]] QAbstractItemModel *cards() { return &m_cards; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantMap empty() const;
    [[nodiscard]] int count() const;

    // The first page (again).
    Q_INVOKABLE void load();
    // Clears a shown failure and loads.
    Q_INVOKABLE void retry();
    // The next page, when there is one and none is loading.
    Q_INVOKABLE void more();

Q_SIGNALS:
    void changed();
    void itemsChanged();

private:
    QString m_scope = QStringLiteral("wall");
    std::unique_ptr<QList<Kudos>> m_items;
    // The cards of m_items, made once per kudos.
    KudosCards m_cards;
    bool m_loaded = false;
    bool m_hasMore = false;
    bool m_loadingMore = false;
    QString m_error;
    quint64 m_generation = 0;
};

// The month highlights at the top of the wall.
class KudosHighlightsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "Sorotan <label>" (the month's name while loading).
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Nothing to show after a failure.
    Q_PROPERTY(bool hidden READ hidden NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    // {total, totalText, receivers: [{person, count, label}], values: [text], givers}.
    Q_PROPERTY(QVariantMap data READ data NOTIFY changed)
public:
    explicit KudosHighlightsState(QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool hidden() const { return m_failed && m_data.isEmpty(); }
    [[nodiscard]] bool loading() const { return m_data.isEmpty(); }
    [[nodiscard]] bool canGoForward() const;
    [[nodiscard]] QVariantMap data() const { return m_data; }
    [[nodiscard]] QDate month() const { return m_month; }

    Q_INVOKABLE void reload();
    // Moves one month back (-1) or forward (+1).
    Q_INVOKABLE void shift(int delta);

Q_SIGNALS:
    void changed();

private:
    QDate m_month;
    QVariantMap m_data;
    bool m_failed = false;
    quint64 m_generation = 0;
};

// One kudos, large.
class KudosDetailState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kudosId MEMBER m_id)
public:
    using EngageLoader::EngageLoader;

protected:
    QCoro::Task<QVariant> fetch() override;

private:
    QString m_id;
};

} // namespace velto::engage
