#include "features/center/files/download_offer.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/platform/launcher.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

namespace {

CenterQuery queryOf(const QVariantMap &map)
{
    CenterQuery query;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QVariant &value = it.value();
        Json json;
        switch (value.typeId()) {
        case QMetaType::Bool:
            json = value.toBool();
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            json = value.toLongLong();
            break;
        case QMetaType::Double:
            json = value.toDouble();
            break;
        default:
            if (value.isValid() && !value.isNull())
                json = value.toString().toStdString();
        }
        query.emplace_back(it.key(), json);
    }
    return query;
}

} // namespace

DownloadOffer::DownloadOffer(QObject *parent) : DownloadOffer(CenterApi::instance(), parent) {}

DownloadOffer::DownloadOffer(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

QString DownloadOffer::formatLabel(const QString &format)
{
    return exportLabel(format);
}

void DownloadOffer::download(const QString &path, const QString &fileName, const QString &mime,
                             const QVariantMap &query)
{
    if (m_active)
        return;
    core::detach(run(path, fileName, mime, query), lcCenter(), "download");
}

void DownloadOffer::exportTo(const QString &path, const QString &baseName, const QString &format,
                             const QVariantMap &query)
{
    if (m_active)
        return;
    const QString name = exportFileName(baseName, core::Clock::instance().now(), format);
    QVariantMap withFormat = query;
    withFormat.insert(u"format"_s, format);
    download(path, name, mimeFor(format), withFormat);
}

QCoro::Task<> DownloadOffer::run(QString path, QString fileName, QString mime, QVariantMap query)
{
    QPointer<DownloadOffer> self(this);
    m_active = true;
    m_progress = 0;
    Q_EMIT changed();
    QString local;
    std::exception_ptr failure;
    try {
        // Named locals: GCC 12 mishandles temporaries built inside a co_await expression.
        CenterQuery cleaned = queryOf(query);
        CenterApi::Progress report = [self](double fraction) {
            if (!self)
                return;
            self->m_progress = fraction;
            Q_EMIT self->changed();
        };
        local = co_await m_api.download(path, fileName, std::move(cleaned), std::move(report));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The dialog is this download's own: it closes now, whatever lies above it.
    m_active = false;
    Q_EMIT changed();
    if (failure) {
        Q_EMIT toast(errorText(failure), true);
        co_return;
    }
    m_file = local;
    m_mime = mime;
    Q_EMIT offerReady(QFileInfo(local).fileName());
}

void DownloadOffer::open()
{
    if (m_file.isEmpty())
        return;
    // The name came with the server's answer: a launcher or script is shown, never started.
    const core::OpenedAs opened = core::openDownloadedFile(m_file);
    if (opened == core::OpenedAs::Failed)
        Q_EMIT toast(u"Tidak ada aplikasi untuk membuka berkas ini. Gunakan Bagikan."_s, true);
    else if (opened == core::OpenedAs::Folder)
        Q_EMIT toast(core::shownInFolderText(QFileInfo(m_file).fileName()), false);
}

void DownloadOffer::share()
{
    // The desktop has no share sheet: the file's folder opens, from where it is saved or sent.
    if (!m_file.isEmpty())
        core::Launcher::instance().openUrl(QUrl::fromLocalFile(QFileInfo(m_file).absolutePath()));
}

} // namespace velto::center

#include "moc_download_offer.cpp"
