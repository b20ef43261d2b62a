#pragma once

#include "features/ai/ai_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::ai {

class AiApi;

// The list of the user's background jobs ("Pekerjaan latar"): refreshed every 5 seconds while
// one of them runs.
class AiJobsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The jobs as rows (see jobRow); empty before the first answer.
    Q_PROPERTY(QVariantList jobs READ jobs NOTIFY changed)
    // The first answer has arrived.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // Why the last refresh failed; empty when it did not.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The server offers no background jobs.
    Q_PROPERTY(bool notSupported READ notSupported NOTIFY changed)

public:
    static constexpr std::chrono::seconds kPoll{5};

    explicit AiJobsState(QObject *parent = nullptr);
    AiJobsState(AiApi &api, QObject *parent = nullptr);
    ~AiJobsState() override;

    [[nodiscard]] QVariantList jobs() const;
    [[nodiscard]] bool isLoaded() const { return m_jobs.has_value(); }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool notSupported() const { return m_notSupported; }
    [[nodiscard]] bool isPolling() const;

    Q_INVOKABLE void reload();
    // Opens a job's detail page.
    Q_INVOKABLE void open(const QString &jobId) const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    AiApi &m_api;
    std::optional<std::vector<AiJob>> m_jobs;
    QString m_error;
    bool m_notSupported = false;
    std::unique_ptr<core::ClockTimer> m_timer;
};

// One background job in full: its progress, steps, result, files and sources, refreshed every
// 3 seconds while it runs (8 after a failed request), and its cancellation.
class AiJobDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
    // The job as jobRow() gives it, with {text, blocks, steps, stepSummary, files, sources};
    // empty before it is known.
    Q_PROPERTY(QVariantMap job READ job NOTIFY changed)
    // Why the job could not be loaded (shown while it is not known).
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // A cancellation is on its way.
    Q_PROPERTY(bool cancelling READ isCancelling NOTIFY changed)
    // Dark palette (result text colours).
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY changed)

public:
    static constexpr std::chrono::seconds kPoll{3};
    static constexpr std::chrono::seconds kRetry{8};

    explicit AiJobDetailState(QObject *parent = nullptr);
    AiJobDetailState(AiApi &api, QObject *parent = nullptr);
    ~AiJobDetailState() override;

    [[nodiscard]] const QString &jobId() const { return m_jobId; }
    void setJobId(const QString &id);
    [[nodiscard]] QVariantMap job() const;
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool isCancelling() const { return m_cancelling; }
    [[nodiscard]] bool isPolling() const;

    Q_INVOKABLE void reload();
    // Cancels the job (the page has asked the user).
    Q_INVOKABLE void cancel();
    // Opens a produced file of the result.
    Q_INVOKABLE void openFile(const QVariantMap &file);
    Q_INVOKABLE void openFileWith(const QVariantMap &file) { openFile(file); }
    Q_INVOKABLE void shareFile(const QVariantMap &file);
    Q_INVOKABLE void editFile(const QVariantMap &file);
    // Opens the job's conversation in the AI workspace.
    Q_INVOKABLE void openThread() const;

Q_SIGNALS:
    void jobIdChanged();
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> load();
    QCoro::Task<> cancelJob();

    AiApi &m_api;
    QString m_jobId;
    std::optional<AiJob> m_job;
    QString m_error;
    bool m_cancelling = false;
    bool m_dark = false;
    std::unique_ptr<core::ClockTimer> m_timer;
};

} // namespace velto::ai
