/*
 * Keeps a set of JSON records usable without a connection: an edit or deletion is applied in
 * memory, written to Prefs at once and queued, and a later sync pass sends the queue to the
 * server. A pass pushes deletions, then edits, then pulls what the server has, so the pull can
 * tell which records still have a local change waiting. Two counters guard the suspension points:
 * a revision per record shows that it changed while its request was out, and the generation shows
 * that the whole collection was reset. Passes are started by callers or by two timers, one for new
 * changes and one for retries with growing delays, and a call made during a pass joins it.
 */
#include "core/offline_collection.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/prefs.h"
#include "core/random.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <QCoroSignal>

#include <nlohmann/json.hpp>

#include <algorithm>

Q_LOGGING_CATEGORY(lcOffline, "velto.offline")

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

// Everything a change of one record touches, as it was before the change: a change the device
// refuses to store is taken back, so that what is shown is what is stored and doing it again does
// the same thing once.
struct OfflineCollection::Before
{
    QString id;
    std::optional<Json> item;
    // Each position is -1 when the id was not in that list, which restore reads as "leave it out".
    qsizetype orderAt = -1;
    qsizetype dirtyAt = -1;
    qsizetype deleteAt = -1;
    QString deletedAt;
    // Empty when the id had no revision yet; restore then removes the entry rather than writing a
    // zero.
    std::optional<quint64> revision;
};

// The records in the order they were first stored, the pending changes and the revision of each
// local edit (to tell whether a record changed while its push was on the way).
struct OfflineCollection::State
{
    // order and items hold the same ids: storeRecord adds to both and dropRecord removes from
    // both. The list exists because QHash has no stable order of its own.
    QStringList order;
    QHash<QString, Json> items;
    // Ids in the order they were first marked, which is also the order pushEdits sends them.
    QStringList dirty;
    QStringList deleteOrder;
    QHash<QString, QString> deletes;
    QHash<QString, quint64> revision;
    // Revisions are not written to Prefs. After a load an id has none and reads as 0 both when
    // sent and when compared, so a push carried over from the last run still counts as unchanged.
    quint64 nextRevision = 0;

    void markDirty(const QString &id)
    {
        if (!dirty.contains(id))
            dirty.append(id);
    }
    void clearDirty(const QString &id) { dirty.removeAll(id); }
    void dropDelete(const QString &id)
    {
        if (deletes.remove(id))
            deleteOrder.removeAll(id);
    }
    void addDelete(const QString &id, const QString &at)
    {
        // A second deletion of the same id keeps its place in the queue and only takes the newer
        // time.
        if (!deletes.contains(id))
            deleteOrder.append(id);
        deletes.insert(id, at);
    }

    // Must be taken before the first change to the id, since restore puts back exactly what is
    // read here.
    [[nodiscard]] Before before(const QString &id) const
    {
        Before saved;
        saved.id = id;
        if (const auto it = items.constFind(id); it != items.constEnd()) {
            saved.item = *it;
            saved.orderAt = order.indexOf(id);
        }
        saved.dirtyAt = dirty.indexOf(id);
        if (deletes.contains(id)) {
            saved.deleteAt = deleteOrder.indexOf(id);
            saved.deletedAt = deletes.value(id);
        }
        if (const auto it = revision.constFind(id); it != revision.constEnd())
            saved.revision = *it;
        return saved;
    }
    // Removes whatever the failed change left for the id in each container, then puts the saved
    // entries back at their old positions. nextRevision is not wound back: revisions are only
    // compared for equality, so a gap does no harm, while a reused number could pass for an older
    // edit.
    void restore(Before &&saved)
    {
        const QString &id = saved.id;
        if (items.remove(id))
            order.removeAll(id);
        if (saved.item) {
            items.insert(id, std::move(*saved.item));
            // The clamp keeps the insert within the list: a record saved at position 4 goes to the
            // end if only 3 ids remain.
            order.insert(std::clamp<qsizetype>(saved.orderAt, 0, order.size()), id);
        }
        dirty.removeAll(id);
        if (saved.dirtyAt >= 0)
            dirty.insert(std::min(saved.dirtyAt, dirty.size()), id);
        dropDelete(id);
        if (saved.deleteAt >= 0) {
            deletes.insert(id, saved.deletedAt);
            deleteOrder.insert(std::min(saved.deleteAt, deleteOrder.size()), id);
        }
        if (saved.revision)
            revision.insert(id, *saved.revision);
        else
            revision.remove(id);
    }
};

