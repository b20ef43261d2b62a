/*
 * Chooses which factory builds a room and finds participants by identity. A replacement factory
 * outranks the system one; both are function-local statics, constructed on first use, so
 * registering one does not depend on static initialisation order.
 */
#include "core/platform/sfu_room.h"

#include <utility>

namespace velto::core {

namespace {

SfuRoom::Factory &systemFactory()
{
    static SfuRoom::Factory factory;
    return factory;
}

SfuRoom::Factory &replacedFactory()
{
    static SfuRoom::Factory factory;
    return factory;
}

} // namespace

std::optional<SfuParticipant> SfuRoom::participant(const QString &identity) const
{
    // An empty identity matches nobody, even while the local participant still has none.
    if (identity.isEmpty())
        return std::nullopt;
    const auto local = localParticipant();
    if (local.identity == identity)
        return local;
    for (const auto &p : remoteParticipants())
        if (p.identity == identity)
            return p;
    return std::nullopt;
}

void SfuRoom::setAudioReceived(const QString &, bool) {}

std::unique_ptr<SfuRoom> SfuRoom::create(const SfuRoomOptions &options)
{
    // An empty function tests false. A null room from the replacement is returned as is, without
    // trying the system factory.
    if (const auto &factory = replacedFactory())
        return factory(options);
    if (const auto &factory = systemFactory())
        return factory(options);
    return nullptr;
}

void SfuRoom::setSystemFactory(Factory factory)
{
    systemFactory() = std::move(factory);
}

void SfuRoom::setFactory(Factory factory)
{
    replacedFactory() = std::move(factory);
}

} // namespace velto::core

#include "moc_sfu_room.cpp"
