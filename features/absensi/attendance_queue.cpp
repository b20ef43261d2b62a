/*
 * Keeps clock-ins recorded offline as one sealed file per entry and sends them when a session is
 * available. Callers reach the data through ensureLoaded(), which reads the folder once; m_entries
 * is then the working copy, and write() brings a changed entry back to disk. sync() lets one pass
 * run at a time: runPass() picks the user's due entries, deliver() sends each one and records its
 * end, and scheduleRetry() arms a timer for what is still pending. Coroutines share m_entries, so
 * pointers into it must not be used across a co_await that may change it.
 */
#include "features/absensi/attendance_queue.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/platform/trusted_clock.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/attendance_vault.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::ApiException;
using velto::core::Json;

namespace velto::absensi {

namespace {

// Not owned: a queue set here must outlive its use, and null brings back the process-wide one.
AttendanceQueue *g_attendanceQueueOverride = nullptr;

// Counted from the file's last modification.
constexpr qint64 kUnreadableKeepMs = 7LL * 24 * 60 * 60 * 1000;
// Counted from the moment of capture, not of delivery. An entry delivered two days after its
// capture is therefore removed at the next load.
constexpr qint64 kDoneKeepMs = 24LL * 60 * 60 * 1000;
constexpr qint64 kOtherFailureDelayMs = 60'000;
constexpr qint64 kMinRetryMs = 5'000;

// How one delivery ended for the pass.
enum Outcome : int {
    Failed = 0,       // the entry waits or was rejected; the pass goes on
    Delivered = 1,    // done; the pass goes on
    NoConnection = 2, // status 0: the remaining entries wait for the next pass
    SessionLost = 3,  // 401: nothing more is sent until the user signs in again
};

// A refusal of the request's session rather than of the clock itself: a 401, or a 403 in the
// words the server uses for a token or session it no longer accepts. The entry was never judged.
bool isSessionRefusal(const ApiException &e)
{
    if (e.status() == 401)
        return true;
    if (e.status() != 403)
        return false;
    // Other 403 answers are refusals of the clock-in itself and lead to a rejected entry, so these
    // prefixes decide whether it stays in the queue. Case is ignored: "TOKEN ..." matches as well.
    const QString message = e.message().trimmed();
    return message.startsWith(u"Token"_s, Qt::CaseInsensitive) ||
           message.startsWith(u"Sesi"_s, Qt::CaseInsensitive);
}

// Decides between waiting and final rejection. No connection, timeouts, rate limits and server
// errors may pass with time, and the two codes cover the same cases under another status. A 422
// without such a code is final.
bool isRetryable(const ApiException &e)
{
    const int status = e.status();
    if (status == 0 || status == 408 || status == 429 || status >= 500)
        return true;
    const QString code = e.code().value_or(QString());
    return code == u"busy"_s || code == u"rate_limited"_s;
}

// Copies only the listed fields. Each of them is present afterwards, as null when the answer lacks
// it or is no object, while "exception" is added only when it has a value.
Json resultOf(const Json &answer)
{
    Json result = Json::object();
    for (const char *key : {"action", "time", "date", "status", "message", "location_label"}) {
        const auto it = answer.is_object() ? answer.find(key) : answer.end();
        result[key] = (answer.is_object() && it != answer.end()) ? *it : Json(nullptr);
    }
    if (answer.is_object()) {
        if (const auto it = answer.find("exception"); it != answer.end() && !it->is_null())
            result["exception"] = *it;
    }
    return result;
}

// write() calls this for the folder: on POSIX systems a rename lasts through a power loss only
// once the directory itself is synced. Failure is ignored, since the new file is already in place.
void syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

AttendanceQueue::AttendanceQueue(QString folder, core::VovOda *api, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_api(api)
{
    m_vault = std::make_unique<AttendanceVault>([this] { return hasSealedFiles(); });
}

AttendanceQueue::~AttendanceQueue() = default;

AttendanceQueue &AttendanceQueue::instance()
{
    if (g_attendanceQueueOverride)
        return *g_attendanceQueueOverride;
    static AttendanceQueue *queue = new AttendanceQueue(); // lives as long as the process
    return *queue;
}

void AttendanceQueue::setInstance(AttendanceQueue *queue)
{
    g_attendanceQueueOverride = queue;
}

// The id becomes part of a path, so add() and dismiss() check it with isValidId() first. Until
// load() has set m_folder, the same default folder is worked out here.
QString AttendanceQueue::filePath(const QString &id) const
{
    const QString folder = m_folder.isEmpty() ? core::AppPaths::dataDir() + u"/attq"_s : m_folder;
    return folder + u'/' + id + u".bin"_s;
}

qint64 AttendanceQueue::nowMs() const
{
    return core::Clock::instance().now().toMSecsSinceEpoch();
}

// Doubles from 20 s and stops at 15 minutes: 1 attempt gives 40 s, 5 give 640 s, and 6 would give
// 1280 s but are capped at 900 s. The clamp also keeps the shift small for large counts.
qint64 AttendanceQueue::retryDelayMs(int attempts)
{
    const qint64 delay = 20'000LL << std::clamp(attempts, 0, 6);
    return std::min<qint64>(delay, 900'000);
}

// Any id serves to find the folder. Only names are looked at, so files that cannot be opened count
// too.
bool AttendanceQueue::hasSealedFiles() const
{
    const QDir dir(QFileInfo(filePath(u"x"_s)).path());
    return !dir.entryList({u"*.bin"_s}, QDir::Files).isEmpty();
}

// --- Loading

QCoro::Task<> AttendanceQueue::ensureLoaded()
{
    // The first caller loads, callers during the load wait for its signal, and later ones return
    // at once. load() catches standard exceptions itself, so the queue counts as loaded after a
    // failure too and the waiters are not left hanging.
    if (m_loaded)
        co_return;
    if (m_loadStarted) {
        co_await qCoro(this, &AttendanceQueue::loadFinished);
        co_return;
    }
    m_loadStarted = true;
    co_await load();
    m_loaded = true;
    Q_EMIT loadFinished();
}

QCoro::Task<> AttendanceQueue::load()
{
    try {
        if (m_folder.isEmpty())
            m_folder = core::AppPaths::dataDir() + u"/attq"_s;
        core::AppPaths::makePrivateFolder(m_folder);
        const QFileInfoList files =
            QDir(m_folder).entryInfoList({u"*.bin"_s}, QDir::Files, QDir::Name);
        // Files are judged damaged, and may be deleted, only under a key that could be read.
        bool keyRead = false;
        // The key is asked for only when there is something to open. If that fails, the files are
        // still tried, but keyRead stays false and none is deleted.
        if (!files.isEmpty()) {
            try {
                co_await m_vault->key();
                keyRead = true;
            } catch (const std::exception &e) {
                qCWarning(lcAbsensi).noquote() << "[attq] kunci tidak tersedia:" << e.what();
            }
        }
        for (const QFileInfo &file : files)
            co_await readFile(file.absoluteFilePath(), keyRead);
        const qint64 now = nowMs();
        // The ids are collected first because erasing from m_entries inside the loop over it would
        // invalidate the iteration.
        std::vector<QString> purge;
        for (const OfflineClockEntry &entry : m_entries) {
            if (entry.state == u"done"_s && entry.capturedMs < now - kDoneKeepMs)
                purge.push_back(entry.id);
        }
        for (const QString &id : purge) {
            QFile::remove(filePath(id));
            std::erase_if(m_entries, [&id](const OfflineClockEntry &e) { return e.id == id; });
        }
    } catch (const std::exception &e) {
        qCWarning(lcAbsensi).noquote()
            << u"[attq] gagal memuat antrean: "_s + QString::fromUtf8(e.what());
    }
    Q_EMIT changed();
}

QCoro::Task<> AttendanceQueue::readFile(QString path, bool mayDelete)
{
    const QFileInfo info(path);
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("berkas tidak dapat dibuka");
        const QByteArray blob = file.readAll();
        file.close();
        const QByteArray plain = co_await m_vault->open(blob);
        const Json json = core::parseJsonOrThrow(plain);
        OfflineClockEntry entry = OfflineClockEntry::fromJson(json);
        // Later writes and removals find the file through filePath(id). An entry under another
        // name would leave this file behind and come back at the next load.
        if (entry.id + u".bin"_s != info.fileName())
            throw std::runtime_error("id tidak cocok dengan nama berkas");
        // No delivery runs before loading has finished, so "sending" can only be left from an
        // earlier run. Without this reset runPass() would pass the entry over, as it picks only
        // pending ones.
        if (entry.state == u"sending"_s)
            entry.state = u"pending"_s;
        store(std::move(entry));
        co_return;
    } catch (const VaultKeyUnavailable &e) {
        // Kept: it may open once the key store answers again.
        qCWarning(lcAbsensi).noquote()
            << u"[attq] berkas tidak terbaca: "_s + QString::fromUtf8(e.what());
        co_return;
    } catch (const std::exception &e) {
        qCWarning(lcAbsensi).noquote()
            << u"[attq] berkas tidak terbaca: "_s + QString::fromUtf8(e.what());
    }
    const QDateTime modified = info.lastModified();
    if (!modified.isValid()) {
        throw std::runtime_error("waktu ubah berkas tidak terbaca");
    }
    // Both conditions are needed: a readable key shows that the file and not the key is at fault,
    // and the seven days leave time before the data is lost.
    if (mayDelete && modified.toMSecsSinceEpoch() < nowMs() - kUnreadableKeepMs) {
        if (QFile::remove(path))
            qCWarning(lcAbsensi).noquote() << u"[attq] berkas rusak dihapus: "_s + info.fileName();
    }
}

// --- Entries

void AttendanceQueue::store(OfflineClockEntry entry)
{
    // Replacing keeps the entry's place in the vector. Adding a new one may move the storage,
    // which ends the life of pointers from find() and findMutable().
    if (OfflineClockEntry *held = findMutable(entry.id)) {
        *held = std::move(entry);
        return;
    }
    m_entries.push_back(std::move(entry));
}

OfflineClockEntry *AttendanceQueue::findMutable(const QString &id)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&id](const OfflineClockEntry &e) { return e.id == id; });
    return it == m_entries.end() ? nullptr : &*it;
}

