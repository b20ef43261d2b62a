/*
 * Holds the value records for polls, events, tournaments, leaderboards and quiz questions, which
 * static fromJson functions fill and callers then read as ordinary fields. A std::optional field
 * marks a value that may be missing, as opposed to one that is zero or empty; many of the others
 * start with a default. Times stay as received text and are parsed on request. The small member
 * questions combine stored fields, and those about deadlines also read the current time, so their
 * answer can change while the record does not.
 */
#pragma once

#include "core/json.h"
#include "features/engagement/engage_people.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace velto::engage {

struct PollOption
{
    qint64 index = 0;
    QString text;
    // votes, pct and voters are unset when the answer leaves them out, which is not the same as
    // having no votes.
    std::optional<qint64> votes;
    std::optional<double> pct;
    std::optional<QList<EPerson>> voters;
    bool isOther = false;

    [[nodiscard]] static PollOption fromJson(const core::Json &value, qint64 position);
};

struct PollOtherAnswer
{
    QString text;
    qint64 count = 0;
};

struct PollOtherEntry
{
    QString id;
    QString text;
    QString createdAt;
    bool hidden = false;
    std::optional<EPerson> person;
};

// The free-text answers of a poll.
struct PollOther
{
    std::optional<QString> mine;
    // answers and entries are read separately, so test each one before use; either can be set
    // without the other.
    std::optional<QList<PollOtherAnswer>> answers;
    std::optional<QList<PollOtherEntry>> entries;

    [[nodiscard]] static PollOther fromJson(const core::Json &value);
};

// An engagement poll.
struct Poll
{
    QString id;
    QString question;
    QString description;
    QString createdAt;
    QList<PollOption> options;
    bool multi = false;
    bool anonymous = false;
    bool closed = false;
    bool canManage = false;
    bool resultsVisible = false;
    // Kept as the received text; expired() and pollDeadlineText() parse it when called.
    std::optional<QString> deadline;
    std::optional<QString> conversationId;
    std::optional<Audience> audience;
    EPerson creator;
    std::optional<qint64> totalVotes;
    qint64 voterCount = 0;
    // Empty means that the user has not voted; voted() and the status text rest on this alone.
    QList<qint64> myVotes;
    bool allowChange = true;
    bool locked = false;
    // The value a poll keeps when the answer names none; the parser hands it in as the fallback.
    QString resultsVisibility = QStringLiteral("after_vote");
    std::optional<qint64> otherIndex;
    std::optional<PollOther> other;
    bool campaign = false;
    bool pinned = false;
    bool canExport = false;
    std::optional<QString> chatMessageId;

    [[nodiscard]] static Poll fromJson(const core::Json &value);
    [[nodiscard]] static QList<Poll> list(const core::Json &value);
    // Closed, or its deadline lies before now.
    [[nodiscard]] bool expired() const;
    // Says nothing of an earlier vote: a caller that offers to change one has to look at voted()
    // and allowChange as well.
    [[nodiscard]] bool canVote() const { return !expired() && !locked; }
    [[nodiscard]] bool voted() const { return !myVotes.isEmpty(); }
    // For views: the tile's and the pinned card's texts.
    [[nodiscard]] QVariantMap toVariant() const;
};

// "Ditutup", "Tanpa batas waktu", "Berakhir", "Berakhir <m> menit lagi", "Berakhir <h> jam lagi"
// or "Sampai <date and time>".
[[nodiscard]] QString pollDeadlineText(const Poll &poll);

struct EventCounts
{
    qint64 going = 0;
    qint64 maybe = 0;
    qint64 waitlist = 0;
    qint64 checkedIn = 0;

    [[nodiscard]] static EventCounts fromJson(const core::Json &value);
};

// A company event.
struct EngageEvent
{
    QString id;
    QString title = QStringLiteral("Acara");
    QString description;
    QString kind = QStringLiteral("event");
    QString startsAt;
    QString location;
    std::optional<QString> endsAt;
    std::optional<QString> mapUrl;
    std::optional<QString> signupDeadline;
    std::optional<QString> conversationId;
    std::optional<QString> cancelReason;
    std::optional<QString> myRsvp;
    // lat and lng serve the map link only as a pair; one without the other is passed over.
    std::optional<double> lat;
    std::optional<double> lng;
    std::optional<qint64> capacity;
    std::optional<Audience> audience;
    EPerson organizer;
    EventCounts counts;
    bool myCheckedIn = false;
    bool canManage = false;
    bool cancelled = false;
    QList<qint64> reminders;
    QList<EPerson> going;
    QList<EPerson> maybe;
    QList<EPerson> waitlist;

