#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velto::core {
class VovOda;
}

namespace velto::chat {

// One answer of an engagement poll; votes is none while the poll hides its counts.
struct PollOption
{
    int index = 0;
    QString text;
    std::optional<qint64> votes;
    bool isOther = false;
};

// An engagement poll as the chat reads it ("/engage/polls/<id>").
struct Poll
{
    QString id;
    QList<PollOption> options;
    bool multi = false;
    bool anonymous = false;
    bool closed = false;
    std::optional<QDateTime> deadline;
    qint64 voterCount = 0;
    QList<int> myVotes;
    bool resultsVisible = false;
    bool allowChange = true;
    bool locked = false;
    std::optional<int> otherIndex;
    std::optional<QString> otherMine;

    [[nodiscard]] static Poll fromJson(const core::Json &poll);
    // Closed, or its deadline has passed.
    [[nodiscard]] bool expired() const;
};

// "Ditutup", "Tanpa batas waktu", "Berakhir", "Berakhir <n> menit lagi", "… jam lagi", or
// "Sampai <date and time>".
[[nodiscard]] QString pollDeadlineText(const Poll &poll);

// The engagement API as the chat's poll bubble uses it.
class EngageApi
{
public:
    explicit EngageApi(core::VovOda &api) : m_api(api) {}
    QCoro::Task<Poll> poll(QString id);
    // other: the free answer, sent when not blank.
    QCoro::Task<Poll> vote(QString id, QList<int> options, QString other);

private:
    core::VovOda &m_api;
};

} // namespace velto::chat
