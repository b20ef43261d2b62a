/*
 * Keeps the function that builds the system's call engine; createSystem() loads the media part,
 * which registers it, and then calls it.
 */
#include "features/chat/call/call_media.h"

#include "core/media/media_part.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

std::function<std::unique_ptr<CallMedia>()> &callMediaFactory()
{
    // Created on first use, so it is ready however early the part registers.
    static std::function<std::unique_ptr<CallMedia>()> factory;
    return factory;
}

} // namespace

std::unique_ptr<CallMedia> CallMedia::createSystem()
{
    // Loading the part installs its engine.
    if (!core::media::part() || !callMediaFactory())
        throw CallMediaError(u"Mesin panggilan tidak terpasang."_s);
    return callMediaFactory()();
}

void CallMedia::setSystemFactory(std::function<std::unique_ptr<CallMedia>()> factory)
{
    callMediaFactory() = std::move(factory);
}

} // namespace velto::chat
