/*
 * Builds the texts and addresses that invite someone to a meeting, and keeps the state of the
 * sheet that offers them. The sheet holds one meeting as JSON plus a PIN, both replaced by setup,
 * and the caption, share addresses and e-mail request are derived from that pair when asked for.
 * Results come back through a single notice line whose flag marks it as bad, followed by the
 * changed signal. Sharing elsewhere and e-mailing run as detached coroutines, so they check that
 * the sheet still exists before touching it after a wait.
 */
#include "features/meet/meet_invite.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "core/ui/external_links.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_common.h"
#include "features/meet/meet_create_screen_state.h"
#include "features/meet/meet_log.h"

#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet {
namespace {

// Percent-encodes everything but unreserved characters, so a title with "&" becomes "%26" and a
// line break "%0A", and the text cannot end its query parameter early. The encoded bytes are plain
// ASCII, which makes the Latin-1 conversion lossless.
QString inviteEncoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// An environment variable that is set but empty counts as unset and gives the fallback.
QString inviteHost(const char *variable, const QString &fallback)
{
    const QString fromEnv = qEnvironmentVariable(variable);
    return fromEnv.isEmpty() ? fallback : fromEnv;
}

} // namespace

QString meetInviteCaption(const Json &meeting, const QString &pin)
{
    QString text = u"Undangan Velto Meet\n"_s + core::memberText(meeting, "title", u"Meeting"_s);
    // A meeting without a start time gets no date line at all, rather than an empty one.
    if (const auto startsAt = core::memberText(meeting, "startsAt"))
        text += u'\n' + core::formatDate(*startsAt, true);
    text += u"\n\nGabung melalui: "_s + core::memberText(meeting, "url", {});
    // A known PIN is written out. Otherwise the hint to ask for it appears only when hasPin is the
    // JSON boolean true; a missing member, a number or a string adds nothing.
    if (!pin.isEmpty())
        text += u"\nPIN meeting: "_s + pin;
    else if (core::memberOf(meeting, "hasPin") == Json(true))
        text += u"\nMeeting dilindungi PIN; minta PIN kepada pengundang."_s;
    text += u"\nSebelum masuk Anda dapat memeriksa kamera, mikrofon, dan nama."_s;
    return text;
}

// Works on a copy, because remove edits in place. The pattern is anchored, so only a leading
// scheme goes and one inside a query string stays.
QString meetShortLink(const QString &url)
{
    static const QRegularExpression scheme(u"^https?://"_s);
    return QString(url).remove(scheme);
}

// The whole caption, PIN line included, travels in the address. A channel other than the three
// gives an empty string, which share takes as nothing to open.
QString meetShareAddress(const QString &channel, const Json &meeting, const QString &pin)
{
    const QString caption = inviteEncoded(meetInviteCaption(meeting, pin));
    if (channel == u"whatsapp"_s)
        return inviteHost("VELTO_WHATSAPP_SHARE", u"https://wa.me"_s) + u"/?text="_s + caption;
    if (channel == u"telegram"_s)
        return inviteHost("VELTO_TELEGRAM_SHARE", u"https://t.me"_s) + u"/share/url?url="_s +
               inviteEncoded(core::memberText(meeting, "url", {})) + u"&text="_s + caption;
    if (channel == u"email"_s)
        return u"mailto:?subject="_s +
               inviteEncoded(u"Undangan meeting: "_s + core::memberText(meeting, "title", {})) +
               u"&body="_s + caption;
    return {};
}

// Starts with an empty object, so m_meeting is never null and the getters can dereference it
// before setup has run.
MeetInviteSheetState::MeetInviteSheetState(QObject *parent)
    : QObject(parent), m_meeting(std::make_unique<Json>(Json::object()))
{}

MeetInviteSheetState::~MeetInviteSheetState() = default;

QString MeetInviteSheetState::title() const
{
    return core::memberText(*m_meeting, "title", {});
}

QString MeetInviteSheetState::link() const
{
    return meetShortLink(core::memberText(*m_meeting, "url", {}));
}

QString MeetInviteSheetState::emailLine() const
{
    return u"Undangan berisi jadwal, tautan"_s + (m_pin.isEmpty() ? QString() : u", dan PIN"_s) +
           u" — dikirim dari Velto Meet."_s;
}

QVariantMap MeetInviteSheetState::meeting() const
{
    return core::toVariant(*m_meeting).toMap();
}

