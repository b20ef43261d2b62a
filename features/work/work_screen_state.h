#pragma once

#include "features/work/work_source.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::core {
class ClockTimer;
class Me;
class VovOda;
} // namespace velto::core

namespace velto::work {

// The Work tab: one section per work source with its items, the counts of what is overdue,
// due today and due in the next three days, the urgent-only filter, item buttons that act in
// place, and the "work" badge kept equal to the urgent items shown.
class WorkScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Today's date above the title ("Kamis, 17 Desember").
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    // Only overdue and today's items are shown.
    Q_PROPERTY(bool urgentOnly READ urgentOnly WRITE setUrgentOnly NOTIFY changed)
    // Every item of the sources that are not hidden, whatever the filter.
    Q_PROPERTY(int totalCount READ totalCount NOTIFY changed)
    Q_PROPERTY(int overdueCount READ overdueCount NOTIFY changed)
    Q_PROPERTY(int todayCount READ todayCount NOTIFY changed)
    Q_PROPERTY(int soonCount READ soonCount NOTIFY changed)
    // The summary shows a placeholder: a source is loading and no item is known yet.
    Q_PROPERTY(bool summaryLoading READ summaryLoading NOTIFY changed)
    // The visible sections: [{key, title, glyph, colorLight, colorDark, count, hasAll, error,
    // skeleton, items: [{id, title, subtitle, glyph, overdue, amount, actionLabel, busy}]}]
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // Whether the empty state shows (no source loading, no section visible).
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    // Up to four work features of the user: [{key, label, glyph}]
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY shortcutsChanged)
    // A pull to refresh is running.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)

public:
    explicit WorkScreenState(QObject *parent = nullptr);
    // A screen over these sources (tests).
    WorkScreenState(std::vector<std::shared_ptr<WorkSource>> sources, QObject *parent);
    ~WorkScreenState() override;

    // The client and the account that screens made by QML use (tests); null restores the
    // process client and the signed-in account.
    static void useApi(core::VovOda *api);
    static void useMe(const core::Me *me);

    [[nodiscard]] QString dateText() const;
    [[nodiscard]] bool urgentOnly() const { return m_urgentOnly; }
    void setUrgentOnly(bool on);
    [[nodiscard]] int totalCount() const;
    [[nodiscard]] int overdueCount() const { return countOf(Urgency::Overdue); }
    [[nodiscard]] int todayCount() const { return countOf(Urgency::Today); }
    [[nodiscard]] int soonCount() const { return countOf(Urgency::Soon); }
    [[nodiscard]] bool summaryLoading() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] QVariantList shortcuts() const;
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }

    // Loads every source and starts following the reminders and notes stores.
    Q_INVOKABLE void start();
    // Loads one source again, showing its skeleton while it has no items.
    Q_INVOKABLE void retry(const QString &sourceKey);
    // Opens an item: its route, else its outside address.
    Q_INVOKABLE void open(const QString &itemId);
    // The item's button: its action in place, else opening it.
    Q_INVOKABLE void runAction(const QString &itemId);
    // The section's see-all link.
    Q_INVOKABLE void openAll(const QString &sourceKey);
    // Pushes a route of the header's quick buttons ("/reminders?new=1", "/notes/new").
    Q_INVOKABLE void go(const QString &route);
    // Syncs the reminders and notes, then loads every source again.
    Q_INVOKABLE void refresh();
    // The screen shows again. Back from a page it opened (where the person may have approved,
    // signed or answered an item), every source loads again quietly, so that the sections,
    // "Mendesak" and the badge follow what was done there.
    Q_INVOKABLE void returned();

    // Completes when every source has loaded once more (tests and pull to refresh).
    QCoro::Task<> loadAll();

Q_SIGNALS:
    void changed();
    void shortcutsChanged();
    // A failed item action: the text to show as an error toast.
    void actionFailed(const QString &message);

private:
    struct SourceState
    {
        bool loading = true;
        bool hidden = false;
        QString error;
        std::vector<WorkItem> items;
    };

    QCoro::Task<> load(std::shared_ptr<WorkSource> source, bool quiet);
    QCoro::Task<> act(std::shared_ptr<WorkSource> source, WorkItem item);
    QCoro::Task<> pullToRefresh();
    void onLocalChange();
    void publishBadge() const;
    [[nodiscard]] int countOf(Urgency urgency) const;
    [[nodiscard]] std::vector<WorkItem> shownItems(const SourceState &state) const;
    [[nodiscard]] std::pair<std::shared_ptr<WorkSource>, const WorkItem *>
    find(const QString &itemId) const;
    void openItem(const WorkItem &item) const;

    std::vector<std::shared_ptr<WorkSource>> m_sources;
    QHash<QString, SourceState> m_state;
    QSet<QString> m_busy;
    bool m_urgentOnly = false;
    bool m_started = false;
    bool m_refreshing = false;
    // A page was opened from here: its work shows once the person is back.
    mutable bool m_reloadOnReturn = false;
    std::unique_ptr<core::ClockTimer> m_debounce;
};

} // namespace velto::work
