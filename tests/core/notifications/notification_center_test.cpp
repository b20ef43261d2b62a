/*
 * Tests that the unread count follows the server's answer, survives a failed request and signals
 * only real changes.
 */
#include "core/notifications/notification_center.h"

#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using velto::core::NotificationCenter;

namespace {

class NotificationCenterTest : public velto::test::ApiTest
{
protected:
    NotificationCenterTest() { signIn(); }

    // Built before the constructor body runs, so the sign-in happens with the center already in
    // place.
    NotificationCenter center{*client};
};

TEST_F(NotificationCenterTest, CountComesFromTheServerAndAFailureKeepsIt)
{
    QSignalSpy changed(&center, &NotificationCenter::unreadChanged);
    backend.onJson("GET", u"/notifications/unread-count"_s, 200, {{"unread", 7}});
    velto::test::await(center.refreshCount());
    EXPECT_EQ(center.unread(), 7);

    backend.onJson("GET", u"/notifications/unread-count"_s, 500, {{"error", "Sibuk."}});
    velto::test::await(center.refreshCount());
    // The error answer leaves the 7 from the first request in place, so a short outage does not
    // make the badge vanish.
    EXPECT_EQ(center.unread(), 7);

    // An answer without the count means none.
    backend.onJson("GET", u"/notifications/unread-count"_s, 200, velto::core::Json::object());
    velto::test::await(center.refreshCount());
    EXPECT_EQ(center.unread(), 0);
    // One signal for the change to 7 and one for the change to 0. The failed refresh in between
    // emits nothing.
    EXPECT_EQ(changed.size(), 2);
}

} // namespace
