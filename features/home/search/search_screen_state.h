#pragma once

#include "features/home/search/search_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <vector>

namespace velto::core {
class ClockTimer;
class SafeGoRouter;
class VovOda;
struct AppFeature;
} // namespace velto::core

namespace velto::home::search {

// The global search screen: one query over the server's sources, the feature catalogue and,
// without a connection, the notes and reminders on the device; filter chips, keyboard selection,
// recent searches, opening a hit and handing the query to the AI workspace.
class SearchScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The field's text as the user typed it.
    Q_PROPERTY(QString query READ query NOTIFY changed)
    // "all", "features" or one source type.
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The last query got no answer from the server: only on-device sources are shown.
    Q_PROPERTY(bool offline READ isOffline NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The result list's rows in order, each {kind, ...}: "offline", "error", "header", "status",
    // "hit" (with its position in the flat hit list as "index"), "skeleton", "empty", "ai".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The row of rows that shows the selected hit, -1 for none.
    Q_PROPERTY(int activeRow READ activeRow NOTIFY changed)
    // The number of selectable rows: hits while a query is typed, recent searches otherwise.
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)
    // The keyboard-selected row, -1 for none.
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY changed)
    Q_PROPERTY(QStringList recent READ recent NOTIFY changed)
    // The filter chips: [{type, label, glyph, color}].
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // The sources named on the introduction card: [{label, glyph, color}].
    Q_PROPERTY(QVariantList introChips READ introChips NOTIFY changed)
    // The AI workspace is on for the user (the "ask the AI" card).
    Q_PROPERTY(bool aiEnabled READ aiEnabled NOTIFY changed)
    // Placeholder rows while the first hits are awaited.
    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY changed)

public:
    using FeatureSource = std::function<std::vector<core::AppFeature>()>;

    static constexpr int kDebounceMs = 280;

    explicit SearchScreenState(QObject *parent = nullptr);
    ~SearchScreenState() override;

    // The client, feature source and router that screens made by QML use (tests); nullptr or
    // an empty function restores the process ones.
    static void useClient(core::VovOda *client);
    static void useFeatures(FeatureSource source);
    static void useRouter(core::SafeGoRouter *router);

    [[nodiscard]] QString query() const { return m_text; }
    [[nodiscard]] QString filter() const { return m_filter; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isOffline() const { return m_offline; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] int activeRow() const;
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] int activeIndex() const { return m_active; }
    [[nodiscard]] QStringList recent() const { return m_recent; }
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QVariantList introChips() const;
    [[nodiscard]] bool aiEnabled() const;
    [[nodiscard]] bool showSkeleton() const;
    // The "no results" panel: {title, message, action}; empty when it is not shown.
    [[nodiscard]] QVariantMap emptyPanel() const;
    // The seen source types, in first-seen order.
    [[nodiscard]] const QStringList &seenTypes() const { return m_seen; }

    // The groups shown now (feature hits first) and their hits in one list.
    [[nodiscard]] std::vector<SearchGroupView> visibleGroups() const;
    [[nodiscard]] std::vector<SearchHit> flatHits() const;

    // Opens the screen: loads the recent searches and the on-device stores; runs initialQuery
    // at once when it is not blank.
    Q_INVOKABLE void start(const QString &initialQuery);
    // Every change of the field's text.
    Q_INVOKABLE void setQuery(const QString &text);
    // A filter chip, or the "search in every category" action ("all").
    Q_INVOKABLE void chooseFilter(const QString &type);
    // "Lihat semua" of a group.
    Q_INVOKABLE void showAll(const QString &type);
    // Moves the keyboard selection by delta rows.
    Q_INVOKABLE void moveActive(int delta);
    // Enter in the field.
    Q_INVOKABLE void submit();
    // Esc in the field: true when it cleared the query, false when the screen should close.
    Q_INVOKABLE bool escape();
    // Opens the hit at this position of the flat list.
    Q_INVOKABLE void openHit(int index);
    Q_INVOKABLE void askAi();
    Q_INVOKABLE void pickRecent(const QString &text);
    Q_INVOKABLE void removeRecent(const QString &text);
    Q_INVOKABLE void clearRecent();
    // Runs the current query at once (retry, "Lihat semua").
    Q_INVOKABLE void run();

Q_SIGNALS:
    void changed();
    // The view puts text into the field with the caret at its end.
    void fieldTextRequested(const QString &text);
    void toast(const QString &message, bool bad);

private:
    [[nodiscard]] QString q() const { return m_text.trimmed(); }
    [[nodiscard]] std::vector<core::AppFeature> features() const;
    [[nodiscard]] std::vector<SearchHit> currentFeatureHits() const;
    [[nodiscard]] core::SafeGoRouter *router() const;
    [[nodiscard]] QVariantMap hitMap(const SearchHit &hit, int index, bool dark) const;
    void rememberQuery();
    void openRoute(const QString &route);
    void setActive(int index);

    QString m_text;
    QString m_lastText;
    int m_sequence = 0;
    std::unique_ptr<core::ClockTimer> m_debounce;
    bool m_loading = false;
    bool m_offline = false;
    QString m_error;
    QString m_filter = QStringLiteral("all");
    std::vector<SearchGroupView> m_groups;
    QStringList m_seen;
    int m_active = -1;
    QStringList m_recent;
};

} // namespace velto::home::search
