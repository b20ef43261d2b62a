#include "features/meet/room/meet_demo_room.h"

#include "core/platform/sfu_room_scripted.h"

#include <QtGlobal>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet {

void installDemoRoomIfAsked()
{
    if (qEnvironmentVariable("VELTO_DEMO_ROOM") != u"scripted"_s)
        return;
    core::SfuRoom::setFactory([](const core::SfuRoomOptions &options) {
        auto room = std::make_unique<core::ScriptedSfuRoom>(options, u"dewi.contoh"_s);
        room->setLocalName(u"Dewi Contoh"_s);
        using core::SfuConnectionQuality;
        using core::SfuTrackSource;
        const struct
        {
            const char16_t *identity;
            const char16_t *name;
            const char16_t *metadata;
            SfuConnectionQuality quality;
        } people[] = {
            {u"budi.santoso", u"Budi Santoso", u"{\"role\":\"host\"}",
             SfuConnectionQuality::Excellent},
            {u"sari.wulandari", u"Sari Wulandari", u"{}", SfuConnectionQuality::Good},
            {u"andi.pratama", u"Andi Pratama", u"{}", SfuConnectionQuality::Poor},
        };
        for (const auto &p : people) {
            const QString identity = QString::fromUtf16(p.identity);
            room->addParticipant(identity, QString::fromUtf16(p.name),
                                 QString::fromUtf16(p.metadata));
            room->publishTrack(identity, SfuTrackSource::Microphone);
            room->setQuality(identity, p.quality);
        }
        room->setSpeaking({u"budi.santoso"_s});
        return room;
    });
}

} // namespace velto::meet
