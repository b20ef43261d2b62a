/*
 * Covers the wa tabs on two levels: plain functions that turn JSON into view rows and request
 * bodies, and tab states that run against a fake backend. In the second group a fixture registers
 * default answers, a test grants permissions, builds a state, waits for its first load and then
 * calls actions on it. What went out is read back from the backend's record of requests. Request
 * counts add up over a whole test, so an expected number includes the loads made earlier in it.
 * Registering a route again changes the answer for the requests that follow.
 */
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/wa/wa_broadcast_state.h"
#include "features/center/marketing/wa/wa_config_state.h"
#include "features/center/marketing/wa/wa_logs_state.h"
#include "features/center/marketing/wa/wa_records.h"
#include "features/center/marketing/wa/wa_schedules_state.h"
#include "features/center/marketing/wa/wa_send_state.h"
#include "features/center/marketing/wa/wa_status_state.h"
#include "features/center/marketing/wa/wa_templates_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FormPageState;
using velto::core::Json;
using velto::test::memberTexts;
namespace wa = velto::center::wa;

namespace {

// Wraps a payload in the success envelope. Answers that carry meta beside data, and failures, are
// written out by hand where they are needed.
Json ok(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

TEST(WaRecords, CounterBarAndAccount)
{
    struct Case
    {
        const char *stats;
        const char *counter;
        double progress;
        const char *account;
    } cases[] = {
        {R"({"daily_stats": {"sentToday": 5, "dailyLimit": 0}, "account": {}})", "5 / 0", 0, ""},
        {R"({"daily_stats": {"sentToday": 80, "dailyLimit": 50}})", "80 / 50", 1, ""},
        {R"({"daily_stats": {"sentToday": 25, "dailyLimit": 100},
             "account": {"pushName": "Velto", "id": "6281@c.us"}})",
         "25 / 100", 0.25, "Akun: Velto · 6281"},
        {R"({"account": {"pushName": "Velto", "id": "6281"}})", "0 / 0", 0, "Akun: Velto · 6281"},
    };
    for (const Case &c : cases) {
        const QVariantMap view = wa::statsView(Json::parse(c.stats));
        // The expected texts are UTF-8 literals with a middle dot in some of them, so they are
        // converted as such before comparing.
        EXPECT_EQ(view[u"counter"_s].toString(), QString::fromUtf8(c.counter)) << c.stats;
        EXPECT_DOUBLE_EQ(view[u"progress"_s].toDouble(), c.progress) << c.stats;
        EXPECT_EQ(view[u"account"_s].toString(), QString::fromUtf8(c.account)) << c.stats;
    }
    // The same numbers spelled out in words, separate from the form with the slash.
    EXPECT_EQ(wa::statsView(Json::parse(
                  R"({"daily_stats": {"sentToday": 2, "dailyLimit": 9}})"))[u"counterName"_s],
              u"2 dari 9"_s);
    // The state name is matched without regard to case, and an empty one does not count as
    // working.
    EXPECT_TRUE(wa::isWorking(u"working"_s));
    EXPECT_FALSE(wa::isWorking(u"SCAN_QR_CODE"_s));
    EXPECT_FALSE(wa::isWorking(QString()));
}

