/*
 * Turns what the join route carries into a meeting slug, or into a failure to show.
 * resolveMeetJoin decides without the network whether it has a slug, a chat hand-off link or
 * nothing usable. Only a hand-off goes on to slugFromHandoff, which makes one request and reads
 * the slug from the redirect it gets back. The page state runs this once, and its phase follows
 * from which of failure and slug is set.
 */
#include "features/meet/meet_join_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/redirect_guard.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/ui/meet_links.h"
#include "features/meet/meet_log.h"

#include <QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet {
namespace {

const QString kJoinUnknown = u"Tautan meeting tidak dikenali."_s;
const QString kHandoffIncomplete = u"Tautan panggilan tidak lengkap."_s;
const QString kHandoffSlow = u"Server meeting terlalu lama merespons. Coba lagi."_s;

// Shorter than the 20 seconds handoff allows overall, so an unreachable server is reported as no
// connection before the overall limit can call it slow.
constexpr std::chrono::milliseconds kHandoffConnectLimit{12'000};
const QString kHandoffExpired =
    u"Tautan panggilan sudah digunakan atau kedaluwarsa. Buka kembali panggilan dari VeChat."_s;

// Splits the path while still encoded, so a "%2F" inside a segment is not taken as a separator.
// Empty parts are dropped: "/a//b/" gives "a" and "b".
QStringList joinSegments(const QUrl &url)
{
    return url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
}

// A failure the join page shows as it stands.
class HandoffFailure final : public std::runtime_error
{
public:
    // The text is stored as UTF-8, and handoff reads it back with fromStdString, so it survives
    // the trip through what().
    explicit HandoffFailure(const QString &text) : std::runtime_error(text.toStdString()) {}
};

} // namespace

bool isMeetSlug(const QString &text)
{
    // One leading letter or digit plus 2 to 79 further characters: "abc" passes, "ab" and "-abc"
    // do not.
    static const QRegularExpression slugRe(u"^[a-z0-9][a-z0-9-]{2,79}$"_s);
    return slugRe.match(text).hasMatch();
}

QString cleanMeetSlug(const QString &text)
{
    const QByteArray raw = text.toUtf8();
    const QByteArray decoded = QByteArray::fromPercentEncoding(raw);
    // Decoding that does not give valid UTF-8 keeps the text as it came.
    const auto utf8 = QString::fromUtf8(decoded);
    // Invalid bytes decode to replacement characters, which encode back differently. For "%FF" the
    // comparison therefore fails and the text itself is kept; its "%" then makes isMeetSlug refuse
    // it.
    const QString use = utf8.toUtf8() == decoded ? utf8 : text;
    return use.trimmed().toLower();
}

MeetJoinTarget resolveMeetJoin(const QString &url, const QString &slug)
{
    MeetJoinTarget target;
    // A slug that is not blank decides alone: when it is malformed the join fails, without falling
    // back to the url.
    if (!slug.trimmed().isEmpty()) {
        const QString candidate = cleanMeetSlug(slug);
        if (isMeetSlug(candidate))
            target.slug = candidate;
        else
            target.failure = kJoinUnknown;
        return target;
    }
    const QUrl link(url.trimmed(), QUrl::TolerantMode);
    if (!link.isValid()) {
        target.failure = kJoinUnknown;
        return target;
    }
    // A bare code stays a code; anything with a scheme or host must be our own meeting link.
    if ((!link.scheme().isEmpty() || !link.host().isEmpty()) && !core::isMeetLink(link)) {
        target.failure = kJoinUnknown;
        return target;
    }
    const QStringList segments = joinSegments(link);
    if (segments.contains(u"vechat-handoff"_s)) {
        // Set even when the link turns out incomplete. The code must be present and the host
        // known, since the link itself is what gets requested.
        target.direct = true;
        if (QUrlQuery(link).queryItemValue(u"code"_s).isEmpty() || link.host().isEmpty())
            target.failure = kHandoffIncomplete;
        else
            target.handoff = link;
        return target;
    }
    // The last segment is the candidate, so a bare code, which parses as a path of one segment,
    // and a longer meeting link take the same route. Paths that begin with "api" are refused.
    if (!segments.isEmpty() && segments.first() != u"api"_s) {
        const QString candidate = cleanMeetSlug(segments.last());
        if (isMeetSlug(candidate)) {
            // A flag in the link never skips the pre-join check of camera and microphone.
            target.slug = candidate;
            return target;
        }
    }
    target.failure = kJoinUnknown;
    return target;
}

QCoro::Task<QString> slugFromHandoff(QUrl link, std::chrono::milliseconds limit)
{
    // A client of its own: the hand-off gets no bearer token and no API headers.
    QNetworkAccessManager network;
    QNetworkRequest request(link);
    // The redirect is the answer itself: its Location header names the meeting, and following it
    // would lose that header.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    const core::api::OwnedReply reply = core::api::ownReply(network.get(request));
    bool tooSlow = false;
    const std::unique_ptr<core::ClockTimer> timer = core::Clock::instance().createTimer();
    QObject::connect(timer.get(), &core::ClockTimer::timeout, reply.get(),
                     [&tooSlow, r = reply.get()] {
                         // Set before the abort, because abort finishes the reply and the flag
                         // must already tell this end from a lost connection.
                         tooSlow = true;
                         r->abort();
                     });
    // The connection has its own, shorter limit; once the request is out, the answer has the
    // whole of the overall limit (a transfer limit would end a slow answer early as "no
    // connection").
    const std::unique_ptr<core::ClockTimer> connecting = core::Clock::instance().createTimer();
    QObject::connect(connecting.get(), &core::ClockTimer::timeout, reply.get(),
                     [r = reply.get()] { r->abort(); });
    // Once the request is sent the connection limit no longer applies, and only the overall timer
    // can still abort.
    QObject::connect(reply.get(), &QNetworkReply::requestSent, connecting.get(),
                     [c = connecting.get()] { c->stop(); });
    timer->start(limit);
    connecting->start(kHandoffConnectLimit);
    co_await qCoro(reply.get()).waitForFinished();
    timer->stop();
    connecting->stop();
    // Comes before the status check, since a reply aborted for slowness may have no status either
    // and would pass for a missing connection.
    if (tooSlow)
        throw HandoffFailure(kHandoffSlow);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        // Refused, unreachable or silent past the connection limit: the no-connection text.
        qCInfo(lcMeet) << "hand-off unanswered:" << reply->errorString();
        throw core::ApiException(0, QString::fromUtf16(core::ApiText::kNoConnection));
    }
    reply->readAll();
    const QByteArray location = reply->rawHeader("location");
    if (status >= 300 && status <= 399 && !location.isEmpty()) {
        // Location may be relative: "/abc-def" is resolved against the hand-off link and yields
        // "abc-def". Only the slug is taken; the target is not requested.
        const QUrl target = link.resolved(QUrl::fromEncoded(location));
        const QStringList segments = joinSegments(target);
        if (!segments.isEmpty() && isMeetSlug(segments.first()))
            co_return segments.first();
    }
    if (status == 410)
        throw HandoffFailure(kHandoffExpired);
    throw HandoffFailure(u"Tautan panggilan tidak valid ("_s + QString::number(status) + u")."_s);
}

