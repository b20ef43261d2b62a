/*
 * Lists attendance exceptions page by page under a set of filters and sends the reviewer's
 * decision on one of them. A change of status, type, period or project goes through reload(),
 * which empties m_records and restarts the paging; loadMore() then starts fetch(), which appends a
 * page and renews the totals. Cards, details and decisions name a record by its position in
 * m_records, so an index holds only until the next reload. A decision that succeeds reloads the
 * list instead of editing the record in place.
 */
#include "features/absensi/manage/review_tab_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/clock_format.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/attendance_exception.h"
#include "features/absensi/manage/manage_kit.h"
#include "features/absensi/manage/manage_meta.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

namespace {

// Only a JSON true counts: null, the number 1 and the text "true" all give false.
bool flag(const Json &record, const char *key)
{
    return core::memberOf(record, key) == Json(true);
}

// The parts joined by " — ", without the null ones, and without empty ones unless keepEmpty.
QString reasonOf(const Json &record, const char *category, const char *reason, bool keepEmpty)
{
    // With the category "Sakit" and an empty reason the result is "Sakit"; with keepEmpty it is
    // "Sakit — ", since the empty part is joined too.
    QStringList parts;
    for (const char *key : {category, reason}) {
        const Json &value = core::memberOf(record, key);
        if (value.is_null())
            continue;
        const QString text = textOf(value);
        if (text.isEmpty() && !keepEmpty)
            continue;
        parts.append(text);
    }
    return parts.join(u" — "_s);
}

// A status other than the two decided ones, null included, reads as still waiting.
QString statusWord(const Json &status)
{
    if (status == Json("approved"))
        return u"Disetujui"_s;
    if (status == Json("rejected"))
        return u"Ditolak"_s;
    return u"Menunggu tinjauan"_s;
}

} // namespace

ReviewTabState::ReviewTabState(QObject *parent) : QObject(parent)
{
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    // Both ends belong to the period, so 59 days back makes 60 days: on 1 March 2026 it starts on
    // 1 January.
    m_filters.range = {today.addDays(-59), today};
    reload();
}

ReviewTabState::~ReviewTabState() = default;

// A new meta changes the project name and whether the picker is offered, but does not load the
// list again.
void ReviewTabState::setMeta(ManageMeta *meta)
{
    if (meta == m_meta)
        return;
    m_meta = meta;
    Q_EMIT changed();
}

QVariantList ReviewTabState::statusChips() const
{
    const struct
    {
        const char16_t *key;
        const char16_t *label;
        qint64 count;
        bool counted;
    } chips[] = {{u"pending", u"Menunggu", m_pending, true},
                 {u"approved", u"Disetujui", m_approved, true},
                 {u"rejected", u"Ditolak", m_rejected, true},
                 {u"all", u"Semua", 0, false}};
    QVariantList list;
    for (const auto &chip : chips) {
        const QString key = QString::fromUtf16(chip.key);
        QString label = QString::fromUtf16(chip.label);
        // The numbers are those of the last answer. "Semua" carries none, which is why its count
        // of 0 is not shown.
        if (chip.counted)
            label += u" ("_s + QString::number(chip.count) + u")"_s;
        list.append(
            QVariantMap{{u"key"_s, key}, {u"label"_s, label}, {u"selected"_s, key == m_status}});
    }
    return list;
}

QVariantList ReviewTabState::typeChips() const
{
    const std::pair<const char16_t *, const char16_t *> chips[] = {
        {u"all", u"Semua jenis"},
        {u"early", u"Pulang lebih awal"},
        {u"missed", u"Lupa absen masuk"}};
    QVariantList list;
    for (const auto &[keyText, label] : chips) {
        const QString key = QString::fromUtf16(keyText);
        list.append(QVariantMap{{u"key"_s, key},
                                {u"label"_s, QString::fromUtf16(label)},
                                {u"selected"_s, key == m_type}});
    }
    return list;
}

QString ReviewTabState::rangeLabel() const
{
    return absensi::rangeLabel(m_filters.range);
}

QString ReviewTabState::from() const
{
    return ymd(m_filters.range.start);
}

QString ReviewTabState::to() const
{
    return ymd(m_filters.range.end);
}

QString ReviewTabState::projectName() const
{
    return m_filters.projectName(m_meta);
}

