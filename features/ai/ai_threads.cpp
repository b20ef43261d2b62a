#include "features/ai/ai_threads.h"

#include "core/api/vov_oda.h"

#include <nlohmann/json.hpp>

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

AiThreads::AiThreads(core::VovOda &api, QObject *parent) : QObject(parent), m_api(api) {}

AiThreads::~AiThreads() = default;

AiThreads &AiThreads::instance()
{
    static auto *threads = new AiThreads(core::VovOda::instance());
    return *threads;
}

QCoro::Task<core::Json> AiThreads::load(bool force)
{
    if (m_value && !force)
        // A copy: the task library moves from a non-const value handed to co_return, which would
        // empty the cache.
        co_return core::Json(*m_value);
    QPointer<AiThreads> self(this);
    const quint64 generation = m_generation;
    core::Json answer = co_await m_api.get(u"/ai/threads"_s);
    // An answer that was asked for before an invalidation may already be stale.
    if (self && generation == m_generation) {
        m_value = answer;
        Q_EMIT loaded();
    }
    co_return answer;
}

void AiThreads::invalidate()
{
    ++m_generation;
    m_value.reset();
    Q_EMIT invalidated();
}

} // namespace velto::ai

#include "moc_ai_threads.cpp"