const OfflineClockEntry *AttendanceQueue::find(const QString &id) const
{
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                 [&id](const OfflineClockEntry &e) { return e.id == id; });
    return it == m_entries.cend() ? nullptr : &*it;
}

// Returns copies, newest first, so the caller may keep the list across later changes. runPass()
// sorts the other way round.
std::vector<OfflineClockEntry> AttendanceQueue::entriesFor(const QString &sub) const
{
    std::vector<OfflineClockEntry> list;
    for (const OfflineClockEntry &entry : m_entries) {
        if (entry.sub == sub)
            list.push_back(entry);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto &a, const auto &b) { return a.capturedMs > b.capturedMs; });
    return list;
}

QCoro::Task<> AttendanceQueue::add(OfflineClockEntry entry)
{
    if (!OfflineClockEntry::isValidId(entry.id))
        throw std::invalid_argument("id entri tidak sah");
    // Entries on disk must be in memory before the limit is checked, or a start with a full folder
    // would seem to have room.
    co_await ensureLoaded();
    // Replacing an entry, or storing a finished one, adds no open entry.
    const auto open = std::count_if(m_entries.cbegin(), m_entries.cend(), [&entry](const auto &e) {
        return e.sub == entry.sub && e.id != entry.id && e.isOpen();
    });
    // Checked before store(), so a refused entry leaves memory and disk as they were.
    if (entry.isOpen() && open >= kMaxOpenPerUser)
        throw ApiException(0, u"Antrean presensi offline penuh (20). Sambungkan internet untuk "
                              u"menyinkronkan."_s);
    store(entry);
    co_await write(entry);
    Q_EMIT changed();
}