// Builds a real PNG of side by side pixels in memory, so the accepting case below uses a picture
// that truly decodes.
QString pngDataUrl(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray png;
    QBuffer out(&png);
    // The buffer has to be open for writing before the image is saved into it, otherwise the array
    // stays empty.
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

// Only a bounded image that decodes is drawn; anything else draws nothing.
TEST(WaRecords, QrPictureOnlyFromABoundedImage)
{
    // A 40 pixel square passes and keeps its PNG prefix.
    EXPECT_TRUE(wa::qrImageUrl(pngDataUrl(40)).startsWith(u"data:image/png;base64,"_s));
    // Refused for its media type, which is not an image.
    EXPECT_EQ(wa::qrImageUrl(u"data:text/html;base64,PGI+aGk8L2I+"_s), QString());
    // The right prefix alone is not enough; the payload has to decode as a picture too.
    EXPECT_EQ(wa::qrImageUrl(u"data:image/png;base64,bm90IGFuIGltYWdl"_s), QString());
    // The payload is 716800 characters long, to go past the size bound.
    EXPECT_EQ(wa::qrImageUrl(u"data:image/png;base64,"_s + QString(700 * 1024, u'A')), QString());
    // Without the base64 marker the text after the comma is not taken as picture data.
    EXPECT_EQ(wa::qrImageUrl(u"data:image/png,rawtext"_s), QString());
}

TEST(WaRecords, RowsOfTemplatesSchedulesAndLog)
{
    const QVariantMap system = wa::templateRow(Json::parse(R"({"name": "Pengingat",
        "body_template": "Halo\nDunia", "category": "hris", "trigger_type": "robot",
        "is_active": false, "is_system": true})"));
    // The line break in the body becomes a space, so the subtitle stays on one line.
    EXPECT_EQ(system[u"subtitle"_s], u"Halo Dunia"_s);
    // The category hris is shown by its label, while the trigger robot comes through as written.
    // The last part appears because is_system is true.
    EXPECT_EQ(system[u"meta"_s], u"SDM · robot · sistem"_s);
    EXPECT_EQ(system[u"badge"_s], u"Nonaktif"_s);
    // With neither category nor trigger the separator still stands alone, and no system mark
    // follows it.
    EXPECT_EQ(wa::templateRow(Json::parse(R"({"is_active": true})"))[u"meta"_s], u" · "_s);

    const QVariantMap schedule = wa::scheduleRow(Json::parse(R"({"name": "Harian",
        "template_name": "Pengingat", "schedule_type": "hourly", "target_type": "department"})"));
    // The target type is translated but the schedule type is shown as received. Run times that are
    // absent become dashes instead of empty gaps.
    EXPECT_EQ(schedule[u"subtitle"_s], u"Pengingat · hourly · Departemen"_s);
    EXPECT_EQ(schedule[u"meta"_s], u"Berikutnya — · terakhir —"_s);

    const QVariantMap failed = wa::logRow(Json::parse(R"({"recipient_phone": "6281",
        "message_body": "a\nb", "status": "failed", "error_message": "Nomor salah"})"));
    // No recipient name was given, so the title falls back to the phone number.
    EXPECT_EQ(failed[u"title"_s], u"6281"_s);
    EXPECT_EQ(failed[u"subtitle"_s], u"a b"_s);
    // The missing creation time shows as a dash, and the error text is appended after it.
    EXPECT_EQ(failed[u"meta"_s], u"6281 · — · Error: Nomor salah"_s);
    // The body keeps its line break for the full view; only the subtitle is flattened.
    EXPECT_EQ(failed[u"body"_s], u"a\nb"_s);
    const QVariantMap queued = wa::logRow(Json::parse(R"({"recipient_name": "Ayu",
        "recipient_phone": "6282", "template_slug": "promo", "created_at": "2026-03-02T01:05:00Z"})"));
    EXPECT_EQ(queued[u"title"_s], u"Ayu"_s);
    EXPECT_TRUE(queued[u"meta"_s].toString().startsWith(u"6282 · promo · "_s));
    // Pins only that a time replaces the dash, not how that time is written.
    EXPECT_FALSE(queued[u"meta"_s].toString().endsWith(u"—"_s));

    // Counts missing from the summary read as 0. The last tile joins two numbers, here 3 for
    // sent_today and 0 for the absent second one.
    EXPECT_EQ(memberTexts(wa::logTiles(Json::parse(R"({"total_sent": 12, "sent_today": 3})")),
                          u"value"_s),
              QStringList({u"12"_s, u"0"_s, u"0"_s, u"3/0"_s}));
    // Splits at commas, trims the pieces and drops blank ones, so the doubled and spaced commas
    // leave three names in their original order.
    EXPECT_EQ(wa::splitVariables(u" name, ,project ,, due_date "_s).dump(),
              R"(["name","project","due_date"])");
}

TEST(WaRecords, ConfigurationNeverShowsTheKey)
{
    // The answer only tells that a key is set, and the row turns that flag into a fixed mask. The
    // rows come in a fixed order, the key being at index 2, and absent settings give empty values
    // rather than missing rows.
    const QVariantList stored = wa::configRows(Json::parse(R"({"enabled": true,
        "api_url": "https://gw", "api_key_set": true, "max_daily_messages": 500,
        "min_delay_ms": 3000, "max_delay_ms": 9000})"));
    EXPECT_EQ(memberTexts(stored, u"value"_s),
              QStringList({u"Ya"_s, u"https://gw"_s, u"••••••"_s, QString(), u"500 pesan"_s,
                           u"3000–9000 ms"_s, QString(), QString()}));
    // Without the flag the key row is blank, so a mask means that a key is stored.
    EXPECT_EQ(wa::configRows(Json::parse(R"({"api_key": ""})"))[2].toMap()[u"value"_s], QString());

    // The stored key is never sent back; a typed one is, trimmed.
    const Json values = Json::parse(R"({"enabled": true, "api_url": " https://gw ", "api_key": "",
        "session_name": "s", "max_daily_messages": 10, "min_delay_ms": 1, "max_delay_ms": null,
        "reminder_cron": "0 8 * * *", "weekly_digest_cron": "0 7 * * 1"})");
    const Json kept = wa::WaConfigTabState::body(values);
    EXPECT_FALSE(kept.contains("api_key"));
    EXPECT_EQ(kept["api_url"], "https://gw");
    // An empty number is sent as an explicit null and remains a member of the body.
    EXPECT_TRUE(kept["max_delay_ms"].is_null());
    // Nine values go in and eight come out: only the blank key is left out.
    EXPECT_EQ(kept.size(), 8u);
    Json typed = values;
    typed["api_key"] = " rahasia ";
    EXPECT_EQ(wa::WaConfigTabState::body(typed)["api_key"], "rahasia");
}

