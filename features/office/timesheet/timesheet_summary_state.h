#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <utility>

namespace velto::office {

class OfficeApi;

// The hours logged over a date range, grouped by project, person or day, with the totals, a
// chart and a row per group; the range's entries export as a workbook.
class TimesheetSummaryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "week", "month", "last_month", "quarter" or "custom".
    Q_PROPERTY(QString preset READ preset NOTIFY changed)
    // "project", "user" or "day".
    Q_PROPERTY(QString group READ group NOTIFY changed)
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    Q_PROPERTY(QVariantList groups READ groups CONSTANT)
    // "loading", "failed" or "shown".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    // The four tiles: {value, label, icon, tone}.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // The chart: {kind "day" | "bars" | "none", labels, values, items [{label, value, text}]}.
    Q_PROPERTY(QVariantMap chart READ chart NOTIFY changed)
    // The group rows: {icon, title, subtitle, trailing}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The range as day keys, for the range picker.
    Q_PROPERTY(QString from READ from NOTIFY changed)
    Q_PROPERTY(QString to READ to NOTIFY changed)

public:
    explicit TimesheetSummaryState(QObject *parent = nullptr);
    TimesheetSummaryState(OfficeApi &api, QObject *parent = nullptr);

    // The range of a preset counted from today, in calendar days.
    [[nodiscard]] static std::pair<QDate, QDate> presetRange(const QString &preset,
                                                             const QDate &today);

    Q_INVOKABLE void open();
    // Any preset but "custom"; "custom" goes through chooseRange.
    Q_INVOKABLE void choosePreset(const QString &preset);
    Q_INVOKABLE void chooseRange(const QString &from, const QString &to);
    Q_INVOKABLE void chooseGroup(const QString &group);
    Q_INVOKABLE void reload();
    // The export: {path, fileName, mime, query {from, to}}.
    Q_INVOKABLE QVariantMap exportRequest() const;
    // Today's key: the last day the range picker offers.
    Q_INVOKABLE QString today() const;

    [[nodiscard]] QString preset() const { return m_preset; }
    [[nodiscard]] QString group() const { return m_group; }
    [[nodiscard]] QVariantList presets() const;
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] QString content() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QString caption() const;
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantMap chart() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString from() const;
    [[nodiscard]] QString to() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();
    [[nodiscard]] core::Json summary() const;
    [[nodiscard]] std::vector<core::Json> groupRows() const;

    OfficeApi &m_api;
    QString m_preset = QStringLiteral("month");
    QString m_group = QStringLiteral("project");
    QDate m_start, m_end;
    std::shared_ptr<const core::Json> m_summary;
    QVariantMap m_failure;
    bool m_loading = true;
    quint64 m_epoch = 0;
};

} // namespace velto::office
