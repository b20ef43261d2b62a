#pragma once

#include "core/json.h"

#include <QStringList>

#include <memory>

namespace velto::test {
struct RecordedRequest;
class Responder;
} // namespace velto::test

namespace velto::demo {

struct CampaignWorld;

// The ads metric entries of the demo campaigns, by month and platform, with the figures the
// server works out; entries added, edited, deleted or saved as a batch are kept.
struct AdsWorld
{
    core::Json entries = core::Json::array();
    int counter = 900;
};

// Entries for the last few months, made from the campaigns so that names match.
[[nodiscard]] std::shared_ptr<AdsWorld> seedAds(const CampaignWorld &campaigns);
// Answers "/marketing/ads-metrics…" (segments after "/marketing"); false for other paths.
bool answerAds(AdsWorld &world, const CampaignWorld &campaigns, const QStringList &seg,
               const test::RecordedRequest &req, test::Responder &r);

} // namespace velto::demo
