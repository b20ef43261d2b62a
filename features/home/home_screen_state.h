#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace velto::core {
class ClockTimer;
class VovOda;
} // namespace velto::core

namespace velto::home {

// The number of open work items that need the user's action: one value for the whole program,
// kept while Home is closed. Its source (the work sources' count) is installed at start-up.
class HomeWorkCount final : public QObject
{
    Q_OBJECT
public:
    // Counts the open items; nothing when it could not (the previous count stays).
    using Source = std::function<QCoro::Task<std::optional<int>>()>;

    static HomeWorkCount &instance();
    [[nodiscard]] int count() const { return m_count; }
    void setCount(int count);
    static void setSource(Source source);
    // Asks the source without waiting; the last answer wins.
    void refresh();

Q_SIGNALS:
    void countChanged();

private:
    HomeWorkCount() = default;
    int m_count = 0;
};

// The "/home" summary as every shown Home holds it: an action elsewhere that changes what the
// summary counts (an announcement read or archived) marks it stale, and each Home loads it again.
class HomeSummary final : public QObject
{
    Q_OBJECT
public:
    static HomeSummary &instance();
    void invalidate() { Q_EMIT invalidated(); }

Q_SIGNALS:
    void invalidated();

private:
    HomeSummary() = default;
};

// The Home tab: the greeting header, today's attendance card, the work count, the most-used grid,
// the feed of the "/home" summary, the explorer, the quote and the tips, refreshed on entry, on
// resume and on pull; it also starts the introduction tour the first time.
class HomeScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {date, greeting, initials, picture}: the header's date line, greeting and avatar.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // The first feature set is still loading: placeholders instead of the grid, no tips.
    Q_PROPERTY(bool skeleton READ skeleton NOTIFY changed)
    // The keys of the visible features (sections appear by key).
    Q_PROPERTY(QStringList visibleKeys READ visibleKeys NOTIFY changed)
    // The today card (see todayCard()).
    Q_PROPERTY(QVariantMap today READ today NOTIFY changed)
    // "loading" (first load), "error" or "ready".
    Q_PROPERTY(QString feedState READ feedState NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The feed cards of the summary (see homeFeed()).
    Q_PROPERTY(QVariantMap feed READ feed NOTIFY changed)
    // The quote card: {show, quote, label}.
    Q_PROPERTY(QVariantMap motivation READ motivation NOTIFY changed)
    // {tiles, allTile, allCount}: the most-used grid and its trailing tile.
    Q_PROPERTY(QVariantMap mostUsed READ mostUsed NOTIFY mostUsedChanged)
    // [{category, label, glyph, colorLight, colorDark, count, tiles}]: the explorer's cards.
    Q_PROPERTY(QVariantList explore READ explore NOTIFY changed)
    // The tip to show, or an empty map.
    Q_PROPERTY(QVariantMap tip READ tip NOTIFY changed)
    // Open work items that need action; the card hides at 0.
    Q_PROPERTY(int workCount READ workCount WRITE setWorkCount NOTIFY workCountChanged)
    // A pull-to-refresh is running.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    // The view is shown and on top (set by the view); the tour waits for it.
    Q_PROPERTY(bool shownOnTop READ shownOnTop WRITE setShownOnTop NOTIFY changed)

public:
    explicit HomeScreenState(QObject *parent = nullptr);
    ~HomeScreenState() override;

    // The API client of screens made by QML (tests); nullptr restores the process client.
    static void useApi(core::VovOda *api);

    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] bool skeleton() const;
    [[nodiscard]] QStringList visibleKeys() const { return m_keys; }
    [[nodiscard]] QVariantMap today() const;
    [[nodiscard]] QString feedState() const;
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantMap feed() const { return m_feed; }
    [[nodiscard]] QVariantMap motivation() const { return m_motivation; }
    [[nodiscard]] QVariantMap mostUsed() const { return m_mostUsed; }
    [[nodiscard]] QVariantList explore() const { return m_explore; }
    [[nodiscard]] QVariantMap tip() const;
    [[nodiscard]] int workCount() const;
    void setWorkCount(int count);
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] bool shownOnTop() const { return m_onTop; }
    void setShownOnTop(bool onTop);

    // The feed's "Coba lagi": loads "/home" again.
    Q_INVOKABLE void reload();
    // Pull-to-refresh: the summary, the side counts, the account and a fresh feature set.
    Q_INVOKABLE void refreshAll();
    // A tip's "Mengerti" or close button.
    Q_INVOKABLE void acknowledgeTip(const QString &id);
    // A tip's action: marks it seen, then opens its location.
    Q_INVOKABLE void useTip(const QString &id, const QString &location);

    // The unread count and the work count, without waiting.
    void refreshSide();
    // Completes when the current load of the summary has finished.
    QCoro::Task<> loadSummary();
    // Shows a summary that arrived: the cards, the feed and the chat badge.
    void showSummary(core::Json summary);

Q_SIGNALS:
    void changed();
    void mostUsedChanged();
    void workCountChanged();
    // The program came back to the foreground (the banners load again).
    void resumed();
    // A pull-to-refresh asks every contributed card to load again.
    void refreshRequested();

private:
    [[nodiscard]] core::VovOda &api() const;
    void rebuild();
    void rebuildMostUsed();
    void maybeTour();
    void tourDue();
    QCoro::Task<> runRefreshAll();
    QCoro::Task<> fetchSummary(quint64 generation);

    QStringList m_keys;
    std::unique_ptr<core::Json> m_summary;
    bool m_loading = false;
    QString m_error;
    quint64 m_generation = 0;
    QVariantMap m_feed;
    QVariantMap m_motivation;
    QVariantMap m_mostUsed;
    QVariantList m_explore;
    bool m_refreshing = false;
    bool m_onTop = false;
    bool m_tourAsked = false;
    std::unique_ptr<core::ClockTimer> m_tourTimer;
};

} // namespace velto::home