    [[nodiscard]] static EngageEvent fromJson(const core::Json &value);
    [[nodiscard]] static QList<EngageEvent> list(const core::Json &value);
    [[nodiscard]] std::optional<QDateTime> start() const;
    [[nodiscard]] std::optional<QDateTime> end() const;
    [[nodiscard]] bool teambuilding() const { return kind == u"teambuilding"; }
    [[nodiscard]] bool past() const;
    // Looks at the signup deadline alone. Capacity, cancellation and past() are separate questions
    // for the caller.
    [[nodiscard]] bool signupClosed() const;
    [[nodiscard]] std::optional<QString> mapLink() const;
};

// A game tournament.
struct Tournament
{
    QString id;
    QString gameId;
    QString gameName = QStringLiteral("Permainan");
    QString name = QStringLiteral("Turnamen");
    QString format = QStringLiteral("bracket");
    QString status = QStringLiteral("signup");
    QString rules;
    std::optional<QString> signupDeadline;
    std::optional<QString> endsAt;
    qint64 maxPlayers = 0;
    qint64 players = 0;
    bool joined = false;
    std::optional<EPerson> champion;

    [[nodiscard]] static Tournament fromJson(const core::Json &value);
    [[nodiscard]] bool bracket() const { return format == u"bracket"; }
};

struct TMatch
{
    QString id;
    // playable() accepts "ready" and "playing", so a match whose status is missing stays at
    // "pending" and cannot be played.
    QString status = QStringLiteral("pending");
    std::optional<EPerson> a;
    std::optional<EPerson> b;
    std::optional<QString> winner;
    bool mine = false;

    [[nodiscard]] static TMatch fromJson(const core::Json &value);
    [[nodiscard]] static std::optional<TMatch> opt(const core::Json &value);
    [[nodiscard]] bool playable() const
    {
        return mine && (status == u"ready" || status == u"playing");
    }
};

struct TRound
{
    QString label;
    std::optional<QString> deadline;
    QList<TMatch> matches;

    [[nodiscard]] static TRound fromJson(const core::Json &value);
};

// TournamentDetail::fromJson fills this by position, so adding or moving a field here means
// changing that initialiser too.
struct TStanding
{
    EPerson person;
    qint64 played = 0;
    qint64 points = 0;
    qint64 rank = 0;
    qint64 wins = 0;
};

struct TournamentDetail
{
    Tournament tournament;
    QList<EPerson> participants;
    QList<TRound> rounds;
    QList<TStanding> standings;
    // Unset when the answer brings no match object, instead of a match filled with defaults.
    std::optional<TMatch> myNextMatch;

    [[nodiscard]] static TournamentDetail fromJson(const core::Json &object);
};

struct LbBoard
{
    QString id;
    QString title;

    [[nodiscard]] static LbBoard fromJson(const core::Json &value);
};

// The leaderboard catalogue.
struct LbMeta
{
    // Filled by position in LbMeta::fromJson, as is PointsRule, so the field order matters.
    struct Metric
    {
        QString id;
        QString label;
    };
    struct PointsRule
    {
        QString kind;
        QString label;
        qint64 points = 0;
    };
    QList<LbBoard> boards;
    QList<Metric> metrics;
    QList<PointsRule> pointsRules;
    bool optedOut = false;

    [[nodiscard]] static LbMeta fromJson(const core::Json &object);
};

struct LbEntry
{
    qint64 rank = 0;
    qint64 value = 0;
    EPerson person;
    bool me = false;
    // A list of pairs and not a map, so the parts keep the order in which the JSON object was
    // walked.
    QList<std::pair<QString, qint64>> breakdown;

    [[nodiscard]] static LbEntry fromJson(const core::Json &value);
};

// One board for one week.
struct LbResult
{
    std::optional<QString> weekLabel;
    QList<LbEntry> entries;
    // myRank and myValue are read from an object of their own, so they can be set even when
    // entries does not hold the user's row.
    std::optional<qint64> myRank;
    std::optional<qint64> myValue;
    bool optedOut = false;
    qint64 participants = 0;

    [[nodiscard]] static LbResult fromJson(const core::Json &object);
};

// A question of the quiz game's bank.
struct QuizQuestion
{
    QString id;
    QString category = QStringLiteral("Umum");
    QString question;
    QString explanation;
    QStringList options;
    qint64 answer = 0;
    // From 1 to 3 after parsing; a value set by hand is sent by toJson() unchanged.
    qint64 difficulty = 1;
    bool active = true;
    std::optional<QString> createdBy;
    std::optional<QString> createdAt;

    [[nodiscard]] static QuizQuestion fromJson(const core::Json &value);
    [[nodiscard]] core::Json toJson() const;
};

} // namespace velto::engage