TEST(WaRecords, TemplateAndScheduleBodies)
{
    // With true as the second argument the slug becomes part of the body. A blank description
    // turns into null, a null is_active into false, and the typed variable list into an array
    // without its blank piece.
    const Json made = wa::WaTemplatesTabState::body(
        Json::parse(R"({"name": "A", "slug": "a", "category": "general", "trigger_type": "manual",
            "body_template": "Hi {{name}}", "available_variables": "name, ,x", "description": " ",
            "is_active": null})"),
        true);
    // Json keeps members in the order they were added, so comparing the dumps also pins that
    // order, with the slug last.
    EXPECT_EQ(made.dump(), Json::parse(R"({"name": "A", "category": "general",
        "trigger_type": "manual", "body_template": "Hi {{name}}", "description": null,
        "available_variables": ["name", "x"], "is_active": false, "slug": "a"})")
                               .dump());
    const Json schedule = wa::WaSchedulesTabState::body(Json::parse(R"({"name": "J",
        "template_id": "t-1", "schedule_type": "daily", "cron_expression": "  ",
        "target_type": "department", "target_config": " {\"department\":\"X\"} ",
        "is_active": true})"));
    // A cron expression of spaces counts as not given and goes out as null.
    EXPECT_TRUE(schedule["cron_expression"].is_null());
    // The target configuration stays a string: it is trimmed but not parsed into an object.
    EXPECT_EQ(schedule["target_config"], R"({"department":"X"})");
    EXPECT_EQ(schedule["is_active"], true);
}

