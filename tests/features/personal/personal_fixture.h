#pragma once

#include "features/people/contact_actions.h"
#include "features/personal/personal_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/private_runtime.h"

#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace velto::personal::test {

// A signed-in client on a fresh fake back-end with the personal-data facade on it, and the
// screens' toasts and pushes recorded.
class PersonalTest : public velto::test::ApiTest
{
protected:
    PersonalTest()
    {
        signIn();
        PersonalApi::setInstance(&api);
        people::PeopleShell::instance().toast = [this](const QString &text, bool bad) {
            toasts.emplace_back(text, bad);
        };
        people::PeopleShell::instance().open = [this](const QString &location) {
            pushed.push_back(location);
        };
    }
    ~PersonalTest() override
    {
        PersonalApi::setInstance(nullptr);
        people::PeopleShell::instance() = {};
    }

    bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 5000); }
    // Waits until the back-end saw n requests in all.
    bool waitForRequests(qsizetype n)
    {
        return waitFor([&] { return backend.requests().size() >= n; });
    }

    // Downloads, exports and their clean-up stay in a folder of this process alone.
    velto::test::PrivateRuntimeDir runtime;
    PersonalApi api{*client};
    std::vector<std::pair<QString, bool>> toasts;
    std::vector<QString> pushed;
};

} // namespace velto::personal::test
