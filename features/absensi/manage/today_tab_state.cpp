/*
 * Keeps the last server answer whole and works out the displayed values from it each time they are
 * read, so a single changed() after a load refreshes the whole tab. Choosing a project or a day
 * starts a new request, while the status filter only changes which members of the held answer are
 * listed. load() numbers each request and fetch() drops an answer whose number is no longer the
 * latest. A successful answer also decides which project the next request asks for.
 */
#include "features/absensi/manage/today_tab_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/clock_format.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/attendance_exception.h"
#include "features/absensi/manage/manage_kit.h"

#include <QPointer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

TodayTabState::TodayTabState(QObject *parent)
    : QObject(parent), m_date(core::Clock::instance().now().toLocalTime().date())
{
    // The first request starts here, so the owner need not call load(). m_loading starts as true,
    // so the state reads as loading from the outset.
    load();
}

TodayTabState::~TodayTabState() = default;

// Returns a reference into m_answer, which stays valid only until fetch() stores the next answer,
// so callers use it at once and keep no copy of the reference. The static null stands in before
// the first answer, because a reference to a local value would dangle.
const Json &TodayTabState::answerMember(const char *key) const
{
    static const Json none;
    return m_answer ? core::memberOf(*m_answer, key) : none;
}

qint64 TodayTabState::count(const char *key) const
{
    return intOf(core::memberOf(answerMember("counts"), key));
}

QString TodayTabState::roleBadge() const
{
    // Comparing two Json values means a null or non-string role is simply unequal instead of
    // throwing. Everything but "admin", including the time before the first answer, gets the
    // leader badge.
    return core::memberOf(answerMember("actor"), "role") == Json("admin") ? u"Admin Diradiv"_s
                                                                          : u"Projek Leader"_s;
}

bool TodayTabState::canEditProject() const
{
    return core::memberOf(answerMember("actor"), "role") == Json("admin") &&
           answerMember("project").is_object();
}

QVariantMap TodayTabState::project() const
{
    const Json &project = answerMember("project");
    return project.is_object() ? core::toVariant(project).toMap() : QVariantMap();
}

QString TodayTabState::projectName() const
{
    const Json &project = answerMember("project");
    return project.is_object() ? core::memberText(project, "nama_proyek", u"-"_s) : u"-"_s;
}

bool TodayTabState::canSwitchProject() const
{
    const Json &projects = answerMember("projects");
    return projects.is_array() && projects.size() > 1;
}

QVariantList TodayTabState::projects() const
{
    QVariantList list;
    const Json &projects = answerMember("projects");
    if (projects.is_array()) {
        for (const Json &project : projects) {
            if (project.is_object())
                list.append(core::toVariant(project));
        }
    }
    return list;
}

QString TodayTabState::locationLine() const
{
    const Json &project = answerMember("project");
    return core::memberText(project, "lokasi_proyek", QString()) + u" · radius "_s +
           core::memberText(project, "radius_meter", u"-"_s) + u" m"_s;
}

QString TodayTabState::dateLabel() const
{
    return formatDay(m_date, u"EEE, d MMM yyyy"_s);
}

QString TodayTabState::dateSpoken() const
{
    return u"Tanggal "_s + formatDay(m_date, u"EEEE, d MMMM yyyy"_s) + u", ketuk untuk ganti"_s;
}

QString TodayTabState::day() const
{
    return ymd(m_date);
}

// Counts back from today and not from the day shown. It is 365 days, not a calendar year: on
// 2024-03-10 it gives 2023-03-11, because 29 February lies between.
QString TodayTabState::firstDay() const
{
    return ymd(core::Clock::instance().now().toLocalTime().date().addDays(-365));
}

QString TodayTabState::lastDay() const
{
    return ymd(core::Clock::instance().now().toLocalTime().date());
}

QString TodayTabState::presentLine() const
{
    // Late members count as present: hadir 12, terlambat 3 and total 20 give "15/20 hadir".
    return QString::number(count("hadir") + count("terlambat")) + u"/"_s +
           QString::number(count("total")) + u" hadir"_s;
}

double TodayTabState::presentRatio() const
{
    const qint64 total = count("total");
    // An empty team, or no answer yet, must not lead to a division by zero.
    if (total <= 0)
        return 0;
    // The counts come from the server, so the clamp keeps the share within 0..1 even if they do
    // not add up; 15 of 20 gives 0.75.
    return std::clamp(static_cast<double>(count("hadir") + count("terlambat")) /
                          static_cast<double>(total),
                      0.0, 1.0);
}

