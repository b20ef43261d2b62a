#include "features/absensi/absensi_files.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/attendance_exception.h"
#include "widgets/export_flow.h"

#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::absensi {

AbsensiFiles::AbsensiFiles(QObject *parent) : QObject(parent) {}

void AbsensiFiles::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QString AbsensiFiles::withQuery(const QString &path,
                                const std::vector<std::pair<QString, QString>> &query)
{
    if (query.empty())
        return path;
    QStringList pairs;
    for (const auto &[key, value] : query)
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(key)) + u'=' +
                     QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return path + u'?' + pairs.join(u'&');
}

void AbsensiFiles::exportSelf(const QString &from, const QString &to)
{
    if (m_busy)
        return;
    const QString path = withQuery(u"/absensi/export"_s, {{u"from"_s, from}, {u"to"_s, to}});
    core::detach(downloadAndOffer(path, u"kehadiran_"_s + from + u'_' + to + u".xlsx"_s),
                 lcAbsensi(), "AbsensiFiles.export");
}

QCoro::Task<> AbsensiFiles::downloadAndOffer(QString path, QString fileName)
{
    QPointer<AbsensiFiles> self(this);
    setBusy(true);
    Q_EMIT toast(u"Menyiapkan file Excel…"_s, false);
    QString target;
    std::optional<QString> failure;
    try {
        target = core::ExportFlow::exportTargetPath(fileName);
        co_await absensiApi().download(path, target);
    } catch (const core::ApiException &e) {
        failure =
            e.status() == 400 ? u"Filter tidak valid. Periksa rentang tanggal."_s : e.message();
    } catch (const std::exception &e) {
        qCWarning(lcAbsensi) << "export failed:" << e.what();
        failure = u"Unduhan gagal. Coba lagi."_s;
    }
    if (!self)
        co_return;
    setBusy(false);
    if (failure) {
        Q_EMIT toast(*failure, true);
        co_return;
    }
    m_ready.offer(target, QString::fromLatin1(kExcelMime));
    m_readyFile = fileName;
    Q_EMIT readyChanged();
}

QVariantList AbsensiFiles::rangePresets() const
{
    QVariantList presets;
    const QDate day = core::Clock::instance().now().toLocalTime().date();
    for (const auto &[label, range] : absensi::rangePresets(day))
        presets.append(QVariantMap{
            {u"label"_s, label}, {u"from"_s, ymd(range.start)}, {u"to"_s, ymd(range.end)}});
    return presets;
}

QString AbsensiFiles::today() const
{
    return ymd(core::Clock::instance().now().toLocalTime().date());
}

void AbsensiFiles::openReady()
{
    if (!m_ready.isOffered())
        return;
    const std::optional<core::OfferToast> told =
        m_ready.open(u"Tidak ada aplikasi untuk membuka Excel. Gunakan \"Bagikan\"."_s);
    dismissReady();
    if (told)
        Q_EMIT toast(told->text, told->bad);
}

void AbsensiFiles::shareReady()
{
    if (!m_ready.isOffered())
        return;
    m_ready.share();
    dismissReady();
}

void AbsensiFiles::dismissReady()
{
    m_ready.dismiss();
    m_readyFile.clear();
    Q_EMIT readyChanged();
}

void AbsensiFiles::openAttachment(const QVariantMap &target)
{
    const QString path = target.value(u"path"_s).toString();
    const QString fileName = target.value(u"fileName"_s).toString();
    if (path.isEmpty() || fileName.isEmpty())
        return;
    core::detach(attachment(path, fileName, target.value(u"mime"_s).toString()), lcAbsensi(),
                 "AbsensiFiles.attachment");
}

QVariantMap AbsensiFiles::attachmentOf(const core::Json &exception)
{
    const AttachmentTarget target = attachmentTarget(exception);
    return {{u"path"_s, target.path}, {u"fileName"_s, target.fileName}, {u"mime"_s, target.mime}};
}

QCoro::Task<> AbsensiFiles::attachment(QString path, QString fileName, QString mime)
{
    Q_UNUSED(mime)
    QPointer<AbsensiFiles> self(this);
    Q_EMIT toast(u"Membuka lampiran…"_s, false);
    std::optional<QString> failure;
    QString target;
    try {
        target = core::ExportFlow::exportTargetPath(fileName);
        co_await absensiApi().download(path, target);
    } catch (const core::ApiException &e) {
        failure = e.message();
    }
    if (!self)
        co_return;
    if (failure) {
        Q_EMIT toast(*failure, true);
        co_return;
    }
    if (const std::optional<core::OfferToast> told =
            core::openOffered(target, u"Tidak ada aplikasi untuk membuka lampiran ini."_s))
        Q_EMIT toast(told->text, told->bad);
}

} // namespace velto::absensi
