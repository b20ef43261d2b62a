/*
 * Turns the choices made in a meeting form into a checked create request and supplies the texts
 * the form shows. The start, end, link and error fields are shared state: changes to them are
 * announced through the one signal changed(), and the derived texts are computed anew when read. A
 * typed link goes through onSlug, a pause timer and checkSlug, and submit looks at the resulting
 * state before it hands a body to create. Both coroutines may resume after the object is gone, so
 * they test a QPointer before touching members.
 */
#include "features/meet/meet_create_screen_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/ui/meet_links.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_log.h"

#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet {
namespace {

// Minutes. Values from 60 up have to be whole or half hours, because meetChipLabel writes ",5" for
// any remainder.
constexpr int kCreateChips[] = {30, 45, 60, 90, 120, 180};

QString meetIsoUtc(const QDateTime &t)
{
    return t.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

// Counts from the full hour, which drops the seconds and lets addSecs carry over. 10:58:20 has 58
// % 5 = 3, so raise is 2 and 60 minutes after 10:00 gives 11:00; a minute of 55 is raised by 0.
QDateTime meetRoundUp(const QDateTime &t)
{
    const QDateTime local = t.toLocalTime();
    const int minute = local.time().minute();
    const int raise = (5 - minute % 5) % 5;
    const QDateTime hour(local.date(), QTime(local.time().hour(), 0));
    return hour.addSecs(60LL * (minute + raise));
}

QString meetDurationLabel(qint64 minutes)
{
    if (minutes < 0)
        return u"—"_s;
    if (minutes < 60)
        return QString::number(minutes) + u" mnt"_s;
    QString label = QString::number(minutes / 60) + u" jam"_s;
    if (minutes % 60 >= 1)
        label += u' ' + QString::number(minutes % 60) + u" mnt"_s;
    return label;
}

QString meetChipLabel(int minutes)
{
    if (minutes < 60)
        return QString::number(minutes) + u" mnt"_s;
    return QString::number(minutes / 60) + (minutes % 60 ? u",5"_s : QString()) + u" jam"_s;
}

// The order matters: capitals are lowered and blanks turned into hyphens before the filter would
// delete them. "Rapat Tim #1" becomes "rapat-tim-1". Blanks at the ends become hyphens too, as
// nothing is trimmed.
QString meetCleanLinkInput(const QString &text)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    static const QRegularExpression other(u"[^a-z0-9-]"_s);
    return text.toLower().replace(blanks, u"-"_s).remove(other);
}

QStringList meetSplitEmails(const QString &text)
{
    static const QRegularExpression separators(u"[,;\\s]+"_s);
    QStringList out;
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (trimmed.contains(u'@'))
            out << trimmed;
    }
    return out;
}

MeetCreateScreenState::MeetCreateScreenState(QObject *parent)
    : QObject(parent), m_slugTimer(core::Clock::instance().createTimer())
{
    // At 10:07 this gives 10:22, rounded to a start of 10:25 and an end of 11:25.
    m_start = meetRoundUp(now().addSecs(15 * 60));
    m_end = m_start.addSecs(60 * 60);
    connect(m_slugTimer.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(checkSlug(m_pendingSlug, m_slugSeq), lcMeet(), "link check"); });
}

MeetCreateScreenState::~MeetCreateScreenState() = default;

QDateTime MeetCreateScreenState::now() const
{
    return core::Clock::instance().now().toLocalTime();
}

QDateTime MeetCreateScreenState::effectiveStart() const
{
    // With m_startNow set the start moves with the clock, so durations shrink between two reads
    // even if nothing was chosen.
    return m_startNow ? now() : m_start;
}

qint64 MeetCreateScreenState::durationMinutes() const
{
    const qint64 ms = effectiveStart().msecsTo(m_end);
    return ms / 60'000;
}

QString MeetCreateScreenState::startText() const
{
    return core::Dates::formatLocal(m_start, u"ddd, d MMM · HH:mm"_s);
}

QString MeetCreateScreenState::endText() const
{
    return core::Dates::formatLocal(m_end, u"ddd, d MMM · HH:mm"_s);
}

