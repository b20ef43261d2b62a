/*
 * Shows one user's entries in the shared attendance queue as a headline and a short list of rows.
 * The queue owns the entries; this state copies what it needs in refresh(), which runs at
 * construction, when the user changes and each time the queue reports a change. start(), sendNow()
 * and dismiss() only hand work to the queue, and their effect comes back through that same signal.
 */
#include "features/absensi/offline_attendance_panel_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/platform/trusted_clock.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/attendance_queue.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

namespace {

QVariantMap rowOf(const OfflineClockEntry &entry)
{
    QVariantMap row;
    const QDateTime wib = entry.capturedWib();
    row[u"id"_s] = entry.id;
    row[u"title"_s] = u"Absen "_s + entry.phaseLabel() + u" · "_s + wib.toString(u"dd/MM"_s) +
                      u' ' + entry.wibTime() + u" WIB"_s;
    QString badge;
    QString tone;
    QString glyph;
    QString detail;
    if (entry.state == u"done"_s) {
        // A duplicate counts as success, since the server already has the record; only the badge
        // differs.
        badge = entry.code == u"duplicate"_s ? u"Sudah tercatat"_s : u"Tersinkron"_s;
        tone = u"ok"_s;
        glyph = u"check_circle"_s;
        // Without an object result this iterator belongs to no container, so it may be neither
        // compared nor dereferenced. hasMessage therefore repeats both tests before it looks at
        // the iterator.
        const auto message = entry.result && entry.result->is_object()
                                 ? entry.result->find("message")
                                 : Json::const_iterator();
        const bool hasMessage = entry.result && entry.result->is_object() &&
                                message != entry.result->end() && !message->is_null();
        detail = hasMessage
                     ? (message->is_string() ? QString::fromStdString(message->get<std::string>())
                                             : QString::fromStdString(message->dump()))
                     : u"Tercatat di Hadiro."_s;
    } else if (entry.state == u"rejected"_s) {
        badge = u"Ditolak"_s;
        tone = u"bad"_s;
        glyph = u"error"_s;
        detail = core::friendlyError(entry.error.value_or(u"Ditolak server."_s));
    } else if (entry.state == u"sending"_s) {
        // The glyph stays empty here, as the spinning flag marks this row instead.
        badge = u"Mengirim…"_s;
        tone = u"info"_s;
        detail = u"Sedang dikirim ke server…"_s;
    } else {
        // Takes every state not named above, so an unknown one also reads as waiting.
        badge = u"Menunggu sinyal"_s;
        tone = u"warn"_s;
        glyph = u"schedule"_s;
        // A failure is mentioned only with both a count and an error: 2 attempts with an error
        // begin with "Percobaan 2 gagal: ".
        if (entry.attempts >= 1 && entry.error)
            detail = u"Percobaan "_s + QString::number(entry.attempts) + u" gagal: "_s +
                     core::friendlyError(*entry.error) + u" Dicoba lagi otomatis."_s;
        else
            detail = u"Akan dikirim otomatis saat online."_s;
    }
    row[u"badge"_s] = badge;
    row[u"tone"_s] = tone;
    row[u"glyph"_s] = glyph;
    row[u"spinning"_s] = entry.state == u"sending"_s;
    row[u"detail"_s] = detail;
    row[u"removable"_s] = entry.state == u"done"_s || entry.state == u"rejected"_s;
    return row;
}

} // namespace

OfflineAttendancePanelState::OfflineAttendancePanelState(QObject *parent) : QObject(parent)
{
    connect(&AttendanceQueue::instance(), &AttendanceQueue::changed, this,
            &OfflineAttendancePanelState::refresh);
    // The queue may already hold entries, and it signals only later changes.
    refresh();
}

bool OfflineAttendancePanelState::isSyncing() const
{
    return AttendanceQueue::instance().isSyncing();
}

void OfflineAttendancePanelState::setSub(const QString &sub)
{
    if (sub == m_sub)
        return;
    m_sub = sub;
    refresh();
}

void OfflineAttendancePanelState::start()
{
    const QString sub = m_sub;
    core::detach(
        [](QString user) -> QCoro::Task<> {
            // The user is passed as a parameter, not captured: the lambda object is gone after
            // this statement, while the coroutine keeps its own copy of its parameters. It uses
            // nothing of the panel, so the sync may outlast it. Loading comes first so that sync()
            // works on the stored entries.
            co_await AttendanceQueue::instance().ensureLoaded();
            co_await AttendanceQueue::instance().sync(user);
        }(sub),
        lcAbsensi(), "OfflineAttendancePanel.sync");
    core::detach(core::TrustedClock::instance().refresh(sub, std::chrono::seconds(120)),
                 lcAbsensi(), "TrustedClock.refresh");
}

void OfflineAttendancePanelState::sendNow()
{
    if (!canSend())
        return;
    core::detach(AttendanceQueue::instance().sync(m_sub, true), lcAbsensi(),
                 "OfflineAttendancePanel.sendNow");
}

void OfflineAttendancePanelState::dismiss(const QString &id)
{
    const OfflineClockEntry *entry = AttendanceQueue::instance().find(id);
    // Ignores an unknown id, another user's entry and an open one, which refresh() still counts as
    // waiting to be sent.
    if (!entry || entry->isOpen() || entry->sub != m_sub)
        return;
    core::detach(AttendanceQueue::instance().dismiss(id), lcAbsensi(),
                 "OfflineAttendancePanel.dismiss");
}

void OfflineAttendancePanelState::refresh()
{
    const auto entries = AttendanceQueue::instance().entriesFor(m_sub);
    int open = 0;
    int rejected = 0;
    QVariantList rows;
    for (const OfflineClockEntry &entry : entries) {
        // The counts cover all of the user's entries, while the rows stop at kShownRows, so the
        // headline may state more than the list shows.
        open += entry.isOpen() ? 1 : 0;
        rejected += entry.state == u"rejected"_s ? 1 : 0;
        if (rows.size() < kShownRows)
            rows.append(rowOf(entry));
    }
    m_open = open;
    m_rows = rows;
    // The order sets the priority: a running sync hides the counts, and waiting entries hide
    // rejections. With 2 open and 1 rejected the title speaks of the 2; the rejection gets the
    // headline only once none is open.
    if (isSyncing()) {
        m_tone = u"info"_s;
        m_glyph = u"sync"_s;
        m_title = u"Mengirim presensi offline…"_s;
        m_subtitle = u"Jangan tutup aplikasi sampai selesai."_s;
    } else if (open >= 1) {
        m_tone = u"warn"_s;
        m_glyph = u"cloud_upload"_s;
        m_title = QString::number(open) + u" presensi menunggu sinkron"_s;
        m_subtitle = u"Dikirim otomatis begitu ada sinyal."_s;
    } else if (rejected == 0) {
        // Also reached when the user has no entries at all.
        m_tone = u"ok"_s;
        m_glyph = u"cloud_done"_s;
        m_title = u"Semua presensi offline tersinkron"_s;
        m_subtitle = u"Sudah tercatat di Hadiro."_s;
    } else {
        m_tone = u"bad"_s;
        m_glyph = u"error"_s;
        m_title = QString::number(rejected) + u" presensi ditolak server"_s;
        m_subtitle = u"Lihat alasannya di bawah, lalu hubungi admin bila perlu."_s;
    }
    Q_EMIT changed();
}

} // namespace velto::absensi