// Setup for the tab state tests. Its defaults describe a stopped session with a pairing code, two
// templates and an empty log; a test registers a route again when it needs a different answer.
class WaTest : public velto::test::ApiTest
{
protected:
    WaTest() : center(*client)
    {
        signIn();
        backend.onJson(
            "GET", path(u"/stats"_s), 200,
            ok({{"enabled", true}, {"daily_stats", {{"sentToday", 3}, {"dailyLimit", 10}}}}));
        backend.onJson("GET", path(u"/status"_s), 200,
                       ok({{"session", {{"name", "demo"}, {"status", "STOPPED"}}}}));
        // Fails by default, so the status tests also show that a number that cannot be loaded does
        // not fail the tab.
        backend.onJson("GET", path(u"/phone"_s), 500, {{"success", false}});
        // Plain text and not a data URL, which leads to the text form of the pairing code instead
        // of a picture.
        backend.onJson("GET", path(u"/qr"_s), 200, ok({{"qr", "PAIR-CODE-1"}}));
        for (const char *action : {"/session/start", "/session/stop"})
            backend.onJson("POST", path(QString::fromLatin1(action)), 200, ok(Json::object()));
        backend.onJson("PUT", path(u"/phone"_s), 200, ok(Json::object()));
        // One system template and one ordinary one, to tell their actions apart. The slash in the
        // second id shows whether ids are encoded when they go into a path.
        backend.onJson("GET", path(u"/templates"_s), 200,
                       ok(Json::parse(R"([{"id": "t-1", "name": "Sistem", "is_system": true},
                                          {"id": "t/2", "name": "Promo"}])")));
        backend.onJson("POST", path(u"/templates/generate-defaults"_s), 200, ok(Json::object()));
        backend.onJson("GET", path(u"/logs"_s), 200,
                       {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
        backend.onJson("GET", path(u"/logs/summary"_s), 200, ok({{"total_sent", 4}}));
    }
    static QString path(const QString &tail) { return u"/center/api/v1/wa"_s + tail; }
    // Replaces the session's permissions by registering a new answer and loading the session
    // again. It waits for that load, so a state built afterwards sees the new permissions. Calling
    // it again in the same test swaps the earlier set for the new one.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200, ok({{"permissions", permissions}}));
        velto::test::await(center.loadSession());
    }
    int count(const char *method, const QString &tail) { return backend.count(method, path(tail)); }
    // Finds the newest matching request by searching from the end. The path is compared without
    // its query, so filtered and unfiltered loads of a list match alike. At least one such request
    // must have been recorded, as the result is dereferenced without a check; the tests wait for a
    // count or a finished load first.
    const velto::test::RecordedRequest &last(const char *method, const QString &tail)
    {
        const auto &all = backend.requests();
        return *std::find_if(all.rbegin(), all.rend(), [&](const auto &r) {
            return r.method == method && r.path == path(tail);
        });
    }

    CenterApi center;
};

// Others see three tabs and a status without the session: no manager request is made, and a
// failed number reads as none.
TEST_F(WaTest, TabsAndStatusByPermission)
{
    grant({"operational:wa:view"});
    EXPECT_EQ(memberTexts(wa::WaBroadcastState(center).tabs(), u"label"_s),
              QStringList({u"Status"_s, u"Template"_s, u"Log"_s}));
    wa::WaStatusTabState status(center);
    // An empty placeholder means that the first load is over. Only then does a count of 0 for the
    // session request say something, since before that it might merely not have been sent yet.
    ASSERT_EVENTUALLY_EQ(status.placeholder(), QString());
    EXPECT_EQ(count("GET", u"/status"_s), 0);
    EXPECT_FALSE(status.isManager());
    EXPECT_EQ(status.phone(), QString());
    EXPECT_EQ(status.stats()[u"counter"_s], u"3 / 10"_s);

    grant({"operational:wa:manage"});
    EXPECT_EQ(wa::WaBroadcastState(center).tabs().size(), 6);
    // A new state is built after the second grant, so its first load already runs with the
    // manager's permission and includes the session.
    wa::WaStatusTabState managed(center);
    ASSERT_EVENTUALLY_EQ(managed.placeholder(), QString());
    EXPECT_EQ(managed.sessionStatus(), u"STOPPED"_s);
    EXPECT_FALSE(managed.isWorking());
}

TEST_F(WaTest, AFailedManagerLoadFailsTheTab)
{
    grant({"operational:wa:manage"});
    // The number's route fails here as well, but the previous test shows that a manager's tab
    // survives that. The failing session status is what turns this one into an error.
    backend.onJson("GET", path(u"/status"_s), 502,
                   {{"success", false}, {"message", "Gateway tidak terjangkau"}});
    wa::WaStatusTabState status(center);
    ASSERT_EVENTUALLY_EQ(status.placeholder(), u"error"_s);
    EXPECT_FALSE(status.failure().isEmpty());
}

// A start fetches everything again and shows the pairing code; a stop hides it; a blank number
// is removed with null.
TEST_F(WaTest, SessionActionsAndTheNumber)
{
    grant({"operational:wa:manage"});
    wa::WaStatusTabState status(center);
    ASSERT_EVENTUALLY_EQ(status.placeholder(), QString());
    // Attached after the first load, so the first message it records belongs to the start.
    QSignalSpy toasts(&status, &wa::WaTabState::toast);
    status.start();
    ASSERT_EVENTUALLY_TRUE(status.qrShown());
    EXPECT_EQ(status.qrText(), u"PAIR-CODE-1"_s);
    // The code is not an image, so it appears as text and the picture stays empty.
    EXPECT_EQ(status.qrImage(), QString());
    // One load came from building the state and the second from the start; the stop below adds the
    // third.
    ASSERT_EVENTUALLY_EQ(count("GET", u"/stats"_s), 2);
    EXPECT_EQ(toasts.first().at(0).toString(), u"Sesi dimulai"_s);
    status.stop();
    ASSERT_EVENTUALLY_TRUE(!status.qrShown());
    ASSERT_EVENTUALLY_EQ(count("GET", u"/stats"_s), 3);

    status.savePhone(u"   "_s);
    ASSERT_EVENTUALLY_EQ(count("PUT", u"/phone"_s), 1);
    // The member is present with null, which differs from leaving it out: the body still says that
    // the number changes.
    EXPECT_EQ(last("PUT", u"/phone"_s).json().dump(), R"({"phone":null})");

    // Has an image prefix but no drawable picture. It is reported by a message and must not fall
    // back to being shown as a pairing code.
    backend.onJson("GET", path(u"/qr"_s), 200, ok({{"qr", "data:image/png;base64,AAAA"}}));
    status.loadQr();
    ASSERT_EVENTUALLY_EQ(toasts.last().at(0).toString(), u"QR tidak dapat ditampilkan."_s);
    EXPECT_EQ(status.qrText(), QString());
}

TEST_F(WaTest, QuickSendTrimsAndKeepsTheNumber)
{
    backend.onJson("POST", path(u"/send"_s), 200, ok(Json::object()));
    wa::WaSendTabState send(center);
    QSignalSpy toasts(&send, &wa::WaSendTabState::toast);
    send.setPhone(u" 6281 "_s);
    send.setMessage(u"  \n "_s);
    send.send();
    // Checked without waiting: the message is validated inside the call, and the count of 1
    // further down shows that this attempt sent no request.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0].at(0).toString(), u"Nomor dan pesan wajib diisi."_s);
    send.setMessage(u"\n Halo\nsemua \n"_s);
    send.send();
    // The second call comes while the first is still under way and is dropped, so one message goes
    // out and not two.
    send.send();
    EXPECT_TRUE(send.isBusy());
    ASSERT_EVENTUALLY_TRUE(!send.isBusy());
    EXPECT_EQ(count("POST", u"/send"_s), 1);
    // Outer spaces and line breaks are trimmed in the request, while the break inside the message
    // survives.
    EXPECT_EQ(last("POST", u"/send"_s).json().dump(),
              R"({"phone":"6281","message":"Halo\nsemua"})");
    // Success clears the message but leaves the number as typed, spaces included, ready for the
    // next message.
    EXPECT_EQ(send.message(), QString());
    EXPECT_EQ(send.phone(), u" 6281 "_s);

    backend.onJson("POST", path(u"/send"_s), 500,
                   {{"success", false}, {"message", "Antrean penuh"}});
    send.setMessage(u"Lagi"_s);
    send.send();
    ASSERT_EVENTUALLY_TRUE(!send.isBusy());
    // A failed send keeps the text, so it can be sent again without retyping.
    EXPECT_EQ(send.message(), u"Lagi"_s);

    // The number is taken from the entry's raw record. Without one there, the person's name goes
    // into the message instead.
    send.choose(QVariantMap{{u"id"_s, u"e1"_s}, {u"name"_s, u"Ayu"_s}, {u"raw"_s, QVariantMap()}});
    EXPECT_EQ(toasts.last().at(0).toString(), u"Ayu belum punya nomor."_s);
    send.choose(QVariantMap{{u"id"_s, u"e2"_s},
                            {u"name"_s, u"Budi"_s},
                            {u"raw"_s, QVariantMap{{u"phone"_s, u"6289"_s}}}});
    EXPECT_EQ(send.phone(), u"6289"_s);
}

TEST_F(WaTest, TemplatesSheetFilterAndDefaults)
{
    grant({"operational:wa:view"});
    wa::WaTemplatesTabState viewer(center);
    ASSERT_EVENTUALLY_EQ(viewer.placeholder(), QString());
    // With no category chosen the parameter is left out altogether, not sent empty.
    EXPECT_FALSE(last("GET", u"/templates"_s).query.hasQueryItem(u"category"_s));
    // Without the manage permission a template can only be previewed.
    EXPECT_EQ(memberTexts(viewer.sheet(u"t/2"_s)[u"rows"_s].toList(), u"id"_s),
              QStringList({u"preview"_s}));

    grant({"operational:wa:manage"});
    wa::WaTemplatesTabState manager(center);
    ASSERT_EVENTUALLY_EQ(manager.placeholder(), QString());
    // A system template can be edited but offers no delete, unlike the ordinary one below.
    EXPECT_EQ(memberTexts(manager.sheet(u"t-1"_s)[u"rows"_s].toList(), u"id"_s),
              QStringList({u"preview"_s, u"edit"_s}));
    EXPECT_EQ(memberTexts(manager.sheet(u"t/2"_s)[u"rows"_s].toList(), u"id"_s),
              QStringList({u"preview"_s, u"edit"_s, u"delete"_s}));
    manager.setCategory(u"hris"_s);
    // The loads add up over both states: one by the viewer, one by the manager and one for the new
    // category.
    ASSERT_EVENTUALLY_EQ(count("GET", u"/templates"_s), 3);
    EXPECT_EQ(last("GET", u"/templates"_s).query.queryItemValue(u"category"_s), u"hris"_s);

    QSignalSpy toasts(&manager, &wa::WaTabState::toast);
    manager.generateDefaults();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    // The answer holds no count, which reads as 0 in the message.
    EXPECT_EQ(toasts[0].at(0).toString(), u"0 template bawaan ditambahkan"_s);

    // The id goes into the path as one segment.
    backend.onJson("POST", path(u"/templates/t%2F2/preview"_s), 200, ok({{"preview", "Halo Ayu"}}));
    QSignalSpy previews(&manager, &wa::WaTemplatesTabState::previewReady);
    manager.preview(u"t/2"_s);
    ASSERT_EVENTUALLY_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].at(1).toString(), u"Halo Ayu"_s);

