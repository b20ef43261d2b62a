#pragma once

#include "features/mail/mail_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"

#include <nlohmann/json.hpp>

namespace velto::mail::test {

// A signed-in client of a fresh fake back-end that the mail facade uses, with the availability
// flag unset.
class MailTest : public velto::test::ApiTest
{
protected:
    MailTest()
    {
        signIn();
        MailApi::setClient(client.get());
        MailApi::setAvailable(MailAvailability::Unset);
    }
    ~MailTest() override
    {
        MailApi::setClient(nullptr);
        MailApi::setAvailable(MailAvailability::Unset);
    }

    // The requests to path so far.
    [[nodiscard]] QList<velto::test::RecordedRequest> requestsTo(const QString &path) const
    {
        QList<velto::test::RecordedRequest> out;
        for (const auto &r : backend.requests()) {
            if (r.path == path)
                out << r;
        }
        return out;
    }
};

} // namespace velto::mail::test
