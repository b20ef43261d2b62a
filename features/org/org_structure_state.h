#pragma once

#include "features/org/org_card_model.h"
#include "features/org/org_layout.h"

#include <QObject>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace velto::org {

class ChartView;
class OrgView;

// The positions the structure starts with collapsed: every position at depth 2 or deeper that
// has children, except the ancestors of the user's own positions.
[[nodiscard]] QSet<QString> initialCollapsed(const OrgTree &tree, const OrgView &view);
// The hits of a query sorted shallowest first, then in the order of the answer.
[[nodiscard]] QStringList sortedHits(const OrgTree &tree, const QStringList &hits);

// "Struktur Jabatan": the organisation's positions as a chart or an indented list, with the
// user's own positions and manager, a search that steps from hit to hit, and the way into the HR
// summary.
class OrgStructureState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The list view instead of the chart.
    Q_PROPERTY(bool asList READ asList WRITE setAsList NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // "<n> cocok", "Tidak ada" or "" without a query.
    Q_PROPERTY(QString hitText READ hitText NOTIFY changed)
    // "Hasil berikutnya" (two hits or more) and "Tampilkan" (exactly one).
    Q_PROPERTY(bool canStep READ canStep NOTIFY changed)
    Q_PROPERTY(bool canShow READ canShow NOTIFY changed)
    // The header card: {title, unit, others, hasManager, manager: {...}, managerNote}.
    Q_PROPERTY(QVariantMap mine READ mine NOTIFY changed)
    Q_PROPERTY(bool canSeeHrSummary READ canSeeHrSummary NOTIFY changed)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    // The chart: the cards [{id, x, y, ...}] near the viewport, links and the chart's size.
    Q_PROPERTY(velto::org::OrgCardModel *cards READ cards CONSTANT)
    Q_PROPERTY(QVariantList edges READ edges NOTIFY changed)
    // The part of the chart (chart coordinates, within its box) whose links are painted, and
    // the zoom they are painted for: the viewport and some room around it.
    Q_PROPERTY(QRectF paintWindow READ paintWindow NOTIFY windowChanged)
    Q_PROPERTY(double paintScale READ paintScale NOTIFY windowChanged)
    Q_PROPERTY(QSizeF chartSize READ chartSize NOTIFY changed)
    // The list: rows [{id, title, unit, depth, expanded, hasChildren, hit, dotted, holders}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The project groups and the chart's note about them.
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    Q_PROPERTY(QString projectNote READ projectNote NOTIFY changed)
    Q_PROPERTY(velto::org::ChartView *chart READ chart CONSTANT)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)

public:
    enum class Phase { Loading, Failed, Ready };
    Q_ENUM(Phase)

    explicit OrgStructureState(QObject *parent = nullptr);
    ~OrgStructureState() override;

    [[nodiscard]] Phase phase() const;
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] bool asList() const { return m_asList; }
    void setAsList(bool asList);
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &text);
    [[nodiscard]] QString hitText() const;
    [[nodiscard]] bool canStep() const { return m_hits.size() >= 2; }
    [[nodiscard]] bool canShow() const { return m_hits.size() == 1; }
    [[nodiscard]] QVariantMap mine() const;
    [[nodiscard]] bool canSeeHrSummary() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] OrgCardModel *cards() const { return m_cards; }
    [[nodiscard]] QVariantList edges() const { return m_edges; }
    [[nodiscard]] QSizeF chartSize() const { return m_layout.size; }
    [[nodiscard]] QRectF paintWindow() const;
    [[nodiscard]] double paintScale() const { return m_windowZoom; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] QString projectNote() const;
    [[nodiscard]] ChartView *chart() const { return m_chart; }
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    [[nodiscard]] const QSet<QString> &collapsed() const { return m_collapsed; }
    [[nodiscard]] int hitIndex() const { return m_hitIndex; }

    // Enter and "Tampilkan": the first hit; "Hasil berikutnya": the next, wrapping.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void next();
    // Opens or closes a position's children.
    Q_INVOKABLE void toggle(const QString &id);
    // A holder's profile sheet: {name, initials, avatarUrl, role, unit, rangkap}; empty without
    // a card. holder -1 is the manager; a project leader is (group, leader) through leader().
    Q_INVOKABLE [[nodiscard]] QVariantMap profile(const QString &positionId, int holder) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap managerProfile() const;
    Q_INVOKABLE [[nodiscard]] QVariantMap leaderProfile(int group, int leader) const;
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();
    void windowChanged();

private:
    void follow();
    // Moves the window of made cards when the viewport has come near its edge, changed its zoom
    // much, or (force) the layout changed.
    void moveWindow(bool force);
    void rebuild();
    void runSearch(bool next);
    void listRows(const OrgPosition &p, int depth, const QSet<QString> &hits,
                  QSet<QString> &visited, QVariantList &out) const;
    [[nodiscard]] bool subtreeHas(const QString &id, const QSet<QString> &hits,
                                  QSet<QString> &seen) const;

    std::shared_ptr<const OrgView> m_view;
    std::unique_ptr<OrgTree> m_tree;
    bool m_asList = false;
    QString m_query;
    int m_hitIndex = 0;
    bool m_seeded = false;
    QSet<QString> m_collapsed;
    QStringList m_hits;
    OrgLayout m_layout;
    OrgCardModel *m_cards;
    QVariantList m_edges;
    // The window of made cards in chart coordinates, the zoom it was made for (0: none yet) and
    // whether the viewport's size was known then.
    QRectF m_window;
    double m_windowZoom = 0;
    bool m_windowSeen = false;
    ChartView *m_chart;
    bool m_refreshing = false;
};

} // namespace velto::org