QVariantList TodayTabState::chips() const
{
    const struct
    {
        // The key goes to setFilter() and passes(), the countKey names the number in the answer's
        // counts. They differ only for "all", whose number is stored as "total".
        const char *key;
        const char *countKey;
        const char16_t *label;
        const char16_t *tone;
    } chips[] = {{"all", "total", u"Semua", u"text"},
                 {"hadir", "hadir", u"Hadir", u"ok"},
                 {"terlambat", "terlambat", u"Telat", u"warn"},
                 {"izin", "izin", u"Izin", u"info"},
                 {"belum", "belum", u"Belum", u"muted"}};
    QVariantList list;
    for (const auto &chip : chips) {
        const QString key = QString::fromLatin1(chip.key);
        list.append(QVariantMap{{u"key"_s, key},
                                {u"label"_s, QString::fromUtf16(chip.label)},
                                {u"tone"_s, QString::fromUtf16(chip.tone)},
                                {u"count"_s, count(chip.countKey)},
                                {u"selected"_s, key == m_filter}});
    }
    return list;
}

bool TodayTabState::passes(const QString &filter, const Json &label)
{
    // Must come before the string test, so that a member without a label is still listed under
    // "all".
    if (filter == u"all"_s)
        return true;
    if (!label.is_string())
        return false;
    const QString text = QString::fromStdString(label.get<std::string>());
    // One chip covers three labels: "sakit" and "cuti" have no chip of their own and would
    // otherwise show up only under "all".
    if (filter == u"izin"_s)
        return text == u"izin"_s || text == u"sakit"_s || text == u"cuti"_s;
    return text == filter;
}

QString TodayTabState::memberLine(const Json &member)
{
    QStringList parts;
    parts.append(core::memberText(member, "nama_jabatan", QString()));
    const QString in = core::memberText(member, "jam_masuk", QString());
    // Midnight to the second is treated as not clocked in, so such a row gets no "masuk" part.
    if (!in.isEmpty() && in != u"00:00:00"_s)
        parts.append(u"masuk "_s + core::clockHm(core::memberOf(member, "jam_masuk")));
    if (!core::memberText(member, "jam_pulang", QString()).isEmpty())
        parts.append(u"pulang "_s + core::clockHm(core::memberOf(member, "jam_pulang")));
    // A member without a job title leaves an empty first part; without this the line would begin
    // with a separator.
    parts.removeAll(QString());
    return parts.join(u" · "_s);
}

QVariantList TodayTabState::members() const
{
    QVariantList rows;
    const Json &team = answerMember("team");
    if (!team.is_array())
        return rows;
    // The row carries its position in the unfiltered team, since member() looks it up there. If
    // the filter keeps team entries 0 and 3, the two rows have index 0 and 3, not 0 and 1.
    for (size_t i = 0; i < team.size(); ++i) {
        const Json &member = team[i];
        if (!member.is_object() || !passes(m_filter, core::memberOf(member, "label")))
            continue;
        const Json &labelValue = core::memberOf(member, "label");
        // A null label is shown as "belum", in both the text and the tone.
        const Json label = labelValue.is_null() ? Json("belum") : labelValue;
        const Json &exception = core::memberOf(member, "pengecualian");
        const Json &name = core::memberOf(member, "nama_kary");
        rows.append(QVariantMap{
            {u"index"_s, static_cast<int>(i)},
            {u"name"_s, core::memberText(member, "nama_kary", QString())},
            {u"line"_s, memberLine(member)},
            {u"badges"_s, exception.is_object() ? exceptionBadges(exception) : QVariantList()},
            {u"label"_s, absLabel(label)},
            {u"tone"_s, absTone(label)},
            {u"photo"_s, managePhoto(core::memberText(member, "foto_masuk", QString()))},
            {u"initials"_s, initials(name.is_null() ? Json("") : name)}});
    }
    return rows;
}

