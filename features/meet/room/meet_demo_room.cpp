#include "features/meet/room/meet_demo_room.h"

#include "core/platform/sfu_room_scripted.h"

#include <QByteArray>
#include <QTimer>
#include <QtGlobal>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet {

void installDemoRoomIfAsked()
{
    if (qEnvironmentVariable("VELTO_DEMO_ROOM") != u"scripted"_s)
        return;
    // VELTO_DEMO_ROOM_DROP=<seconds>: the demo's first room loses its connection that long after
    // it opened, and the next two attempts to join again fail, so that the room's way back can be
    // watched.
    const int dropAfter = qEnvironmentVariableIntValue("VELTO_DEMO_ROOM_DROP");
    auto made = std::make_shared<int>(0);
    core::SfuRoom::setFactory([dropAfter, made](const core::SfuRoomOptions &options) {
        auto room = std::make_unique<core::ScriptedSfuRoom>(options, u"dewi.contoh"_s);
        if (dropAfter > 0) {
            const int n = ++*made;
            if (n == 1)
                QTimer::singleShot(dropAfter * 1000, room.get(), [r = room.get()] {
                    r->dropConnection(core::SfuDisconnectReason::SignalClosed);
                });
            else if (n <= 3)
                room->failNextConnect(u"Server meeting tidak dapat dijangkau."_s);
        }
        room->setLocalName(u"Dewi Contoh"_s);
        // The demo user hosts the demo's meetings, and the room says so.
        room->setMetadata(u"dewi.contoh"_s, u"{\"role\":\"host\"}"_s);
        using core::SfuConnectionQuality;
        using core::SfuTrackSource;
        const struct
        {
            const char16_t *identity;
            const char16_t *name;
            const char16_t *metadata;
            SfuConnectionQuality quality;
        } people[] = {
            {u"budi.santoso", u"Budi Santoso", u"{\"role\":\"moderator\"}",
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
        // The colleagues take part a few seconds after the room opened: Budi claps and opens the
        // meeting (a line of the captions), Sari raises her hand, Budi writes in the chat, and
        // later he asks the user to switch the camera on.
        const struct
        {
            int afterMs;
            const char16_t *identity;
            const char *message;
        } moments[] = {
            {5000, u"budi.santoso", R"({"kind":"reaction","emoji":"👏"})"},
            {6000, u"budi.santoso",
             R"({"kind":"transcript","text":"Selamat pagi semua, kita mulai standup hari ini."})"},
            {9000, u"sari.wulandari", R"({"kind":"hand","active":true})"},
            // Budi has written in the chat.
            {12000, u"budi.santoso", R"({"kind":"chat-updated"})"},
            // Budi asks, through the server, to see the user.
            {20000, u"",
             R"({"kind":"media-request","identity":"dewi.contoh","media":"camera","from":"Budi Santoso"})"},
        };
        for (const auto &m : moments)
            QTimer::singleShot(m.afterMs, room.get(),
                               [r = room.get(), who = QString::fromUtf16(m.identity),
                                payload = QByteArray(m.message)] {
                                   if (r->isConnected())
                                       r->receiveData(payload, who);
                               });
        return room;
    });
}

} // namespace velto::meet
