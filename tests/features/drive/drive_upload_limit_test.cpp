/*
 * Checks the state behind the upload limit setting: fetching the stored limit, validating typed
 * text and saving it. The fixture answers the sign-in and the save, while each test that fetches
 * registers the integrations answer itself. Text that fails validation is answered by a toast at
 * once, without a request; accepted text goes out as a number, and its result is waited for
 * through the toast and saving().
 */
#include "features/drive/drive_upload_limit.h"

#include "tests/features/drive/drive_fixture.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveUploadLimitState;

namespace {

class DriveUploadLimitTest : public velto::drive::test::DriveTest
{
protected:
    DriveUploadLimitTest()
    {
        backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                       {{"user", {{"role", "admin"}, {"id", "me"}}}});
        backend.onJson("PUT", u"/drive/api/settings/upload-limit"_s, 200, Json::object());
    }

    DriveUploadLimitState limit;
};

TEST_F(DriveUploadLimitTest, ShowsTheLimitOrNothingAndRetriesAfterAFailure)
{
    backend.onJson("GET", u"/drive/api/integrations"_s, 500, {{"error", "rusak"}});
    limit.fetch();
    ASSERT_TRUE(until([&] { return !limit.loading(); }));
    EXPECT_FALSE(limit.error().isEmpty());
    EXPECT_TRUE(limit.isAdmin());

    backend.onJson("GET", u"/drive/api/integrations"_s, 200, {{"uploadMaxMb", 2048}});
    limit.fetch();
    // The retry clears the note and shows the placeholder while it fetches.
    EXPECT_TRUE(limit.loading());
    EXPECT_EQ(limit.error(), QString());
    ASSERT_TRUE(until([&] { return !limit.loading(); }));
    EXPECT_EQ(limit.text(), u"2048"_s);

    // A null limit means that none is set. The field still holds "2048" here, so its emptying
    // shows that the new answer arrived.
    backend.onJson("GET", u"/drive/api/integrations"_s, 200, {{"uploadMaxMb", nullptr}});
    limit.fetch();
    ASSERT_TRUE(until([&] { return limit.text().isEmpty(); }));
}

TEST_F(DriveUploadLimitTest, OnlyALimitFromOneTo10240IsSent)
{
    QSignalSpy toasts(&limit, &DriveUploadLimitState::toast);
    // Just above the range, just below it, empty, blank, signed and in exponent notation: six
    // texts, and six toasts without waiting.
    for (const char16_t *typed : {u"10241", u"0", u"", u"  ", u"-5", u"1e3"}) {
        limit.setText(QString::fromUtf16(typed));
        limit.save();
    }
    ASSERT_EQ(toasts.size(), 6);
    for (const auto &t : toasts)
        EXPECT_EQ(t[0].toString(), u"Isi antara 1 dan 10.240 MB"_s);
    EXPECT_EQ(backend.count("PUT", u"/drive/api/settings/upload-limit"_s), 0);

    // The upper bound itself is accepted, and "0250" is read as decimal 250, which is what the
    // toast and the body below show.
    for (const char16_t *typed : {u"10240", u"0250"}) {
        toasts.clear();
        limit.setText(QString::fromUtf16(typed));
        limit.save();
        // Waiting for saving() to end as well keeps the next save from starting during this one.
        ASSERT_TRUE(until([&] { return toasts.size() == 1 && !limit.saving(); }));
    }
    EXPECT_EQ(toasts[0][0].toString(), u"Batas unggah disimpan: 250 MB"_s);
    EXPECT_EQ(last("PUT", u"/drive/api/settings/upload-limit"_s).json(),
              Json({{"maxUploadMb", 250}}));
    // The field keeps what was typed.
    EXPECT_EQ(limit.text(), u"0250"_s);

    backend.onJson("PUT", u"/drive/api/settings/upload-limit"_s, 403, {{"error", "Khusus admin"}});
    toasts.clear();
    // The text is still the valid "0250", so this failure comes from the server and not from
    // validation.
    limit.save();
    ASSERT_TRUE(until([&] { return toasts.size() == 1 && !limit.saving(); }));
    EXPECT_TRUE(toasts[0][1].toBool());
}

TEST_F(DriveUploadLimitTest, PresetsReadInMegabytesOrWholeGigabytes)
{
    QStringList labels;
    for (const QVariant &p : DriveUploadLimitState::presets())
        labels << p.toMap().value(u"label"_s).toString();
    EXPECT_EQ(labels, (QStringList{u"100 MB"_s, u"500 MB"_s, u"1 GB"_s, u"2 GB"_s, u"5 GB"_s}));
    // A gigabyte is 1024 MB here, so the 1 GB label and the number sent agree.
    EXPECT_EQ(DriveUploadLimitState::presets().at(2).toMap().value(u"mb"_s).toInt(), 1024);
}

} // namespace
