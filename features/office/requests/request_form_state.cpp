/*
 * Holds the state of a form for filing an office request and turns it into the JSON that is sent.
 * Opening a kind sets up its text fields and fetches metadata, which supplies the subtypes, date
 * mode, personal data fields, working-day policy and balance that later answers are computed from.
 * The setters change the held values and signal the change, so day counts and the date mode are
 * worked out on demand, not stored. Submitting validates first, then creates the request, and
 * uploads the attachments last because they need the new request's id. The network work runs in
 * detached coroutines, which check that the object still exists after each wait.
 */
#include "features/office/requests/request_form_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/requests/attachment_picker.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

#include <nlohmann/json.hpp>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

constexpr int kMaxAttachments = 5;

QString formText(const Json &map, const char *key)
{
    return center::fmt::s(core::memberOf(map, key));
}

QString hhmm(const QTime &time)
{
    return time.toString(u"HH:mm"_s);
}

// The calendar date in local time. Around midnight the UTC date can differ, and the overtime
// default and the date picker's limits must follow the user's own day.
QDate formToday()
{
    return core::Clock::instance().now().toLocalTime().date();
}

} // namespace

// The key becomes the member name under "details" in body(), so renaming one changes what is sent;
// the label is shown to the user and opens the "wajib diisi" message. Entries with a third value
// of true are the ones validate() insists on. A kind without a branch gets an empty list.
std::vector<ExtraField> extraFieldsOf(const QString &kind)
{
    if (kind == u"cuti"_s)
        return {{u"contact"_s, u"Kontak selama cuti"_s},
                {u"handover_to"_s, u"Serah terima pekerjaan ke"_s}};
    if (kind == u"izin"_s)
        return {{u"contact"_s, u"Kontak yang bisa dihubungi"_s},
                {u"handover_to"_s, u"Serah terima pekerjaan ke"_s}};
    if (kind == u"sakit"_s)
        return {{u"clinic"_s, u"Klinik / rumah sakit"_s}};
    if (kind == u"lembur"_s)
        return {{u"project"_s, u"Projek / pekerjaan"_s}, {u"output"_s, u"Hasil yang dikerjakan"_s}};
    if (kind == u"wfh"_s)
        return {{u"location"_s, u"Lokasi kerja"_s},
                {u"contact"_s, u"Kontak yang bisa dihubungi"_s}};
    if (kind == u"dinas_luar"_s)
        return {{u"destination"_s, u"Tujuan (kota/instansi)"_s, true},
                {u"purpose"_s, u"Keperluan"_s},
                {u"project"_s, u"Projek terkait"_s},
                {u"transport"_s, u"Transportasi"_s}};
    if (kind == u"slip_gaji"_s)
        return {{u"purpose"_s, u"Keperluan (mis. pengajuan KPR)"_s}};
    if (kind == u"surat"_s)
        return {{u"purpose"_s, u"Keperluan surat (mis. pengajuan KPR)"_s, true},
                {u"addressed_to"_s, u"Ditujukan kepada"_s},
                {u"title"_s, u"Judul surat (untuk jenis lainnya)"_s},
                {u"notes"_s, u"Catatan untuk HR"_s}};
    return {};
}

// Checks and builds in one pass, so validate() and body() share the same rules. A returned text is
// the error; nullopt means the input is good. The details pointer may be null when only the check
// is wanted.
std::optional<QString> slipGajiDetails(const QString &format, const QString &firstPeriod,
                                       const QString &lastPeriod, const QString &purpose,
                                       Json *details)
{
    const auto first = parsePeriod(firstPeriod);
    if (!first)
        return u"Pilih periode awal (bulan & tahun)"_s;
    const QString last = lastPeriod.trimmed();
    // The last period is optional: blank text leaves this empty and no "period_to" is written,
    // while text that does not parse is an error. The same month twice is accepted; 2024-05
    // followed by 2024-04 is refused.
    std::optional<QDate> lastMonth;
    if (!last.isEmpty()) {
        lastMonth = parsePeriod(last);
        if (!lastMonth)
            return u"Format periode akhir harus YYYY-MM"_s;
        if (*lastMonth < *first)
            return u"Periode akhir tidak boleh sebelum periode awal"_s;
    }
    if (format != u"digital"_s && format != u"cetak"_s)
        return u"Pilih format slip"_s;
    // Reached only after every check has passed, so a failing call leaves the caller's object
    // untouched.
    if (details) {
        Json &out = *details;
        out["period_from"] = periodKey(*first).toStdString();
        if (lastMonth)
            out["period_to"] = periodKey(*lastMonth).toStdString();
        if (!purpose.trimmed().isEmpty())
            out["purpose"] = purpose.trimmed().toStdString();
        out["format"] = format.toStdString();
    }
    return std::nullopt;
}

