#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace velto::insights {

class InsightsApi;

// The document-library scan: starting a dry run and then the import, following a running scan
// every 3 seconds, and the report of the latest run.
// Not final: QML derives from the types it creates.
class ComplianceScanState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool running READ isRunning NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool useAi READ useAi WRITE setUseAi NOTIFY changed)
    Q_PROPERTY(QString limit READ limit WRITE setLimit NOTIFY changed)
    // "Memindai 3 dari 10 dokumen…" and its share 0..1.
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The server is still listing the documents (no total yet).
    Q_PROPERTY(bool preparing READ isPreparing NOTIFY changed)
    // The latest run's report; empty when there is none. {title, badge, badgeTone, line, error,
    // stats: [{label, value, tone}], centerTitle, center: [...], bars: [{title, tone, rows}],
    // samples: [{icon, title, subtitle}], action: "import" | "review" | ""}.
    Q_PROPERTY(QVariantMap report READ report NOTIFY changed)
    // Whether the poll timer exists (a scan is being followed).
    Q_PROPERTY(bool polling READ isPolling NOTIFY changed)

public:
    explicit ComplianceScanState(QObject *parent = nullptr);
    ComplianceScanState(InsightsApi &api, QObject *parent = nullptr);
    ~ComplianceScanState() override;

    [[nodiscard]] bool hasStatus() const { return m_status.has_value(); }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool useAi() const { return m_useAi; }
    void setUseAi(bool on);
    [[nodiscard]] QString limit() const { return m_limit; }
    void setLimit(const QString &limit);
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] bool isPreparing() const;
    [[nodiscard]] QVariantMap report() const;
    [[nodiscard]] bool isPolling() const { return m_timer != nullptr; }

    // Poll interval (tests shorten it).
    void setPollInterval(std::chrono::milliseconds interval) { m_interval = interval; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void startDryRun();
    // The import that follows a dry run, with the dry run's AI setting.
    Q_INVOKABLE void startImport();
    // The question before the import: {title, message}.
    Q_INVOKABLE QVariantMap importPrompt() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> refreshTask();
    QCoro::Task<> startTask(bool dryRun, bool llm);
    void ensureTimer();
    [[nodiscard]] core::Json last() const;

    InsightsApi &m_api;
    std::optional<core::Json> m_status;
    std::exception_ptr m_error;
    bool m_busy = false;
    bool m_useAi = false;
    QString m_limit;
    std::unique_ptr<QTimer> m_timer;
    std::chrono::milliseconds m_interval{3000};
};

} // namespace velto::insights