    QList<FormPageState *> forms;
    QObject::connect(&manager, &wa::WaTabState::formRequested,
                     [&forms](FormPageState *form) { forms.append(form); });
    // The form arrives within the call, as the record is already in the loaded list. The schedule
    // form further down has to be waited for instead.
    manager.edit(u"t-1"_s);
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0]->title(), u"Ubah template"_s);
    EXPECT_TRUE(forms[0]->fields()[0].toMap()[u"readOnly"_s].toBool());
    EXPECT_NE(forms[0]->fields()[1].toMap()[u"key"_s], u"slug"_s);
}

TEST_F(WaTest, SchedulesFormWaitsForTheTemplatesAndRunsWithoutReload)
{
    backend.onJson("GET", path(u"/schedules"_s), 200,
                   ok(Json::parse(R"([{"id": "s-1", "name": "Harian", "is_active": true}])")));
    backend.onJson("POST", path(u"/schedules/s-1/trigger"_s), 200, ok(Json::object()));
    wa::WaSchedulesTabState schedules(center);
    ASSERT_EVENTUALLY_EQ(schedules.placeholder(), QString());
    QSignalSpy toasts(&schedules, &wa::WaTabState::toast);
    schedules.trigger(u"s-1"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0].at(0).toString(), u"Broadcast dijalankan"_s);
    // Running a schedule does not fetch the list again, so the count stays at the one load made
    // when the state was built.
    EXPECT_EQ(count("GET", u"/schedules"_s), 1);

    QList<FormPageState *> forms;
    QObject::connect(&schedules, &wa::WaTabState::formRequested,
                     [&forms](FormPageState *form) { forms.append(form); });
    // The form is offered only after the templates have been fetched. An empty list still opens
    // it, but the required template is then missing and the submit stops at that field.
    backend.onJson("GET", path(u"/templates"_s), 200, ok(Json::array()));
    schedules.create();
    ASSERT_EVENTUALLY_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0]->title(), u"Jadwal baru"_s);
    forms[0]->submit();
    EXPECT_EQ(forms[0]->errors()[u"template_id"_s], u"Wajib diisi"_s);

    backend.onJson("GET", path(u"/templates"_s), 500, {{"success", false}});
    schedules.create();
    // The first message came from the trigger, the second from the failed template load. The form
    // count stays at 1, so no form opens without its templates.
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(forms.size(), 1);
}

