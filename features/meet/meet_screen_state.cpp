/*
 * Fetches the user's meetings, turns them into tiles for the view and carries out what the user
 * does with one. fetch() builds the upcoming and past tiles from one answer and keeps the raw JSON
 * for the offline marks. A tile carries its whole meeting, so the view hands it back to open() or
 * act() and no lookup is needed. Navigation, toasts and the invite sheet leave as signals, and
 * successful actions end in load(), which lets only one fetch run at a time.
 */
#include "features/meet/meet_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/ui/meet_links.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_common.h"
#include "features/meet/meet_log.h"
#include "widgets/kit_rules.h"

#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <utility>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet {
namespace {

// Percent-encoding keeps typed characters from breaking the query: "a b&c" becomes "a%20b%26c".
// The result is pure ASCII, so fromLatin1 loses nothing.
QString meetJoinPath(const QString &key, const QString &value)
{
    return u"/meet/join?"_s + key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Tests for presence only: an empty string still counts as a slug, a null does not.
bool meetHasSlug(const Json &meeting)
{
    const auto it = meeting.find("slug");
    return it != meeting.end() && !it->is_null();
}

} // namespace

// Known words match in any letter case. Others keep their spelling after the first letter, so
// "teamWork" becomes "TeamWork".
QString meetSourceLabel(const QString &source)
{
    const QString lower = source.toLower();
    if (lower == u"vechat"_s || lower == u"chat"_s)
        return u"VeChat"_s;
    if (lower == u"center"_s || lower == u"office"_s)
        return u"Center"_s;
    if (lower == u"calendar"_s || lower == u"kalender"_s)
        return u"Kalender"_s;
    if (lower == u"instant"_s)
        return u"Meeting sekarang"_s;
    if (lower == u"careers"_s)
        return u"Careers"_s;
    // Must come before at(0), which may not be called on an empty string.
    if (source.isEmpty())
        return source;
    return source.at(0).toUpper() + source.mid(1);
}

// A start time that is missing or cannot be parsed is never live. The comparison is strict, so a
// meeting starting exactly now is not live yet.
bool meetIsLive(const Json &meeting, const QDateTime &now)
{
    const auto start = core::Dates::parseIso(core::stringMember(meeting, "startsAt"));
    return start && *start < now;
}

// Only an upcoming meeting can be live; a past one is either cancelled or finished, whatever its
// start time.
QVariantMap meetTile(const Json &meeting, bool upcoming, const QDateTime &now)
{
    const bool live = upcoming && meetIsLive(meeting, now);
    QString pill;
    QString tone;
    if (upcoming) {
        pill = live ? u"Berlangsung"_s : u"Terjadwal"_s;
        tone = live ? u"bad"_s : u"info"_s;
    } else {
        pill = core::stringMember(meeting, "status") == u"cancelled"_s ? u"Dibatalkan"_s
                                                                       : u"Selesai"_s;
        tone = u"neutral"_s;
    }
    // Parts are added only when known. A host's 30-minute meeting with a PIN from the calendar
    // reads "Anda host · 30 menit · PIN · via Kalender".
    QStringList details;
    const bool isHost = core::memberOf(meeting, "isHost") == Json(true);
    if (isHost)
        details << u"Anda host"_s;
    else if (const QString host = core::memberText(meeting, "hostName", {}); !host.isEmpty())
        details << u"Host "_s + host;
    if (const auto minutes = core::memberText(meeting, "durationMinutes"))
        details << *minutes + u" menit"_s;
    if (core::memberOf(meeting, "hasPin") == Json(true))
        details << u"PIN"_s;
    if (const auto source = core::memberText(meeting, "source"); source && *source != u"meet"_s)
        details << u"via "_s + meetSourceLabel(*source);
    const QString startsAt = core::memberText(meeting, "startsAt", {});
    return {
        {u"meeting"_s, core::toVariant(meeting)},
        {u"slug"_s, core::memberText(meeting, "slug", {})},
        {u"hasSlug"_s, meetHasSlug(meeting)},
        {u"url"_s, core::memberText(meeting, "url", {})},
        {u"title"_s, core::memberText(meeting, "title", {})},
        {u"startText"_s, startsAt.isEmpty() ? QString() : core::formatDate(startsAt, true)},
        {u"pill"_s, pill},
        {u"tone"_s, tone},
        {u"live"_s, live},
        {u"details"_s, details.join(u" · "_s)},
        {u"upcoming"_s, upcoming},
        {u"isHost"_s, isHost},
        {u"joinLabel"_s, live ? u"Gabung sekarang"_s : u"Masuk ruang"_s},
    };
}

// Surrounding blanks are dropped first, so a text of blanks alone gives an empty route, on which
// joinTyped() does nothing. The code "abc" gives "/meet/join?slug=abc".
QString meetJoinRoute(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    return text.startsWith(u"http"_s) ? meetJoinPath(u"url"_s, text)
                                      : meetJoinPath(u"slug"_s, text);
}

QString meetOpenRoute(const Json &meeting)
{
    const QString slug = core::memberText(meeting, "slug", {});
    if (!slug.isEmpty())
        return meetJoinPath(u"slug"_s, slug);
    const QString url = core::memberText(meeting, "url", {});
    return url.isEmpty() ? QString() : meetJoinPath(u"url"_s, url);
}

// m_data starts as an empty object, never null, because offline() and cachedAt() dereference it
// before the first answer.
MeetScreenState::MeetScreenState(QObject *parent)
    : QObject(parent), m_data(std::make_unique<Json>(Json::object()))
{}

MeetScreenState::~MeetScreenState() = default;

// m_loaded never returns to false, so a later failure keeps "data". After a failed first load the
// phase stays "error" during a retry, since m_error is cleared only on success.
QString MeetScreenState::phase() const
{
    if (!m_loaded)
        return m_error.isEmpty() ? u"skeleton"_s : u"error"_s;
    return u"data"_s;
}

bool MeetScreenState::offline() const
{
    return core::memberOf(*m_data, "_offline") == Json(true);
}

QString MeetScreenState::cachedAt() const
{
    return core::memberText(*m_data, "_cachedAt", {});
}

QVariantMap MeetScreenState::offlineMarks() const
{
    if (!offline())
        return {};
    return {{u"_offline"_s, true}, {u"_cachedAt"_s, cachedAt()}};
}

QString MeetScreenState::meetHost()
{
    return core::meetHosts().constFirst();
}

void MeetScreenState::load()
{
    // A change made while a fetch is out (a meeting ended, cancelled or created) may have reached
    // the server after that fetch was answered: the list is asked again once it is in.
    if (m_refreshing) {
        // A flag rather than a counter: any number of calls during one fetch lead to a single
        // further fetch.
        m_loadAgain = true;
        return;
    }
    core::detach(fetch(), lcMeet(), "meeting list");
}

// m_refreshing is set before the first suspension, so a load() right after this call already finds
// it set.
QCoro::Task<> MeetScreenState::fetch()
{
    QPointer<MeetScreenState> self(this);
    m_refreshing = true;
    Q_EMIT changed();
    try {
        Json data = co_await MeetApi::instance().meetings();
        if (!self)
            co_return;
        // One time for the whole list, so all tiles are judged live or not against the same
        // moment.
        const QDateTime now = core::Clock::instance().now();
        // Cleared only after the answer is in, which keeps the old tiles on show during the
        // request and after a failure.
        m_upcoming.clear();
        m_past.clear();
        for (const char *key : {"upcoming", "past"}) {
            // Refers into data, so data may be moved to m_data only after both lists have been
            // read.
            const Json &list = core::memberOf(data, key);
            if (!list.is_array())
                continue;
            for (const Json &meeting : list) {
                if (!meeting.is_object())
                    continue;
                // The string_view makes this compare the text; comparing the bare pointers would
                // not.
                const bool upcoming = std::string_view(key) == "upcoming";
                (upcoming ? m_upcoming : m_past) << meetTile(meeting, upcoming, now);
            }
        }
        *m_data = std::move(data);
        m_loaded = true;
        m_error.clear();
        m_errorInfo.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // A list already shown stays; only a first load turns into the error panel.
        m_error = core::friendlyError(e);
        m_errorInfo = core::KitRules::uiError(e);
        if (m_loaded)
            Q_EMIT toast(m_error, true);
    }
    m_refreshing = false;
    Q_EMIT changed();
    // Runs after m_refreshing is cleared, otherwise load() would only set the flag again. The
    // exchange resets the flag first, so one request causes one extra fetch and not a loop.
    if (std::exchange(m_loadAgain, false))
        load();
}

void MeetScreenState::joinTyped(const QString &text)
{
    const QString route = meetJoinRoute(text);
    if (!route.isEmpty())
        Q_EMIT navigate(route);
}

// Rebuilds the JSON from the tile's "meeting" entry; a meeting with neither slug nor link
// navigates nowhere.
void MeetScreenState::open(const QVariantMap &tile)
{
    const QString route = meetOpenRoute(meetJsonOf(tile.value(u"meeting"_s)));
    if (!route.isEmpty())
        Q_EMIT navigate(route);
}

void MeetScreenState::copyLink(const QVariantMap &tile)
{
    meetCopy(tile.value(u"url"_s).toString());
    Q_EMIT toast(u"Tautan disalin."_s, false);
}

void MeetScreenState::act(const QString &word, const QVariantMap &tile)
{
    const QString slug = tile.value(u"slug"_s).toString();
    if (slug.isEmpty())
        return;
    core::detach(runAction(word, slug), lcMeet(), "meeting action");
}

// Both strings are taken by value because the coroutine outlives the caller's arguments.
QCoro::Task<> MeetScreenState::runAction(QString word, QString slug)
{
    QPointer<MeetScreenState> self(this);
    try {
        // Deleting has its own call; other words go to the server unchanged as the action's name.
        if (word == u"delete"_s)
            co_await MeetApi::instance().remove(slug);
        else
            co_await MeetApi::instance().action(slug, word);
        if (!self)
            co_return;
        Q_EMIT toast(word == u"delete"_s   ? u"Jadwal meeting dihapus."_s
                     : word == u"cancel"_s ? u"Meeting dibatalkan."_s
                                           : u"Meeting diakhiri."_s,
                     false);
        // Reached only after success. If a fetch is already out, load() queues another so that the
        // change is seen.
        load();
    } catch (const core::ApiException &e) {
        // The server's reason is what helps here; its words are shown as they stand.
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

// The list is reloaded in either case. Without an immediate start, or without a slug to join by,
// the user gets the invite sheet with the PIN instead of the room.
void MeetScreenState::created(const QVariantMap &meeting, const QString &pin, bool startNow)
{
    load();
    const QString slug = meeting.value(u"slug"_s).toString();
    if (!startNow || slug.isEmpty()) {
        Q_EMIT toast(u"Meeting dijadwalkan."_s, false);
        Q_EMIT inviteRequested(meeting, true, pin);
        return;
    }
    Q_EMIT navigate(meetJoinPath(u"slug"_s, slug));
}

} // namespace velto::meet
