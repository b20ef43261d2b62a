#pragma once

#include "core/json.h"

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
    // The detailed filters (key to value text), as the filter sheet edits them.
    Q_PROPERTY(QVariantMap filters READ filters NOTIFY changed)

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
    [[nodiscard]] QVariantMap filters() const;

    // The list of a status tab; its first page loads when it is first asked for.
    Q_INVOKABLE velto::center::PagedListModel *list(const QString &status);
    // The tile of a loaded row.
    Q_INVOKABLE QVariantMap tile(const QVariant &row) const;
    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void setOpportunity(const QString &key);
    Q_INVOKABLE void setMine(bool on);
    Q_INVOKABLE void setSort(const QString &sort);
    Q_INVOKABLE void applyPreset(const QString &id);
    // "default" (toggles the preset's default mark) or "delete".
    Q_INVOKABLE void presetAction(const QString &id, const QString &action);
    // Saves the current filters as a new preset named name.
    Q_INVOKABLE void savePreset(const QString &name);
    Q_INVOKABLE void refreshAll();
    // The filter sheet's answer: the new detailed filters (empty clears them); the lists reload.
    Q_INVOKABLE void setFilters(const QVariantMap &filters);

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
    core::Json m_presets;
    QString m_query;
    QString m_minScore;
    QString m_sort = QStringLiteral("score");
    QString m_opportunity;
    QString m_view;
    QString m_activePreset;
    bool m_mine = false;
    std::vector<std::pair<QString, QString>> m_filters;
};

} // namespace velto::insights