// The list reloads between opening a record's sheet and confirming (a new record now stands first):
// every action still reaches the record that was opened, and one no longer listed opens nothing.
TEST_F(WaTest, ActionsReachTheRecordOpenedAcrossAReload)
{
    grant({"operational:wa:manage"});
    backend.onJson("GET", path(u"/schedules"_s), 200,
                   ok(Json::parse(R"([{"id": "s-1", "name": "Harian"},
                                      {"id": "s-2", "name": "Mingguan"}])")));
    wa::WaSchedulesTabState schedules(center);
    ASSERT_EVENTUALLY_EQ(schedules.rows().size(), 2);
    // The id is kept, not the position. After the reload s-2 moves from index 1 to index 2 and s-1
    // takes its place, so an action that went by position would hit the wrong record.
    const QString opened = schedules.rows()[1].toMap()[u"id"_s].toString();
    ASSERT_EQ(opened, u"s-2"_s);
    backend.onJson(
        "GET", path(u"/schedules"_s), 200,
        ok(Json::parse(R"([{"id": "s-9", "name": "Baru"}, {"id": "s-1", "name": "Harian"},
                                      {"id": "s-2", "name": "Mingguan"}])")));
    schedules.reload();
    ASSERT_EVENTUALLY_EQ(schedules.rows().size(), 3);
    backend.onJson("POST", path(u"/schedules/s-2/trigger"_s), 200, ok(Json::object()));
    backend.onJson("PATCH", path(u"/schedules/s-2/toggle"_s), 200, ok(Json::object()));
    backend.onJson("DELETE", path(u"/schedules/s-2"_s), 200, ok(Json::object()));
    schedules.trigger(opened);
    // Waits for the request before the next action, so the three do not overlap.
    ASSERT_EVENTUALLY_EQ(count("POST", u"/schedules/s-2/trigger"_s), 1);
    schedules.setActive(opened, false);
    ASSERT_EVENTUALLY_EQ(count("PATCH", u"/schedules/s-2/toggle"_s), 1);
    schedules.remove(opened);
    ASSERT_EVENTUALLY_EQ(count("DELETE", u"/schedules/s-2"_s), 1);
    EXPECT_EQ(count("POST", u"/schedules/s-9/trigger"_s) + count("DELETE", u"/schedules/s-1"_s), 0);

    QList<FormPageState *> forms;
    QObject::connect(&schedules, &wa::WaTabState::formRequested,
                     [&forms](FormPageState *form) { forms.append(form); });
    // Asked for first, so a form opened for the unknown id would be counted along with the one for
    // s-2.
    schedules.edit(u"s-gone"_s);
    schedules.edit(opened);
    ASSERT_EVENTUALLY_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0]->textOf(u"name"_s), u"Mingguan"_s);

    wa::WaTemplatesTabState templates(center);
    ASSERT_EVENTUALLY_EQ(templates.rows().size(), 2);
    backend.onJson("GET", path(u"/templates"_s), 200,
                   ok(Json::parse(R"([{"id": "t-3", "name": "Baru"}, {"id": "t-1", "name": "Sistem",
                                      "is_system": true}, {"id": "t/2", "name": "Promo"}])")));
    templates.reload();
    ASSERT_EVENTUALLY_EQ(templates.rows().size(), 3);
    EXPECT_EQ(templates.sheet(u"t/2"_s)[u"title"_s], u"Promo"_s);
    // An id that is not in the list gives an empty sheet rather than the sheet of another record.
    EXPECT_TRUE(templates.sheet(u"t-gone"_s).isEmpty());
    backend.onJson("DELETE", path(u"/templates/t%2F2"_s), 200, ok(Json::object()));
    templates.remove(u"t/2"_s);
    ASSERT_EVENTUALLY_EQ(count("DELETE", u"/templates/t%2F2"_s), 1);
    // After the reload t-3 stands first, so it would be hit if the delete went by an old position.
    EXPECT_EQ(count("DELETE", u"/templates/t-3"_s), 0);
}

