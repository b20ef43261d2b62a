#include "core/api/api_exception.h"
#include "features/chat/chat_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tools/demo_backend/demo_world.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace {

const QString kChatDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The demo's chat under the real chat client: a vote in the group's poll is kept and shows in
// the history the conversation loads next.
class DemoChatTest : public velto::test::ApiTest
{
protected:
    DemoChatTest() : api(*client)
    {
        velto::demo::installDemo(backend, kChatDataDir);
        signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
    }

    // The poll's votes as the conversation's history shows them: voter to chosen option.
    std::map<std::string, int> votes()
    {
        std::map<std::string, int> out;
        for (const auto &message : await(api.messages(u"g_proyek"_s)).messages)
            if (message.id() == u"m153"_s)
                for (const Json &vote : message.pollVotes())
                    out[vote.value("userId", "")] = vote.value("optionIndex", -1);
        return out;
    }

    velto::chat::ChatApi api;
};

TEST_F(DemoChatTest, AVoteIsKeptAndASecondOneTakesThePlaceOfTheFirst)
{
    using Votes = std::map<std::string, int>;
    ASSERT_EQ(votes(), (Votes{{"usr_rina", 0}}));

    await(api.vote(u"m153"_s, 1));
    EXPECT_EQ(votes(), (Votes{{"usr_rina", 0}, {"usr_demo", 1}}));
    await(api.vote(u"m153"_s, 0));
    EXPECT_EQ(votes(), (Votes{{"usr_rina", 0}, {"usr_demo", 0}})) << "one voice per person";

    // An option the poll does not have, and a message that is no poll, are refused as they are.
    for (const auto &[message, option] :
         {std::pair{u"m153"_s, 2}, std::pair{u"m153"_s, -1}, std::pair{u"m154"_s, 0}}) {
        SCOPED_TRACE(message.toStdString() + " " + std::to_string(option));
        try {
            await(api.vote(message, option));
            ADD_FAILURE() << "the vote was taken";
        } catch (const velto::core::ApiException &e) {
            EXPECT_EQ(e.status(), 422);
        }
    }
    EXPECT_EQ(votes(), (Votes{{"usr_rina", 0}, {"usr_demo", 0}}));
}

} // namespace