RequestFormState::RequestFormState(QObject *parent)
    : RequestFormState(OfficeApi::instance(), parent)
{}

RequestFormState::RequestFormState(OfficeApi &api, QObject *parent) : QObject(parent), m_api(api) {}

RequestFormState::~RequestFormState() = default;

void RequestFormState::open(const QString &kind)
{
    m_kind = kind.isEmpty() ? u"cuti"_s : kind;
    // Rebuilt from the kind just set, so every extra field exists with empty text before the page
    // reads it. setExtra() only updates keys found here.
    m_extra.clear();
    for (const ExtraField &field : extraFieldsOf(m_kind))
        m_extra.emplace_back(field.key, QString());
    // Overtime starts out with today and 17:00 to 20:00, which minutes() counts as 180. These
    // values are in place before the metadata arrives.
    if (m_kind == u"lembur"_s) {
        m_start = formToday();
        m_startTime = QTime(17, 0);
        m_endTime = QTime(20, 0);
    }
    Q_EMIT changed();
    Q_EMIT fieldsChanged();
    reload();
}

void RequestFormState::reload()
{
    core::detach(load(), lcOffice(), "request meta");
}

QCoro::Task<> RequestFormState::load()
{
    // The form can be destroyed while the request is pending. This pointer then turns null, and
    // each path after the wait tests it before touching a member.
    QPointer<RequestFormState> self(this);
    m_failure.clear();
    Q_EMIT changed();
    try {
        Json meta = co_await m_api.requestMeta();
        if (!self)
            co_return;
        m_meta = std::make_shared<const Json>(center::CenterApi::map(meta));
        const Json row = spec();
        const auto subtypes = center::CenterApi::rows(core::memberOf(row, "subtypes"));
        // Preselects the first listed subtype, but only when none is held, so a reload keeps the
        // user's choice. For "surat" nothing is preselected: the user has to pick, and validate()
        // asks for it.
        if (!subtypes.empty() && m_kind != u"surat"_s && !m_subtype)
            m_subtype = formText(subtypes.front(), "value");
        for (const Json &field : center::CenterApi::rows(core::memberOf(row, "fields"))) {
            const QString key = formText(field, "value");
            // A reload runs this again, so a key that is already present is left alone. Adding it
            // twice would duplicate the field, and resetting it would lose typed text.
            const bool held = std::any_of(m_data.begin(), m_data.end(),
                                          [&](const auto &entry) { return entry.first == key; });
            if (!held)
                m_data.emplace_back(key, QString());
        }
    } catch (...) {
        if (!self)
            co_return;
        // Metadata from an earlier successful load stays in place, so a failed reload still leaves
        // phase() at "ready".
        m_failure = center::failureMap(std::current_exception());
    }
    Q_EMIT changed();
    Q_EMIT fieldsChanged();
}

// The metadata row for the current kind. Before the first load, or when no row matches, it is an
// empty object, so callers can look up members without a separate check.
Json RequestFormState::spec() const
{
    if (!m_meta)
        return Json::object();
    for (const Json &row : center::CenterApi::rows(core::memberOf(*m_meta, "kinds")))
        if (formText(row, "kind") == m_kind)
            return row;
    return Json::object();
}

QString RequestFormState::dateMode() const
{
    // The mode comes as plain text ("single") or wrapped as {"range": "single"}; both are read so
    // that a kind never loses its date row to the shape of the answer.
    const Json row = spec();
    const Json &dates = core::memberOf(row, "dates");
    const QString mode = dates.is_object()   ? formText(dates, "range")
                         : dates.is_string() ? center::fmt::s(dates)
                                             : QString();
    // Missing metadata or an absent mode counts as "range". As a result validate() still asks for
    // a date and body() still sends an end date; only an explicit "none" lifts the need for a
    // date.
    return mode.isEmpty() ? u"range"_s : mode;
}

QString RequestFormState::title() const
{
    return u"Ajukan "_s + kindStyle(m_kind).label.toLower();
}

