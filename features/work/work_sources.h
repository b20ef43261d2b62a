#pragma once

#include "features/work/work_source.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::work {

// The work sources of the Work tab and the count of open work items that the Home screen
// shows; refreshing it also keeps the navigation's "work" badge current.
class WorkSources final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Every open work item of the last refresh (the Home screen's work count).
    Q_PROPERTY(int total READ total NOTIFY totalChanged)
public:
    static WorkSources &instance();
    static WorkSources *create(QQmlEngine *, QJSEngine *);

    // A new list of the nine sources, in the order of the Work tab's sections, asking through
    // api (the process client when null).
    [[nodiscard]] static std::vector<std::unique_ptr<WorkSource>> all(core::VovOda *api = nullptr);

    // Loads every source that applies to me at once; sets the "work" badge to the number of
    // urgent items and returns the number of all items. A failing source counts nothing and
    // never fails the refresh.
    QCoro::Task<int> refreshWorkBadge(const core::Me *me);
    // refreshWorkBadge() for the signed-in user, not awaited (the Home screen's open, return
    // to the foreground and refresh).
    Q_INVOKABLE void refresh();
    // refreshWorkBadge() for the signed-in user: the number of all items, nothing when nobody
    // is signed in. Home's work count asks through it.
    QCoro::Task<std::optional<int>> countSignedIn();

    [[nodiscard]] int total() const { return m_total; }
    // The counts of the last refresh again, with the local sources read from their stores as
    // they are now (a store announced a change: a sync brought items, the user finished one).
    QCoro::Task<> recountLocal();
    // The Work tab loaded one source afresh (after an action there, a retry, its start): that
    // source's share of the last refresh becomes what the tab found, and the badge and the total
    // (Home's work count) follow at once instead of at Home's next refresh. Nothing before the
    // first refresh, whose count would then be that one source alone.
    void noteLoaded(const QString &key, int total, int urgent);
    // The client refreshes ask through (tests); null restores the process client.
    void setApi(core::VovOda *api) { m_api = api; }

Q_SIGNALS:
    void totalChanged();

private:
    struct Count
    {
        int total = 0;
        int urgent = 0;
    };

    WorkSources();
    void onLocalChange();
    // Loads the one source of that key again and puts its count in place of the last one.
    QCoro::Task<> recountOne(QString key);
    void publish();

    core::VovOda *m_api = nullptr;
    int m_total = 0;
    // Each counted source's share at the last refresh, by key; empty before the first refresh
    // and after the user signed out.
    QHash<QString, Count> m_counts;
    bool m_recountQueued = false;
    // Refreshes under way, and whether a store changed during one (its count may predate it).
    int m_refreshing = 0;
    bool m_changedDuringRefresh = false;
    // Sources the Work tab loaded afresh while a refresh was under way.
    QSet<QString> m_notedDuringRefresh;
};

} // namespace velto::work
