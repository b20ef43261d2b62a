#include "features/activity/activity_outbox.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/json_parse.h"
#include "core/prefs.h"
#include "core/qml_singleton.h"
#include "core/session_scope.h"
#include "core/work_pool.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_seal.h"
#include "features/activity/activity_user_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <stdexcept>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcOutbox, "velto.activity")

// A rejection the back-end will repeat however often the draft is sent. A refused sign-in is
// none: it ends with the session, and the draft must go once the user is signed in again, not
// stay left out of every flush.
bool isRejection(int status)
{
    return status >= 400 && status <= 499 && status != 401 && status != 408 && status != 428 &&
           status != 429;
}

} // namespace

ActivityOutbox::ActivityOutbox(ActivityApi *api, QObject *parent) : QObject(parent), m_api(api) {}

ActivityOutbox &ActivityOutbox::instance()
{
    static auto *outbox = [] {
        auto *created = new ActivityOutbox;
        core::SessionScope::instance().add(u"activity.outbox"_s, [created] {
            created->reset();
            ActivitySeal::forget();
        });
        return created;
    }();
    return *outbox;
}

ActivityOutbox *ActivityOutbox::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<ActivityOutbox>();
}

QString ActivityOutbox::fileOf(const QString &clientId)
{
    QString name = clientId;
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                          (u >= '0' && u <= '9') || u == '_' || u == '.' || u == '-';
        if (!keep)
            c = u'_';
    }
    // "." and ".." would name the folder itself or its parent.
    if (name == u"."_s || name == u".."_s)
        name.fill(u'_');
    return ActivityUserFiles::folder(u"activity-outbox"_s) + u'/' + name + u".json"_s;
}

void ActivityOutbox::reset()
{
    m_queue.clear();
    m_errors.clear();
    m_loaded = false;
    Q_EMIT changed();
}

void ActivityOutbox::ensureLoaded()
{
    if (!m_loaded) {
        m_loaded = true;
        m_queue.clear();
        m_errors.clear();
        try {
            auto &prefs = core::Prefs::instance();
            m_queue = prefs.stringList(ActivityUserFiles::key(kQueueKey)).value_or(QStringList{});
            const Json errors = core::parseJsonText(
                prefs.text(ActivityUserFiles::key(kErrorsKey)).value_or(u"{}"_s));
            if (errors.is_object()) {
                for (const auto &[id, message] : errors.items()) {
                    if (message.is_string())
                        m_errors.insert(QString::fromStdString(id),
                                        QString::fromStdString(message.get<std::string>()));
                }
            }
        } catch (const std::exception &e) {
            qCWarning(lcOutbox) << "outbox: the stored queue is unreadable:" << e.what();
            m_queue.clear();
            m_errors.clear();
        }
    }
    Q_EMIT changed();
}

void ActivityOutbox::save()
{
    (void)store();
    Q_EMIT changed();
}

bool ActivityOutbox::store()
{
    Json errors = Json::object();
    for (auto it = m_errors.cbegin(); it != m_errors.cend(); ++it)
        errors[it.key().toStdString()] = it.value().toStdString();
    try {
        auto &prefs = core::Prefs::instance();
        prefs.setStringList(ActivityUserFiles::key(kQueueKey), m_queue);
        prefs.setText(ActivityUserFiles::key(kErrorsKey), QString::fromStdString(errors.dump()));
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcOutbox) << "outbox: storing the queue failed:" << e.what();
        return false;
    }
}

QCoro::Task<> ActivityOutbox::enqueue(ActivityDraft draft)
{
    ensureLoaded();
    const QString id = draft.clientId;
    const QString path = fileOf(id);
    // A long recording's draft is a large text: it is encoded and written off the window's
    // thread, sealed (a track is where the user has been) through a temporary file and a rename,
    // so a stop halfway leaves the old file or none. The draft is queued only once its file is
    // complete.
    auto opening = ActivitySeal::open();
    co_await std::move(opening);
    auto write = [draft = std::move(draft), path] {
        ActivitySeal::writeFile(path, draft.toJsonText());
        return true;
    };
    // Named before the wait: GCC 12 destroys a temporary of a co_await twice.
    auto writing = core::runInWorkPool(std::move(write));
    co_await std::move(writing);
    const bool wasQueued = m_queue.contains(id);
    if (!wasQueued)
        m_queue.append(id);
    m_errors.remove(id);
    if (!store() && !wasQueued) {
        // A draft whose id the stored queue does not hold is found by no later run: the caller
        // keeps it (a recording stays on disk to be finished again) rather than being told it
        // waits here.
        m_queue.removeOne(id);
        QFile::remove(path);
        Q_EMIT changed();
        throw std::runtime_error("antrean unggah tidak dapat disimpan di perangkat");
    }
    Q_EMIT changed();
}

