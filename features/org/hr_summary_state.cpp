/*
 * Shapes the shared HR summary into one map of tiles, bars and text lines for QML, and tells
 * whether it is loading, failed or ready. The value behind hrSummary() does the fetching; this
 * object listens to its changed signal and rebuilds m_body each time. phase() and failure() ask
 * the shared value directly, while the body is a copy made by the last rebuild(). refresh() and
 * retry() act on the shared value too, so their results come back by the same signal.
 */
#include "features/org/hr_summary_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/org/org_api.h"
#include "features/org/org_log.h"
#include "features/people/people_api.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::org {

using core::Json;

namespace {

// Bar lengths are relative to the largest count among the rows shown, not to their sum: counts 10
// and 5 give 1.0 and 0.5. Rows keep the order they come in, and a name without a label is shown as
// it is.
QVariantList bars(const std::vector<HrRow> &rows, std::size_t limit,
                  const QHash<QString, QString> &labels = {})
{
    // Starting at 1 keeps the division valid when there are no rows or all counts are zero.
    qint64 scale = 1;
    for (std::size_t i = 0; i < rows.size() && i < limit; ++i)
        scale = std::max(scale, rows[i].count);
    QVariantList list;
    for (std::size_t i = 0; i < rows.size() && i < limit; ++i) {
        const HrRow &row = rows[i];
        list.append(
            QVariantMap{{u"name"_s, labels.value(row.name, row.name)},
                        {u"count"_s, QString::number(row.count)},
                        {u"fraction"_s, row.count <= 0 ? 0.0 : double(row.count) / double(scale)}});
    }
    return list;
}

QString number(const Json &map, const char *key)
{
    return QString::number(countOf(core::memberOf(map, key)));
}

QVariantMap tile(const QString &label, const QString &value, const QString &glyph,
                 const QString &tone)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"glyph"_s, glyph}, {u"tone"_s, tone}};
}

} // namespace

QVariantMap hrSummaryBody(const HrSummary &s)
{
    static const QHash<QString, QString> types{{u"internal"_s, u"Internal"_s},
                                               {u"projek"_s, u"Projek"_s},
                                               {u"kontrak"_s, u"Kontrak/lepas"_s},
                                               {u"magang"_s, u"Magang"_s}};
    static const QHash<QString, QString> kinds{
        {u"cuti"_s, u"Cuti"_s},     {u"izin"_s, u"Izin"_s}, {u"sakit"_s, u"Sakit"_s},
        {u"lembur"_s, u"Lembur"_s}, {u"wfh"_s, u"WFH"_s},   {u"dinas_luar"_s, u"Dinas luar"_s}};
    const Json *attendance = s.attendance();
    // Points into s and is used only while s is alive. It stays null unless the attendance data
    // holds a "total" object; the attendance tile then shows a dash and the "attendance" key is
    // left out of the body.
    const Json *total = attendance && core::memberOf(*attendance, "total").is_object()
                            ? &core::memberOf(*attendance, "total")
                            : nullptr;
    QVariantMap body;
    // Late arrivals count as present: 40 "hadir" and 5 "terlambat" of 50 show as "45/50".
    body[u"tiles"_s] = QVariantList{
        tile(u"Karyawan aktif"_s, QString::number(s.active()), u"groups"_s, u"accent"_s),
        tile(u"Hadir hari ini"_s,
             total ? QString::number(countOf(core::memberOf(*total, "hadir")) +
                                     countOf(core::memberOf(*total, "terlambat"))) +
                         u"/"_s + number(*total, "total")
                   : u"—"_s,
             u"how_to_reg"_s, u"accent2"_s),
        tile(u"Masuk 30 hari"_s, QString::number(s.hires30()), u"person_add"_s, u"ok"_s),
        tile(u"Berhenti 30 hari"_s, QString::number(s.exits30()), u"person_remove"_s, u"warn"_s)};
    body[u"composition"_s] = bars(s.byType(), SIZE_MAX, types);
    body[u"divisions"_s] = bars(s.internalByDivision(), SIZE_MAX);
    // SIZE_MAX above means no limit, while projects stop after the first ten rows, and their scale
    // comes from those ten alone.
    body[u"projects"_s] = bars(s.projectStaffByProject(), 10);
    QVariantList ending;
    for (const HrEnding &e : s.projectEnding())
        ending.append(QVariantMap{{u"left"_s, u"≤ "_s + QString::number(e.days) + u" hari"_s},
                                  {u"right"_s, QString::number(e.projects) + u" projek · "_s +
                                                   QString::number(e.people) + u" orang"_s}});
    body[u"ending"_s] = ending;
    if (total)
        body[u"attendance"_s] = QVariantList{
            QVariantMap{{u"label"_s, u"Hadir"_s}, {u"value"_s, number(*total, "hadir")}},
            QVariantMap{{u"label"_s, u"Terlambat"_s}, {u"value"_s, number(*total, "terlambat")}},
            QVariantMap{{u"label"_s, u"Izin/sakit/cuti"_s}, {u"value"_s, number(*total, "izin")}},
            QVariantMap{{u"label"_s, u"Belum absen"_s}, {u"value"_s, number(*total, "belum")}}};
    // The "leave" key exists only when there is leave data. Inside it "queue" is optional too, but
    // "rows" is set in any case, if need be as an empty list.
    if (const Json *leave = s.leave()) {
        QVariantMap block;
        if (const Json &queue = core::memberOf(*leave, "queue"); queue.is_object()) {
            // Checked apart from the queue, so a missing "today" gives 0 in the sentence instead
            // of hiding the whole line.
            const Json &today = core::memberOf(*leave, "today");
            block[u"queue"_s] = u"Menunggu: "_s + number(queue, "awaitingSupervisor") +
                                u" tahap 1 · "_s + number(queue, "awaitingHR") + u" tahap 2 · "_s +
                                (today.is_object() ? number(today, "awayOrRemote") : u"0"_s) +
                                u" orang cuti/dinas/WFH hari ini"_s;
        }
        QVariantList rows;
        if (const Json &list = core::memberOf(*leave, "kinds"); list.is_array())
            for (const Json &entry : list) {
                // An entry that isn't an object is skipped, and the others still show.
                if (!entry.is_object())
                    continue;
                const QString kind = core::memberText(entry, "kind", QString());
                // A kind without a label in the table appears under its raw name.
                rows.append(
                    QVariantMap{{u"left"_s, kinds.value(kind, kind)},
                                {u"right"_s, number(entry, "approved") + u" disetujui · "_s +
                                                 number(entry, "pending") + u" menunggu"_s}});
            }
        block[u"rows"_s] = rows;
        body[u"leave"_s] = block;
    }
    body[u"footnote"_s] = u"Angka agregat tanpa nama, gaji, atau data pribadi. Rincian per orang "
                          u"hanya untuk HR. Per "_s +
                          s.today() + u"."_s;
    return body;
}