namespace {

// A static inside the function is built on first use, so a collection constructed during static
// initialisation finds the list ready.
QList<QPointer<OfflineCollection>> &liveCollections()
{
    static QList<QPointer<OfflineCollection>> list;
    return list;
}

// An id or time stamp in its text form; a missing one is empty rather than "null".
QString idText(const Json &value)
{
    return value.is_null() ? QString() : textOf(value);
}

// Fills in each callback the caller left out, one by one, so the rest of the class can call these
// five without a check. isReadForm and onConflict may stay empty and are tested before each use.
OfflineCollection::Records withDefaults(OfflineCollection::Records records)
{
    if (!records.fromJson) {
        records.fromJson = [](const Json &json) {
            if (!json.is_object())
                throw std::runtime_error("record is not an object");
            return json;
        };
    }
    if (!records.toJson)
        records.toJson = [](const Json &record) { return record; };
    if (!records.idOf) {
        records.idOf = [](const Json &record) {
            return record.is_object() && record.contains("id") ? idText(record["id"]) : QString();
        };
    }
    if (!records.updatedAtOf) {
        records.updatedAtOf = [](const Json &record) {
            return record.is_object() && record.contains("updated_at")
                       ? idText(record["updated_at"])
                       : QString();
        };
    }
    if (!records.isDeletedOf) {
        records.isDeletedOf = [](const Json &record) {
            return record.is_object() && record.contains("deleted") &&
                   record["deleted"].is_boolean() && record["deleted"].get<bool>();
        };
    }
    return records;
}

// A refusal the server meant for this one change (it is dropped); anything else stops the pass.
bool isRefusal(int status)
{
    // So 404 or 422 drops the change, as sending it again would get the same answer, while 0 (no
    // answer), 401, 408, 429 and 500 keep it queued for a later pass.
    return status >= 1 && status <= 499 && status != 401 && status != 408 && status != 429;
}

bool isConflict(const Json &answer)
{
    return answer.is_object() && answer.contains("conflict") && answer["conflict"].is_boolean() &&
           answer["conflict"].get<bool>();
}

// The stop of a pass: the status of an API failure (0 for no answer), or none for another error.
struct SyncAborted
{
    std::optional<int> status;
};

} // namespace

// Returns prefix followed by 24 random characters. A batch of 32 bytes usually suffices, and the
// outer loop draws another when too many were dropped.
QString clientId(const QString &prefix)
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString id = prefix;
    while (id.size() < prefix.size() + 24) {
        // Bytes of 252 and above are dropped, so every character is equally likely.
        for (const char byte : Random::instance().secureBytes(32)) {
            const auto value = static_cast<unsigned char>(byte);
            // 252 is 7 times 36, so each character has exactly 7 byte values. Letting 252 to 255
            // through would give "a" to "d" an eighth. The size test stops at 24 characters
            // although the batch has 32 bytes.
            if (value < 252 && id.size() < prefix.size() + 24)
                id.append(QLatin1Char(kAlphabet[value % 36]));
        }
    }
    return id;
}

// Converted to UTC first, because the Z in the pattern is plain text: 10:00 at +07:00 becomes
// 03:00:00.000Z. The fixed width lets two such stamps be compared as strings.
QString isoMs(const QDateTime &time)
{
    return time.toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s);
}

QString nowIso()
{
    return isoMs(Clock::instance().now());
}

OfflineCollection::OfflineCollection(Config config, QObject *parent)
    : OfflineCollection(std::move(config), Records{}, parent)
{}

