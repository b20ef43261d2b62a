// Room data comes from every participant of a room: a message nested deeper than the JSON limit
// is dropped like any other that is not a room message.
#include "core/json_parse.h"
#include "features/meet/room/meet_room_data.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::kMaxJsonDepth;

namespace {

QByteArray nested(int depth)
{
    // {"kind":"reaction","emoji":[[...]]}: the message itself is one level.
    return R"({"kind":"reaction","emoji":)" + QByteArray(depth - 1, '[') +
           QByteArray(depth - 1, ']') + "}";
}

TEST(MeetRoomData, MessagesNestedTooDeeplyAreDropped)
{
    const auto kept = velto::meet::meetParseRoomData(nested(kMaxJsonDepth));
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)["kind"], "reaction");
    EXPECT_FALSE(velto::meet::meetParseRoomData(nested(kMaxJsonDepth + 1)));
    EXPECT_FALSE(velto::meet::meetParseRoomData(nested(300'000)));

    // A participant's metadata the same way: no role is read from it.
    const QString deepRole =
        uR"({"role":)"_s + QString(100'000, u'[') + QString(100'000, u']') + u"}"_s;
    EXPECT_EQ(velto::meet::meetRoleOf(deepRole), u"member"_s);
    EXPECT_EQ(velto::meet::meetRoleOf(uR"({"role":"host"})"_s), u"host"_s);
}

} // namespace