QCoro::Task<std::optional<Json>> ActivityOutbox::send(ActivityDraft draft)
{
    const QString id = draft.clientId;
    auto queued = enqueue(draft);
    co_await std::move(queued);
    auto upload = sendOne(id, std::move(draft));
    co_return co_await std::move(upload);
}

std::optional<ActivityDraft> ActivityOutbox::read(const QString &id) const
{
    return readDraft(id);
}

std::optional<ActivityDraft> ActivityOutbox::readDraft(const QString &id)
{
    const std::optional<QByteArray> bytes = ActivitySeal::readFile(fileOf(id));
    if (!bytes)
        return std::nullopt;
    try {
        return ActivityDraft::fromJsonText(*bytes);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void ActivityOutbox::remove(const QString &id)
{
    ensureLoaded();
    m_queue.removeOne(id);
    m_errors.remove(id);
    QFile::remove(fileOf(id));
    save();
}

QCoro::Task<std::optional<Json>> ActivityOutbox::sendOne(QString id,
                                                         std::optional<ActivityDraft> draft)
{
    if (!draft) {
        auto opening = ActivitySeal::open();
        co_await std::move(opening);
    }
    // A draft of a long track is tens of megabytes: it is read, opened and turned into the
    // upload's text on the worker pool, a point at a time, and only as long as this upload needs
    // it.
    auto making =
        core::runInWorkPool([id, draft = std::move(draft)]() -> std::optional<QByteArray> {
            const std::optional<ActivityDraft> found = draft ? draft : readDraft(id);
            if (!found)
                return std::nullopt;
            return found->toJsonText();
        });
    std::optional<QByteArray> body = co_await std::move(making);
    if (!body) {
        // A sealed draft waits for its key; only a missing or broken one goes.
        if (!ActivitySeal::isOpen() && ActivitySeal::isSealed(fileOf(id)))
            co_return std::nullopt;
        remove(id);
        co_return std::nullopt;
    }
    ActivityApi &api = m_api ? *m_api : ActivityApi::instance();
    try {
        auto creating = api.createFromText(std::move(*body));
        const Json activity = co_await std::move(creating);
        remove(id);
        co_return activity;
    } catch (const core::ApiException &e) {
        if (e.status() == 428)
            throw;
        if (isRejection(e.status())) {
            m_errors.insert(id, e.message());
            save();
        }
        co_return std::nullopt;
    } catch (const std::exception &e) {
        qCWarning(lcOutbox) << "outbox: upload failed:" << e.what();
        co_return std::nullopt;
    }
}

QCoro::Task<int> ActivityOutbox::flush()
{
    ensureLoaded();
    if (m_flushing || m_queue.isEmpty())
        co_return 0;
    m_flushing = true;
    Q_EMIT changed();
    int sent = 0;
    try {
        const QStringList ids = m_queue;
        for (const QString &id : ids) {
            if (m_errors.contains(id))
                continue;
            auto upload = sendOne(id, std::nullopt);
            const auto activity = co_await std::move(upload);
            if (activity)
                ++sent;
        }
    } catch (const core::ApiException &e) {
        if (e.status() != 428) {
            m_flushing = false;
            Q_EMIT changed();
            throw;
        }
    } catch (...) {
        m_flushing = false;
        Q_EMIT changed();
        throw;
    }
    m_flushing = false;
    Q_EMIT changed();
    co_return sent;
}

void ActivityOutbox::flushNow()
{
    core::detach(flush(), lcOutbox(), "flush the activity outbox");
}

} // namespace velto::activity

#include "moc_activity_outbox.cpp"