OfflineCollection::OfflineCollection(Config config, Records records, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_records(withDefaults(std::move(records))),
      m_state(std::make_unique<State>())
{
    liveCollections().append(this);
}

// Entries whose collection is already gone are swept out along with this one.
OfflineCollection::~OfflineCollection()
{
    liveCollections().removeAll(QPointer<OfflineCollection>());
    liveCollections().removeAll(this);
}

// Built from the name alone, so two collections with the same name would overwrite each other's
// stored copy.
QString OfflineCollection::storeKey() const
{
    return u"cache:store:"_s + m_config.name;
}

void OfflineCollection::setApi(VovOda *api)
{
    m_api = api;
}

VovOda &OfflineCollection::api() const
{
    return m_api ? *m_api : VovOda::instance();
}

// Loading is done when this returns, but the sync is detached and still running; its outcome
// arrives through changed and syncFinished.
QCoro::Task<> OfflineCollection::ensureLoaded(bool sync)
{
    if (!m_loaded)
        load();
    if (sync)
        detach(this->sync(), lcOffline(), "OfflineCollection.sync");
    co_return;
}

// Replaces everything in memory with the stored copy. A damaged copy does not throw to the caller:
// what was read before the failure stays and the collection counts as loaded. The since mark is
// read after records and pending changes, so a failure among those leaves it empty and the next
// pull is a full one.
void OfflineCollection::load()
{
    *m_state = State{};
    m_since.clear();
    m_syncedAt.reset();
    const auto stored = Prefs::instance().text(storeKey());
    if (stored) {
        try {
            const QByteArray bytes = stored->toUtf8();
            Json record = parseJsonOrThrow(bytes);
            if (!record.is_object())
                throw std::runtime_error("stored copy is not an object");
            if (const auto items = record.find("items"); items != record.end()) {
                // One unreadable record costs only itself: the records after it, and the
                // pending edits among them, must still be there after an update of the reader.
                // The records are moved out of the document read, which is dropped after.
                int unreadable = 0;
                for (Json &item : items->get_ref<Json::array_t &>()) {
                    try {
                        // A record already in the form kept in memory is moved without conversion;
                        // the others go through fromJson, which may throw for this record alone.
                        Json parsed = m_records.isReadForm && m_records.isReadForm(item)
                                          ? std::move(item)
                                          : m_records.fromJson(item);
                        const QString id = m_records.idOf(parsed);
                        storeRecord(id, std::move(parsed));
                    } catch (const std::exception &) {
                        ++unreadable;
                    }
                }
                if (unreadable > 0)
                    qCWarning(lcOffline).noquote() << u"["_s + m_config.name + u"] "_s << unreadable
                                                   << u" catatan rusak dilewati"_s;
            }
            if (const auto dirty = record.find("dirty"); dirty != record.end()) {
                for (const Json &id : dirty->get_ref<const Json::array_t &>()) {
                    // A pending mark whose record could not be read has nothing to push.
                    if (const QString text = idText(id); m_state->items.contains(text))
                        m_state->markDirty(text);
                }
            }
            if (const auto deletes = record.find("deletes"); deletes != record.end()) {
                if (deletes->is_array()) {
                    // An older form: ids only, deleted now as far as anyone can tell.
                    for (const Json &id : *deletes)
                        m_state->addDelete(idText(id), nowIso());
                } else {
                    for (const auto &[id, at] : deletes->get_ref<const Json::object_t &>())
                        m_state->addDelete(QString::fromStdString(id), idText(at));
                }
            }
            if (const auto since = record.find("since"); since != record.end())
                m_since = idText(*since);
            if (const auto syncedAt = record.find("syncedAt");
                syncedAt != record.end() && syncedAt->is_string()) {
                const QDateTime parsed =
                    QDateTime::fromString(idText(*syncedAt), Qt::ISODateWithMs);
                if (parsed.isValid())
                    m_syncedAt = parsed;
            }
        } catch (const std::exception &e) {
            qCWarning(lcOffline).noquote()
                << u"["_s + m_config.name + u"] cache rusak: "_s << e.what();
        }
    }
    m_loaded = true;
    Q_EMIT changed();
}

// Writes the whole collection, pending changes included, as one text. A failure to store it
// throws, and persistOrTakeBack relies on that.
void OfflineCollection::persist()
{
    Json items = Json::array();
    for (const QString &id : std::as_const(m_state->order))
        items.push_back(m_records.toJson(m_state->items.value(id)));
    Json dirty = Json::array();
    for (const QString &id : std::as_const(m_state->dirty))
        dirty.push_back(utf8(id));
    Json deletes = Json::object();
    for (const QString &id : std::as_const(m_state->deleteOrder))
        deletes[utf8(id)] = utf8(m_state->deletes.value(id));
    const Json record{
        {"items", std::move(items)},
        {"dirty", std::move(dirty)},
        {"deletes", std::move(deletes)},
        {"since", m_since.isEmpty() ? Json() : Json(utf8(m_since))},
        {"syncedAt", m_syncedAt ? Json(utf8(m_syncedAt->toString(Qt::ISODateWithMs))) : Json()}};
    // One SQLite transaction: a stop in the middle leaves the old copy or the new one.
    Prefs::instance().setText(storeKey(), QString::fromStdString(record.dump()));
}

std::vector<Json> OfflineCollection::items() const
{
    std::vector<Json> result;
    result.reserve(static_cast<std::size_t>(m_state->order.size()));
    forEachItem([&result](const Json &record) { result.push_back(record); });
    return result;
}

// Visits in stored order and skips records flagged as deleted. It walks the live list, so visit
// must not add or remove records here; items gives a copy for that.
void OfflineCollection::forEachItem(const std::function<void(const Json &)> &visit) const
{
    for (const QString &id : std::as_const(m_state->order)) {
        const auto it = m_state->items.constFind(id);
        if (it != m_state->items.constEnd() && !m_records.isDeletedOf(*it))
            visit(*it);
    }
}

std::optional<Json> OfflineCollection::byId(const QString &id) const
{
    const auto it = m_state->items.constFind(id);
    if (it == m_state->items.constEnd() || m_records.isDeletedOf(*it))
        return std::nullopt;
    return *it;
}

bool OfflineCollection::isPending(const QString &id) const
{
    return m_state->dirty.contains(id) || m_state->deletes.contains(id);
}

// put and remove each take the id out of the other queue, so an edit followed by a deletion of the
// same record counts as one.
int OfflineCollection::pendingCount() const
{
    return static_cast<int>(m_state->dirty.size() + m_state->deletes.size());
}

void OfflineCollection::storeRecord(const QString &id, const Json &record)
{
    storeRecord(id, Json(record));
}

// A known id keeps its place in the order and only its content is replaced; a new one goes to the
// end.
void OfflineCollection::storeRecord(const QString &id, Json &&record)
{
    const auto it = m_state->items.find(id);
    if (it == m_state->items.end()) {
        m_state->order.append(id);
        m_state->items.insert(id, std::move(record));
    } else {
        *it = std::move(record);
    }
}

void OfflineCollection::dropRecord(const QString &id)
{
    if (m_state->items.remove(id))
        m_state->order.removeAll(id);
}

// Last step of each local change. The exception is passed on after the rollback, so the caller's
// following scheduleSync is not reached and changed is emitted only for a change that is on disk.
void OfflineCollection::persistOrTakeBack(Before &&before)
{
    try {
        persist();
    } catch (...) {
        m_state->restore(std::move(before));
        throw;
    }
    Q_EMIT changed();
}

// Saving a record cancels a deletion waiting for the same id, so the next pass sends the edit
// alone. The new revision makes a push already on its way leave this version in place.
void OfflineCollection::put(const Json &record, bool syncNow)
{
    const QString id = m_records.idOf(record);
    Before before = m_state->before(id);
    storeRecord(id, record);
    m_state->revision.insert(id, ++m_state->nextRevision);
    m_state->markDirty(id);
    m_state->dropDelete(id);
    persistOrTakeBack(std::move(before));
    scheduleSync(syncNow ? std::chrono::milliseconds(0) : kPutDelay);
}

// The deletion is queued even when the id is not held here. Its time is that of the call, not of
// the later request, so the server can compare it with other changes.
void OfflineCollection::remove(const QString &id)
{
    Before before = m_state->before(id);
    dropRecord(id);
    m_state->clearDirty(id);
    m_state->revision.insert(id, ++m_state->nextRevision);
    m_state->addDelete(id, nowIso());
    persistOrTakeBack(std::move(before));
    scheduleSync(std::chrono::milliseconds(0));
}

// Stores a version that came from the server by another route, so it is not marked for pushing.
// The new revision makes a push still under way ignore its answer rather than put an older version
// over this one.
void OfflineCollection::acceptServer(const Json &record)
{
    const QString id = m_records.idOf(record);
    Before before = m_state->before(id);
    storeRecord(id, record);
    m_state->revision.insert(id, ++m_state->nextRevision);
    m_state->clearDirty(id);
    persistOrTakeBack(std::move(before));
}

// The timer is created on first use, and again after reset has destroyed it.
void OfflineCollection::scheduleSync(std::chrono::milliseconds delay)
{
    if (!m_syncTimer) {
        m_syncTimer = Clock::instance().createTimer();
        connect(m_syncTimer.get(), &ClockTimer::timeout, this,
                [this] { detach(sync(), lcOffline(), "OfflineCollection.sync"); });
    }
    m_syncTimer->start(delay);
}

void OfflineCollection::scheduleRetry()
{
    if (m_retryTimer)
        m_retryTimer->stop();
    // With nothing pending or after a pass that succeeded there is nothing to retry.
    if (pendingCount() == 0 || m_attempt == 0)
        return;
    // The delay doubles from 15 seconds up to 300: attempts 1 to 5 wait 15, 30, 60, 120 and 240
    // seconds, and from the sixth on 480 is cut to 300. Capping the exponent at 5 keeps the shift
    // from overflowing however long the failures last.
    const int exponent = std::min(m_attempt - 1, 5);
    const auto delay = std::chrono::seconds(std::min(15 * (1 << exponent), 300));
    if (!m_retryTimer) {
        m_retryTimer = Clock::instance().createTimer();
        connect(m_retryTimer.get(), &ClockTimer::timeout, this,
                [this] { detach(sync(), lcOffline(), "OfflineCollection.retry"); });
    }
    m_retryTimer->start(delay);
}

// Only one pass runs at a time. A call during a pass waits for syncFinished, so each way of ending
// one must emit that signal or the waiter would hang; reset does so too.
QCoro::Task<> OfflineCollection::sync()
{
    if (m_syncing) {
        co_await qCoro(this, &OfflineCollection::syncFinished);
        co_return;
    }
    if (!api().hasSession())
        co_return;
    co_await runSync();
}

QCoro::Task<> OfflineCollection::refresh()
{
    if (!m_loaded)
        load();
    // An empty mark turns the next pull into a full one, which also removes records the server no
    // longer lists.
    m_since.clear();
    co_await sync();
}

QCoro::Task<> OfflineCollection::runSync()
{
    // Kept to compare after each suspension. reset raises m_generation, so a pass that resumes
    // later sees that the state is no longer the one it started with.
    const quint64 generation = m_generation;
    QPointer<OfflineCollection> self(this);
    m_syncing = true;
    Q_EMIT changed();

    std::optional<SyncAborted> aborted;
    try {
        // A push that returns false stops the chain, so nothing is pulled into a collection that
        // was reset.
        if (co_await pushDeletions(generation) && co_await pushEdits(generation))
            co_await pull(generation);
    } catch (const SyncAborted &stop) {
        aborted = stop;
    } catch (const ApiException &e) {
        // The pushes turn their own API failures into SyncAborted, so this mostly serves the pull.
        aborted = SyncAborted{e.status()};
    } catch (const std::exception &e) {
        qCDebug(lcOffline).noquote() << u"["_s + m_config.name + u"] sync gagal:"_s << e.what();
        aborted = SyncAborted{};
    }
    // A reset during the pass belongs to another user's session: nothing of it is kept.
    if (!self || m_generation != generation)
        co_return;

    if (!aborted) {
        m_syncedAt = Clock::instance().now().toLocalTime();
        m_offline = false;
        m_attempt = 0;
    } else {
        // Only an API status says anything about the connection: 0 means offline, 500 means the
        // server was reached. Another error leaves the flag as it was.
        if (aborted->status)
            m_offline = *aborted->status == 0;
        ++m_attempt;
    }
    // Cleared before the signals, so that code woken by them can start a new pass instead of
    // waiting for this one.
    m_syncing = false;
    Q_EMIT changed();
    Q_EMIT syncFinished();
    persist();
    scheduleRetry();
    // Edits made while the pass ran are still marked, as the pass sent only those it found at its
    // start. After a failure the retry timer takes care of them instead.
    if (m_attempt == 0 && !m_state->dirty.isEmpty())
        scheduleSync(kFollowUpDelay);
}

// False when the session was reset meanwhile (the pass ends without a trace).
QCoro::Task<bool> OfflineCollection::pushDeletions(quint64 generation)
{
    QPointer<OfflineCollection> self(this);
    // A copy, since the queue can change during each request; the test inside the loop skips an id
    // whose deletion was cancelled meanwhile by put.
    const QStringList ids = m_state->deleteOrder;
    for (const QString &id : ids) {
        if (!m_state->deletes.contains(id))
            continue;
        QUrlQuery query;
        // Encoded by hand because QUrlQuery leaves a "+" as it is, and servers commonly read that
        // as a space: a time ending in +07:00 must go out as %2B07:00.
        query.setQuery(u"at="_s +
                       QString::fromLatin1(QUrl::toPercentEncoding(m_state->deletes[id])));
        Json answer;
        try {
            answer = co_await api().del(m_config.path + u'/' + pathSegment(id), query);
        } catch (const ApiException &e) {
            if (!self || m_generation != generation)
                co_return false;
            // The throw leaves this deletion and the ones after it in the queue for the next pass.
            if (!isRefusal(e.status()))
                throw SyncAborted{e.status()};
            m_state->dropDelete(id);
            continue;
        }
        if (!self || m_generation != generation)
            co_return false;
        const std::string itemKey = utf8(m_config.itemKey);
        // On a conflict the server kept its record, so that version comes back into the
        // collection, unless it is itself flagged as deleted.
        if (isConflict(answer) && answer.contains(itemKey) && answer[itemKey].is_object()) {
            const Json server = m_records.fromJson(answer[itemKey]);
            if (!m_records.isDeletedOf(server))
                storeRecord(id, server);
        }
        m_state->dropDelete(id);
        // Every step is on disk before the next request, so a stop loses no answer.
        persist();
    }
    co_return true;
}

QCoro::Task<bool> OfflineCollection::pushEdits(quint64 generation)
{
    QPointer<OfflineCollection> self(this);
    // Fixed at the start: an edit marked during the pass waits for the next one, so steady typing
    // cannot keep this loop going.
    const QStringList ids = m_state->dirty;
    const std::string itemKey = utf8(m_config.itemKey);
    for (const QString &id : ids) {
        if (!m_state->dirty.contains(id))
            continue;
        if (!m_state->items.contains(id)) {
            m_state->clearDirty(id);
            continue;
        }
        // The record is copied because the stored one may be replaced while the request is out,
        // and onConflict needs the version that was sent.
        const Json local = m_state->items[id];
        const quint64 sentRevision = m_state->revision.value(id);
        Json answer;
        try {
            answer =
                co_await api().put(m_config.path + u'/' + pathSegment(id), m_records.toJson(local));
        } catch (const ApiException &e) {
            if (!self || m_generation != generation)
                co_return false;
            if (!isRefusal(e.status()))
                throw SyncAborted{e.status()};
            // A refused edit is no longer pending but its text stays on the device. Only 404
            // removes the record too, since the server does not have it.
            m_state->clearDirty(id);
            if (e.status() == 404)
                dropRecord(id);
            persist();
            continue;
        }
        if (!self || m_generation != generation)
            co_return false;
        // If revision 3 was sent and a put made it 4 meanwhile, the answer belongs to the old
        // text: it is ignored and the mark stays, so version 4 goes out next. An answer without a
        // record leaves the mark as well.
        const bool unchanged =
            m_state->items.contains(id) && m_state->revision.value(id) == sentRevision;
        if (!unchanged || !answer.is_object() || !answer.contains(itemKey) ||
            !answer[itemKey].is_object())
            continue;
        const Json server = m_records.fromJson(answer[itemKey]);
        bool keptLocalMerge = false;
        if (isConflict(answer) && !m_records.isDeletedOf(server) && m_records.onConflict) {
            // The callback gets the version sent and the server's. With no result the server's
            // version replaces the local one below. A result under a new id is stored as an extra
            // record to push, while the original id still takes the server's version.
            if (const auto kept = m_records.onConflict(local, server)) {
                const QString keptId = m_records.idOf(*kept);
                storeRecord(keptId, *kept);
                m_state->revision.insert(keptId, ++m_state->nextRevision);
                m_state->markDirty(keptId);
                // A merge kept under the same id stays the local version, to be pushed again.
                keptLocalMerge = keptId == id;
                scheduleSync(kConflictDelay);
            }
        }
        if (!keptLocalMerge) {
            if (m_records.isDeletedOf(server))
                dropRecord(id);
            else
                storeRecord(id, server);
            m_state->clearDirty(id);
        }
        persist();
    }
    co_return true;
}

QCoro::Task<> OfflineCollection::pull(quint64 generation)
{
    QPointer<OfflineCollection> self(this);
    // Without a since mark the server is asked for everything, and only then does a record missing
    // from the answer mean that it is gone.
    const bool full = m_since.isEmpty();
    QUrlQuery query;
    if (!full)
        query.addQueryItem(u"since"_s, QString::fromLatin1(QUrl::toPercentEncoding(m_since)));
    const Json answer = co_await api().get(m_config.path, query);
    if (!self || m_generation != generation)
        co_return;

    // Everything is parsed before anything is changed, so one unreadable record ends the pull with
    // the collection and the since mark untouched.
    std::vector<Json> records;
    const std::string listKey = utf8(m_config.listKey);
    if (answer.is_object() && answer.contains(listKey) && answer[listKey].is_array()) {
        for (const Json &element : answer[listKey])
            records.push_back(m_records.fromJson(element));
    }
    if (full) {
        QSet<QString> present;
        for (const Json &record : records)
            present.insert(m_records.idOf(record));
        // A copy, because dropRecord edits the order list during the loop. Records with an unsent
        // edit are kept, as the server may not know them yet.
        const QStringList held = m_state->order;
        for (const QString &id : held) {
            if (!present.contains(id) && !m_state->dirty.contains(id))
                dropRecord(id);
        }
    }
    for (const Json &server : records) {
        const QString id = m_records.idOf(server);
        // A deletion still waiting outranks the server's copy, which would otherwise reappear
        // until the next push.
        if (m_state->deletes.contains(id))
            continue;
        // An unsent edit survives only if its stamp is later, compared as text: 10:05:00.000Z
        // beats 10:04:59.000Z. On equal stamps the server's version wins and the mark is cleared.
        if (m_state->dirty.contains(id) && m_state->items.contains(id) &&
            m_records.updatedAtOf(m_state->items[id]) > m_records.updatedAtOf(server))
            continue;
        if (m_records.isDeletedOf(server)) {
            dropRecord(id);
            m_state->clearDirty(id);
        } else {
            storeRecord(id, server);
            m_state->clearDirty(id);
        }
    }
    // Moved forward only after the records are applied, so a pull that failed earlier asks for the
    // same span again. Without a serverTime the old mark stays, and after a full pull that means
    // another full one.
    if (answer.is_object() && answer.contains("serverTime") && !answer["serverTime"].is_null())
        m_since = idText(answer["serverTime"]);
}

// Empties the collection in memory and cuts off a running pass, which ends at its next generation
// check. m_loaded is cleared, so the next ensureLoaded reads the store again.
void OfflineCollection::reset()
{
    ++m_generation;
    m_syncTimer.reset();
    m_retryTimer.reset();
    *m_state = State{};
    m_since.clear();
    m_syncedAt.reset();
    m_loaded = false;
    m_offline = false;
    m_attempt = 0;
    const bool wasSyncing = m_syncing;
    m_syncing = false;
    Q_EMIT changed();
    // Releases callers waiting in sync: the pass that was cut off returns without emitting this
    // itself.
    if (wasSyncing)
        Q_EMIT syncFinished();
}

QCoro::Task<> OfflineCollection::syncLoaded()
{
    // Works on a copy, since starting a sync emits changed, and a slot may create or destroy a
    // collection. The QPointer test skips one destroyed during the loop.
    const auto collections = liveCollections();
    for (const QPointer<OfflineCollection> &collection : collections) {
        if (collection && collection->isLoaded())
            detach(collection->sync(), lcOffline(), "OfflineCollection.sync");
    }
    co_return;
}

} // namespace velto::core

#include "moc_offline_collection.cpp"
