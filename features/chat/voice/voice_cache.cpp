#include "features/chat/voice/voice_cache.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace velto::chat {
namespace {

// One download that every request for the same attachment waits on.
struct VoiceFlight
{
    bool finished = false;
    QString path;
    QString error;
    std::vector<std::coroutine_handle<>> waiters;
};

// Suspends until the flight has finished; resumes at once when it already has.
struct VoiceFlightWait
{
    VoiceFlight *flight;
    [[nodiscard]] bool await_ready() const noexcept { return flight->finished; }
    void await_suspend(std::coroutine_handle<> waiter) { flight->waiters.push_back(waiter); }
    void await_resume() const noexcept {}
};

QHash<QString, std::shared_ptr<VoiceFlight>> &inflight()
{
    static QHash<QString, std::shared_ptr<VoiceFlight>> flights;
    return flights;
}

QString voiceDir()
{
    const QString dir = core::AppPaths::privateTempDir() + u"/voice"_s;
    if (!QFileInfo(dir).isDir()) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
    }
    return dir;
}

// Thrown outside the coroutines: GCC 12 mishandles literals in a coroutine's throw.
[[noreturn]] void fail(const char *message)
{
    throw std::runtime_error(message);
}

[[noreturn]] void failWith(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QCoro::Task<QString> download(core::VovOda &client, QString attachmentId)
{
    const QString path = VoiceCache::pathFor(attachmentId);
    voiceDir();
    if (QFileInfo(path).size() > 0)
        co_return path;
    const QString part = path + u".part"_s;
    QFile::remove(part);
    // Built before the await: GCC 12 mishandles temporaries inside co_await operands.
    const QString address = core::apiPath({u"chat"_s, u"api"_s, u"attachments"_s, attachmentId});
    auto fetching = client.download(address, part);
    co_await std::move(fetching);
    if (QFileInfo(part).size() <= 0) {
        QFile::remove(part);
        fail("Berkas suara kosong.");
    }
    QFile::remove(path);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        fail("Berkas suara tidak dapat disimpan.");
    }
    co_return path;
}

QCoro::Task<> fly(core::VovOda &client, QString attachmentId, std::shared_ptr<VoiceFlight> flight)
{
    try {
        flight->path = co_await download(client, attachmentId);
    } catch (const std::exception &e) {
        flight->error = chat::errorText(e);
    }
    // Gone from the map before the waiters run: a later request looks at the file again.
    if (inflight().value(attachmentId) == flight)
        inflight().remove(attachmentId);
    flight->finished = true;
    // Each waiter goes on from the event loop, not from inside this one.
    for (const std::coroutine_handle<> waiter : std::exchange(flight->waiters, {}))
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

QString canonicalDir(const QString &dir)
{
    return QFileInfo(dir).canonicalFilePath();
}

} // namespace

QString VoiceCache::pathFor(const QString &attachmentId)
{
    static const QRegularExpression unsafe(u"[^A-Za-z0-9_-]"_s);
    QString name = attachmentId;
    name.replace(unsafe, u"_"_s);
    return core::AppPaths::privateTempDir() + u"/voice/"_s + name + u".m4a"_s;
}

QCoro::Task<QString> VoiceCache::fileFor(core::VovOda &client, QString attachmentId)
{
    std::shared_ptr<VoiceFlight> flight = inflight().value(attachmentId);
    if (!flight) {
        flight = std::make_shared<VoiceFlight>();
        inflight().insert(attachmentId, flight);
        core::detach(fly(client, attachmentId, flight), lcChat(), "voice download");
    }
    // A named awaiter holding no ownership: GCC 12 mishandles temporaries in co_await operands.
    VoiceFlightWait wait{flight.get()};
    co_await wait;
    if (!flight->error.isEmpty())
        failWith(flight->error);
    // A copy: the coroutine library moves out of a plain member, and other waiters read it too.
    co_return QString(flight->path);
}

bool VoiceCache::isRecording(const QString &path)
{
    const QFileInfo info(path);
    return info.fileName().startsWith(u"rec_"_s) &&
           QFileInfo(info.absolutePath()).absoluteFilePath() ==
               QFileInfo(core::AppPaths::privateTempDir()).absoluteFilePath();
}

void VoiceCache::adoptRecording(const QString &path, const QString &attachmentId)
{
    if (!isRecording(path) || !QFileInfo(path).isFile())
        return;
    if (attachmentId.isEmpty()) {
        QFile::remove(path);
        return;
    }
    voiceDir();
    const QString target = pathFor(attachmentId);
    QFile::remove(target);
    if (!QFile::rename(path, target))
        QFile::remove(path);
}

QString VoiceCache::trustedLocalPath(const QString &path, bool mine)
{
    if (!mine || path.isEmpty())
        return {};
    const QFileInfo info(path);
    // Resolves links and "..": the file itself must lie in one of the two folders.
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile())
        return {};
    const QFileInfo file(real);
    const QString folder = file.absolutePath();
    const QString temp = canonicalDir(core::AppPaths::privateTempDir());
    if (folder == temp && file.fileName().startsWith(u"rec_"_s))
        return real;
    if (folder == canonicalDir(temp + u"/voice"_s) && file.fileName().endsWith(u".m4a"_s))
        return real;
    return {};
}

} // namespace velto::chat
