/*
 * Wraps the briefing endpoints and keeps a single process-wide slot in which one page leaves a
 * callback for the next to collect.
 */
#include "features/ai/briefing_api.h"

#include "core/api/vov_oda.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

QCoro::Task<core::Json> BriefingApi::settings()
{
    co_return co_await m_api.get(u"/ai/briefing"_s);
}

QCoro::Task<core::Json> BriefingApi::today()
{
    co_return co_await m_api.get(u"/ai/briefing/today"_s);
}

QCoro::Task<core::Json> BriefingApi::save(std::optional<bool> enabled, std::optional<QString> time)
{
    core::Json body = core::Json::object();
    // A value not given is left out of the body rather than sent as null, so changing the switch
    // does not mention the time.
    if (enabled)
        body["enabled"] = *enabled;
    if (time)
        body["time"] = time->toStdString();
    co_return co_await m_api.put(u"/ai/briefing"_s, std::move(body));
}

namespace {

std::optional<std::pair<QPointer<QObject>, BriefingThreadOpener::Opener>> &armedBriefingOpener()
{
    static std::optional<std::pair<QPointer<QObject>, BriefingThreadOpener::Opener>> armed;
    return armed;
}

} // namespace

void BriefingThreadOpener::arm(QObject *owner, Opener opener)
{
    armedBriefingOpener() = std::make_pair(QPointer<QObject>(owner), std::move(opener));
}

std::optional<std::pair<QPointer<QObject>, BriefingThreadOpener::Opener>>
BriefingThreadOpener::take()
{
    auto armed = std::move(armedBriefingOpener());
    // A moved-from optional still counts as filled, so without the reset a second take would find
    // an emptied entry.
    armedBriefingOpener().reset();
    if (armed && !armed->first)
        return std::nullopt;
    return armed;
}

} // namespace velto::ai
