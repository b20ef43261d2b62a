/*
 * Keeps one download job in the JSON object m_state and moves it through the statuses pending,
 * running, paused, failed and successful. enqueue() and resume() lead to run(), which sends the
 * request; onPiece() writes what arrives, onFinished() judges the whole answer, and errors end in
 * fail(), which either stops the job or sets a timer that calls run() again. A complete download
 * is still a part file: verify() has to hash and rename it before install() will start it. m_reply
 * marks a running transfer, so endRun() clears it before an outcome is recorded.
 */
#include "core/update/windows_updater.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/desktop/crash_log.h"
#include "core/file_digest.h"
#include "core/json_parse.h"
#include "core/platform/launcher.h"
#include "core/work_pool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <cerrno>
#include <chrono>

Q_LOGGING_CATEGORY(lcUpdater, "velto.update")

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {

namespace {

// A missing key or a value of another type gives an empty string, so a damaged state file cannot
// make the JSON library throw here.
std::string updaterText(const Json &state, const char *key)
{
    const auto found = state.find(key);
    return found != state.end() && found->is_string() ? found->get<std::string>() : std::string();
}

qint64 updaterNumber(const Json &state, const char *key)
{
    const auto found = state.find(key);
    if (found == state.end() || !found->is_number())
        return 0;
    return found->is_number_float() ? static_cast<qint64>(found->get<double>())
                                    : found->get<qint64>();
}

// The SHA-256 of a file; empty when it cannot be read (it then never matches).
QString fileSha256(const QString &path)
{
    try {
        return sha256OfFile(path);
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

const QStringList &WindowsUpdater::installerArguments()
{
    static const QStringList arguments{u"/VERYSILENT"_s, u"/SUPPRESSMSGBOXES"_s, u"/NORESTART"_s,
                                       u"/CLOSEAPPLICATIONS"_s, u"/UPDATE=1"_s};
    return arguments;
}

WindowsUpdater &WindowsUpdater::instance()
{
    // The user's own data folder, never the shared temporary one: nobody else may swap the file
    // between its check and its start.
    static WindowsUpdater updater(AppPaths::dataDir() + u"/updates"_s);
    return updater;
}

WindowsUpdater::WindowsUpdater(QString folder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder))
{}

WindowsUpdater::~WindowsUpdater()
{
    if (m_reply)
        m_reply->abort();
}

std::chrono::seconds WindowsUpdater::retryDelay(int attempt)
{
    // The attempt is clamped to the table: 0 gives 5 s, 4 gives 120 s, and so does 9.
    static constexpr std::array<std::chrono::seconds, 5> kDelays{5s, 15s, 30s, 60s, 120s};
    return kDelays[static_cast<size_t>(std::clamp(attempt, 0, 4))];
}

QString WindowsUpdater::installerPath(qint64 build) const
{
    return m_folder + u"/VeltoOne-Setup-"_s + QString::number(build) + u".exe"_s;
}

QString WindowsUpdater::partPath(qint64 build) const
{
    return installerPath(build) + u".part"_s;
}

qint64 WindowsUpdater::build() const
{
    return updaterNumber(m_state, "build");
}

void WindowsUpdater::load()
{
    if (m_loaded)
        return;
    // Set before the file is read, so a missing file is not looked for again and a later call
    // cannot overwrite newer state in memory.
    m_loaded = true;
    QFile file(m_folder + u"/state.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const Json read = parseJson(file.readAll());
    // m_state has to stay an object, because value() on any other JSON type throws. A file holding
    // an array or a bare number therefore counts as no job.
    m_state = read.is_object() ? read : Json::object();
}

void WindowsUpdater::save()
{
    try {
        AppPaths::makePrivateFolder(m_folder);
        // Written whole or not at all: a stop between two writes leaves the old job.
        QSaveFile file(m_folder + u"/state.json"_s);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QByteArray::fromStdString(m_state.dump()));
        file.commit();
    } catch (const std::exception &error) {
        qCWarning(lcUpdater) << "update state not saved:" << error.what();
    }
}

// Corrects a copy against what is on the disk and leaves m_state as it is, so asking for the state
// changes nothing.
Json WindowsUpdater::state()
{
    load();
    const qint64 job = build();
    if (job < 1)
        return {{"status", "none"}};
    Json copy = m_state;
    const std::string status = updaterText(m_state, "status");
    const bool verified = m_state.value("verified", false) == true;
    if (status == "successful") {
        // "successful" covers two stages: before verification the bytes are in the part file,
        // afterwards in the renamed installer. The file of the current stage has to exist.
        if (!QFile::exists(verified ? installerPath(job) : partPath(job)))
            copy["status"] = "missing";
    } else if (status == "running" && !isDownloading()) {
        // The program stopped while it downloaded; resume() goes on from the part file.
        copy["status"] = "paused";
        copy["reason"] = 1;
    }
    // The stored count may be up to about two seconds old after a restart, since onPiece() spaces
    // out its saves. The size of the part file is what run() will continue from.
    if (!verified && QFile::exists(partPath(job)))
        copy["bytes"] = QFileInfo(partPath(job)).size();
    copy["canInstall"] = true;
    return copy;
}

Json WindowsUpdater::enqueue(qint64 build, const QString &sha256, qint64 size,
                             const QString &address, const QString &version)
{
    load();
    // Stored in lower case, because verify() and install() compare the digest with it character by
    // character.
    const std::string sha = sha256.toLower().toStdString();
    // The same build with the same hash is the same file, so the part file stays usable and the
    // address alone is replaced. A different hash under the same build number counts as a new job.
    if (build == this->build() && updaterText(m_state, "sha256") == sha) {
        m_state["url"] = address.toStdString();
        if (updaterText(m_state, "status") != "successful")
            m_state["status"] = "pending";
    } else {
        // Runs before m_state is replaced, because it finds the old files through the build number
        // stored there.
        discard();
        m_state = {{"build", build},      {"version", version.toStdString()},
                   {"sha256", sha},       {"size", size},
                   {"total", size},       {"url", address.toStdString()},
                   {"status", "pending"}, {"bytes", 0},
                   {"verified", false}};
    }
    save();
    m_attempt = 0;
    run();
    return state();
}

// Starts a transfer, or finishes at once when the part file is already complete. It is also the
// slot of the retry timer, so it has to tolerate a call while a download runs or after the job was
// discarded.
void WindowsUpdater::run()
{
    if (isDownloading())
        return;
    const qint64 job = build();
    const QString address = QString::fromStdString(updaterText(m_state, "url"));
    const std::string sha = updaterText(m_state, "sha256");
    const qint64 size = updaterNumber(m_state, "size");
    if (job < 1 || address.isEmpty())
        return;
    // A start by hand replaces the waiting retry.
    if (m_retry)
        m_retry->stop();
    try {
        AppPaths::makePrivateFolder(m_folder);
    } catch (const std::exception &error) {
        fail(0, QString::fromUtf8(error.what()), false);
        return;
    }
    const QString part = partPath(job);
    qint64 existing = QFile::exists(part) ? QFileInfo(part).size() : 0;
    // A part file longer than the announced size cannot be a beginning of the right file, so it is
    // started over. A size of 0 means unknown and turns the size checks off.
    if (size > 0 && existing > size) {
        QFile::remove(part);
        existing = 0;
    }
    m_state["status"] = "running";
    save();
    // Everything is there already, for instance after a stop just before the end was recorded. A
    // range starting at the end of the file would have nothing left to ask for.
    if (size > 0 && existing == size) {
        m_state["status"] = "successful";
        m_state["bytes"] = existing;
        m_attempt = 0;
        save();
        Q_EMIT jobChanged();
        return;
    }
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        // No byte for a minute ends the attempt; the retry goes on from what was written.
        m_network->setTransferTimeout(60000);
    }
    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // With 400 bytes on disk the header reads "bytes=400-". If-Range makes the server send the
    // whole file with 200 when its tag no longer equals the hash, so two different files are not
    // joined; this relies on the server using the SHA-256 as its entity tag.
    if (existing > 0) {
        request.setRawHeader("range", "bytes=" + QByteArray::number(existing) + "-");
        if (!sha.empty())
            request.setRawHeader("if-range", '"' + QByteArray::fromStdString(sha) + '"');
    }
    // Both counters start at the resume point. onPiece() sets them back to 0 if the server answers
    // with the whole file instead of the rest.
    m_count = existing;
    m_runStart = existing;
    m_lastSaveMs = Clock::instance().monotonicMs();
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &WindowsUpdater::onPiece);
    connect(m_reply, &QNetworkReply::finished, this, &WindowsUpdater::onFinished);
}

// Called for each readyRead and once more by onFinished() to fetch what is left. The part file is
// opened with the first piece of a 200 or 206 answer, so the body of an error page never reaches
// it.
void WindowsUpdater::onPiece()
{
    if (!m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200 && status != 206)
        return; // the answer's end classifies it
    if (!m_file) {
        const qint64 existing = m_count;
        m_file = std::make_unique<QFile>(partPath(build()));
        // A 206 continues the part file; a whole answer (the file changed) starts it again.
        const bool append = status == 206 && existing > 0;
        // Cleared so that failOnFile() does not read a value left over from an earlier, unrelated
        // call.
        errno = 0;
        if (!m_file->open(append ? QIODevice::Append
                                 : QIODevice::WriteOnly | QIODevice::Truncate)) {
            failOnFile();
            return;
        }
        m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_count = append ? existing : 0;
        m_runStart = m_count;
    }
    const QByteArray piece = m_reply->readAll();
    errno = 0;
    // Flushed with each piece, so that a write error shows here and the size on disk keeps up with
    // m_count.
    if (m_file->write(piece) != piece.size() || !m_file->flush()) {
        failOnFile();
        return;
    }
    m_count += piece.size();
    m_state["bytes"] = m_count;
    const qint64 now = Clock::instance().monotonicMs();
    // The state file is rewritten at most about every two seconds, not for each piece. A stale
    // count does no harm, since run() measures the part file itself.
    if (now - m_lastSaveMs > 2000) {
        save();
        m_lastSaveMs = now;
    }
    Q_EMIT jobChanged();
}

void WindowsUpdater::failOnFile()
{
    // Read before anything else touches errno: a full disk fails for good, not by retrying.
    const bool full = errno == ENOSPC || errno == EDQUOT;
    // Copied now, because endRun() destroys m_file.
    const QString error = m_file->errorString();
    // Let go of the answer before aborting it, so that its end is not taken for a failure of
    // its own.
    QPointer<QNetworkReply> reply = m_reply;
    endRun();
    if (reply)
        reply->abort();
    fail(0, error, full);
}

// Decides between a complete file, a cut one and a refused request. endRun() comes before each
// outcome, so that the part file is closed and isDownloading() is false when fail() or a listener
// of jobChanged acts on it.
void WindowsUpdater::onFinished()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if ((status == 200 || status == 206) && reply->error() == QNetworkReply::NoError) {
        onPiece();
        if (!m_reply)
            return; // the last piece failed to write
        // A connection closed early can still end without an error: an answer shorter than it
        // announced, or a file shorter than the feed said, is a cut download to go on with.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        // The announced length covers this answer alone, while m_count covers the whole file.
        // Resuming at 400 of 1000 bytes, the server announces 600 and received is 1000 - 400 =
        // 600; comparing 1000 with 600 would miss a cut.
        const qint64 received = m_count - m_runStart;
        const qint64 size = updaterNumber(m_state, "size");
        endRun();
        if ((announced > 0 && received < announced) || (size > 0 && m_count < size)) {
            fail(0, u"the download ended early"_s, false);
            return;
        }
        if (!QFile::exists(partPath(build()))) {
            // An empty body: nothing was written.
            QFile(partPath(build())).open(QIODevice::WriteOnly);
        }
        m_state["status"] = "successful";
        m_state["bytes"] = QFileInfo(partPath(build())).size();
        m_attempt = 0;
        save();
        Q_EMIT jobChanged();
        return;
    }
    // A discarded download was let go of before it was aborted, so this is a real failure.
    const QString error = reply->errorString();
    endRun();
    fail(status, error, false);
}

