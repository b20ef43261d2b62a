// The letter the signing flow hands to its result screen through QML: the result asks for that
// letter's PDF and links to that letter, by the id the server sent.
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/sign/sign_result_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/through_qml.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::Responder;

namespace {

class SignRoundTrip : public velto::test::ApiTest
{
protected:
    SignRoundTrip() : center(*client) { signIn(); }

    CenterApi center;
};

TEST_F(SignRoundTrip, TheResultAsksForTheSignedLettersPdfAndLinksToIt)
{
    QStringList asked;
    backend.onPrefix("GET", u"/center/api/v1/letters/"_s,
                     [&asked](const auto &request, Responder r) {
                         asked << request.path;
                         r.bytes(200, QByteArrayLiteral("%PDF-1.4\n%%EOF\n"), "application/pdf");
                     });
    velto::sign::SignResultState result;
    result.useApi(&center);
    // SignResultScreen: the page's letter and source, handed to start when it opens.
    const Json letter = {{"id", velto::test::kBigId},
                         {"letter_number", "001/SK/2026"},
                         {"current_version", 1},
                         {"signers", Json::array({{{"user_id", 7}, {"signer_name", "Ani"}}})}};
    velto::test::handFromQml(result, velto::core::toVariant(letter),
                             u"state.start(record, {}, true)"_s);
    (void)QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(
        asked.front().startsWith(u"/center/api/v1/letters/"_s + velto::test::bigId() + u"/pdf"_s))
        << asked.front().toStdString();
    EXPECT_EQ(result.letterRoute(), u"/center/letters/"_s + velto::test::bigId());
}

} // namespace