// Empty filters stay out of the query; a filter refreshes the list, never the totals.
TEST_F(WaTest, LogFiltersKeepTheTotals)
{
    wa::WaLogsTabState logs(center);
    ASSERT_EVENTUALLY_EQ(logs.tiles().size(), 4);
    // The starting point for the counts below: each filter change adds one list request, from 1 up
    // to 4.
    ASSERT_EVENTUALLY_EQ(count("GET", u"/logs"_s), 1);
    EXPECT_FALSE(last("GET", u"/logs"_s).query.hasQueryItem(u"status"_s));
    EXPECT_EQ(last("GET", u"/logs"_s).query.queryItemValue(u"per_page"_s), u"30"_s);
    logs.setStatus(u"failed"_s);
    ASSERT_EVENTUALLY_EQ(count("GET", u"/logs"_s), 2);
    EXPECT_EQ(last("GET", u"/logs"_s).query.queryItemValue(u"status"_s), u"failed"_s);
    logs.setTrigger(u"manual"_s);
    ASSERT_EVENTUALLY_EQ(count("GET", u"/logs"_s), 3);
    // Clearing the status removes its parameter again, while the trigger filter set before stays
    // in force.
    logs.setStatus(QString());
    ASSERT_EVENTUALLY_EQ(count("GET", u"/logs"_s), 4);
    EXPECT_FALSE(last("GET", u"/logs"_s).query.hasQueryItem(u"status"_s));
    EXPECT_EQ(last("GET", u"/logs"_s).query.queryItemValue(u"trigger_type"_s), u"manual"_s);
    // The totals were loaded once, although the list has been fetched four times by now.
    EXPECT_EQ(count("GET", u"/logs/summary"_s), 1);
}

