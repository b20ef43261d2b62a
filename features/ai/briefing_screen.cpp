/*
 * Builds the content of the daily briefing page and of its settings page from the JSON that
 * BriefingApi returns. The free functions turn the briefing data into section maps with one common
 * shape, so the view can draw attendance, meetings, tasks, mails and reminders alike.
 * BriefingTodayState fetches briefing and settings together, derives its texts and sections on
 * read, and leads from the briefing to its conversation. BriefingSettingsState shows a change at
 * once and takes it back if saving fails. Both load when constructed, and both guard themselves
 * against being destroyed while a request is pending.
 */
#include "features/ai/briefing_screen.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_clients.h"
#include "features/ai/ai_json.h"
#include "features/ai/ai_message_model.h"
#include "widgets/velto_one_app_state.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QVariantMap>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {
namespace {

using core::Json;
using json::at;

QString briefingText(const Json &value)
{
    return json::text(value).value_or(QString());
}

// The form with milliseconds is tried first and plain ISO second. Missing or unreadable text gives
// an invalid moment, which callers have to test.
QDateTime briefingMoment(const Json &value)
{
    const QString text = briefingText(value);
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    return moment;
}

// The local clock time "HH.mm"; empty when the value is not a date-time.
QString briefingHm(const Json &value)
{
    const QDateTime moment = briefingMoment(value);
    return moment.isValid() ? moment.toLocalTime().toString(u"HH.mm"_s) : QString();
}

// The local day "Sen, 5 Jan"; empty when the value is not a date.
QString briefingDay(const Json &value)
{
    // Ten characters or fewer means a bare date such as "2026-01-05", which must not shift with
    // the time zone. "2026-01-04T18:00:00Z" is longer and becomes "Sen, 5 Jan" on a device at
    // UTC+7.
    const QDateTime moment = briefingMoment(value);
    if (!moment.isValid())
        return {};
    // A plain date is that day wherever the device is; a moment is shown in local time.
    const QDate day =
        briefingText(value).size() <= 10 ? moment.date() : moment.toLocalTime().date();
    return QLocale(u"id_ID"_s).toString(day, u"ddd, d MMM"_s);
}

// Each line carries the full set of keys even when they are empty, so callers name only what they
// need and the view can read any key.
QVariantMap briefingLine(const QString &text, const QString &sub = {}, const QString &icon = {},
                         const QString &tone = {}, const QString &route = {})
{
    return {{u"leading"_s, QString()}, {u"hasLeading"_s, false}, {u"icon"_s, icon},
            {u"tone"_s, tone},         {u"text"_s, text},        {u"sub"_s, sub},
            {u"route"_s, route}};
}

QVariantMap briefingSection(const QString &key, const QString &title, int count,
                            const QString &icon, const QString &tone, const QString &action,
                            const QString &route, const QString &empty, QVariantList lines)
{
    // A negative count means the section has no number: -1 leaves the title bare, while 0 still
    // gives "Meeting hari ini (0)".
    return {{u"key"_s, key},
            {u"title"_s, count >= 0 ? title + u" ("_s + QString::number(count) + u')' : title},
            {u"count"_s, count},
            {u"subtitle"_s, QString()},
            {u"icon"_s, icon},
            {u"tone"_s, tone},
            {u"actionLabel"_s, action},
            {u"actionRoute"_s, route},
            {u"actionReplace"_s, false},
            {u"emptyText"_s, empty},
            {u"lines"_s, lines}};
}

// Tells a section the server left out from one that is empty: an empty list counts as present and
// shows its empty text.
bool briefingPresent(const Json &data, const char *key)
{
    return !at(data, key).is_null();
}

// Only a real JSON true counts; null, numbers and strings such as "true" are false.
bool briefingTrue(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

QVariantMap attendanceSection(const Json &data)
{
    const Json &a = at(data, "attendance");
    // A missing status is read as not clocked in. Any value other than "belum" and "masuk" is
    // taken as a finished day and shows both times, with "-" for one that is absent.
    const QString done = json::text(at(a, "done")).value_or(u"belum"_s);
    const QString in = json::text(at(a, "jamMasuk")).value_or(u"-"_s);
    const QString out = json::text(at(a, "jamPulang")).value_or(u"-"_s);
    QString text;
    if (done == u"belum"_s)
        text = u"Belum absen masuk"_s;
    else if (done == u"masuk"_s)
        text = u"Sudah masuk pukul "_s + in;
    else
        text = u"Masuk "_s + in + u" · pulang "_s + out;
    const auto schedule = json::text(at(a, "jadwal"));
    const bool waiting = done == u"belum"_s;
    QVariantMap line =
        briefingLine(text, schedule ? u"Jadwal "_s + *schedule : QString(),
                     waiting ? u"error"_s : u"check_circle"_s, waiting ? u"orange"_s : u"ok"_s);
    // The count of -1 keeps a number out of the title. The action label is set only while clocking
    // in is still due, although the route is passed either way.
    return briefingSection(u"attendance"_s, u"Diradiv"_s, -1, u"fingerprint"_s, u"absensi"_s,
                           waiting ? u"Absen"_s : QString(), u"/absensi/clock"_s, {}, {line});
}

QVariantMap meetingsSection(const Json &data)
{
    const auto meetings = json::maps(at(data, "meetings"));
    QVariantList lines;
    // At most eight meetings are listed, but the title counts them all: eleven meetings give
    // "(11)" above eight lines.
    for (size_t i = 0; i < meetings.size() && i < 8; ++i) {
        QVariantMap line = briefingLine(json::text(at(meetings[i], "title")).value_or(u"Meeting"_s),
                                        {}, {}, {}, u"/meet"_s);
        line[u"leading"_s] = briefingHm(at(meetings[i], "startsAt"));
        // Set even when the start time could not be read and the leading text is empty, so the row
        // is still marked as having a time.
        line[u"hasLeading"_s] = true;
        lines.append(line);
    }
    return briefingSection(u"meetings"_s, u"Meeting hari ini"_s, static_cast<int>(meetings.size()),
                           u"videocam"_s, u"meet"_s, u"Meet"_s, u"/meet"_s,
                           u"Tidak ada meeting terjadwal."_s, lines);
}

QVariantMap tasksSection(const Json &data)
{
    const auto tasks = json::maps(at(data, "tasks"));
    QVariantList lines;
    for (size_t i = 0; i < tasks.size() && i < 10; ++i) {
        const Json &t = tasks[i];
        const bool overdue = briefingTrue(at(t, "overdue"));
        QStringList sub;
        if (const auto project = json::str(at(t, "project")))
            sub.append(*project);
        // Project and due date are joined only where present, for example "Proyek A · terlambat ·
        // Sen, 5 Jan" for an overdue task with both.
        if (!at(t, "due").is_null())
            sub.append((overdue ? u"terlambat · "_s : QString()) + briefingDay(at(t, "due")));
        lines.append(briefingLine(
            json::text(at(t, "title")).value_or(u"Tugas"_s), sub.join(u" · "_s),
            overdue ? u"warning"_s : u"radio_button_unchecked"_s, overdue ? u"bad"_s : u"faint"_s));
    }
    QVariantMap section =
        briefingSection(u"tasks"_s, u"Tugas jatuh tempo"_s, static_cast<int>(tasks.size()),
                        u"task_alt"_s, u"center"_s, u"Kerja"_s, u"/work"_s,
                        u"Tidak ada tugas yang jatuh tempo hari ini."_s, lines);
    // The flag goes with the replace argument of openRoute, which moves to the route instead of
    // stacking it; briefingSection sets it to false.
    section[u"actionReplace"_s] = true;
    const Json &open = at(data, "openTasks");
    // Without a numeric total the number of due tasks stands in, which makes the comparison below
    // fail and leaves the subtitle empty.
    const auto total = open.is_number() ? static_cast<long long>(std::trunc(open.get<double>()))
                                        : static_cast<long long>(tasks.size());
    // The subtitle appears only if more tasks are open than are due: 5 due and 12 open give "dari
    // 12 tugas terbuka".
    if (total > static_cast<long long>(tasks.size()))
        section[u"subtitle"_s] = u"dari "_s + QString::number(total) + u" tugas terbuka"_s;
    return section;
}

QVariantMap mailsSection(const Json &data)
{
    const auto mails = json::maps(at(data, "emails"));
    QVariantList lines;
    for (size_t i = 0; i < mails.size() && i < 6; ++i) {
        const Json &m = mails[i];
        const auto id = json::text(at(m, "id"));
        lines.append(briefingLine(json::str(at(m, "subject")).value_or(u"(tanpa subjek)"_s),
                                  json::text(at(m, "from")).value_or(QString()), u"reply"_s,
                                  u"chat"_s,
                                  id ? u"/mail/messages/"_s + core::pathSegment(*id) : QString()));
    }
    return briefingSection(u"emails"_s, u"Email perlu dibalas"_s, static_cast<int>(mails.size()),
                           u"mail"_s, u"bad"_s, u"Email"_s, u"/mail?filter=needs_reply"_s,
                           u"Kotak masuk aman, tidak ada yang menunggu balasan."_s, lines);
}

QVariantMap remindersSection(const Json &data)
{
    const auto reminders = json::maps(at(data, "reminders"));
    QVariantList lines;
    for (size_t i = 0; i < reminders.size() && i < 10; ++i) {
        const Json &r = reminders[i];
        const bool overdue = briefingTrue(at(r, "overdue"));
        const bool bill = json::text(at(r, "kind")) == u"bill"_s;
        const auto id = json::text(at(r, "id"));
        // Being overdue outranks the kind: an overdue bill keeps the "Tagihan: " prefix but shows
        // the warning icon. Overdue entries give the day, the others just the clock time, as they
        // belong to today.
        lines.append(briefingLine(
            (bill ? u"Tagihan: "_s : QString()) + json::text(at(r, "title")).value_or(QString()),
            overdue ? u"terlambat · "_s + briefingDay(at(r, "due_at"))
                    : briefingHm(at(r, "due_at")),
            overdue ? u"warning"_s : (bill ? u"receipt"_s : u"alarm"_s),
            overdue ? u"bad"_s : u"warn"_s,
            id ? core::RouteTable::location(u"/reminders"_s, {{u"id"_s, *id}}) : QString()));
    }
    return briefingSection(u"reminders"_s, u"Pengingat"_s, static_cast<int>(reminders.size()),
                           u"notifications"_s, u"warn"_s, u"Semua"_s, u"/reminders"_s,
                           u"Tidak ada pengingat untuk hari ini."_s, lines);
}

} // namespace

QVariantList briefingSections(const Json &data)
{
    QVariantList out;
    if (briefingPresent(data, "attendance"))
        out.append(attendanceSection(data));
    if (briefingPresent(data, "meetings"))
        out.append(meetingsSection(data));
    if (briefingPresent(data, "tasks"))
        out.append(tasksSection(data));
    if (briefingPresent(data, "emails"))
        out.append(mailsSection(data));
    // Reminders are added without a presence check, so the page has at least this section even
    // before any data has arrived.
    out.append(remindersSection(data));
    return out;
}

QString briefingGreeting(const Json &data)
{
    // The briefing is the morning's digest, sent at the hour the employee chose: it greets the
    // morning whenever it is read.
    const QString first = briefingText(at(data, "name")).split(u' ').value(0);
    return first.isEmpty() ? u"Selamat pagi!"_s : u"Selamat pagi, "_s + first + u'!';
}

std::optional<QString> briefingThreadId(const Json &settings, const Json &data)
{
    // The stored thread belongs to the last briefing sent, so it counts only if that date equals
    // the date of the data shown. With yesterday's date in the settings there is no conversation
    // to offer yet.
    const Json &sent = at(settings, "lastSentDate");
    const Json &thread = at(settings, "lastThreadId");
    if (sent.is_null() || thread.is_null() || sent != at(data, "date"))
        return std::nullopt;
    return json::text(thread);
}

BriefingTodayState::BriefingTodayState(QObject *parent)
    : BriefingTodayState(screenApi().client(), parent)
{}

BriefingTodayState::BriefingTodayState(core::VovOda &api, QObject *parent)
    : QObject(parent), m_api(api), m_opener(BriefingThreadOpener::take())
{
    load();
}

BriefingTodayState::~BriefingTodayState() = default;

Json BriefingTodayState::data() const
{
    // Before the first answer this is an empty object, so the readers built on it give empty texts
    // instead of failing.
    return m_today ? json::map(at(*m_today, "data")) : Json::object();
}

QString BriefingTodayState::dateLabel() const
{
    return briefingText(at(data(), "dateLabel"));
}

QString BriefingTodayState::greeting() const
{
    return briefingGreeting(data());
}

QString BriefingTodayState::summary() const
{
    return m_today ? briefingText(at(*m_today, "summary")) : QString();
}

QVariantList BriefingTodayState::blocks() const
{
    return blocksFor(m_today ? briefingText(at(*m_today, "text")) : QString(), m_dark);
}

QVariantList BriefingTodayState::sections() const
{
    return briefingSections(data());
}

void BriefingTodayState::setTextView(bool on)
{
    if (on == m_textView)
        return;
    m_textView = on;
    Q_EMIT changed();
}

bool BriefingTodayState::notEnabled() const
{
    // Empty settings mean they are not loaded or could not be fetched. The hint that the briefing
    // is off must not appear then, since nothing is known about the switch.
    return !m_settings.empty() && !briefingTrue(at(m_settings, "enabled"));
}

std::optional<QString> BriefingTodayState::threadId() const
{
    return m_today ? briefingThreadId(m_settings, data()) : std::nullopt;
}

void BriefingTodayState::reload()
{
    load();
}

void BriefingTodayState::openRoute(const QString &route, bool replace) const
{
    core::SafeGoRouter *router = core::VeltoOneAppState::instance().router();
    // There may be no router, and rows without a target carry an empty route; both end quietly.
    if (!router || route.isEmpty())
        return;
    if (replace)
        router->go(route);
    else
        router->push(route);
}

void BriefingTodayState::openSettings() const
{
    openRoute(u"/briefing/settings"_s);
}

void BriefingTodayState::discuss()
{
    const auto id = threadId();
    if (!id)
        return;
    if (m_opener && m_opener->first) {
        // Back to the workspace that opened the briefing, which shows the conversation.
        const auto opener = m_opener->second;
        if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
            router->pop();
        opener(*id);
        return;
    }
    // Reached when the briefing was opened another way or the workspace that armed the opener is
    // gone; the conversation then opens on a page of its own.
    openRoute(core::RouteTable::location(u"/ai"_s, {{u"thread"_s, *id}}));
}

QCoro::Task<> BriefingTodayState::load()
{
    QPointer<BriefingTodayState> self(this);
    // QCoro tasks start when they are called, so both requests are under way before the first
    // await and the wait is that of the slower one.
    auto todayTask = m_api.today();
    auto settingsTask = m_api.settings();
    try {
        Json settings = Json::object();
        try {
            settings = co_await std::move(settingsTask);
        } catch (const std::exception &) {
            // Without settings the briefing still shows, only without its hint and discussion.
        }
        Json today = co_await std::move(todayTask);
        // One test after both awaits is enough, because up to here only locals have been written.
        // Any member access moved above it would need its own test.
        if (!self)
            co_return;
        m_today = json::map(today);
        // Failed settings arrive as an empty object and replace the former ones, so a reload can
        // take away the hint and the discussion.
        m_settings = json::map(settings);
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Only a failed briefing gets here. The one loaded before stays in place beside the error.
        m_error = core::friendlyError(e);
    }
    Q_EMIT changed();
}

BriefingSettingsState::BriefingSettingsState(QObject *parent)
    : BriefingSettingsState(screenApi().client(), parent)
{}

BriefingSettingsState::BriefingSettingsState(core::VovOda &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    load();
}

BriefingSettingsState::~BriefingSettingsState() = default;

QString BriefingSettingsState::timeShown() const
{
    // Works on a copy: "07:00" is shown as "07.00", while m_time keeps the colon that the server
    // format and the two pick functions rely on.
    return QString(m_time).replace(u':', u'.');
}

QString BriefingSettingsState::previewSubtitle() const
{
    if (!m_lastSent)
        return u"Pratinjau isi briefing sekarang"_s;
    return u"Terakhir dikirim "_s + core::formatDate(*m_lastSent);
}

int BriefingSettingsState::pickHour() const
{
    bool ok = false;
    const int hour = m_time.split(u':').value(0).toInt(&ok);
    // Text that is no number falls back to 7, in line with the default time of "07:00".
    return ok ? hour : 7;
}

int BriefingSettingsState::pickMinute() const
{
    const QStringList parts = m_time.split(u':');
    bool ok = false;
    // A time without a colon leaves ok false and so gives minute 0.
    const int minute = parts.size() > 1 ? parts[1].toInt(&ok) : 0;
    return ok ? minute : 0;
}

void BriefingSettingsState::reload()
{
    load();
}

void BriefingSettingsState::setEnabled(bool on)
{
    // Until a load has succeeded the switch has no value and cannot be changed, so a tap cannot
    // overwrite a setting nobody has seen.
    if (m_saving || !m_enabled)
        return;
    save(on, std::nullopt);
}

void BriefingSettingsState::pickTime(int hour, int minute)
{
    if (m_saving)
        return;
    // Both parts are padded to two digits, so 7 and 5 become "07:05". This also makes the
    // comparison below reliable, and picking the same time again sends nothing.
    const QString picked =
        QStringLiteral("%1:%2").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
    if (picked != m_time)
        save(std::nullopt, picked);
}

void BriefingSettingsState::openBriefing() const
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(u"/briefing"_s);
}

