/*
 * Fetches the editor configuration for one stored file, turns it into a page for the web view and
 * tracks how that page fares. A load runs as a detached coroutine: it takes the id from the stored
 * file map, requests the configuration, checks the web engine and then publishes the page, after
 * which the page's own messages drive the ready and failed states. A generation counter, raised at
 * the start of a load, tells a resumed coroutine whether its answer is still wanted. The error
 * text doubles as a stop flag: while it is set, page messages and the slow timer have no effect,
 * and the next load clears it.
 */
#include "features/drive/office_viewer.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/errors/error_reporter.h"
#include "core/format/friendly_error.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "core/ui/remote_file.h"
#include "core/ui/web_engine.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QUrlQuery>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

bool isOfficeFile(const QString &name)
{
    // With no MIME type given, the name alone decides.
    return isOfficeDoc(Json{{"name", core::utf8(name)}});
}

bool isOfficeMime(const QString &mime)
{
    // A name that cannot be an office one leaves only the type to decide.
    return isOfficeDoc(Json{{"name", "-"}, {"mime", core::utf8(mime)}});
}

OfficeViewerState::OfficeViewerState(QObject *parent)
    : QObject(parent), m_slowTimer(core::Clock::instance().createTimer())
{
    connect(m_slowTimer.get(), &core::ClockTimer::timeout, this, [this] {
        // A timeout that arrives after the page became ready or failed changes nothing. Otherwise
        // it only raises the slow flag; the page stays up and can still become ready later.
        if (m_ready || !m_error.isEmpty())
            return;
        m_slow = true;
        Q_EMIT changed();
    });
}

OfficeViewerState::~OfficeViewerState() = default;

QString OfficeViewerState::title() const
{
    return core::memberText(m_file, "name", u"Dokumen"_s);
}

QString OfficeViewerState::subtitle() const
{
    // m_editable may still hold the previous load's value until the new configuration arrives, so
    // it is read only once the page is ready.
    if (!m_ready)
        return {};
    return m_editable ? u"Mode edit · tersimpan otomatis"_s : u"Mode baca"_s;
}

QUrl OfficeViewerState::pageBase() const
{
    return QUrl(m_server + u'/');
}

void OfficeViewerState::open(const QVariantMap &file)
{
    m_file = core::fromVariant(file);
    // Announced before the load so that the title follows the new file while its configuration is
    // still being fetched.
    Q_EMIT changed();
    load();
}

void OfficeViewerState::load()
{
    core::detach(loadTask(), lcDrive(), "office viewer load");
}