// Closes the file and lets go of the reply without touching the job's status. The signals are
// disconnected first, so a later abort() does not come back into onFinished(), and deleteLater()
// keeps the reply alive while its own signal is still being handled.
void WindowsUpdater::endRun()
{
    if (m_file) {
        m_file->flush();
        m_file->close();
        m_file.reset();
    }
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

void WindowsUpdater::fail(int httpStatus, const QString &error, bool diskFull)
{
    CrashLog::instance().write(u"update"_s, {{u"download"_s, error}, {u"status"_s, httpStatus}});
    // These answers would be the same on another try, so no timer is set. resume() passes over a
    // failed job as well; enqueue() is what starts it again.
    if (httpStatus == 403 || httpStatus == 404 || httpStatus == 410 || httpStatus == 412 ||
        httpStatus == 416) {
        m_state["status"] = "failed";
        m_state["reason"] = httpStatus;
        // The server refused the range: the next attempt starts from the beginning.
        if (httpStatus == 412 || httpStatus == 416)
            QFile::remove(partPath(build()));
    } else if (diskFull) {
        m_state["status"] = "failed";
        m_state["reason"] = 1006;
    } else {
        // Whatever else went wrong, such as a 500, a timeout or a cut answer, is retried with the
        // part file kept.
        m_state["status"] = "paused";
        m_state["reason"] = 2;
        if (!m_retry) {
            m_retry = Clock::instance().createTimer();
            connect(m_retry.get(), &ClockTimer::timeout, this, &WindowsUpdater::run);
        }
        m_retry->start(
            std::chrono::duration_cast<std::chrono::milliseconds>(retryDelay(m_attempt)));
        // Raised after the delay was chosen, so the first failure waits for entry 0, 5 s.
        // enqueue() and a completed download set it back to 0.
        ++m_attempt;
    }
    save();
    Q_EMIT jobChanged();
}

// Turns a complete part file into the installer. The hashing suspends this coroutine, so
// everything read before it has to be checked again afterwards.
QCoro::Task<QString> WindowsUpdater::verify()
{
    load();
    const qint64 job = build();
    if (m_state.value("verified", false) == true && QFile::exists(installerPath(job)))
        co_return u"ok"_s;
    const QString part = partPath(job);
    if (!QFile::exists(part))
        co_return u"missing"_s;
    const QPointer<WindowsUpdater> self(this);
    // Named before it is awaited: GCC 12 destroys temporaries of an awaited expression twice.
    auto hashing = runInWorkPool([part] { return fileSha256(part); });
    const QString digest = co_await std::move(hashing);
    // During the hashing the updater may have been destroyed, or discard() or enqueue() may have
    // put another job in place. The digest then belongs to a file that no longer matters, and
    // m_state must not be touched.
    if (!self || job != build())
        co_return u"missing"_s;
    // The check for an empty digest matters when the job has no hash: an unreadable file would
    // otherwise match it, empty against empty.
    if (!digest.isEmpty() && digest.toStdString() == updaterText(m_state, "sha256")) {
        // QFile::rename() does not replace an existing file, so an older installer of the same
        // build has to go first.
        QFile::remove(installerPath(job));
        if (!QFile::rename(part, installerPath(job)))
            co_return u"missing"_s;
        m_state["verified"] = true;
        m_state["status"] = "successful";
        save();
        Q_EMIT jobChanged();
        co_return u"ok"_s;
    }
    // A wrong file cannot be continued, so it is deleted and the next download starts from byte 0.
    QFile::remove(part);
    m_state["status"] = "failed";
    m_state["reason"] = 0;
    m_state["bytes"] = 0;
    save();
    Q_EMIT jobChanged();
    co_return u"mismatch"_s;
}

QCoro::Task<QString> WindowsUpdater::install()
{
    load();
    const qint64 job = build();
    const QString file = installerPath(job);
    if (m_state.value("verified", false) != true || !QFile::exists(file))
        co_return u"missing"_s;
    // Hashed again right before it starts: the file must still be the one that was checked.
    const QPointer<WindowsUpdater> self(this);
    auto hashing = runInWorkPool([file] { return fileSha256(file); });
    const QString digest = co_await std::move(hashing);
    if (!self)
        co_return u"missing"_s;
    if (digest.toStdString() != updaterText(m_state, "sha256")) {
        QFile::remove(file);
        m_state["verified"] = false;
        m_state["status"] = "failed";
        m_state["reason"] = 0;
        m_state["bytes"] = 0;
        save();
        Q_EMIT jobChanged();
        co_return u"missing"_s;
    }
    CrashLog::instance().write(u"update"_s, {{u"install"_s, file}, {u"build"_s, job}});
    // Written out now, because the program is about to be ended and the entry could be lost.
    CrashLog::instance().flush();
    if (!Launcher::instance().startInstaller(file, installerArguments()))
        throw std::runtime_error("the installer could not be started");
    if (onQuit) {
        // The delay lets this coroutine return its result first. With this as context the call is
        // dropped if the updater goes away, and onQuit is tested again because it may have been
        // cleared meanwhile.
        QTimer::singleShot(400, this, [this] {
            if (onQuit)
                onQuit();
        });
    }
    co_return u"started"_s;
}

void WindowsUpdater::resume()
{
    load();
    const std::string status = updaterText(m_state, "status");
    // Takes up unfinished jobs alone: a successful one waits for verify() or install(), a failed
    // one for a new enqueue().
    if (build() >= 1 && !isDownloading() &&
        (status == "pending" || status == "running" || status == "paused"))
        run();
}

void WindowsUpdater::cleanup(qint64 installedBuild)
{
    load();
    if (build() >= 1 && installedBuild >= build())
        discard();
    if (!QDir(m_folder).exists())
        return;
    // Matches the names that installerPath() and partPath() build, at the end of the full path.
    // With build 120 installed, "VeltoOne-Setup-118.exe.part" is removed and
    // "VeltoOne-Setup-121.exe" stays.
    static const QRegularExpression kInstallerName(u"VeltoOne-Setup-(\\d+)\\.exe(\\.part)?$"_s);
    QDirIterator entries(m_folder, QDir::Files);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QRegularExpressionMatch match = kInstallerName.match(path);
        if (match.hasMatch() && match.captured(1).toLongLong() <= installedBuild &&
            !QFile::remove(path))
            return;
    }
}

void WindowsUpdater::discard()
{
    load();
    if (m_reply) {
        QPointer<QNetworkReply> reply = m_reply;
        // Closes the part file before it is deleted below, and disconnects the reply so that the
        // abort is not recorded as a failure of the job.
        endRun();
        if (reply)
            reply->abort();
    }
    if (m_retry)
        m_retry->stop();
    const qint64 job = build();
    if (job >= 1) {
        QFile::remove(partPath(job));
        QFile::remove(installerPath(job));
    }
    m_state = Json::object();
    save();
    Q_EMIT jobChanged();
}

} // namespace velto::core

#include "moc_windows_updater.cpp"
