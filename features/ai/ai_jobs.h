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

namespace velto::core {
class ClockTimer;
}

namespace velto::ai {

class AiApi;

// The answer modes, in the order the composer offers them and the job views read them.
struct AiMode
{
    const char16_t *id;
    const char16_t *label;
    const char16_t *icon; // Material icon name
};
inline constexpr AiMode aiModes[] = {
    {u"auto", u"Otomatis", u"auto_awesome"},
    {u"research", u"Riset web", u"travel_explore"},
    {u"document", u"Dokumen VELTO", u"description"},
    {u"project", u"Persiapan projek", u"rocket_launch"},
};
// The icon of a mode; an unknown mode or none gives the "auto" icon.
[[nodiscard]] QString modeIcon(const std::optional<QString> &mode);

// A job as its list row, card and detail read it: {id, title, status, tone, active, progress
// (-1 when unknown), progressText, lastStep, when, modeIcon, threadId}.
[[nodiscard]] QVariantMap jobRow(const AiJob &job);

// Opens a job's detail page, and the AI workspace on a thread.
void openJobPage(const QString &jobId);
void openThreadPage(const QString &threadId);

// The card of one background job inside an answer: it follows the job while it runs (every 4
// seconds, 10 after a failed request) and says once when it has finished.
class AiJobCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The job to follow.
    Q_PROPERTY(QString jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
    // The card's title: the job's, "Memuat pekerjaan…" before it is known, "Pekerjaan latar"
    // when the server does not know it.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The job as jobRow() gives it; empty before it is known.
    Q_PROPERTY(QVariantMap job READ job NOTIFY changed)
    // The line under the card.
    Q_PROPERTY(QString hint READ hint NOTIFY changed)

public:
    static constexpr std::chrono::seconds kPoll{4};
    static constexpr std::chrono::seconds kRetry{10};

    explicit AiJobCardState(QObject *parent = nullptr);
    AiJobCardState(AiApi &api, QObject *parent = nullptr);
    ~AiJobCardState() override;

    [[nodiscard]] const QString &jobId() const { return m_jobId; }
    void setJobId(const QString &id);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantMap job() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] const std::optional<AiJob> &current() const { return m_job; }
    [[nodiscard]] bool isPolling() const;

    // Loads the job now (also when its detail page closes).
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void jobIdChanged();
    void changed();
    // The job left the active state while the card watched it.
    void done();

private:
    QCoro::Task<> load();

    AiApi &m_api;
    QString m_jobId;
    std::optional<AiJob> m_job;
    bool m_notFound = false;
    std::unique_ptr<core::ClockTimer> m_timer;
};

} // namespace velto::ai
