// An ads metric entry handed to QML and back, as the ads screen hands a tapped row to its
// actions: the edit sends the entry's own id and amounts, the delete removes that entry.
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/ads_metrics_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/through_qml.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FormPageState;
using velto::core::Json;
namespace mk = velto::center::marketing;

namespace {

// Drives the ads metrics screen against a fake backend and checks the requests that come out. The
// fixture signs in, registers the replies and loads the session; each test then hands the same
// entry through QML to the screen and waits for the resulting PUT or DELETE. JavaScript numbers
// are exact only up to 2^53, so an id rounded on the way through QML would show up as a different
// request path.
class AdsRoundTrip : public velto::test::ApiTest
{
protected:
    AdsRoundTrip() : center(*client)
    {
        signIn();
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true},
             {"data",
              {{"user", {{"id", 5}}},
               {"permissions", {"marketing:ads_metrics:edit", "marketing:ads_metrics:delete"}}}}});
        // The list is empty, so the record the tests act on comes only from the entry member
        // below.
        backend.onJson("GET", u"/center/api/v1/marketing/ads-metrics"_s, 200,
                       {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
        backend.onJson("GET", u"/center/api/v1/marketing/ads-metrics/summary"_s, 200,
                       {{"success", true}, {"data", {{"items", Json::array()}}}});
        backend.onJson("PUT", u"/center/api/v1/marketing/ads-metrics/"_s + velto::test::bigId(),
                       200, {{"success", true}, {"data", Json::object()}});
        backend.onJson("DELETE", u"/center/api/v1/marketing/ads-metrics/"_s + velto::test::bigId(),
                       200, {{"success", true}, {"data", Json::object()}});
        (void)velto::test::await(center.loadSession());
    }
    // Gives the first recorded request with that method, or null while there is none, so the tests
    // can also poll it as a wait condition.
    const velto::test::RecordedRequest *sent(const QByteArray &method) const
    {
        for (const auto &request : backend.requests())
            if (request.method == method)
                return &request;
        return nullptr;
    }

    CenterApi center;
    // The amounts checked after an edit all differ, so two swapped fields cannot pass unnoticed.
    const Json entry = {{"id", velto::test::kBigId},
                        {"campaign_id", "c1"},
                        {"campaign_name", "Promo Lebaran"},
                        {"platform", "tiktok"},
                        {"period_start", "2026-03-01"},
                        {"period_end", "2026-03-31"},
                        {"amount_spent", 1500000},
                        {"impressions", 120000},
                        {"clicks", 3400},
                        {"conversions", 50},
                        {"revenue", 4500000}};
};

TEST_F(AdsRoundTrip, AnEditedEntryGoesToItsOwnIdWithItsAmounts)
{
    mk::AdsMetricsState screen(center);
    // The spy records only signals emitted after it is built, so it has to exist before the record
    // is handed over.
    QSignalSpy forms(&screen, &mk::AdsMetricsState::formRequested);
    velto::test::handFromQml(screen, velto::core::toVariant(entry), u"state.edit(record)"_s);
    ASSERT_EQ(forms.size(), 1);
    // The first front() is the one recorded emission, the second its first argument; value() gives
    // null if that is not a FormPageState pointer.
    auto *form = forms.front().front().value<FormPageState *>();
    ASSERT_NE(form, nullptr);
    form->submit();
    (void)QTest::qWaitFor([&] { return sent("PUT") != nullptr; }, 5000);
    const auto *put = sent("PUT");
    ASSERT_NE(put, nullptr) << form->submitError().toStdString();
    EXPECT_EQ(put->path, u"/center/api/v1/marketing/ads-metrics/"_s + velto::test::bigId());
    const Json body = put->json();
    // Comparing the dumped text also checks the JSON type: a double would give 1500000.0, and a
    // string would keep its quotes.
    EXPECT_EQ(body["amount_spent"].dump(), "1500000");
    EXPECT_EQ(body["impressions"].dump(), "120000");
    EXPECT_EQ(body["revenue"].dump(), "4500000");
}

TEST_F(AdsRoundTrip, ADeletedEntryIsTheOneTapped)
{
    mk::AdsMetricsState screen(center);
    velto::test::handFromQml(screen, velto::core::toVariant(entry), u"state.remove(record)"_s);
    (void)QTest::qWaitFor([&] { return sent("DELETE") != nullptr; }, 5000);
    // The wait's result is dropped, so a timeout is reported here, before the pointer is used.
    ASSERT_NE(sent("DELETE"), nullptr);
    EXPECT_EQ(sent("DELETE")->path,
              u"/center/api/v1/marketing/ads-metrics/"_s + velto::test::bigId());
}

} // namespace
