/*
 * Brings a server-made file to the user, who can then open or share it. download and exportTo do
 * nothing while m_active is set; otherwise they start run, a coroutine that awaits CenterApi and
 * reports through m_progress and changed. On success run stores the local path, gives it to
 * m_offer and emits offerReady; on failure it emits toast instead. open and share act on what
 * m_offer was last given, so they follow offerReady.
 */
#include "features/center/files/download_offer.h"

#include "core/async.h"
#include "core/clock.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

namespace {

// Keeps the JSON type of booleans and numbers: true stays a boolean and 5 a number, while other
// kinds become text. An invalid or null value is passed on as JSON null under its key, not
// skipped.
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
    // The format goes into a copy of the query and replaces a "format" the caller may already have
    // put there.
    QVariantMap withFormat = query;
    withFormat.insert(u"format"_s, format);
    download(path, name, mimeFor(format), withFormat);
}

QCoro::Task<> DownloadOffer::run(QString path, QString fileName, QString mime, QVariantMap query)
{
    // This object can be destroyed while the download is awaited. The parameters are taken by
    // value because they must last through that wait too.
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
        // The exception is kept rather than handled here, so one check of self covers both
        // outcomes before a member is touched.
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
    m_offer.offer(local, mime);
    Q_EMIT offerReady(m_offer.title());
}

void DownloadOffer::open()
{
    // The name came with the server's answer: a launcher or script is shown, never started.
    if (const std::optional<OfferToast> told = m_offer.open())
        Q_EMIT toast(told->text, told->bad);
}

void DownloadOffer::share()
{
    m_offer.share();
}

} // namespace velto::center

#include "moc_download_offer.cpp"