QCoro::Task<> BriefingSettingsState::load()
{
    QPointer<BriefingSettingsState> self(this);
    try {
        const Json reply = co_await m_api.settings();
        if (!self)
            co_return;
        m_enabled = briefingTrue(at(reply, "enabled"));
        // A reply without a time falls back to the default here, whereas save keeps the value it
        // has just shown.
        m_time = json::text(at(reply, "time")).value_or(u"07:00"_s);
        m_lastSent = json::text(at(reply, "lastSentDate"));
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    Q_EMIT changed();
}

QCoro::Task<> BriefingSettingsState::save(std::optional<bool> enabled, std::optional<QString> time)
{
    QPointer<BriefingSettingsState> self(this);
    // The former values are kept for the way back. They can be trusted as the last settled ones
    // because setEnabled and pickTime refuse to start a second save while one is running.
    const auto formerEnabled = m_enabled;
    const QString formerTime = m_time;
    m_saving = true;
    if (enabled)
        m_enabled = *enabled;
    if (time)
        m_time = *time;
    // Announced before the request, so the view shows the new value and the saving state without
    // waiting for the server.
    Q_EMIT changed();
    try {
        const Json reply = co_await m_api.save(enabled, time);
        if (!self)
            co_return;
        // The reply has the last word: what the server stored replaces what was shown in advance,
        // and the toast is built from it, such as "Briefing aktif setiap hari pukul 06.30 WIB".
        m_enabled = briefingTrue(at(reply, "enabled"));
        m_time = json::text(at(reply, "time")).value_or(m_time);
        Q_EMIT toast(*m_enabled ? u"Briefing aktif setiap hari pukul "_s + timeShown() + u" WIB"_s
                                : u"Briefing pagi dimatikan"_s,
                     false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Both values are restored, whichever was changed; the untouched one simply gets its own
        // value back.
        m_enabled = formerEnabled;
        m_time = formerTime;
        Q_EMIT toast(core::friendlyError(e), true);
    }
    // Reached after success and failure alike; if it were skipped, both inputs would stay locked.
    m_saving = false;
    Q_EMIT changed();
}

} // namespace velto::ai

#include "moc_briefing_screen.cpp"