QVariantMap TodayTabState::member(int index) const
{
    const Json &team = answerMember("team");
    // QML may still hold an index from an earlier answer with a larger team, so the range is
    // checked against the present one and a stale index gives an empty map.
    if (!team.is_array() || index < 0 || static_cast<size_t>(index) >= team.size())
        return {};
    const Json &member = team[static_cast<size_t>(index)];
    const Json &exception = core::memberOf(member, "pengecualian");
    const QString remark = core::memberText(member, "keterangan", QString());
    QVariantMap sheet;
    sheet[u"name"_s] = core::memberText(member, "nama_kary", QString());
    sheet[u"kode"_s] = core::memberText(member, "kode_kary", QString());
    sheet[u"line"_s] = core::memberText(member, "kode_kary", QString()) + u" · "_s +
                       core::memberText(member, "nama_jabatan", QString()) + u" · jadwal "_s +
                       core::clockHm(core::memberOf(member, "jadwal_masuk")) + u"–"_s +
                       core::clockHm(core::memberOf(member, "jadwal_keluar"));
    sheet[u"remark"_s] = remark.isEmpty() ? QString() : u"Keterangan: "_s + remark;
    sheet[u"hasCard"_s] = exception.is_object();
    sheet[u"card"_s] = exception.is_object() ? exceptionCard(exception) : QVariantMap();
    sheet[u"photoIn"_s] = managePhoto(core::memberText(member, "foto_masuk", QString()));
    sheet[u"photoOut"_s] = managePhoto(core::memberText(member, "foto_pulang", QString()));
    // The clock times and the schedule go out as raw values, not formatted like the line above,
    // because the correction takes them as arguments.
    sheet[u"clockIn"_s] = core::toVariant(core::memberOf(member, "jam_masuk"));
    sheet[u"clockOut"_s] = core::toVariant(core::memberOf(member, "jam_pulang"));
    const Json &label = core::memberOf(member, "label");
    // A null label becomes an invalid QVariant, which keeps "no label" distinct from an empty
    // text.
    sheet[u"kind"_s] = label.is_null() ? QVariant() : QVariant(textOf(label));
    sheet[u"jadwalMasuk"_s] = core::toVariant(core::memberOf(member, "jadwal_masuk"));
    return sheet;
}

void TodayTabState::setFilter(const QString &key)
{
    if (key == m_filter)
        return;
    m_filter = key;
    Q_EMIT changed();
}

// The id is only a request: once the answer arrives, fetch() replaces it with the id of the
// project the server returned.
void TodayTabState::setProject(const QString &id)
{
    m_projectId = id;
    load();
}

void TodayTabState::setDay(const QString &day)
{
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd"_s);
    // A text that is no real date, such as "2025-02-30", leaves the day as it was and starts no
    // request.
    if (!date.isValid())
        return;
    m_date = date;
    load();
}

void TodayTabState::load()
{
    // Only the latest request may change what is shown: an earlier, slower answer is dropped.
    ++m_generation;
    m_loading = true;
    m_error.clear();
    // Sent before the request so the loading state shows at once. m_answer is left alone, so the
    // previous team stays readable meanwhile.
    Q_EMIT changed();
    core::detach(fetch(m_generation), lcAbsensi(), "Manage.today");
}

QCoro::Task<> TodayTabState::fetch(int generation)
{
    // The object can be destroyed while the request is under way; the coroutine lives on, and this
    // pointer tells it so.
    QPointer<TodayTabState> self(this);
    QUrlQuery query;
    // Without a chosen project the parameter is left out and the choice falls to the server.
    if (m_projectId)
        query.addQueryItem(u"id_proyek"_s, *m_projectId);
    query.addQueryItem(u"date"_s, ymd(m_date));
    std::optional<Json> answer;
    QString failure;
    try {
        answer = co_await absensiApi().get(u"/absensi/manage"_s, query);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    // self is tested first because m_generation may not be read on a destroyed object. With
    // requests 5 and 6 under way, answer 5 ends here without touching m_loading, which stays true
    // until 6 is done.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (!answer) {
        // A failed load keeps the earlier answer, so an error and old data can be present
        // together.
        m_error = failure;
        Q_EMIT changed();
        co_return;
    }
    m_answer = *answer;
    const Json &id = core::memberOf(core::memberOf(*m_answer, "project"), "id_proyek");
    // Remembers the project actually shown, so that a later change of day asks for the same one.
    // An answer without a project id clears the choice.
    m_projectId = id.is_null() ? std::nullopt : std::optional<QString>(textOf(id));
    Q_EMIT changed();
}

} // namespace velto::absensi::manage