bool ReviewTabState::canPickProject() const
{
    return m_meta && m_meta->isAdmin();
}

// Stores the text and notifies, but starts no request. The text takes part when fetch() next
// builds its query.
void ReviewTabState::setSearch(const QString &text)
{
    if (text == m_filters.search)
        return;
    m_filters.search = text;
    Q_EMIT changed();
}

QString ReviewTabState::countLine() const
{
    // m_total is the total given by the answer, not the number of records loaded so far.
    return QString::number(m_total) + u" pengecualian"_s;
}

QString ReviewTabState::emptyTitle() const
{
    return m_status == u"pending"_s ? u"Tidak ada yang perlu ditinjau"_s : u"Tidak ada data"_s;
}

QString ReviewTabState::emptyMessage() const
{
    return m_status == u"pending"_s
               ? u"Pulang lebih awal dan lupa absen masuk dari tim akan muncul di sini."_s
               : u"Ubah filter status, jenis, atau periode di atas."_s;
}

void ReviewTabState::setStatus(const QString &status)
{
    m_status = status;
    reload();
}

void ReviewTabState::setType(const QString &type)
{
    m_type = type;
    reload();
}

// Expects yyyy-MM-dd. If either day cannot be read, the old period stays and nothing is loaded.
void ReviewTabState::setRange(const QString &from, const QString &to)
{
    const QDate start = QDate::fromString(from, u"yyyy-MM-dd"_s);
    const QDate end = QDate::fromString(to, u"yyyy-MM-dd"_s);
    if (!start.isValid() || !end.isValid())
        return;
    // Days given in reverse are swapped: 10 March to 1 March becomes 1 March to 10 March, so start
    // is never after end.
    m_filters.range = {std::min(start, end), std::max(start, end)};
    reload();
}

void ReviewTabState::setProject(const QString &id)
{
    // Without a meta, or for an actor who is not an admin, the choice is ignored and the list
    // stays as it is.
    if (!canPickProject())
        return;
    m_filters.projectId = id;
    reload();
}

void ReviewTabState::reload()
{
    // A request still running belongs to the old filters: its answer is dropped.
    m_paging.restart();
    // The records go at once, but the total and the chip counts keep their old values until the
    // next answer arrives.
    m_records.clear();
    Q_EMIT changed();
    loadMore();
}

void ReviewTabState::loadMore()
{
    // The paging decides whether a page may be requested now; if it refuses, the call ends without
    // a signal.
    if (!m_paging.begin())
        return;
    Q_EMIT changed();
    core::detach(fetch(), lcAbsensi(), "Manage.exceptions");
}

QCoro::Task<> ReviewTabState::fetch()
{
    QPointer<ReviewTabState> self(this);
    QUrlQuery query;
    query.addQueryItem(u"status"_s, m_status);
    query.addQueryItem(u"type"_s, m_type);
    // The shared filters are merged into the same query as status and type. The search goes under
    // the default key "q".
    for (const auto &[key, value] : m_filters.query().queryItems(QUrl::FullyDecoded))
        query.addQueryItem(key, value);
    const std::optional<Json> answer =
        co_await m_paging.fetch(this, u"/absensi/manage/exceptions"_s, query);
    // The screen may have been closed during the request, so no member may be touched before this
    // test.
    if (!self)
        co_return;
    // Without an answer the records and counts loaded so far stay, and the screen is only told to
    // read the state again.
    if (!answer) {
        Q_EMIT changed();
        co_return;
    }
    if (const Json &items = core::memberOf(*answer, "items"); items.is_array()) {
        // Pages are appended, and entries that are not objects are skipped. An index therefore
        // follows m_records, not the place in the server's list.
        for (const Json &item : items) {
            if (item.is_object())
                m_records.push_back(item);
        }
    }
    m_total = intOf(core::memberOf(*answer, "total"));
    m_paging.advance(*answer);
    const Json &counts = core::memberOf(*answer, "counts");
    m_pending = intOf(core::memberOf(counts, "pending"));
    m_approved = intOf(core::memberOf(counts, "approved"));
    m_rejected = intOf(core::memberOf(counts, "rejected"));
    Q_EMIT changed();
    // Sent after each page that arrives, with the pending count of that answer, whichever status
    // is selected.
    Q_EMIT pendingCounted(static_cast<int>(m_pending));
}

