#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace velto::meet {

// What a join link or code turned into before any request: a slug, a hand-off link still to ask,
// or the failure to show.
struct MeetJoinTarget
{
    std::optional<QString> slug;
    bool direct = false;         // the join skips the pre-join check
    std::optional<QUrl> handoff; // a chat hand-off link to resolve
    std::optional<QString> failure;
};

// Whether text is a meeting slug: 3 to 80 lower-case letters, digits and hyphens.
[[nodiscard]] bool isMeetSlug(const QString &text);
// Decodes, trims and lower-cases a slug candidate.
[[nodiscard]] QString cleanMeetSlug(const QString &text);
// Resolves the join route's "url" and "slug" without asking anyone.
[[nodiscard]] MeetJoinTarget resolveMeetJoin(const QString &url, const QString &slug);
// Asks a chat hand-off link for the meeting behind it, without following redirects, within limit
// on the program clock; fails with a message the join page shows.
QCoro::Task<QString> slugFromHandoff(QUrl link, std::chrono::milliseconds limit);

// The join page: turns a slug, a meeting link or a chat hand-off link into the meeting to open.
class MeetJoinScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "waiting", "error" or "room".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The meeting to open once phase is "room".
    Q_PROPERTY(QString slug READ slug NOTIFY changed)
    // The room opens without the pre-join check (a call handed over from chat).
    Q_PROPERTY(bool direct READ direct NOTIFY changed)
    Q_PROPERTY(bool audioOnly READ audioOnly NOTIFY changed)
    // The failure as the error page words it.
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
public:
    explicit MeetJoinScreenState(QObject *parent = nullptr);
    ~MeetJoinScreenState() override;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QString slug() const { return m_slug.value_or(QString()); }
    [[nodiscard]] bool direct() const { return m_direct; }
    [[nodiscard]] bool audioOnly() const { return m_audio; }
    [[nodiscard]] QString failureText() const { return m_failure.value_or(QString()); }

    // The limit of a hand-off answer (tests shorten nothing: they move the clock).
    static constexpr std::chrono::milliseconds kHandoffLimit{20'000};

    // Runs once with the route's arguments {"url", "slug", "audio"}.
    Q_INVOKABLE void start(const QVariantMap &args);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> handoff(QUrl link);

    bool m_started = false;
    std::optional<QString> m_slug;
    bool m_direct = false;
    bool m_audio = false;
    std::optional<QString> m_failure;
};

} // namespace velto::meet
