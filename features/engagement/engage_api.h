#pragma once

#include "core/json.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_badges.h"
#include "features/engagement/engage_people.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace velto::core {
class VovOda;
}

namespace velto::engage {

struct KudosPage
{
    bool hasMore = false;
    QList<Kudos> items;
};

struct CheckinCode
{
    QString code;
    std::optional<QString> expiresAt;
    QString payload;
};

struct TournamentList
{
    bool canManage = false;
    QList<Tournament> items;
};

struct MatchRoom
{
    QString gameId;
    QString roomCode;
};

struct QuizBank
{
    QStringList categories;
    QList<QuizQuestion> items;
};

// The one gateway of the engagement screens to the back-end: each operation is at most one
// request under "/engage" (or "/games"), answered as typed records. It keeps one cache, the
// user's engagement context for 300 seconds, keyed by the signed-in user and dropped at sign-out.
class EngageApi final
{
public:
    static constexpr qint64 kContextSeconds = 300;

    explicit EngageApi(core::VovOda &api);

    // The process facade over the process client; setInstance replaces it (tests), nullptr
    // restores the default.
    static EngageApi &instance();
    static void setInstance(EngageApi *api);

    QCoro::Task<EngageContext> context();
    // The cached context of the signed-in user, whatever its age.
    [[nodiscard]] std::optional<EngageContext> cachedContext() const;
    // Forgets the cached context (sign-out, another user).
    void clearContext();

    QCoro::Task<EngageMe> me();
    QCoro::Task<QList<EPerson>> people(QString q);
    QCoro::Task<QList<BadgeEntry>> refresh();
    QCoro::Task<BadgeShelf> badges(QString sub = {});
    QCoro::Task<> markSeen(QStringList ids);
    QCoro::Task<Prefs> prefs();
    QCoro::Task<Prefs> updatePrefs(core::Json changes);

    QCoro::Task<core::Json> sendKudos(core::Json body);
    QCoro::Task<KudosPage> kudos(QString scope, std::optional<QString> before = std::nullopt);
    QCoro::Task<Kudos> kudosOne(QString id);
    QCoro::Task<KudosHighlights> highlights(QString month);
    QCoro::Task<CelebrationsData> celebrations(int days);
    QCoro::Task<QList<Greeting>> greetings();
    QCoro::Task<core::Json> greet(core::Json body);

    QCoro::Task<LbMeta> leaderboards();
    QCoro::Task<LbResult> leaderboard(QString board, std::optional<QString> metric,
                                      std::optional<QString> week);

    QCoro::Task<QList<Poll>> polls(QString status, std::optional<QString> conversation);
    QCoro::Task<QList<Poll>> pinnedPolls();
    QCoro::Task<Poll> poll(QString id);
    QCoro::Task<Poll> createPoll(core::Json body);
    QCoro::Task<Poll> updatePoll(QString id, core::Json changes);
    QCoro::Task<core::Json> deletePoll(QString id);
    QCoro::Task<Poll> vote(QString id, QList<qint64> options, std::optional<QString> other);
    QCoro::Task<Poll> retractVote(QString id);
    QCoro::Task<Poll> closePoll(QString id);
    QCoro::Task<qint64> remindPoll(QString id);
    QCoro::Task<Poll> moderateOther(QString id, QString entryId, bool hidden);
    [[nodiscard]] static QString pollExportPath(const QString &id, const QString &format);

    QCoro::Task<QList<EngageEvent>> events(QString range = QStringLiteral("upcoming"),
                                           std::optional<QString> month = std::nullopt);
    QCoro::Task<EngageEvent> event(QString id);
    QCoro::Task<EngageEvent> createEvent(core::Json body);
    QCoro::Task<EngageEvent> updateEvent(QString id, core::Json body);
    QCoro::Task<EngageEvent> rsvp(QString id, QString status);
    QCoro::Task<EngageEvent> cancelEvent(QString id, QString reason);
    QCoro::Task<CheckinCode> checkinCode(QString id);
    QCoro::Task<std::optional<EngageEvent>> checkin(QString eventId, QString code);
    QCoro::Task<std::optional<EngageEvent>> checkinPerson(QString eventId, QString sub);

    QCoro::Task<TournamentList> tournaments(QString status);
    QCoro::Task<TournamentDetail> tournament(QString id);
    QCoro::Task<core::Json> joinTournament(QString id);
    QCoro::Task<core::Json> leaveTournament(QString id);
    QCoro::Task<MatchRoom> matchRoom(QString id, std::optional<QString> matchId);
    QCoro::Task<QuizBank> quizQuestions(QString category, QString q);
    QCoro::Task<core::Json> createQuestion(core::Json body);
    QCoro::Task<core::Json> updateQuestion(QString id, core::Json body);
    QCoro::Task<core::Json> deleteQuestion(QString id);

private:
    [[nodiscard]] QString userKey() const;

    core::VovOda &m_api;
    std::optional<EngageContext> m_context;
    QDateTime m_contextAt;
    QString m_contextUser;
};

// Reports celebrated badges seen without waiting; a failure leaves them unseen on the server, so
// the next visit celebrates them again.
void reportSeen(const QStringList &ids);

} // namespace velto::engage
