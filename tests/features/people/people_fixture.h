#pragma once

#include "features/chat/chat_api.h"
#include "features/meet/meet_api.h"
#include "features/people/contact_actions.h"
#include "features/people/people_api.h"
#include "tests/core/api/api_fixture.h"

#include "core/platform/launcher.h"

#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace velto::people::test {

// A signed-in client on a fresh fake back-end, with the directory, chat and meeting facades on
// it, a fake launcher, and the router pushes and toasts recorded.
class PeopleTest : public velto::test::ApiTest
{
protected:
    PeopleTest()
    {
        signIn();
        PeopleApi::setInstance(&api);
        setContactChatApi(&chat);
        meet::MeetApi::useClient(client.get());
        core::Launcher::setInstance(&launcher);
        PeopleShell::instance().open = [this](const QString &location) {
            pushed.push_back(location);
        };
        PeopleShell::instance().toast = [this](const QString &text, bool bad) {
            toasts.emplace_back(text, bad);
        };
        peopleDirectory().reset();
    }
    ~PeopleTest() override
    {
        peopleDirectory().reset();
        PeopleApi::setInstance(nullptr);
        setContactChatApi(nullptr);
        meet::MeetApi::useClient(nullptr);
        core::Launcher::setInstance(nullptr);
        PeopleShell::instance() = {};
    }

    // Answers GET /people with body.
    void serveDirectory(const core::Json &body)
    {
        backend.onJson("GET", QStringLiteral("/people"), 200, body);
    }

    bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 4000); }

    PeopleApi api{*client};
    chat::ChatApi chat{*client};
    core::FakeLauncher launcher;
    std::vector<QString> pushed;
    std::vector<std::pair<QString, bool>> toasts;
};

} // namespace velto::people::test
