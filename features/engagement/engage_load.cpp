/*
 * Runs the coroutine loads behind the engagement screens and turns their outcome into a value, an
 * error text and a view name. EngageLoader::load() awaits the subclass's fetch(), stores the
 * result and signals loadChanged; reload() and retry() start it detached. loadFormContext() does
 * the same for forms that keep their own context and error.
 */
#include "features/engagement/engage_load.h"

#include "core/async.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {
namespace {

// The owner pointer and both callbacks are taken by value, so they live in the coroutine across
// the wait; context and error refer into the owner and may be touched only after owner is checked.
QCoro::Task<> runFormContextLoad(QPointer<QObject> owner, std::unique_ptr<EngageContext> &context,
                                 QString &error, std::function<void()> loaded,
                                 std::function<void()> changed)
{
    try {
        EngageContext fetched = co_await EngageApi::instance().context();
        if (!owner)
            co_return;
        context = std::make_unique<EngageContext>(std::move(fetched));
        error.clear();
        // If loaded throws, the new context stays, error gets the text and changed still runs.
        loaded();
    } catch (const std::exception &e) {
        if (!owner)
            co_return;
        error = errText(e);
    }
    changed();
}

} // namespace

QString loadView(bool loaded, const QString &error)
{
    if (loaded)
        return u"data"_s;
    return error.isEmpty() ? u"loading"_s : u"error"_s;
}

void loadFormContext(QObject *owner, std::unique_ptr<EngageContext> &context, QString &error,
                     std::function<void()> loaded, std::function<void()> changed, const char *what)
{
    core::detach(runFormContextLoad(QPointer<QObject>(owner), context, error, std::move(loaded),
                                    std::move(changed)),
                 lcEngage(), what);
}

EngageLoader::EngageLoader(QObject *parent) : QObject(parent) {}

QString EngageLoader::view() const
{
    return loadView(m_data.isValid(), m_error);
}

void EngageLoader::setData(const QVariant &value)
{
    m_data = value;
    Q_EMIT loadChanged();
}

void EngageLoader::reload()
{
    core::detach(load(), lcEngage(), "engage load");
}

void EngageLoader::retry()
{
    m_error.clear();
    Q_EMIT loadChanged();
    reload();
}

QCoro::Task<> EngageLoader::load()
{
    QPointer<EngageLoader> self(this);
    // With two loads running, the first holds 1 while the counter stands at 2, so its late answer
    // or failure is dropped below.
    const quint64 generation = ++m_generation;
    try {
        QVariant value = co_await fetch();
        if (!self || generation != self->m_generation)
            co_return;
        self->m_data = std::move(value);
        self->m_error.clear();
        Q_EMIT self->loadChanged();
        // A throw here ends in the catch below: the new value stays and the view remains "data",
        // with the error beside it.
        self->onLoaded();
    } catch (const std::exception &e) {
        if (!self || generation != self->m_generation)
            co_return;
        qCDebug(lcEngage) << "load failed:" << e.what();
        self->m_error = errText(e);
        Q_EMIT self->loadChanged();
    }
}

} // namespace velto::engage

#include "moc_engage_load.cpp"