// The configuration form masks the key, starts without it and sends it only when typed.
TEST_F(WaTest, ConfigurationFormKeepsTheKeyWriteOnly)
{
    // As in the rows above, the answer says that a key exists but does not contain it.
    backend.onJson("GET", path(u"/config"_s), 200,
                   ok({{"enabled", true},
                       {"api_url", "https://gw"},
                       {"api_key_set", true},
                       {"session_name", "demo"},
                       {"max_daily_messages", 5},
                       {"min_delay_ms", 1},
                       {"max_delay_ms", 2},
                       {"reminder_cron", "a"},
                       {"weekly_digest_cron", "b"}}));
    backend.onJson("PUT", path(u"/config"_s), 200, ok(Json::object()));
    wa::WaConfigTabState config(center);
    ASSERT_EVENTUALLY_EQ(config.placeholder(), QString());
    QList<FormPageState *> forms;
    QObject::connect(&config, &wa::WaTabState::formRequested,
                     [&forms](FormPageState *form) { forms.append(form); });
    config.edit();
    ASSERT_EQ(forms.size(), 1);
    // The key is the third field of the form, the same position it has among the configuration
    // rows.
    const QVariantMap key = forms[0]->fields()[2].toMap();
    EXPECT_TRUE(key[u"masked"_s].toBool());
    EXPECT_EQ(forms[0]->textOf(u"api_key"_s), QString());
    // Submitted untouched. The empty key does not block the form, and leaving it out of the body
    // means that nothing is sent in place of the stored one.
    forms[0]->submit();
    ASSERT_EVENTUALLY_EQ(count("PUT", u"/config"_s), 1);
    EXPECT_FALSE(last("PUT", u"/config"_s).json().contains("api_key"));
    // A successful save loads the configuration again, which makes the second request.
    ASSERT_EVENTUALLY_EQ(count("GET", u"/config"_s), 2);
}

} // namespace