QCoro::Task<> OfficeViewerState::loadTask()
{
    // The first load gets 1 and finds the members at their initial values; from 2 on there may be
    // an old error, flag or page to clear.
    const int generation = ++m_generation;
    m_slowTimer->stop();
    if (generation > 1) {
        m_error.clear();
        m_ready = false;
        m_slow = false;
        Q_EMIT changed();
        // Dropping the old page makes hasPage false, so the later setPage(config) turns it true
        // again and the view is made anew.
        setPage(std::nullopt);
    }
    const QString id = core::memberText(m_file, "id", {});
    if (id.isEmpty()) {
        fail(u"File tidak valid."_s);
        co_return;
    }
    // The coroutine can outlive this object. After the await, self has to be tested before
    // m_generation, since reading a member of a destroyed object is undefined.
    QPointer<OfficeViewerState> self(this);
    try {
        QUrlQuery query;
        query.addQueryItem(u"type"_s, u"mobile"_s);
        const QString path = drivePath(u"files"_s, id, u"office-config"_s);
        const Json reply = co_await DriveApi::instance().client().get(path, query);
        // The screen has gone or a newer load started: this answer is not shown.
        if (!self || generation != m_generation)
            co_return;
        const QString server = core::memberText(reply, "documentServerUrl", {});
        const Json &config = core::memberOf(reply, "config");
        if (server.isEmpty() || !config.is_object()) {
            fail(u"Konfigurasi dokumen tidak lengkap."_s);
            co_return;
        }
        const Json &editor = core::memberOf(config, "editorConfig");
        // Any mode other than "edit", or no editorConfig object at all, counts as read-only.
        m_editable = editor.is_object() && core::memberText(editor, "mode", {}) == u"edit"_s;
        // The web view loads with the page; where the engine cannot run, no page is shown and
        // the viewer says why.
        switch (core::startWebEngine(QUrl(server))) {
        case core::WebEngineRefusal::None:
            break;
        case core::WebEngineRefusal::RunAsRoot:
            fail(u"Penampil dokumen tidak dapat dijalankan oleh pengguna administrator (root). "
                 u"Buka dengan aplikasi lain."_s);
            co_return;
        case core::WebEngineRefusal::NoHelper:
            fail(u"Penampil dokumen tidak terpasang lengkap di komputer ini. Buka dengan "
                 u"aplikasi lain."_s);
            co_return;
        case core::WebEngineRefusal::SoftwareScene:
            fail(u"Penampil dokumen membutuhkan kartu grafis, yang tidak dipakai di komputer ini. "
                 u"Buka dengan aplikasi lain."_s);
            co_return;
        case core::WebEngineRefusal::OtherHost:
            fail(u"Penampil dokumen dapat dipakai setelah Velto Duz dibuka ulang. Tutup lalu "
                 u"buka lagi Velto Duz."_s);
            co_return;
        }
        // Has to be set before setPage(): its signal makes readers fetch pageBase() and
        // pageHtml(), and both build on m_server.
        m_server = server;
        Q_EMIT changed();
        setPage(config);
        // Counted from the moment the page is published, so time spent waiting for the
        // configuration is not included. If the page has already failed by now, the timer's
        // handler ignores the timeout.
        m_slowTimer->start(std::chrono::milliseconds(kSlowMs));
    } catch (const core::ApiException &e) {
        // The request can fail after the viewer has gone or a newer load has begun; without this
        // test an old failure would overwrite the newer load's state.
        if (!self || generation != m_generation)
            co_return;
        if (e.status() == 415)
            fail(u"Format ini belum bisa dibuka di aplikasi."_s);
        else if (e.status() == 404)
            fail(u"File tidak ditemukan atau Anda tidak punya akses."_s);
        else
            fail(core::friendlyError(e));
    } catch (const std::exception &e) {
        if (!self || generation != m_generation)
            co_return;
        core::ErrorReporter::instance().report(e, QString(), u"office_viewer"_s);
        fail(u"Dokumen gagal dibuka. Coba lagi atau buka dengan aplikasi lain."_s);
    }
}

void OfficeViewerState::setPage(std::optional<core::Json> config)
{
    // Going from no page to no page emits nothing, as when a load that failed before showing a
    // page is retried.
    if (!config && !m_config)
        return;
    m_config = std::move(config);
    Q_EMIT pageChanged();
}

void OfficeViewerState::fail(const QString &text)
{
    // The page and the ready flag stay as they are; the next load resets them.
    m_slowTimer->stop();
    m_error = text;
    Q_EMIT changed();
}

QString OfficeViewerState::pageHtml() const
{
    if (!m_config)
        return {};
    QFile channel(u":/qtwebchannel/qwebchannel.js"_s);
    const QString script =
        channel.open(QIODevice::ReadOnly) ? QString::fromUtf8(channel.readAll()) : QString();
    // Without the script the page is still built, but its QWebChannel call throws and is swallowed
    // there, so its messages stay queued and "ready" does not arrive. This warning then explains
    // why the viewer ends up slow.
    if (script.isEmpty())
        qCWarning(lcDrive) << "office viewer: no web channel script";
    return officePageHtml(*m_config, m_server, core::VeltoColors::paper(), script);
}

