/*
 * Turns the engagement service's JSON into Poll values and words their deadline for display.
 * Reading is tolerant: a missing or mistyped member gets a default instead of failing the whole
 * poll. EngageApi fetches a poll or sends a vote, and both answers are read from the same "poll"
 * member, so a vote also yields the poll's new state.
 */
#include "features/chat/poll/engage_poll.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

namespace {

// Takes real JSON booleans only: 1 or "true" gives the fallback.
bool flag(const Json &map, const char *key, bool fallback = false)
{
    const Json &value = core::memberOf(map, key);
    return value.is_boolean() ? value.get<bool>() : fallback;
}

// Accepts a number in any of three forms: 7 and "7" give 7, 6.6 is rounded to 7. Text that is not
// a whole number, null and other types give none, so callers can tell "absent" from 0.
std::optional<qint64> whole(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float())
        return static_cast<qint64>(std::llround(value.get<double>()));
    if (value.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

} // namespace

Poll Poll::fromJson(const Json &p)
{
    Poll poll;
    poll.id = core::memberText(p, "id", QString());
    const Json &options = core::memberOf(p, "options");
    if (options.is_array()) {
        int position = 0;
        for (const Json &o : options) {
            PollOption option;
            // An option without a usable index takes its place in the array, the third one 2.
            // Votes are sent by this index, so it need not match the list position.
            option.index = static_cast<int>(whole(core::memberOf(o, "index")).value_or(position));
            option.text = o.is_string() ? QString::fromStdString(o.get<std::string>())
                                        : core::memberText(o, "text", QString());
            // Left as none when absent, because a hidden count must not look like 0 votes.
            option.votes = whole(core::memberOf(o, "votes"));
            option.isOther = flag(o, "isOther");
            poll.options << option;
            ++position;
        }
    }
    poll.multi = flag(p, "multi");
    poll.anonymous = flag(p, "anonymous");
    poll.closed = flag(p, "closed");
    if (const auto deadline = core::memberText(p, "deadline"))
        poll.deadline = core::Dates::parseIso(*deadline);
    poll.voterCount = whole(core::memberOf(p, "voterCount")).value_or(0);
    const Json &mine = core::memberOf(p, "myVotes");
    // Entries that are not whole numbers are skipped and the rest are kept.
    if (mine.is_array())
        for (const Json &v : mine)
            if (const auto n = whole(v))
                poll.myVotes << static_cast<int>(*n);
    poll.resultsVisible = flag(p, "resultsVisible");
    // The one flag that defaults to true: a vote counts as final only when the server says so.
    poll.allowChange = flag(p, "allowChange", true);
    poll.locked = flag(p, "locked");
    if (const auto other = whole(core::memberOf(p, "otherIndex")))
        poll.otherIndex = static_cast<int>(*other);
    const Json &other = core::memberOf(p, "other");
    if (other.is_object())
        if (const auto text = core::memberText(other, "mine"))
            poll.otherMine = *text;
    return poll;
}

bool Poll::expired() const
{
    return closed || (deadline && *deadline < core::Clock::instance().now());
}

QString pollDeadlineText(const Poll &poll)
{
    if (poll.closed)
        return u"Ditutup"_s;
    if (!poll.deadline)
        return u"Tanpa batas waktu"_s;
    // Units round down: 3599 seconds read as 59 minutes, 7199 as 1 hour. From 86400 seconds on,
    // the date itself is shown.
    const qint64 left = core::Clock::instance().now().secsTo(*poll.deadline);
    if (left < 0)
        return u"Berakhir"_s;
    if (left < 3600)
        return u"Berakhir "_s + QString::number(left / 60) + u" menit lagi"_s;
    if (left < 86400)
        return u"Berakhir "_s + QString::number(left / 3600) + u" jam lagi"_s;
    return u"Sampai "_s + core::Dates::formatLocal(*poll.deadline, u"d MMM yyyy HH:mm"_s);
}

QCoro::Task<Poll> EngageApi::poll(QString id)
{
    const QString path = core::apiPath({u"engage"_s, u"polls"_s, id});
    const Json answer = co_await m_api.get(path);
    co_return Poll::fromJson(core::memberOf(answer, "poll"));
}

QCoro::Task<Poll> EngageApi::vote(QString id, QList<int> options, QString other)
{
    const QString path = core::apiPath({u"engage"_s, u"polls"_s, id, u"vote"_s});
    Json body = Json::object();
    body["options"] = Json::array();
    for (const int index : options)
        body["options"].push_back(index);
    // A blank answer leaves "other" out of the body rather than sending an empty text.
    if (!other.trimmed().isEmpty())
        body["other"] = core::utf8(other.trimmed());
    const Json answer = co_await m_api.post(path, std::move(body));
    co_return Poll::fromJson(core::memberOf(answer, "poll"));
}

} // namespace velto::chat
