#include "features/absensi/manage/correction_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/format/clock_format.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/manage/manage_kit.h"

#include <QPointer>
#include <QVariantMap>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

namespace {

const QStringList &correctionKinds()
{
    static const QStringList kinds = {u"hadir"_s, u"terlambat"_s, u"izin"_s, u"sakit"_s, u"cuti"_s};
    return kinds;
}

// clockHm of a value, with its "—" for no time taken as empty.
QString fieldTime(const QVariant &value)
{
    const QString time = core::clockHm(core::fromVariant(value));
    return time == u"—"_s ? QString() : time;
}

} // namespace

CorrectionState::CorrectionState(QObject *parent) : QObject(parent) {}

CorrectionState::~CorrectionState() = default;

QVariantList CorrectionState::kinds() const
{
    QVariantList list;
    for (const QString &key : correctionKinds()) {
        const Json code(key.toStdString());
        list.append(QVariantMap{{u"key"_s, key},
                                {u"label"_s, absLabel(code)},
                                {u"tone"_s, absTone(code)},
                                {u"selected"_s, key == m_kind}});
    }
    return list;
}

bool CorrectionState::showTimes() const
{
    return m_kind != u"izin"_s && m_kind != u"sakit"_s && m_kind != u"cuti"_s;
}

QString CorrectionState::subtitle() const
{
    return m_name + u" · "_s + niceDate(Json(m_day.toStdString()));
}

void CorrectionState::setKind(const QString &kind)
{
    if (!correctionKinds().contains(kind) || kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT changed();
}

void CorrectionState::setClockIn(const QString &text)
{
    if (text == m_clockIn)
        return;
    m_clockIn = text;
    Q_EMIT changed();
}

void CorrectionState::setClockOut(const QString &text)
{
    if (text == m_clockOut)
        return;
    m_clockOut = text;
    Q_EMIT changed();
}

void CorrectionState::setReason(const QString &text)
{
    if (text == m_reason)
        return;
    m_reason = text;
    if (!m_reason.trimmed().isEmpty())
        m_reasonError.clear();
    Q_EMIT changed();
}

void CorrectionState::prepare(const QString &day, const QVariant &clockIn, const QVariant &clockOut,
                              const QVariant &kind, const QString &name, const QString &code,
                              const QVariant &jadwalMasuk)
{
    m_day = day;
    m_name = name;
    m_code = code;
    const QString wanted = kind.typeId() == QMetaType::QString ? kind.toString() : QString();
    m_kind = correctionKinds().contains(wanted) ? wanted : u"hadir"_s;
    m_clockIn = fieldTime(clockIn);
    if (m_clockIn.isEmpty())
        m_clockIn = fieldTime(jadwalMasuk);
    m_clockOut = fieldTime(clockOut);
    m_reason.clear();
    m_reasonError.clear();
    m_failure.clear();
    m_busy = false;
    Q_EMIT changed();
}

QString CorrectionState::pickerStart(const QString &field)
{
    const QStringList parts = field.split(u':');
    if (parts.size() < 2)
        return u"08:00"_s;
    bool ok = false;
    int hour = parts[0].trimmed().toInt(&ok);
    if (!ok)
        hour = 8;
    int minute = parts[1].trimmed().toInt(&ok);
    if (!ok)
        minute = 0;
    return timeText(hour, minute);
}

QString CorrectionState::timeText(int hour, int minute)
{
    return u"%1:%2"_s.arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

void CorrectionState::save()
{
    if (m_busy)
        return;
    // A correction is recorded under the manager's name: it never goes without a reason.
    if (m_reason.trimmed().isEmpty()) {
        m_reasonError = u"Alasan wajib diisi"_s;
        Q_EMIT changed();
        return;
    }
    m_busy = true;
    m_failure.clear();
    Q_EMIT changed();
    core::detach(send(), lcAbsensi(), "Manage.correction");
}

QCoro::Task<> CorrectionState::send()
{
    QPointer<CorrectionState> self(this);
    Json body = Json::object();
    body["target"] = core::utf8(m_code);
    body["tgl_absen"] = core::utf8(m_day);
    body["jenis"] = core::utf8(m_kind);
    body["jam_masuk"] = core::utf8(m_clockIn.trimmed());
    body["jam_pulang"] = core::utf8(m_clockOut.trimmed());
    body["alasan"] = core::utf8(m_reason.trimmed());
    QString failure;
    try {
        co_await absensiApi().post(u"/absensi/manage/attendance"_s, std::move(body));
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    if (!self)
        co_return;
    m_busy = false;
    m_failure = failure;
    Q_EMIT changed();
    if (failure.isEmpty())
        Q_EMIT saved(u"Diradiv "_s + m_name + u" diperbarui"_s);
    else
        Q_EMIT refused(failure);
}

} // namespace velto::absensi::manage
