// The recorder's session files: the session record in the preference store and the chunk
// files of the track, and the recovery of a recording from them.
#include "features/activity/activity_recorder.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/prefs.h"
#include "core/work_pool.h"
#include "features/activity/activity_seal.h"
#include "features/activity/activity_user_files.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcSession, "velto.activity")

constexpr auto kLocalIso = "yyyy-MM-dd'T'HH:mm:ss.zzz";

// Writes one chunk, sealed and private, through a temporary file and a rename: a stop halfway
// leaves no torn file.
bool writeChunk(const QString &path, const QList<ActPt> &points)
{
    Json list = Json::array();
    for (const ActPt &p : points)
        list.push_back(p.toJson());
    try {
        ActivitySeal::writeFile(path, QByteArray::fromStdString(list.dump()));
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcSession) << "recorder: writing a chunk failed:" << e.what();
        return false;
    }
}

// The points of one chunk file; none when it is missing, cannot be opened or is not a list.
std::optional<QList<ActPt>> readChunk(const QString &path)
{
    const std::optional<QByteArray> bytes = ActivitySeal::readFile(path);
    if (!bytes)
        return std::nullopt;
    const Json list = core::parseJson(*bytes);
    if (!list.is_array())
        return std::nullopt;
    QList<ActPt> points;
    points.reserve(static_cast<qsizetype>(list.size()));
    for (const Json &item : list) {
        if (auto point = ActPt::fromJson(item))
            points.append(*point);
    }
    return points;
}

} // namespace