// The entry leaves memory whatever its id looks like, but a path is built only from a valid one. A
// delivery that is awaiting its answer finds the entry gone and records nothing.
QCoro::Task<> AttendanceQueue::dismiss(QString id)
{
    std::erase_if(m_entries, [&id](const OfflineClockEntry &e) { return e.id == id; });
    if (OfflineClockEntry::isValidId(id)) {
        const QString path = filePath(id);
        if (QFile::exists(path))
            QFile::remove(path);
    }
    Q_EMIT changed();
    co_return;
}

// Seals first, then writes a temporary file and renames it over the target, so a failure before
// the rename leaves the old file intact. The name "<id>.bin.tmp" does not match "*.bin", so load()
// ignores leftovers.
QCoro::Task<> AttendanceQueue::write(OfflineClockEntry entry)
{
    const std::string text = entry.toJson().dump();
    const QByteArray blob = co_await m_vault->seal(QByteArray::fromStdString(text));
    const QString target = filePath(entry.id);
    const QString folder = QFileInfo(target).path();
    core::AppPaths::makePrivateFolder(folder);
    const QString temp = target + u".tmp"_s;
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("berkas sementara tidak dapat dibuka");
    // flush() hands Qt's buffer to the system and fsync() takes it to the disk. Both must come
    // before the rename, or after a crash the final name could stand for incomplete content.
    if (file.write(blob) != blob.size() || !file.flush() || ::fsync(file.handle()) != 0)
        throw std::runtime_error("berkas antrean gagal ditulis");
    file.close();
    // rename() replaces the old file in one step: a reader sees the old or the new blob.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
        throw std::runtime_error("berkas antrean gagal diganti");
    syncFile(folder);
}

