#pragma once

#include "core/json.h"
#include "features/insights/tender_filter_state.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <utility>
#include <vector>

namespace velto::center {
class PagedListModel;
}

namespace velto::insights {

class InsightsApi;

// The tender radar: one paged list per status tab under one set of filters, the tab counts and
// the saved filter presets (applied, made default, deleted, saved).
// Not final: QML derives from the types it creates.
class TenderRadarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The tabs: [{key, label, count}].
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    // The user may add a tender by hand.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    // The opportunity chips: [{key, label, count, active}].
    Q_PROPERTY(QVariantList opportunityChips READ opportunityChips NOTIFY changed)
    Q_PROPERTY(bool mine READ mine NOTIFY changed)
    Q_PROPERTY(QString sort READ sort NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    // The presets: [{id, name, isDefault, active}].
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
    // The detailed filters in their order, as the filter sheet edits them: [{key, value}].
    Q_PROPERTY(QVariantList filters READ filterList NOTIFY changed)
    // The number of detailed filters and the filter button's tooltip.
    Q_PROPERTY(int filterCount READ filterCount NOTIFY changed)
    Q_PROPERTY(QString filterTip READ filterTip NOTIFY changed)
    // One removable chip per detailed filter, in the filters' order: [{key, label}].
    Q_PROPERTY(QVariantList filterSummary READ filterSummary NOTIFY changed)
    // The view and preset chips: [{key, label, tooltip, chosen, presetId, preset}].
    Q_PROPERTY(QVariantList viewChips READ viewChips NOTIFY changed)
    // The note on the packages the open-opportunity view hides: {shown, text, showAll}.
    Q_PROPERTY(QVariantMap viewNote READ viewNote NOTIFY changed)
    // The minimum-score chips: [{key, label}], led by the all-chip.
    Q_PROPERTY(QVariantList scoreChips READ scoreChips CONSTANT)
    Q_PROPERTY(QString minScore READ minScore NOTIFY changed)
    Q_PROPERTY(QString opportunity READ opportunity NOTIFY changed)
    Q_PROPERTY(QString view READ view NOTIFY changed)
    // The sort menu: [{value, label, current}].
    Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY changed)

public:
    explicit TenderRadarState(QObject *parent = nullptr);
    TenderRadarState(InsightsApi &api, QObject *parent = nullptr);
    ~TenderRadarState() override;

    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] QVariantList opportunityChips() const;
    [[nodiscard]] bool mine() const { return m_mine; }
    [[nodiscard]] QString sort() const { return m_sort; }
    [[nodiscard]] QString query() const { return m_query; }
    [[nodiscard]] QVariantList presets() const;
    [[nodiscard]] const TenderFilters &filters() const { return m_filters; }
    [[nodiscard]] QVariantList filterList() const { return velto::insights::filterList(m_filters); }
    [[nodiscard]] int filterCount() const { return static_cast<int>(m_filters.size()); }
    [[nodiscard]] QString filterTip() const;
    [[nodiscard]] QVariantList filterSummary() const;
    [[nodiscard]] QVariantList viewChips() const;
    [[nodiscard]] QVariantMap viewNote() const;
    [[nodiscard]] static QVariantList scoreChips();
    [[nodiscard]] QString minScore() const { return m_minScore; }
    [[nodiscard]] QString opportunity() const { return m_opportunity; }
    [[nodiscard]] QString view() const { return m_view; }
    [[nodiscard]] QVariantList sortOptions() const;
    [[nodiscard]] QString activePreset() const { return m_activePreset; }

    // The first tab to show for a tab key: its index, or the "baru" tab's for an unknown key.
    Q_INVOKABLE static int tabIndex(const QString &key);
    // The empty list's title and text of a tab.
    Q_INVOKABLE static QString emptyTitle(const QString &status);
    Q_INVOKABLE static QString emptyText(const QString &status);
    // The label of one detailed filter's chip.
    [[nodiscard]] static QString filterLabel(const QString &key, const QString &value);

    // The list of a status tab; its first page loads when it is first asked for.
    Q_INVOKABLE velto::center::PagedListModel *list(const QString &status);
    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void setOpportunity(const QString &key);
    Q_INVOKABLE void setMine(bool on);
    Q_INVOKABLE void setSort(const QString &sort);
    Q_INVOKABLE void setMinScore(const QString &key);
    // "" shows the open opportunities and drops the detailed filters; "all" shows every package.
    Q_INVOKABLE void setView(const QString &view);
    // A filter chip was deleted.
    Q_INVOKABLE void removeFilter(const QString &key);
    Q_INVOKABLE void applyPreset(const QString &id);
    // "default" (toggles the preset's default mark) or "delete".
    Q_INVOKABLE void presetAction(const QString &id, const QString &action);
    // Saves the current filters as a new preset named name.
    Q_INVOKABLE void savePreset(const QString &name);
    Q_INVOKABLE void refreshAll();
    // The filter sheet's answer: the new detailed filters, [{key, value}] (empty clears them);
    // the lists reload.
    Q_INVOKABLE void applyFilters(const QVariantList &filters) { setFilters(filtersOf(filters)); }
    void setFilters(const TenderFilters &filters);

    // The parameters of the current filters, in the order presets keep them.
    [[nodiscard]] std::vector<std::pair<QString, QString>> params() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> loadPresets();
    QCoro::Task<> savePresets(core::Json list, QString success, bool clearActive);
    void apply(const core::Json &preset);

    InsightsApi &m_api;
    QHash<QString, std::shared_ptr<center::PagedListModel>> m_lists;
    core::Json m_counts;
    core::Json m_can;
    core::Json m_opportunityCounts;
    core::Json m_viewNote;
    core::Json m_presets;
    QString m_query;
    QString m_minScore;
    QString m_sort = QStringLiteral("score");
    QString m_opportunity;
    QString m_view;
    QString m_activePreset;
    bool m_mine = false;
    TenderFilters m_filters;
};

} // namespace velto::insights