QString MeetCreateScreenState::durationLabel() const
{
    // The sign is tested on the milliseconds because division truncates toward zero: -30000 /
    // 60000 is 0 and would read as "0 mnt".
    const qint64 ms = effectiveStart().msecsTo(m_end);
    return ms < 0 ? u"—"_s : meetDurationLabel(ms / 60'000);
}

QVariantList MeetCreateScreenState::chips() const
{
    QVariantList list;
    const qint64 minutes = durationMinutes();
    for (const int chip : kCreateChips)
        list << QVariantMap{{u"minutes"_s, chip},
                            {u"label"_s, meetChipLabel(chip)},
                            {u"selected"_s, std::abs(minutes - chip) < 2}};
    return list;
}

void MeetCreateScreenState::setGuestAllowed(bool on)
{
    if (m_guestAllowed == on)
        return;
    m_guestAllowed = on;
    Q_EMIT changed();
}

QString MeetCreateScreenState::slugLine() const
{
    if (m_slugState == u"available"_s)
        return u"Tautan tersedia."_s;
    if (m_slugState == u"taken"_s)
        return m_slugNote.value_or(u"Tautan tidak tersedia atau formatnya belum valid."_s);
    if (m_slugState.isEmpty())
        return u"5–80 karakter: huruf kecil, angka, tanda hubung. Kosongkan untuk tautan acak."_s;
    return {};
}

QString MeetCreateScreenState::meetHost()
{
    return core::meetHosts().constFirst();
}

void MeetCreateScreenState::chooseStartNow(bool startNow)
{
    m_startNow = startNow;
    // Starting now discards the earlier end. Going back to a schedule keeps the end unless it is
    // not after m_start.
    if (startNow)
        m_end = now().addSecs(60 * 60);
    else if (m_end <= m_start)
        m_end = m_start.addSecs(60 * 60);
    Q_EMIT changed();
}

void MeetCreateScreenState::chooseDuration(int minutes)
{
    m_end = effectiveStart().addSecs(60LL * minutes);
    Q_EMIT changed();
}

void MeetCreateScreenState::pickStart(const QDateTime &start)
{
    if (!start.isValid())
        return;
    // Moving 10:25–11:25 to 14:00 gives an end of 15:00. If the end lay before the start, the
    // length falls back to one hour.
    const qint64 length = m_start.secsTo(m_end);
    m_start = start;
    m_end = start.addSecs(length < 0 ? 60 * 60 : length);
    Q_EMIT changed();
}

void MeetCreateScreenState::pickEnd(const QDateTime &end)
{
    if (!end.isValid())
        return;
    // No check against the start here; submit refuses an end that comes too early.
    m_end = end;
    Q_EMIT changed();
}

QString MeetCreateScreenState::pickerFirstDay(bool forEnd) const
{
    const QDateTime bound = forEnd ? effectiveStart() : now();
    return bound.date().addDays(-1).toString(u"yyyy-MM-dd"_s);
}

QString MeetCreateScreenState::pickerLastDay() const
{
    return now().date().addDays(365).toString(u"yyyy-MM-dd"_s);
}

QString MeetCreateScreenState::dayOf(bool end) const
{
    return (end ? m_end : m_start).date().toString(u"yyyy-MM-dd"_s);
}

QString MeetCreateScreenState::timeOf(bool end) const
{
    return (end ? m_end : m_start).time().toString(u"HH:mm"_s);
}

void MeetCreateScreenState::pickAt(bool end, const QString &day, int hour, int minute)
{
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        return;
    const QDateTime picked(date, QTime(hour, minute));
    if (end)
        pickEnd(picked);
    else
        pickStart(picked);
}

QString MeetCreateScreenState::onSlug(const QString &text)
{
    const QString cleaned = meetCleanLinkInput(text);
    m_slugTimer->stop();
    if (cleaned.isEmpty()) {
        m_slugState.clear();
        m_slugNote.reset();
    } else {
        // Set before the pause begins, so submit already refuses the link while it waits. Each
        // further change restarts the timer and raises m_slugSeq, which makes checkSlug drop the
        // answer for the previous text.
        m_slugState = u"checking"_s;
        ++m_slugSeq;
        m_pendingSlug = cleaned;
        m_slugTimer->start(std::chrono::milliseconds(kSlugPauseMs));
    }
    Q_EMIT changed();
    return cleaned;
}

QCoro::Task<> MeetCreateScreenState::checkSlug(QString slug, int seq)
{
    QPointer<MeetCreateScreenState> self(this);
    QString state;
    std::optional<QString> note;
    try {
        const Json reply = co_await MeetApi::instance().slugAvailable(slug);
        // Only a literal true counts as available; a missing member means taken.
        state = core::memberOf(reply, "available") == Json(true) ? u"available"_s : u"taken"_s;
        if (const QString reason = core::memberText(reply, "reason", {}); !reason.isEmpty())
            note = reason;
    } catch (const std::exception &) {
        // A failed request counts as taken, so submit stays blocked until the link is changed or
        // emptied.
        state = u"taken"_s;
        note = u"Tidak dapat memeriksa tautan."_s;
    }
    // Only the answer to the latest check counts.
    if (!self || seq != m_slugSeq)
        co_return;
    m_slugState = state;
    m_slugNote = note;
    Q_EMIT changed();
}

void MeetCreateScreenState::submit(const QString &title, const QString &description,
                                   const QString &slug, const QString &pin,
                                   const QString &moderators)
{
    if (m_busy)
        return;
    // Read once, so that the check and the request use the same instant when the meeting starts
    // now.
    const QDateTime s = effectiveStart();
    std::optional<QString> failure;
    if (title.trimmed().size() < 3)
        failure = u"Judul minimal 3 karakter."_s;
    else if (m_end <= s.addSecs(60))
        failure = u"Jam selesai harus setelah jam mulai."_s;
    else if (!pin.trimmed().isEmpty() && pin.trimmed().size() < 4)
        failure = u"PIN minimal 4 karakter."_s;
    else if (m_slugState == u"checking"_s || m_slugState == u"taken"_s)
        failure = u"Tautan khusus belum tersedia."_s;
    m_error = failure;
    if (failure) {
        Q_EMIT changed();
        return;
    }
    Json body{{"title", core::utf8(title.trimmed())},
              {"description", core::utf8(description.trimmed())},
              {"startsAt", core::utf8(meetIsoUtc(s))},
              {"endsAt", core::utf8(meetIsoUtc(m_end))}};
    // A blank PIN or link is left out of the body, not sent as an empty string.
    if (!pin.trimmed().isEmpty())
        body["pin"] = core::utf8(pin.trimmed());
    if (!slug.trimmed().isEmpty())
        body["slug"] = core::utf8(slug.trimmed());
    Json emails = Json::array();
    for (const QString &email : meetSplitEmails(moderators))
        emails.push_back(core::utf8(email));
    body["moderatorEmails"] = std::move(emails);
    body["guestAllowed"] = m_guestAllowed;
    // Set before create begins: set afterwards, it could overwrite the reset made by an immediate
    // failure.
    m_busy = true;
    Q_EMIT changed();
    core::detach(create(std::move(body), pin.trimmed(), m_startNow), lcMeet(), "create meeting");
}

QCoro::Task<> MeetCreateScreenState::create(Json body, QString typedPin, bool startNow)
{
    QPointer<MeetCreateScreenState> self(this);
    try {
        const Json reply = co_await MeetApi::instance().create(std::move(body));
        if (!self)
            co_return;
        const auto it = reply.find("meeting");
        // The record may sit under "meeting" or be the reply itself.
        const Json meeting = (it != reply.end() && !it->is_null()) ? *it : reply;
        if (!meeting.is_object())
            throw MeetTypeError("meeting record is not an object");
        // The server's PIN wins over the typed one.
        const QString pin = core::memberText(reply, "pin").value_or(typedPin);
        Q_EMIT created(core::toVariant(meeting).toMap(), pin, startNow);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Cleared only on failure, so the form can be sent again; after success further submit
        // calls return early.
        m_busy = false;
        m_error = core::friendlyError(e);
        Q_EMIT changed();
    }
}

} // namespace velto::meet
