#pragma once

#include "core/json.h"

#include <QAbstractListModel>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::activity {

// One list of activity cards ("mine" or the colleagues' "feed"), a page at a time. Kudos on a
// card show at once; the requests of one card run one after another, and a refused one puts the
// card back to what the server last confirmed.
class ActivityFeedModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the tabs' states")
    Q_PROPERTY(QString scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)

public:
    enum Role { ActivityRole = Qt::UserRole + 1, CardRole, IdRole };

    explicit ActivityFeedModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString scope() const { return m_scope; }
    void setScope(const QString &scope);
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool hasMore() const { return m_next.has_value(); }
    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }

    // The first page again.
    Q_INVOKABLE void load();
    // The next page, appended; a failure leaves the list and the cursor as they were.
    Q_INVOKABLE void more();
    // Gives or takes back kudos on the card of that activity.
    Q_INVOKABLE void kudos(const QString &id);

    // Replaces the list with a first page the caller loaded.
    void reset(std::vector<core::Json> items, std::optional<QString> next);
    void fail(const QString &error);
    [[nodiscard]] const core::Json *find(const QString &id) const;

Q_SIGNALS:
    void scopeChanged();
    void stateChanged();

private:
    struct Kudos
    {
        bool inFlight = false;
        bool wanted = false;
        bool confirmed = false;
        double confirmedCount = 0;
    };
    [[nodiscard]] int rowOf(const QString &id) const;
    void setRow(int row, core::Json activity);
    void sendKudos(const QString &id);

    QString m_scope = QStringLiteral("mine");
    std::vector<core::Json> m_rows;
    std::optional<QString> m_next;
    QHash<QString, Kudos> m_kudos;
    QString m_error;
    bool m_loaded = false;
    bool m_loading = false;
    quint64 m_generation = 0;
};

// The "Rekan" tab: the colleagues' activities.
class ActivityFeedState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::activity::ActivityFeedModel *items READ items CONSTANT)

public:
    explicit ActivityFeedState(QObject *parent = nullptr);
    [[nodiscard]] ActivityFeedModel *items() { return &m_items; }

private:
    ActivityFeedModel m_items;
};

// The "Saya" tab: the overview, the first page of the user's own activities and the saved
// routes, loaded together.
class ActivityMeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::activity::ActivityFeedModel *items READ items CONSTANT)
    Q_PROPERTY(bool hasOverview READ hasOverview NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool consent READ consent NOTIFY changed)
    Q_PROPERTY(QString weekDistance READ weekDistance NOTIFY changed)
    Q_PROPERTY(QString weekLine READ weekLine NOTIFY changed)
    Q_PROPERTY(QString streakLine READ streakLine NOTIFY changed)
    Q_PROPERTY(QVariantList weeks READ weeks NOTIFY changed)
    Q_PROPERTY(QString month READ month NOTIFY changed)
    Q_PROPERTY(QString year READ year NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)
    // {id, name, sport, line, preview (one-segment route)} per saved route.
    Q_PROPERTY(QVariantList routes READ routes NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)

public:
    explicit ActivityMeState(QObject *parent = nullptr);

    [[nodiscard]] ActivityFeedModel *items() { return &m_items; }
    [[nodiscard]] bool hasOverview() const { return m_overview.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool consent() const;
    [[nodiscard]] QString weekDistance() const;
    [[nodiscard]] QString weekLine() const;
    [[nodiscard]] QString streakLine() const;
    [[nodiscard]] QVariantList weeks() const;
    [[nodiscard]] QString month() const;
    [[nodiscard]] QString year() const;
    [[nodiscard]] QString total() const;
    [[nodiscard]] QVariantList routes() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }

    // A load asked for while one runs replaces it: the answer of the latest one is shown, so
    // what changed since the first one started is not lost.
    Q_INVOKABLE void load();
    Q_INVOKABLE void deleteRoute(const QString &id);
    // Retries the outbox, then loads again.
    Q_INVOKABLE void flushOutbox();

Q_SIGNALS:
    void changed();
    void loadingChanged();

private:
    [[nodiscard]] core::Json part(const char *key) const;
    void setLoading(bool loading);

    ActivityFeedModel m_items;
    std::optional<core::Json> m_overview;
    std::vector<core::Json> m_routes;
    QString m_error;
    bool m_loading = false;
    quint64 m_generation = 0;
};

// The home page's own work when it opens: a recording cut off comes back, the outbox is
// retried, and uploaded() tells the tabs to load again.
class ActivityHomeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The first tab: 0 "me", 1 "feed", 2 "challenges", 3 "leaderboard".
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(int firstTab READ firstTab NOTIFY tabChanged)
    Q_PROPERTY(int waiting READ waiting NOTIFY waitingChanged)
    // The floating button's label: "Rekam / tambah", or the sport and distance while recording.
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY recorderChanged)
    Q_PROPERTY(bool recording READ isRecording NOTIFY recorderChanged)

public:
    explicit ActivityHomeState(QObject *parent = nullptr);

    [[nodiscard]] QString tab() const { return m_tab; }
    void setTab(const QString &tab);
    [[nodiscard]] int firstTab() const;
    [[nodiscard]] int waiting() const;
    [[nodiscard]] QString buttonLabel() const;
    [[nodiscard]] bool isRecording() const;

    // Recovers a cut-off recording and flushes the outbox.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void tabChanged();
    void waitingChanged();
    void recorderChanged();
    void uploaded();

private:
    QString m_tab;
};

} // namespace velto::activity