namespace {

// The numbers below count of the chunk files of a recording that are on disk, in order.
QList<int> storedChunks(const QString &id, int count)
{
    // The folder is listed once rather than every number below count tried: a damaged record
    // may claim a million chunks, and missing ones are skipped all the same.
    const QString prefix =
        QFileInfo(ActivityRecorder::chunkFile(id, 0)).fileName().chopped(6); // "<name>."
    QList<int> numbers;
    const QStringList names = QDir(ActivityRecorder::chunkFolder()).entryList(QDir::Files);
    for (const QString &name : names) {
        if (name.size() <= prefix.size() + 5 || !name.startsWith(prefix) ||
            !name.endsWith(u".json"_s))
            continue;
        const QStringView digits = QStringView(name).mid(prefix.size()).chopped(5);
        bool ok = false;
        const int n = digits.toInt(&ok);
        if (ok && n >= 0 && n < count && QString::number(n) == digits)
            numbers.append(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

QString ActivityRecorder::chunkFolder()
{
    return ActivityUserFiles::folder(u"activity-rec"_s);
}

QString ActivityRecorder::chunkFile(const QString &id, int n)
{
    // A recording id is ours ("rec_" and digits), but one read back from the store is outside
    // input: it stays one file name.
    QString name = id;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    if (name.startsWith(u'.'))
        name.replace(0, 1, u'_');
    return chunkFolder() + u'/' + name + u'.' + QString::number(n) + u".json"_s;
}

void ActivityRecorder::saveSession()
{
    if (!m_id)
        return;
    qint64 paused = m_pausedMs;
    if (m_pausedAt)
        paused += std::max<qint64>(0, m_pausedAt->msecsTo(core::Clock::instance().now()));
    // A recovery adds the time since the last point on disk as paused: a pause closed after
    // that point (a resume with no chunk written since) is left to it.
    const qint64 sign = m_persisted > 0 ? m_points.at(m_persisted - 1).t
                                        : (m_startedAt ? m_startedAt->toMSecsSinceEpoch() : 0);
    m_pausesAfterSign.removeIf([sign](const auto &pause) { return pause.second <= sign; });
    for (const auto &[from, to] : std::as_const(m_pausesAfterSign))
        paused -= to - std::max(from, sign);
    Json hr = Json::array();
    const qsizetype from = std::max<qsizetype>(0, m_hrSamples.size() - kMaxStoredHr);
    for (qsizetype i = from; i < m_hrSamples.size(); ++i)
        hr.push_back(m_hrSamples.at(i).toJson());
    Json record = Json::object();
    record["id"] = m_id->toStdString();
    record["sport"] = sportKey(m_sport).toStdString();
    record["startedAt"] =
        m_startedAt
            ? Json(
                  m_startedAt->toLocalTime().toString(QString::fromLatin1(kLocalIso)).toStdString())
            : Json();
    record["chunks"] = m_chunks;
    record["pausedMs"] = paused;
    record["state"] = recStateName(m_state).toStdString();
    record["hr"] = std::move(hr);
    try {
        core::Prefs::instance().setText(ActivityUserFiles::key(kSessionKey),
                                        QString::fromStdString(record.dump()));
    } catch (const std::exception &e) {
        qCWarning(lcSession) << "recorder: saving the session failed:" << e.what();
    }
}

QCoro::Task<> ActivityRecorder::persistChunk()
{
    // One write at a time: a request that comes while one runs is covered by one more round of
    // the running writer, which takes every point still unpersisted.
    if (m_chunkWriting) {
        m_chunkAgain = true;
        auto settled = qCoro(this, &ActivityRecorder::chunksSettled);
        co_await std::move(settled);
        co_return;
    }
    m_chunkWriting = true;
    QPointer<ActivityRecorder> self = this;
    do {
        m_chunkAgain = false;
        auto writing = writeOneChunk();
        co_await std::move(writing);
        if (!self)
            co_return;
    } while (m_chunkAgain);
    m_chunkWriting = false;
    Q_EMIT chunksSettled();
}

QCoro::Task<> ActivityRecorder::writeOneChunk()
{
    if (!m_id || m_persisted >= m_points.size())
        co_return;
    const QString id = *m_id;
    const int n = m_chunks;
    const int end = static_cast<int>(m_points.size());
    const QList<ActPt> slice = m_points.mid(m_persisted);
    const QString path = chunkFile(id, n);
    // The recorder may go while the key is opened or the file written: nothing of it is read
    // after either wait unless it is still there.
    const QPointer<ActivityRecorder> self = this;
    auto opening = ActivitySeal::open();
    co_await std::move(opening);
    if (!self || m_id != id || m_chunks != n)
        co_return;
    auto write = [path, slice] { return writeChunk(path, slice); };
    auto writing = core::runInWorkPool(std::move(write));
    const bool written = co_await std::move(writing);
    if (!written) {
        qCWarning(lcSession) << "recorder: a chunk could not be written";
        co_return;
    }
    if (!self || m_id != id) {
        // Finished or discarded while the file was written: it belongs to no recording.
        QFile::remove(path);
        co_return;
    }
    m_chunks = n + 1;
    m_persisted = end;
    saveSession();
    Q_EMIT chunkStored(m_persisted);
}

void ActivityRecorder::clearSession()
{
    const std::optional<QString> id = m_id;
    const int chunks = m_chunks;
    m_id.reset();
    m_startedAt.reset();
    m_points.clear();
    m_hrSamples.clear();
    m_persisted = 0;
    m_chunks = 0;
    m_pausesAfterSign.clear();
    try {
        core::Prefs::instance().remove(ActivityUserFiles::key(kSessionKey));
    } catch (const std::exception &e) {
        qCWarning(lcSession) << "recorder: removing the session failed:" << e.what();
    }
    if (id) {
        for (int n = 0; n < chunks; ++n)
            QFile::remove(chunkFile(*id, n));
    }
    Q_EMIT changed();
}

void ActivityRecorder::recover()
{
    if (m_state != RecState::Idle)
        return;
    // The chunks are sealed: read once the key is at hand (at once when it is held already).
    auto run = [](QPointer<ActivityRecorder> self) -> QCoro::Task<> {
        auto opening = ActivitySeal::open();
        co_await std::move(opening);
        if (self)
            self->recoverOpened();
    };
    core::detach(run(this), lcSession(), "recover the recording");
}

void ActivityRecorder::recoverOpened()
{
    if (m_state != RecState::Idle)
        return;
    std::optional<QString> stored;
    try {
        stored = core::Prefs::instance().text(ActivityUserFiles::key(kSessionKey));
    } catch (const std::exception &) {
        return;
    }
    if (!stored)
        return;
    const Json record = core::parseJsonText(*stored);
    if (!record.is_object())
        return;
    const auto idIt = record.find("id");
    if (idIt == record.end() || !idIt->is_string())
        return;
    const auto text = [&record](const char *key) -> std::optional<QString> {
        const auto it = record.find(key);
        if (it == record.end() || !it->is_string())
            return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    // Bounded so that a damaged record can neither overflow the sums below nor make the cast
    // undefined.
    const auto integer = [&record](const char *key) -> qint64 {
        constexpr qint64 kBound = qint64(1) << 53;
        const auto it = record.find(key);
        if (it == record.end() || !it->is_number())
            return 0;
        if (it->is_number_unsigned())
            return static_cast<qint64>(std::min<quint64>(it->get<quint64>(), kBound));
        if (it->is_number_integer())
            return std::clamp<qint64>(it->get<qint64>(), -kBound, kBound);
        const double value = it->get<double>();
        if (!std::isfinite(value))
            return 0;
        return static_cast<qint64>(std::clamp<double>(value, -kBound, kBound));
    };

    wire();
    m_prefs = RecorderPrefs::load();
    const QDateTime now = core::Clock::instance().now();
    m_id = QString::fromStdString(idIt->get<std::string>());
    m_sport = sportOf(text("sport").value_or(QString()));
    const QDateTime started =
        QDateTime::fromString(text("startedAt").value_or(QString()), Qt::ISODateWithMs);
    m_startedAt = started.isValid() ? started : now;
    m_chunks = static_cast<int>(std::clamp<qint64>(integer("chunks"), 0, 1'000'000));

    m_points.clear();
    for (const int n : storedChunks(*m_id, m_chunks)) {
        if (auto points = readChunk(chunkFile(*m_id, n)))
            m_points.append(*points);
    }
    m_persisted = static_cast<int>(m_points.size());

    m_hrSamples.clear();
    if (const auto hr = record.find("hr"); hr != record.end() && hr->is_array()) {
        for (const Json &item : *hr) {
            if (auto sample = HrSample::fromJson(item))
                m_hrSamples.append(*sample);
        }
    }
    m_stats = LiveStats::replay(m_sport, m_points, m_prefs.autoPause);

    // The time the program was not running counts as paused, like the time until the user
    // resumes.
    const qint64 lastSign =
        m_points.isEmpty() ? m_startedAt->toMSecsSinceEpoch() : m_points.constLast().t;
    const qint64 gap = std::max<qint64>(0, now.toMSecsSinceEpoch() - lastSign);
    m_pausedMs = std::max<qint64>(0, integer("pausedMs")) + gap;
    m_pausesAfterSign.clear();
    if (gap > 0)
        m_pausesAfterSign.append({lastSign, lastSign + gap});
    m_pausedAt = now;
    m_error.reset();
    m_state = RecState::Paused;
    m_notice = QString::fromUtf16(kRecoveredNotice);
    Q_EMIT changed();
}

} // namespace velto::activity