// The index must lie within m_records, as there is no bounds check here; cards() passes only
// existing positions.
QVariantMap ReviewTabState::card(int index) const
{
    const Json &record = m_records[static_cast<size_t>(index)];
    const Json &att = core::memberOf(record, "absensi");
    const bool early = flag(record, "early_leave");
    const bool missed = flag(record, "missed_clock_in");
    const QString name = core::memberText(record, "nama_kary", QString());
    const Json &declared = core::memberOf(record, "declared_in_time");
    // For a missed clock-in the time the employee declared takes the place of the recorded one,
    // for example "tiba 08:15", or "tiba ?" when none was declared.
    QString times = missed ? u"tiba "_s + (declared.is_null() ? u"?"_s : textOf(declared))
                           : u"masuk "_s + core::clockHm(core::memberOf(att, "jam_masuk"));
    times += u" → "_s + core::clockHm(core::memberOf(att, "jam_pulang"));
    // When a record is both an early leave and a missed clock-in, the reason line shows the early
    // leave and missedLine the other. A record with only a missed clock-in uses the reason line
    // for it and leaves missedLine empty.
    return QVariantMap{
        {u"index"_s, index},
        {u"name"_s, name},
        {u"initials"_s, initials(Json(name.toStdString()))},
        {u"accessible"_s, name + u", "_s + niceDate(core::memberOf(record, "tgl_absen")) + u", "_s +
                              statusWord(core::memberOf(record, "review_status")) +
                              u". Ketuk untuk rincian."_s},
        {u"dateLine"_s, niceDate(core::memberOf(record, "tgl_absen"), u"EEE, d MMM"_s) + u" · "_s +
                            core::memberText(record, "nama_proyek", QString())},
        {u"times"_s, times},
        {u"badges"_s, exceptionBadges(record)},
        {u"reason"_s, early ? reasonOf(record, "early_category_label", "early_reason", false)
                            : reasonOf(record, "missed_category_label", "missed_reason", false)},
        {u"missedLine"_s, early && missed
                              ? u"Tidak absen masuk: "_s +
                                    reasonOf(record, "missed_category_label", "missed_reason", true)
                              : QString()},
        {u"attachment"_s, flag(record, "has_attachment")},
        {u"canReview"_s, flag(record, "can_review")}};
}

QVariantList ReviewTabState::cards() const
{
    QVariantList list;
    for (size_t i = 0; i < m_records.size(); ++i)
        list.append(card(static_cast<int>(i)));
    return list;
}

QVariantMap ReviewTabState::detail(int index) const
{
    // An index from before a reload may no longer exist; the caller then gets an empty map.
    if (index < 0 || static_cast<size_t>(index) >= m_records.size())
        return {};
    const Json &record = m_records[static_cast<size_t>(index)];
    const Json &att = core::memberOf(record, "absensi");
    const bool canReview = flag(record, "can_review");
    // ownNote marks a record that is still pending but that this actor may not review. Once it is
    // decided, neither the note nor the buttons are due.
    return QVariantMap{
        {u"index"_s, index},
        {u"name"_s, core::memberText(record, "nama_kary", QString())},
        {u"dateLine"_s, niceDate(core::memberOf(record, "tgl_absen"), u"EEEE, d MMMM yyyy"_s) +
                            u" · "_s + core::memberText(record, "nama_proyek", QString())},
        {u"timesLine"_s, u"Masuk "_s + core::clockHm(core::memberOf(att, "jam_masuk")) +
                             u" · Pulang "_s + core::clockHm(core::memberOf(att, "jam_pulang"))},
        {u"remark"_s, core::memberText(att, "keterangan", QString())},
        {u"card"_s, exceptionCard(record)},
        {u"photoIn"_s, managePhoto(core::memberText(att, "foto_masuk", QString()))},
        {u"photoOut"_s, managePhoto(core::memberText(att, "foto_pulang", QString()))},
        {u"canReview"_s, canReview},
        {u"ownNote"_s, !canReview && core::memberOf(record, "review_status") == Json("pending")}};
}

