#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {
class FormPageState;
class PagedListModel;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::marketing {

class AdsSummaryState;

// The ads metrics: the entries filtered by dates, campaign and platform, the summary above them,
// the export, and adding, editing and deleting entries.
// Not final: QML derives from the types it creates.
class AdsMetricsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    Q_PROPERTY(velto::center::marketing::AdsSummaryState *summary READ summary CONSTANT)
    Q_PROPERTY(QString platform READ platform NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList platformOptions READ platformOptions CONSTANT)
    // The date chip's text and whether a range is set ("Rentang tanggal" without one).
    Q_PROPERTY(QString dateChip READ dateChip NOTIFY filtersChanged)
    Q_PROPERTY(bool rangeSet READ rangeSet NOTIFY filtersChanged)
    Q_PROPERTY(QString dateFrom READ dateFrom NOTIFY filtersChanged)
    Q_PROPERTY(QString dateTo READ dateTo NOTIFY filtersChanged)
    Q_PROPERTY(QString campaignChip READ campaignChip NOTIFY filtersChanged)
    Q_PROPERTY(bool campaignSet READ campaignSet NOTIFY filtersChanged)
    Q_PROPERTY(QVariantMap exportRequest READ exportRequest NOTIFY filtersChanged)
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(bool canDelete READ canDelete CONSTANT)

public:
    explicit AdsMetricsState(QObject *parent = nullptr);
    AdsMetricsState(CenterApi &api, QObject *parent = nullptr);
    ~AdsMetricsState() override;

    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] AdsSummaryState *summary() const { return m_summary; }
    [[nodiscard]] QString platform() const { return m_platform; }
    [[nodiscard]] QVariantList platformOptions() const;
    [[nodiscard]] QString dateChip() const;
    [[nodiscard]] bool rangeSet() const { return !m_from.isEmpty(); }
    [[nodiscard]] QString dateFrom() const { return m_from; }
    [[nodiscard]] QString dateTo() const { return m_to; }
    [[nodiscard]] QString campaignChip() const;
    [[nodiscard]] bool campaignSet() const { return !m_campaignId.isEmpty(); }
    [[nodiscard]] QVariantMap exportRequest() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canDelete() const;

    [[nodiscard]] CenterQuery query() const;

    Q_INVOKABLE static QVariantMap row(const QVariantMap &entry);
    Q_INVOKABLE static QVariantMap sheet(const QVariantMap &entry);

    // The list only; the summary does not depend on the platform.
    Q_INVOKABLE void setPlatform(const QString &platform);
    // A range picked ("yyyy-MM-dd"); a cancelled picker changes nothing.
    Q_INVOKABLE void setRange(const QString &from, const QString &to);
    Q_INVOKABLE void clearRange();
    Q_INVOKABLE velto::center::SearchPickerState *campaignPicker();
    Q_INVOKABLE void chooseCampaign(const QVariantMap &item);
    // The summary again and the list from its first page.
    Q_INVOKABLE void reload();
    // "Satu entri": the entry form for a new entry.
    Q_INVOKABLE void createOne();
    Q_INVOKABLE void edit(const QVariantMap &entry);
    Q_INVOKABLE void remove(const QVariantMap &entry);

Q_SIGNALS:
    void filtersChanged();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);

private:
    QCoro::Task<> refreshList();
    QCoro::Task<> runRemove(QString id);
    void openForm(const QString &title, const core::Json &initial, const QString &id);

    CenterApi &m_api;
    PagedListModel *m_list;
    AdsSummaryState *m_summary;
    QString m_platform;
    QString m_from;
    QString m_to;
    QString m_campaignId;
    QString m_campaignName;
    QPointer<SearchPickerState> m_picker;
    QPointer<FormPageState> m_form;
};

// The summary of the ads metrics for a grouping and a date range: four tiles with the overall
// ROAS, and a chart by month or one line per platform or campaign.
class AdsSummaryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the ads metrics screen")
    // "skeleton", "error" or "ready", and the failure panel.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(QString groupBy READ groupBy NOTIFY changed)
    Q_PROPERTY(QVariantList groupOptions READ groupOptions CONSTANT)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // By month: the chart's labels and its two series.
    Q_PROPERTY(QVariantList labels READ labels NOTIFY changed)
    Q_PROPERTY(QVariantList spent READ spent NOTIFY changed)
    Q_PROPERTY(QVariantList revenue READ revenue NOTIFY changed)
    // Otherwise: [{name, line, roas}].
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)

public:
    AdsSummaryState(CenterApi &api, QObject *parent);

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QString groupBy() const { return m_groupBy; }
    [[nodiscard]] QVariantList groupOptions() const;
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] bool empty() const { return m_items.empty(); }
    [[nodiscard]] QVariantList labels() const;
    [[nodiscard]] QVariantList spent() const;
    [[nodiscard]] QVariantList revenue() const;
    [[nodiscard]] QVariantList lines() const;

    Q_INVOKABLE void setGroupBy(const QString &groupBy);
    Q_INVOKABLE void retry();
    void load(const QString &from, const QString &to);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    CenterApi &m_api;
    QString m_groupBy = QStringLiteral("month");
    QString m_from;
    QString m_to;
    std::vector<core::Json> m_items;
    bool m_loaded = false;
    QVariantMap m_failure;
    quint64 m_generation = 0;
};

} // namespace velto::center::marketing