void OfficeViewerState::message(const QString &text)
{
    const Json m = core::parseJsonText(text);
    // After a failure even "ready" and "close" are dropped, so a late message cannot replace the
    // error shown. Kinds without a branch below, such as the page's "app", are ignored.
    if (!m.is_object() || !m_error.isEmpty())
        return;
    const QString kind = core::memberText(m, "t", {});
    if (kind == u"ready"_s) {
        m_slowTimer->stop();
        m_ready = true;
        m_slow = false;
        Q_EMIT changed();
    } else if (kind == u"error"_s) {
        // The page itself sends the code "script" when the editor's script fails to load; other
        // errors show the server's description, cut to 200 characters.
        const QString code = core::memberText(m, "code", {});
        const QString detail = core::memberText(m, "msg", {});
        if (code == u"script"_s)
            fail(u"Editor tidak bisa dimuat dari server dokumen. Coba lagi atau buka dengan "
                 u"aplikasi lain."_s);
        else
            fail(u"Server dokumen melaporkan kesalahan"_s +
                 (detail.isEmpty() ? u"."_s : u": "_s + detail.left(200)));
    } else if (kind == u"jserror"_s) {
        // Logged without its text and not treated as a failure, as the editor may carry on after a
        // script error.
        qCWarning(lcDrive) << "office page script error";
    } else if (kind == u"close"_s) {
        Q_EMIT closeRequested();
    }
}

bool OfficeViewerState::sameOrigin(const QUrl &url) const
{
    const QUrl server(m_server);
    // A missing port counts as the scheme's default, so an https address without a port matches
    // the same host with 443 written out. Before a server is known, m_server is empty, which makes
    // an invalid QUrl, and nothing matches.
    const auto port = [](const QUrl &u) { return u.port(u.scheme() == u"https"_s ? 443 : 80); };
    return server.isValid() && !server.host().isEmpty() && url.scheme() == server.scheme() &&
           url.host() == server.host() && port(url) == port(server);
}

bool OfficeViewerState::allowsNavigation(const QUrl &url, bool mainFrame)
{
    // The page written by loadHtml() arrives as a data address; everything else must be the
    // document server's.
    if (url.scheme() == u"data"_s || url == QUrl(u"about:blank"_s) || sameOrigin(url))
        return true;
    qCWarning(lcDrive) << "office viewer: navigation elsewhere refused";
    // A refused address in a subframe is only blocked and logged; the editor around it keeps
    // running.
    if (mainFrame)
        fail(u"Server dokumen mencoba membuka alamat lain, jadi editor dihentikan. Coba lagi atau "
             u"buka dengan aplikasi lain."_s);
    return false;
}

void OfficeViewerState::unguarded()
{
    fail(u"Penampil dokumen tidak dapat dijalankan. Buka dengan aplikasi lain."_s);
}

void OfficeViewerState::share()
{
    core::detach(handOver(true), lcDrive(), "office viewer share");
}

void OfficeViewerState::openElsewhere()
{
    core::detach(handOver(false), lcDrive(), "office viewer open");
}

QCoro::Task<> OfficeViewerState::handOver(bool share)
{
    const QString id = core::memberText(m_file, "id", {});
    if (id.isEmpty())
        co_return;
    QPointer<OfficeViewerState> self(this);
    // The transfer may finish after the viewer is closed, so the callbacks hold the guarded
    // pointer and drop their toast once it is null.
    const auto onError = [self](const QString &text) {
        if (self)
            Q_EMIT self->toast(text, true);
    };
    const auto onInfo = [self](const QString &text) {
        if (self)
            Q_EMIT self->toast(text, false);
    };
    co_await core::openRemoteFile(DriveApi::instance().client(),
                                  DriveApi::instance().downloadUrl(id), title(), share, onError,
                                  onInfo);
}

} // namespace velto::drive

#include "moc_office_viewer.cpp"
