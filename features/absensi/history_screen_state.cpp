#include "features/absensi/history_screen_state.h"

#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/clock_format.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_files.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/attendance_exception.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

namespace {

constexpr int kMaxMonths = 36;

QString monthKey(const std::optional<QDate> &month)
{
    return month ? month->toString(u"yyyy-MM"_s) : QString();
}

} // namespace

HistoryScreenState::HistoryScreenState(QObject *parent) : QObject(parent)
{
    const QDate now = today();
    m_month = QDate(now.year(), now.month(), 1);
    reload();
}

HistoryScreenState::~HistoryScreenState() = default;

QDate HistoryScreenState::today() const
{
    return core::Clock::instance().now().toLocalTime().date();
}

std::vector<std::optional<QDate>>
HistoryScreenState::monthChoices(const QDate &today, const std::optional<QDate> &firstDate)
{
    const QDate current(today.year(), today.month(), 1);
    const QDate lower =
        firstDate ? QDate(firstDate->year(), firstDate->month(), 1) : current.addMonths(-11);
    std::vector<std::optional<QDate>> months;
    for (QDate cursor = current; cursor >= lower && months.size() < kMaxMonths;
         cursor = cursor.addMonths(-1))
        months.emplace_back(cursor);
    if (months.empty())
        months.emplace_back(current);
    months.emplace_back(std::nullopt);
    return months;
}

QVariantList HistoryScreenState::months() const
{
    const QDate now = today();
    QVariantList chips;
    for (const auto &month : monthChoices(now, m_firstDate)) {
        QString label = u"Semua"_s;
        if (month)
            label = formatDay(*month, month->year() == now.year() ? u"MMMM"_s : u"MMM yyyy"_s);
        chips.append(QVariantMap{
            {u"label"_s, label}, {u"key"_s, monthKey(month)}, {u"selected"_s, month == m_month}});
    }
    return chips;
}

QString HistoryScreenState::periodTitle() const
{
    return m_month ? formatDay(*m_month, u"MMMM yyyy"_s) : u"Seluruh riwayat"_s;
}

QString HistoryScreenState::totalLine() const
{
    return QString::number(m_total) + u" catatan kehadiran"_s;
}

QVariantList HistoryScreenState::summary() const
{
    if (!m_summary)
        return {};
    QVariantList columns;
    const struct
    {
        const char *key;
        const char16_t *label;
        const char16_t *tone; // the theme's colour on the hero gradient
    } keys[] = {{"hadir", u"Hadir", u"successOnDark"},
                {"terlambat", u"Telat", u"lateOnDark"},
                {"izin", u"Izin", u"infoOnDark"},
                {"alpha", u"Alpha", u"warningOnDark"}};
    for (const auto &[key, label, tone] : keys) {
        const Json &value = core::memberOf(*m_summary, key);
        columns.append(QVariantMap{{u"key"_s, QString::fromLatin1(key)},
                                   {u"label"_s, QString::fromUtf16(label)},
                                   {u"tone"_s, QString::fromUtf16(tone)},
                                   {u"value"_s, value.is_null() ? u"0"_s : textOf(value)}});
    }
    return columns;
}

void HistoryScreenState::selectMonth(const QString &key)
{
    m_month = key.isEmpty()
                  ? std::nullopt
                  : std::optional<QDate>(QDate::fromString(key + u"-01"_s, u"yyyy-MM-dd"_s));
    if (m_month && !m_month->isValid())
        m_month.reset();
    reload();
}

void HistoryScreenState::reload()
{
    // A request still running belongs to the old selection: its answer is dropped.
    m_paging.restart();
    m_records.clear();
    m_rows.clear();
    m_summary.reset();
    Q_EMIT changed();
    loadMore();
}

void HistoryScreenState::loadMore()
{
    if (!m_paging.begin())
        return;
    Q_EMIT changed();
    core::detach(fetch(), lcAbsensi(), "History.load");
}

QCoro::Task<> HistoryScreenState::fetch()
{
    QPointer<HistoryScreenState> self(this);
    QUrlQuery query;
    if (m_month)
        query.addQueryItem(u"month"_s, monthKey(m_month));
    const std::optional<Json> answer = co_await m_paging.fetch(this, u"/absensi/history"_s, query);
    if (!self)
        co_return;
    if (!answer) {
        Q_EMIT changed();
        co_return;
    }
    const QDate now = today();
    if (const Json &items = core::memberOf(*answer, "items"); items.is_array()) {
        for (const Json &item : items) {
            if (!item.is_object())
                continue;
            m_records.push_back(item);
            const auto day = dayOf(core::memberOf(item, "tgl_absen"));
            m_rows.append(tileOf(item, day ? formatDay(*day, u"EEEE, d MMM yyyy"_s) : u"—"_s, now));
        }
    }
    const Json &total = core::memberOf(*answer, "total");
    m_total = total.is_number() ? static_cast<qint64>(std::trunc(total.get<double>())) : 0;
    m_paging.advance(*answer);
    if (const Json &summary = core::memberOf(*answer, "summary"); summary.is_object())
        m_summary = summary;
    if (!m_firstDate)
        m_firstDate = dayOf(core::memberOf(*answer, "first_date"));
    Q_EMIT changed();
}

QString HistoryScreenState::photoSource(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const QString address = absensiApi().url(u"/absensi/photo"_s) + u"?file="_s +
                            QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    return core::AuthImageProvider::sourceFor(address);
}

QVariantMap HistoryScreenState::detail(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return {};
    const Json &record = m_records[static_cast<size_t>(index)];
    const Json &labelValue = core::memberOf(record, "label");
    const Json status =
        labelValue.is_null() ? Json("hadir") : Json(textOf(labelValue).toStdString());
    QVariantMap sheet;
    sheet[u"date"_s] = niceDate(core::memberOf(record, "tgl_absen"), u"EEEE, d MMMM yyyy"_s);
    sheet[u"label"_s] = absLabel(status);
    sheet[u"tone"_s] = absTone(status);
    sheet[u"inTime"_s] = core::clockHm(core::memberOf(record, "jam_masuk"));
    sheet[u"outTime"_s] = core::clockHm(core::memberOf(record, "jam_pulang"));
    sheet[u"remark"_s] = textOf(core::memberOf(record, "keterangan"));
    const Json &exception = core::memberOf(record, "pengecualian");
    sheet[u"hasCard"_s] = exception.is_object();
    sheet[u"card"_s] = exception.is_object() ? exceptionCard(exception) : QVariantMap();
    sheet[u"attachment"_s] =
        exception.is_object() ? AbsensiFiles::attachmentOf(exception) : QVariantMap();
    sheet[u"photoIn"_s] = photoSource(textOf(core::memberOf(record, "foto_masuk")));
    sheet[u"photoOut"_s] = photoSource(textOf(core::memberOf(record, "foto_pulang")));
    return sheet;
}

} // namespace velto::absensi
