// The room client library is loaded when the first room is created, not when the program starts.
#include "core/platform/sfu_room.h"
#include "features/meet/sfu/engine_room.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

bool clientLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libvelto_sfu.so");
}

TEST(SfuLoaderTest, LoadsTheClientWhenTheFirstRoomIsCreated)
{
    velto::meet::sfu::registerRoomClient();
    EXPECT_FALSE(clientLoaded());
    const auto room = velto::core::SfuRoom::create();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(clientLoaded());
    EXPECT_FALSE(room->isConnected());
    EXPECT_TRUE(room->remoteParticipants().isEmpty());
}

} // namespace