MeetJoinScreenState::MeetJoinScreenState(QObject *parent) : QObject(parent) {}

MeetJoinScreenState::~MeetJoinScreenState() = default;

QString MeetJoinScreenState::phase() const
{
    // A failure wins over a slug. With neither, a hand-off is still being resolved or start has
    // not run.
    if (m_failure)
        return u"error"_s;
    return m_slug ? u"room"_s : u"waiting"_s;
}

void MeetJoinScreenState::start(const QVariantMap &args)
{
    // The flag is never cleared, so a repeated call cannot send a second hand-off request.
    if (m_started)
        return;
    m_started = true;
    m_audio = args.value(u"audio"_s).toBool();
    const MeetJoinTarget target =
        resolveMeetJoin(args.value(u"url"_s).toString(), args.value(u"slug"_s).toString());
    // For a hand-off both slug and failure are still empty here, so the page shows "waiting" until
    // the coroutine ends.
    m_slug = target.slug;
    m_direct = target.direct;
    if (target.failure)
        m_failure = core::friendlyError(*target.failure);
    Q_EMIT changed();
    if (target.handoff)
        core::detach(handoff(*target.handoff), lcMeet(), "meeting hand-off");
}

QCoro::Task<> MeetJoinScreenState::handoff(QUrl link)
{
    QPointer<MeetJoinScreenState> self(this);
    std::optional<QString> slug;
    std::optional<QString> failure;
    try {
        slug = co_await slugFromHandoff(link, kHandoffLimit);
    } catch (const HandoffFailure &e) {
        // This handler must precede the general one, as HandoffFailure is a std::exception too and
        // carries text already meant for the page.
        failure = QString::fromStdString(e.what());
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    // The page may be gone after up to 20 seconds of waiting; the results live in locals until
    // this check has passed.
    if (!self)
        co_return;
    if (failure)
        m_failure = core::friendlyError(*failure);
    else
        m_slug = slug;
    Q_EMIT changed();
}

} // namespace velto::meet