QString MeetInviteSheetState::caption() const
{
    return meetInviteCaption(*m_meeting, m_pin);
}

void MeetInviteSheetState::setup(const QVariantMap &meeting, bool isModerator, const QString &pin,
                                 const QString &notice)
{
    *m_meeting = meetJsonOf(meeting);
    // The readers look up members by name, so anything but an object is replaced by an empty one,
    // and title and link then read as empty.
    if (!m_meeting->is_object())
        *m_meeting = Json::object();
    m_moderator = isModerator;
    m_pin = pin;
    m_notice = notice;
    m_noticeBad = false;
    Q_EMIT changed();
}

void MeetInviteSheetState::setNotice(const QString &text, bool bad)
{
    m_notice = text;
    m_noticeBad = bad;
    Q_EMIT changed();
}

void MeetInviteSheetState::copyLink()
{
    meetCopy(core::memberText(*m_meeting, "url", {}));
    setNotice(u"Tautan disalin."_s, false);
}

void MeetInviteSheetState::copyCaption()
{
    meetCopy(caption());
    setNotice(u"Teks undangan disalin."_s, false);
}

void MeetInviteSheetState::share(const QString &channel)
{
    const QString address = meetShareAddress(channel, *m_meeting, m_pin);
    if (!address.isEmpty())
        (void)core::openExternal(address);
}

void MeetInviteSheetState::shareElsewhere()
{
    // Caption and title are passed by value, so a later setup does not change an invitation
    // already on its way.
    core::detach(shareText(caption(), core::memberText(*m_meeting, "title", {})), lcMeet(),
                 "sharing the invitation");
}

QCoro::Task<> MeetInviteSheetState::shareText(QString text, QString subject)
{
    // The desktop has no share sheet: the invitation becomes a text file whose folder is shown,
    // as for every file the program shares, to be attached or sent from there; where the folder
    // cannot be shown the text is copied, and the notice says so.
    QPointer<MeetInviteSheetState> self(this);
    try {
        const core::AppFiles::Told told =
            co_await core::AppFiles::shareTextTold(text, u"Undangan meeting.txt"_s, subject);
        // An empty note means there is nothing to tell, and the notice already shown stays.
        if (self && !told.note.isEmpty())
            self->setNotice(told.note, told.failed());
    } catch (const std::exception &e) {
        if (self)
            self->setNotice(core::friendlyError(e), true);
    }
}

void MeetInviteSheetState::send(const QString &addresses)
{
    // One batch at a time: a second press while a request is out is ignored, so the same addresses
    // are not invited twice.
    if (m_sending)
        return;
    const QStringList emails = meetSplitEmails(addresses);
    if (emails.isEmpty()) {
        setNotice(u"Masukkan minimal satu alamat email yang valid."_s, true);
        return;
    }
    // Set before the request starts, and announced together with the cleared notice, so the sheet
    // shows the sending state at once.
    m_sending = true;
    m_notice.clear();
    Q_EMIT changed();
    core::detach(sendInvites(emails), lcMeet(), "meeting invitations");
}

QCoro::Task<> MeetInviteSheetState::sendInvites(QStringList emails)
{
    QPointer<MeetInviteSheetState> self(this);
    try {
        const Json reply = co_await MeetApi::instance().invite(
            core::memberText(*m_meeting, "slug", {}), emails, m_pin);
        if (!self)
            co_return;
        const Json &sent = core::memberOf(reply, "sent");
        const Json &failed = core::memberOf(reply, "failed");
        // A reply with sent 2 and failed 1 reads "2 undangan terkirim, 1 gagal." When sent is null
        // the number of addresses stands in for it, and a failed count of zero or one that is not
        // a number is left out.
        QString text = (sent.is_null() ? QString::number(emails.size()) : core::textOf(sent)) +
                       u" undangan terkirim"_s;
        if (failed.is_number() && failed.get<double>() > 0)
            text += u", "_s + core::textOf(failed) + u" gagal"_s;
        setNotice(text + u'.', false);
        Q_EMIT clearAddresses();
    } catch (const std::exception &e) {
        // The sheet may have been closed during the wait; its members must not be touched then.
        if (!self)
            co_return;
        setNotice(core::friendlyError(e), true);
    }
    // Reached after success and failure alike, so the sheet can send again. The notice was
    // announced while m_sending was still true, hence the second changed signal.
    m_sending = false;
    Q_EMIT changed();
}

} // namespace velto::meet