// Connects before watch(), so a change announced from then on is not missed, and calls rebuild()
// last because a value that was already there may give no signal.
HrSummaryState::HrSummaryState(QObject *parent) : QObject(parent)
{
    HrSummaryValue &value = hrSummary();
    connect(&value, &core::AsyncValueBase::changed, this, &HrSummaryState::rebuild);
    value.watch();
    rebuild();
}

void HrSummaryState::rebuild()
{
    const HrSummary *summary = hrSummary().value();
    // Without a value the body becomes an empty map, so no figures remain from an earlier one.
    m_body = summary ? hrSummaryBody(*summary) : QVariantMap();
    Q_EMIT changed();
}

HrSummaryState::Phase HrSummaryState::phase() const
{
    // The error is asked first, so it outranks a value held at the same time.
    if (hrSummary().error())
        return Phase::Failed;
    return hrSummary().value() ? Phase::Ready : Phase::Loading;
}

QVariantMap HrSummaryState::failure() const
{
    const auto error = hrSummary().error();
    return error ? people::failureMap(error) : QVariantMap();
}

void HrSummaryState::refresh()
{
    // One refresh at a time: further calls do nothing while the flag is up.
    if (m_refreshing)
        return;
    m_refreshing = true;
    Q_EMIT changed();
    // The lambda captures nothing and takes self as a parameter on purpose. Parameters are copied
    // into the coroutine's frame, but captures would live in the temporary lambda, which is gone
    // once this statement ends, while the coroutine may still be waiting.
    core::detach(
        [](QPointer<HrSummaryState> self) -> QCoro::Task<> {
            // The screen may close during this wait, hence the test of self before the flag is
            // lowered.
            co_await hrSummary().refresh();
            if (self) {
                self->m_refreshing = false;
                Q_EMIT self->changed();
            }
        }(QPointer<HrSummaryState>(this)),
        lcOrg(), "summary refresh");
}

// Sets nothing here; the screen follows when the shared value reports a change and rebuild() runs.
void HrSummaryState::retry()
{
    hrSummary().invalidate();
}

} // namespace velto::org