QVariantMap ReviewTabState::decision(int index, const QString &decision) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_records.size())
        return {};
    const Json &record = m_records[static_cast<size_t>(index)];
    // Any word other than "approve" is handled as a rejection, here as well as in noteAccepted()
    // and in the toast of send().
    const bool approve = decision == u"approve"_s;
    const Json &declaredValue = core::memberOf(record, "declared_in_time");
    // A declared time matters only together with a missed clock-in. With 08:15 declared, the
    // approval text says that this becomes the official arrival time; without one it says that the
    // attendance data stays as it is.
    const bool declared = flag(record, "missed_clock_in") && !declaredValue.is_null();
    const QString name = core::memberText(record, "nama_kary", QString());
    const QString time = textOf(declaredValue);
    QString message;
    if (approve && declared)
        message = u"Jam tiba "_s + time + u" yang dinyatakan "_s + name +
                  u" akan menjadi jam masuk resmi (status terlambat dihitung dari batas masuk). "
                  u"Perubahan tercatat di audit."_s;
    else if (approve)
        message = u"Catatan "_s + name + u" ditandai disetujui. Data absensi tidak berubah."_s;
    else if (declared)
        message = u"Diradiv "_s + name +
                  u" tetap tanpa absen masuk sesuai kebijakan. Pegawai menerima notifikasi "
                  u"beserta alasan Anda."_s;
    else
        message = u"Pegawai menerima notifikasi beserta alasan Anda. Data absensi tidak dihapus."_s;
    return QVariantMap{
        {u"title"_s, approve ? u"Setujui pengecualian?"_s : u"Tolak pengecualian?"_s},
        {u"message"_s, message},
        {u"noteLabel"_s, approve ? u"Catatan (opsional)"_s : u"Alasan penolakan (wajib)"_s},
        {u"hint"_s, approve ? QString() : u"mis. tidak ada izin atasan sebelumnya"_s},
        {u"confirm"_s, approve ? u"Setujui"_s : u"Tolak"_s},
        {u"reject"_s, !approve}};
}

// A rejection needs at least 5 characters after trimming: " izin " leaves 4 and is refused,
// "sakit" has 5 and passes. An approval passes with an empty note.
bool ReviewTabState::noteAccepted(const QString &decision, const QString &note)
{
    return decision == u"approve"_s || note.trimmed().size() >= 5;
}

void ReviewTabState::decide(int index, const QString &decision, const QString &note)
{
    // Checks the note again, so a call that skips the sheet's own check sends nothing. A refused
    // call gives no toast.
    if (index < 0 || static_cast<size_t>(index) >= m_records.size() ||
        !noteAccepted(decision, note))
        return;
    // The coroutine takes its own copy of the record, because a reload during the request can
    // clear m_records. The note goes out trimmed, in the form that was checked.
    core::detach(send(m_records[static_cast<size_t>(index)], decision, note.trimmed()), lcAbsensi(),
                 "Manage.review");
}

QCoro::Task<> ReviewTabState::send(Json record, QString decision, QString note)
{
    QPointer<ReviewTabState> self(this);
    Json body = Json::object();
    // The id is passed on as the JSON value it arrived as, so a number stays a number.
    body["id"] = core::memberOf(record, "id");
    body["decision"] = core::utf8(decision);
    body["note"] = core::utf8(note);
    std::optional<core::ApiException> failure;
    try {
        co_await absensiApi().post(u"/absensi/manage/exception/review"_s, std::move(body));
    } catch (const core::ApiException &e) {
        // The failure is kept beyond the handler, so that the one test of self below covers both
        // outcomes. Only ApiException is caught here; other exceptions leave the coroutine.
        failure = e;
    }
    if (!self)
        co_return;
    if (failure) {
        Q_EMIT toast(failure->message(), true);
        // Another reviewer decided first: show the record as it now stands.
        if (failure->code() == u"already_reviewed"_s)
            reload();
        // After any other failure the list stays as it is, so the reviewer can try the same record
        // again.
        co_return;
    }
    // The name comes from the copied record, which still holds it if the list has changed since.
    const QString name = core::memberText(record, "nama_kary", QString());
    Q_EMIT toast(u"Pengecualian "_s + name +
                     (decision == u"approve"_s ? u" disetujui"_s : u" ditolak"_s),
                 false);
    // The answer of the post is not used: loading again from the first page brings the new status,
    // and the counts with it.
    reload();
}

} // namespace velto::absensi::manage