// --- Replay

bool AttendanceQueue::isRetryArmed() const
{
    return m_retry && m_retry->isActive();
}

void AttendanceQueue::stopRetry()
{
    if (m_retry)
        m_retry->stop();
}

// Replaces any earlier timer with a single one for the user's earliest pending entry. Done and
// rejected entries do not count, so without pending ones no timer runs.
void AttendanceQueue::scheduleRetry(const QString &sub)
{
    stopRetry();
    std::optional<qint64> earliest;
    for (const OfflineClockEntry &entry : m_entries) {
        if (entry.sub == sub && entry.state == u"pending"_s)
            earliest = std::min(earliest.value_or(entry.nextAttemptMs), entry.nextAttemptMs);
    }
    if (!earliest)
        return;
    // An overdue entry gives a negative difference; the lower bound turns it into 5 s, which
    // prevents a tight loop of passes.
    const qint64 delay = std::max(*earliest - nowMs(), kMinRetryMs);
    m_retry = core::Clock::instance().createTimer();
    m_retrySub = sub;
    connect(m_retry.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(sync(m_retrySub), lcAbsensi(), "AttendanceQueue.sync"); });
    m_retry->start(std::chrono::milliseconds(delay));
}

QCoro::Task<> AttendanceQueue::sync(QString sub, bool force)
{
    if (sub.isEmpty())
        co_return;
    // A caller that arrives during a pass does not start another one, which could send entries
    // twice. It waits for the end and receives the same failure.
    if (m_passRunning) {
        co_await qCoro(this, &AttendanceQueue::passFinished);
        if (m_passFailure)
            std::rethrow_exception(m_passFailure);
        co_return;
    }
    m_passRunning = true;
    m_passFailure = nullptr;
    try {
        co_await runPass(sub, force);
    } catch (...) {
        m_passFailure = std::current_exception();
    }
    m_passRunning = false;
    // The failure is copied before the signal, because a waiter that resumes may start a new pass
    // and reset m_passFailure. m_passRunning is cleared first for the same reason.
    const std::exception_ptr failure = m_passFailure;
    Q_EMIT passFinished();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> AttendanceQueue::runPass(QString sub, bool force)
{
    co_await ensureLoaded();
    core::VovOda &api = m_api ? *m_api : absensiApi();
    if (!api.hasSession())
        co_return;
    // Entries of another account are never sent under this session's token.
    if (currentUser && currentUser() != sub)
        co_return;
    const qint64 now = nowMs();
    std::vector<const OfflineClockEntry *> due;
    for (const OfflineClockEntry &entry : m_entries) {
        if (entry.sub == sub && entry.state == u"pending"_s &&
            (force || entry.nextAttemptMs <= now))
            due.push_back(&entry);
    }
    // Oldest first, so a clock-in reaches the server before the clock-out that followed it.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto *a, const auto *b) { return a->capturedMs < b->capturedMs; });
    // The pointers in due hold only until the first co_await. Delivery therefore works with ids,
    // and deliver() looks each entry up again.
    QStringList ids;
    for (const OfflineClockEntry *entry : due)
        ids.append(entry->id);
    // Nothing is due now, but entries may be waiting for a later time, so the timer is still
    // armed.
    if (ids.isEmpty()) {
        scheduleRetry(sub);
        co_return;
    }
    m_syncing = true;
    Q_EMIT changed();
    int delivered = 0;
    int outcome = Failed;
    // An exception from deliver() is held back until m_syncing is cleared, delivered entries are
    // reported and the retry is settled; then it goes on to sync().
    std::exception_ptr failure;
    try {
        for (const QString &id : ids) {
            outcome = co_await deliver(id);
            if (outcome == Delivered)
                ++delivered;
            if (outcome == NoConnection || outcome == SessionLost)
                break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    m_syncing = false;
    Q_EMIT changed();
    // Called once per pass, however many entries were delivered, and also when the pass stopped
    // early.
    if (delivered > 0 && onSynced)
        onSynced();
    // More attempts would meet the same refusal, so the timer stays off until a new sign-in starts
    // a pass.
    if (outcome == SessionLost)
        stopRetry();
    else
        scheduleRetry(sub);
    if (failure)
        std::rethrow_exception(failure);
}

// Sends one entry and records how it ended (an Outcome).
QCoro::Task<int> AttendanceQueue::deliver(QString id)
{
    OfflineClockEntry *entry = findMutable(id);
    if (!entry || entry->state != u"pending"_s)
        co_return Failed;
    // Set in memory only. If the process ends during the request, the next load finds the entry
    // pending and it is sent again; a "duplicate" answer then still counts as delivered.
    entry->state = u"sending"_s;
    const OfflineClockEntry sending = *entry;
    Q_EMIT changed();
    core::VovOda &api = m_api ? *m_api : absensiApi();

    // The attempt ends in one of these three. They are evaluated after the try block because a
    // co_await is not allowed inside a catch handler.
    std::optional<Json> answer;
    std::optional<ApiException> refused;
    std::optional<QString> otherFailure;
    try {
        const core::MonoSnapshot snapshot = co_await core::TrustedClock::instance().snapshot();
        const Json body = sending.payload(snapshot);
        answer = co_await api.post(u"/absensi/clock"_s, body);
    } catch (const ApiException &e) {
        refused = e;
    } catch (const std::exception &e) {
        otherFailure = QString::fromUtf8(e.what());
    }

    // The entry may have been dismissed or moved during the request, so the old pointer must not
    // be used again.
    entry = findMutable(id);
    if (!entry)
        co_return Failed;
    if (answer) {
        OfflineClockEntry done = *entry;
        done.state = u"done"_s;
        done.error.reset();
        done.code = answer->is_object() && answer->value("duplicate", Json(false)) == Json(true)
                        ? std::optional<QString>(u"duplicate"_s)
                        : std::nullopt;
        done.result = resultOf(*answer);
        // The delivered copy keeps no photo and no attachment.
        Json stored = done.toJson();
        stored["photo"] = "";
        if (stored["exception"].is_object())
            stored["exception"].erase("attachment");
        OfflineClockEntry rebuilt = OfflineClockEntry::fromJson(stored);
        store(rebuilt);
        co_await write(rebuilt);
        Q_EMIT changed();
        co_return Delivered;
    }
    if (refused && isSessionRefusal(*refused)) {
        // The session is gone, not the clock: it stays pending, untouched, for the next
        // signed-in pass.
        entry->state = u"pending"_s;
        const OfflineClockEntry kept = *entry;
        co_await write(kept);
        Q_EMIT changed();
        co_return SessionLost;
    }
    // Counted before the delay is worked out, so the first failure waits 40 s and the second 80 s.
    // A session refusal has returned above and costs no attempt.
    entry->attempts += 1;
    int outcome = Failed;
    if (refused) {
        entry->error = refused->message();
        entry->code = refused->code();
        if (isRetryable(*refused)) {
            entry->state = u"pending"_s;
            entry->nextAttemptMs = nowMs() + retryDelayMs(entry->attempts);
            // Only a missing connection stops the pass. After a 429 or 503 this entry waits, and
            // the next one is still tried.
            if (refused->status() == 0)
                outcome = NoConnection;
        } else {
            // Passes pick only pending entries, so this one is not sent again by itself. load()
            // removes only done ones, so it stays with its error until it is dismissed or
            // replaced.
            entry->state = u"rejected"_s;
        }
    } else {
        // A failure outside the API's own errors says nothing about the server, so the wait is a
        // fixed 60 s whatever the number of attempts.
        entry->state = u"pending"_s;
        entry->error = otherFailure;
        entry->nextAttemptMs = nowMs() + kOtherFailureDelayMs;
    }
    const OfflineClockEntry changedEntry = *entry;
    co_await write(changedEntry);
    Q_EMIT changed();
    co_return outcome;
}

} // namespace velto::absensi