QString RequestFormState::phase() const
{
    // Metadata is tested before the failure, so the error state appears only when there is nothing
    // to show yet.
    if (m_meta)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

bool RequestFormState::dirty() const
{
    // While a submit runs, and once the form was sent or discarded, leaving needs no confirmation.
    if (m_sending || m_left)
        return false;
    // Only written text and files count here. Values that are filled in automatically, such as the
    // overtime date and times or the first subtype, would otherwise make an untouched form ask
    // before closing.
    if (!m_reason.trimmed().isEmpty() || !m_attachments.isEmpty())
        return true;
    return std::any_of(m_extra.begin(), m_extra.end(),
                       [](const auto &entry) { return !entry.second.trimmed().isEmpty(); });
}

bool RequestFormState::singleDay() const
{
    return m_start && (!m_end || *m_end == *m_start);
}

// Counts working days from start to end, both included. With Monday to Friday as workdays, Friday
// to Monday gives 2, and 1 if that Monday is a holiday. Requests by the hour and overtime give 0,
// since their length comes from the times.
double RequestFormState::days() const
{
    if (!m_start || m_hoursOnly || m_kind == u"lembur"_s)
        return 0;
    const QDate last = m_end.value_or(*m_start);
    const Json policy =
        m_meta ? center::CenterApi::map(core::memberOf(*m_meta, "policy")) : Json::object();
    QSet<int> workdays;
    const Json &listed = core::memberOf(policy, "workdays");
    // A list from the policy is used as it is, even when empty; Monday to Friday applies only when
    // there is no list. The numbers are matched against Qt's dayOfWeek(), where Monday is 1 and
    // Sunday is 7.
    if (listed.is_array()) {
        for (const Json &day : listed)
            if (day.is_number())
                workdays.insert(countOf(day.get<double>()));
    } else {
        workdays = {1, 2, 3, 4, 5};
    }
    QSet<QString> holidays;
    if (m_meta)
        for (const Json &row : center::CenterApi::rows(core::memberOf(*m_meta, "holidays")))
            holidays.insert(formText(row, "date"));
    // Calendar day by calendar day: a day is never skipped or counted twice where the clocks
    // change.
    double count = 0;
    for (QDate day = *m_start; day <= last; day = day.addDays(1))
        if (workdays.contains(day.dayOfWeek()) && !holidays.contains(dayKey(day)))
            count += 1;
    // Half a day applies only to a single date that is itself a working day. A half day on a
    // Sunday stays 0, so validate() can still refuse it.
    if (m_halfDay && *m_start == last && count > 0)
        return 0.5;
    return count;
}

int RequestFormState::minutes() const
{
    if (!m_startTime || !m_endTime)
        return 0;
    int difference = (m_endTime->hour() * 60 + m_endTime->minute()) -
                     (m_startTime->hour() * 60 + m_startTime->minute());
    // An end at or before the start is taken to fall on the next day: 22:00 to 01:00 is -1260,
    // plus 1440 gives 180 minutes. Equal times therefore mean a full 24 hours, not zero.
    if (difference <= 0)
        difference += 1440;
    return difference;
}

// True only for annual leave (or "cuti" with no subtype yet) once the metadata holds a balance.
// validate() relies on this to read the metadata without testing the pointer again.
bool RequestFormState::showsBalance() const
{
    if (m_kind != u"cuti"_s || (m_subtype && *m_subtype != u"tahunan"_s) || !m_meta)
        return false;
    return !center::CenterApi::map(core::memberOf(*m_meta, "balance")).empty();
}

// Returns the first problem as text for the user, or nullopt when the form can be sent. The order
// decides which message appears when several things are wrong.
std::optional<QString> RequestFormState::validate() const
{
    if (m_reason.trimmed().size() < 3)
        return u"Alasan minimal 3 karakter"_s;
    if (dateMode() != u"none"_s && !m_start)
        return u"Pilih tanggal"_s;
    if (m_kind == u"surat"_s && !m_subtype)
        return u"Pilih jenis surat"_s;
    for (const ExtraField &field : extraFieldsOf(m_kind)) {
        if (!field.required)
            continue;
        for (const auto &[key, text] : m_extra)
            if (key == field.key && text.trimmed().isEmpty())
                return field.label + u" wajib diisi"_s;
    }
    if (m_kind == u"slip_gaji"_s) {
        if (auto error = slipGajiDetails(m_format, m_firstPeriod, m_lastPeriod))
            return error;
    }
    if (m_kind == u"perubahan_data"_s &&
        std::all_of(m_data.begin(), m_data.end(),
                    [](const auto &entry) { return entry.second.trimmed().isEmpty(); }))
        return u"Isi minimal satu data baru"_s;
    if ((m_kind == u"lembur"_s || m_hoursOnly) && (!m_startTime || !m_endTime))
        return u"Isi jam mulai dan selesai"_s;
    const bool leave = m_kind == u"cuti"_s || m_kind == u"izin"_s || m_kind == u"sakit"_s;
    // Hourly requests are left out because days() is 0 for them by design. For the others 0 means
    // the range holds no working day, such as a Saturday and Sunday alone.
    if (leave && !m_hoursOnly && days() == 0)
        return u"Rentang tanggal tidak mengandung hari kerja"_s;
    if (showsBalance()) {
        const Json policy = center::CenterApi::map(core::memberOf(*m_meta, "policy"));
        const Json &negative = core::memberOf(policy, "allow_negative");
        // Only a real boolean true permits a negative balance; a missing or differently typed
        // value keeps the limit. A missing available amount counts as 0, so 3 days against 2
        // available is refused while 0.5 against 0.5 passes.
        const bool allowNegative = negative.is_boolean() && negative.get<bool>();
        const Json balance = center::CenterApi::map(core::memberOf(*m_meta, "balance"));
        const double available = numberOf(core::memberOf(balance, "available")).value_or(0);
        if (!allowNegative && days() > available)
            return u"Saldo cuti tidak cukup (tersedia "_s + daysLabel(available) + u")"_s;
    }
    return std::nullopt;
}

// Builds the JSON for createRequest(). It reports no errors itself and merely leaves out what is
// blank, so submit() runs validate() beforehand.
Json RequestFormState::body() const
{
    Json details = Json::object();
    for (const auto &[key, text] : m_extra)
        if (!text.trimmed().isEmpty())
            details[key.toStdString()] = text.trimmed().toStdString();
    if (m_kind == u"surat"_s) {
        details["language"] = m_language.toStdString();
        if (m_subtype == u"pengalaman_projek"_s && !m_project.isEmpty())
            details["project"] = m_project.toStdString();
    }
    if (m_kind == u"slip_gaji"_s) {
        const QString purpose = [&] {
            for (const auto &[key, text] : m_extra)
                if (key == u"purpose"_s)
                    return text;
            return QString();
        }();
        Json slip = Json::object();
        // No error text means the slip was built, hence the negation. Its members are merged over
        // the extra fields, so "purpose" is written twice with the same trimmed text.
        if (!slipGajiDetails(m_format, m_firstPeriod, m_lastPeriod, purpose, &slip))
            for (const auto &[key, value] : slip.items())
                details[key] = value;
    }
    if (m_kind == u"perubahan_data"_s) {
        Json changes = Json::object();
        for (const auto &[key, text] : m_data)
            if (!text.trimmed().isEmpty())
                changes[key.toStdString()] = text.trimmed().toStdString();
        details["changes"] = std::move(changes);
    }
    Json body = Json::object();
    body["kind"] = m_kind.toStdString();
    // Without a subtype the member is still present, as an explicit null.
    body["subtype"] = m_subtype ? Json(m_subtype->toStdString()) : Json(nullptr);
    body["reason"] = m_reason.trimmed().toStdString();
    body["details"] = std::move(details);
    if (m_start) {
        body["start_date"] = dayKey(*m_start).toStdString();
        // An end date is sent only in range mode. If none was picked it repeats the start, making
        // a one-day range.
        if (dateMode() == u"range"_s)
            body["end_date"] = dayKey(m_end.value_or(*m_start)).toStdString();
    }
    // Times may linger after the hours option is switched off again, so they are sent only for
    // overtime or while that option is on.
    if (m_kind == u"lembur"_s || m_hoursOnly) {
        if (m_startTime)
            body["start_time"] = hhmm(*m_startTime).toStdString();
        if (m_endTime)
            body["end_time"] = hhmm(*m_endTime).toStdString();
    }
    body["half_day"] = m_halfDay;
    return body;
}

void RequestFormState::chooseSubtype(const QString &value)
{
    m_subtype = value;
    Q_EMIT changed();
}

// An unreadable start changes nothing. In range mode an end that is unreadable or before the start
// is replaced by the start: the 10th to the 8th becomes the 10th alone.
void RequestFormState::setDates(const QString &start, const QString &end)
{
    const auto first = parseDay(start);
    if (!first)
        return;
    m_start = first;
    if (dateMode() == u"single"_s) {
        Q_EMIT changed();
        return;
    }
    const auto last = parseDay(end);
    m_end = last && *last >= *first ? last : first;
    // Half days and hourly absence make sense only within one date, so a longer range switches
    // both off.
    if (*m_end != *m_start) {
        m_halfDay = false;
        m_hoursOnly = false;
    }
    Q_EMIT changed();
}

// Limits and preselection for the date dialog: 60 days back to 365 days ahead of today. With
// nothing picked yet it opens on today, without storing that as the choice.
QVariantMap RequestFormState::datePicker() const
{
    const QDate today = formToday();
    const QDate start = m_start.value_or(today);
    return {{u"first"_s, dayKey(today.addDays(-60))},
            {u"last"_s, dayKey(today.addDays(365))},
            {u"start"_s, dayKey(start)},
            {u"end"_s, dayKey(m_end.value_or(start))},
            {u"single"_s, dateMode() == u"single"_s},
            {u"help"_s, u"Pilih tanggal "_s + kindStyle(m_kind).label.toLower()}};
}

void RequestFormState::setHalfDay(bool on)
{
    m_halfDay = on;
    Q_EMIT changed();
}

void RequestFormState::setHoursOnly(bool on)
{
    m_hoursOnly = on;
    // Excludes the half day and fills in only the missing times, 08:00 and 10:00, so times chosen
    // earlier survive. Switching the option off leaves the times as they are.
    if (on) {
        m_halfDay = false;
        if (!m_startTime)
            m_startTime = QTime(8, 0);
        if (!m_endTime)
            m_endTime = QTime(10, 0);
    }
    Q_EMIT changed();
}

// The time a picker opens on. The 09:00 fallback is for display only, so validate() still sees an
// unset time as missing.
QString RequestFormState::timeFor(bool start) const
{
    const auto &time = start ? m_startTime : m_endTime;
    return hhmm(time.value_or(QTime(9, 0)));
}

void RequestFormState::setTime(bool start, int hour, int minute)
{
    const QTime time(hour, minute);
    if (!time.isValid())
        return;
    (start ? m_startTime : m_endTime) = time;
    Q_EMIT changed();
}

QString RequestFormState::periodFor(bool first) const
{
    // The last period falls back to the first, so its picker opens near the month already chosen;
    // after that comes the current month. When asked for the first period, both candidates are the
    // same.
    for (const QString &candidate : {first ? m_firstPeriod : m_lastPeriod, m_firstPeriod})
        if (const auto month = parsePeriod(candidate))
            return periodKey(*month);
    return periodKey(formToday());
}

void RequestFormState::setPeriod(bool first, const QString &key)
{
    const auto month = parsePeriod(key);
    if (!month)
        return;
    if (first) {
        m_firstPeriod = periodKey(*month);
        const auto last = parsePeriod(m_lastPeriod);
        // Moving the first period past the last one empties the last, which is optional. With
        // 2024-03 as last, choosing 2024-05 as first clears it.
        if (last && *last < *month)
            m_lastPeriod.clear();
    } else {
        m_lastPeriod = periodKey(*month);
    }
    Q_EMIT changed();
}

void RequestFormState::clearLastPeriod()
{
    m_lastPeriod.clear();
    Q_EMIT changed();
}

void RequestFormState::setFormat(const QString &format)
{
    m_format = format;
    Q_EMIT changed();
}

void RequestFormState::setLanguage(const QString &language)
{
    m_language = language;
    Q_EMIT changed();
}

void RequestFormState::setProject(const QString &name)
{
    m_project = name;
    Q_EMIT changed();
}

void RequestFormState::setReason(const QString &text)
{
    if (text == m_reason)
        return;
    m_reason = text;
    Q_EMIT changed();
}

void RequestFormState::setExtra(const QString &key, const QString &text)
{
    // Only keys set up by open() are updated; an unknown key is ignored. Unchanged text raises no
    // signal.
    for (auto &[field, value] : m_extra)
        if (field == key && value != text) {
            value = text;
            Q_EMIT changed();
        }
}

void RequestFormState::setData(const QString &key, const QString &text)
{
    for (auto &[field, value] : m_data)
        if (field == key && value != text) {
            value = text;
            Q_EMIT changed();
        }
}

void RequestFormState::addFrom(const QString &source)
{
    core::detach(addFromTask(source), lcOffice(), "request attachments");
}

// Takes the source by value because the coroutine can still be running after the caller's string
// is gone.
QCoro::Task<> RequestFormState::addFromTask(QString source)
{
    QPointer<RequestFormState> self(this);
    try {
        const QStringList picked = co_await pickAttachments(source);
        if (self)
            addAttachments(picked);
    } catch (const core::PickerUnavailableError &error) {
        // No camera here: the photo could not be taken, said as the failure it is.
        if (self)
            Q_EMIT toast(error.message(), true);
    }
}

void RequestFormState::addAttachments(const QStringList &paths)
{
    // The limit is tested for each path, so a large pick fills the free places in order: with 3
    // files held and 4 suitable ones picked, the first 2 are added. Files of other types take up
    // no place.
    for (const QString &path : paths)
        if (m_attachments.size() < kMaxAttachments && isAttachmentType(path))
            m_attachments.append(path);
    Q_EMIT changed();
}

void RequestFormState::removeAttachment(int index)
{
    if (index < 0 || index >= m_attachments.size())
        return;
    m_attachments.removeAt(index);
    Q_EMIT changed();
}

void RequestFormState::submit()
{
    // A second tap during a running submit is dropped here. That works because submitTask() sets
    // the flag before its first wait, and a QCoro task runs up to that point as soon as it is
    // called.
    if (m_sending)
        return;
    if (const auto message = validate()) {
        Q_EMIT toast(*message, true);
        return;
    }
    core::detach(submitTask(), lcOffice(), "request submit");
}

QCoro::Task<> RequestFormState::submitTask()
{
    QPointer<RequestFormState> self(this);
    // The body is built before the wait, so edits made while sending do not alter the request.
    Json body = this->body();
    m_sending = true;
    Q_EMIT changed();
    try {
        const Json created = co_await m_api.createRequest(std::move(body));
        if (!self)
            co_return;
        const QString id = formText(created, "id");
        std::optional<QString> uploadFailure;
        if (!m_attachments.isEmpty()) {
            // The upload has its own handler because the request already exists by now. Falling
            // through to the outer one would keep the form open as unsent, and sending again would
            // create a second request.
            try {
                co_await m_api.uploadAttachments(id, m_attachments);
            } catch (...) {
                uploadFailure = center::errorText(std::current_exception());
            }
            if (!self)
                co_return;
        }
        // Set before finished() is emitted, so dirty() is already false when the page closes.
        m_left = true;
        m_sending = false;
        Q_EMIT changed();
        if (uploadFailure) {
            // The request went, its files did not: this warning is what the user must see, so
            // no success toast replaces it.
            Q_EMIT toast(u"Pengajuan terkirim, tapi lampiran gagal diunggah: "_s + *uploadFailure +
                             u". Tambahkan dari detail."_s,
                         true);
        } else {
            // Level 1 means the request waits for the supervisor, named if the answer has a name
            // and "atasan" otherwise. Any other level, or none, is reported as sent to HR.
            const auto level = numberOf(core::memberOf(created, "current_level"));
            const auto supervisor = center::fmt::nn(core::memberOf(created, "supervisor_name"));
            Q_EMIT toast(level && std::trunc(*level) == 1
                             ? u"Pengajuan terkirim ke "_s + supervisor.value_or(u"atasan"_s)
                             : u"Pengajuan terkirim ke HR"_s,
                         false);
        }
        Q_EMIT finished(true);
        co_return;
    } catch (...) {
        // Creating the request failed: the error is shown, the sending flag is cleared below, and
        // the input is kept so the user can try again.
        if (!self)
            co_return;
        Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
    m_sending = false;
    Q_EMIT changed();
}

// Closes at once with finished(false) if nothing would be lost; otherwise it only asks, and
// discard() completes the exit once the user agrees.
void RequestFormState::requestLeave()
{
    if (dirty())
        Q_EMIT confirmLeave();
    else
        Q_EMIT finished(false);
}

void RequestFormState::discard()
{
    m_left = true;
    Q_EMIT changed();
    Q_EMIT finished(false);
}

} // namespace velto::office
