#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace velto::test {
class FakeBackend;
struct RecordedRequest;
class Responder;
} // namespace velto::test

namespace velto::demo {

// The campaigns of the demo company on the team's own board columns, in two currencies, with
// attached files and a history; moves, column changes and uploads are kept.
struct CampaignWorld
{
    // Who the activity log names for what the user does (the signed-in user).
    std::string actorName;
    core::Json campaigns = core::Json::array();
    core::Json columns = core::Json::array();
    core::Json attachments = core::Json::array();
    core::Json activities = core::Json::array();
    int counter = 700;
};

// Seeds the world from the marketing data file's "campaigns", "columns", "attachments" and
// "campaign_activities".
[[nodiscard]] std::shared_ptr<CampaignWorld> seedCampaigns(const core::Json &seed);
// Answers "/marketing/campaigns…" and "/marketing/columns…" (segments after "/marketing") and
// the stored files under "/files/campaigns/"; false when the path is none of them.
bool answerCampaigns(CampaignWorld &world, const QStringList &seg, const test::RecordedRequest &req,
                     test::Responder &r);
void installCampaignFiles(test::FakeBackend &backend, std::shared_ptr<CampaignWorld> world);

} // namespace velto::demo
