#include "core/features/feature_registry.h"

#include "core/features/feature_set.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::AppFeature;
using velto::core::FeatureCategory;
using velto::core::FeatureRegistry;
using velto::core::FeatureSet;
using velto::core::Json;
using velto::core::Me;
using velto::core::RouteNode;

namespace {

struct Row
{
    const char *key;
    const char *label;
    const char *category;
    const char *routes; // separated by spaces
};

// Every built-in feature as the catalogue defines it, in table order.
const Row kTable[] = {
    {"chat", "Pesan", "communication", "/chat"},
    {"meet_now", "Meeting Sekarang", "communication", "/meet/now"},
    {"meet", "Meeting", "communication", "/meet"},
    {"org_structure", "Struktur Jabatan", "communication", "/people/structure"},
    {"people", "Karyawan", "communication", "/people"},
    {"mail", "Email", "communication", "/mail"},
    {"announcements", "Pengumuman", "communication", "/announcements"},
    {"feed", "Feed", "communication", "/social /feed"},
    {"absensi", "Diradiv", "work", "/absensi"},
    {"tasks", "Tugas", "work", "/office/tasks /tasks"},
    {"leave", "Cuti & Izin", "work", "/office/leave /leave /cuti"},
    {"timesheet", "Timesheet", "work", "/office/timesheet"},
    {"office", "Kerja & Kantor", "work", "/office"},
    {"approvals", "Persetujuan", "work", "/office/requests?tab=approvals"},
    {"reimburse", "Reimburse", "work", "/center/reimbursements"},
    {"idcard", "ID Card", "work", "/idcard"},
    {"idcard_scan", "Pindai ID Card", "work", "/idcard/scan"},
    {"personal_data", "Data Pribadi Saya", "work", "/personal-data"},
    {"jobs", "Lowongan", "work", "/jobs"},
    {"payslip", "Slip Gaji", "work", "/center"},
    {"travel", "Perjalanan Dinas", "work", "/travel /trips"},
    {"mobility", "Mobilisasi", "work", "/mobility"},
    {"mobility_review", "Tinjau Mobilisasi", "work", "/mobility?tab=review"},
    {"activity", "Aktivitas", "fun", "/activity"},
    {"notes", "Catatan", "work", "/notes"},
    {"calendar", "Kalender", "work", "/calendar"},
    {"reminders", "Pengingat", "work", "/reminders"},
    {"recorder", "Perekam Rapat", "work", "/recorder"},
    {"absensi_manage", "Kelola Diradiv", "work", "/absensi/manage"},
    {"reimburse_approve", "Setujui Reimburse", "work", "/center/reimbursements?tab=1"},
    {"projects", "Projek", "office", "/center/projects"},
    {"project_dashboard", "Dashboard Projek", "office", "/insights/projects"},
    {"kanban", "Kanban", "office", "/kanban"},
    {"map", "Peta", "office", "/maps /map"},
    {"project_locations", "Lokasi Projek", "office", "/center/locations"},
    {"contract_reminders", "Kontrak & Sertifikat", "office", "/insights/compliance"},
    {"asset_scan", "Pindai Aset", "office", "/center/assets/scan"},
    {"assets", "Aset", "office", "/center/assets"},
    {"delivery_orders", "Surat Jalan", "office", "/center/delivery-orders"},
    {"tracker", "Activity Tracker", "office", "/center/tracker"},
    {"ops_overview", "Ringkasan Ops", "office", "/center/ops-overview"},
    {"drive", "Drive", "documents", "/drive"},
    {"my_documents", "Dokumen saya", "documents", "/documents/mine"},
    {"letter_sign", "Tanda Tangan", "documents", "/center/letters?tab=sign"},
    {"letters", "Surat & TTE", "documents", "/center/letters"},
    {"editor", "Studio Editor", "documents", "/editor"},
    {"pdf_tools", "Alat PDF", "documents", "/pdf-tools"},
    {"doc_scanner", "Scan Dokumen", "documents", "/scan"},
    {"letter_verify", "Verifikasi Dokumen", "documents", "/center/verify"},
    {"assistant", "Resepsionis", "assistant", "/assistant"},
    {"ai", "Velto AI", "assistant", "/ai"},
    {"search", "Cari Semua", "assistant", "/search"},
    {"briefing", "Briefing", "assistant", "/briefing"},
    {"assessment", "Asesmen Kearsipan", "learning", "/assessment"},
    {"assessment_materi", "Materi Belajar", "learning", "/assessment/materi"},
    {"assessment_history", "Riwayat & Sertifikat", "learning", "/assessment/history"},
    {"engage", "Vivu Vuzida", "fun", "/engage"},
    {"kudos", "Kudos", "fun", "/engage/kudos"},
    {"celebrations", "Hari Spesial", "fun", "/engage/celebrations"},
    {"forms", "Formulir", "work", "/forms"},
    {"polls", "Polling", "fun", "/engage/polls"},
    {"events", "Acara", "fun", "/engage/events"},
    {"games", "Game", "fun", "/games"},
    {"tournaments", "Turnamen", "fun", "/engage/tournaments"},
    {"badges", "Lencana & Streak", "fun", "/engage/badges"},
    {"leaderboard", "Papan Peringkat", "fun", "/engage/leaderboard"},
    {"tender_radar", "Radar Tender", "business", "/insights/tenders"},
    {"crm", "CRM", "business", "/center/crm"},
    {"leads", "Leads", "business", "/center/leads"},
    {"campaigns", "Kampanye", "business", "/center/campaigns"},
    {"ads_metrics", "Metrik Iklan", "business", "/center/ads"},
    {"wa_broadcast", "WA Broadcast", "business", "/center/wa"},
    {"marketing_overview", "Ringkasan Marketing", "business", "/center/marketing-overview"},
    {"finance", "Keuangan", "business", "/center/finance"},
    {"tax", "Pajak", "business", "/center/taxes"},
    {"payroll", "Payroll", "business", "/center/payroll"},
    {"personal_data_hr", "Verifikasi Data Pribadi", "business", "/personal-data/hr"},
    {"employees", "Pegawai", "business", "/center/employees"},
    {"hr_dashboard", "Dashboard HR", "business", "/office/hr"},
    {"recruitment", "Rekrutmen", "business", "/careers"},
    {"departments", "Departemen", "business", "/center/departments"},
    {"subscriptions", "Langganan", "business", "/center/subscriptions"},
    {"hris_overview", "Ringkasan SDM", "business", "/center/hris-overview"},
    {"admin_banners", "Banner Beranda", "admin", "/banners/admin"},
    {"usage_stats", "Statistik Aplikasi", "admin", "/usage-stats"},
    {"screen_time", "Waktu Layar Saya", "more", "/screen-time"},
    {"engage_admin", "Kelola Kuis", "admin", "/engage/admin/quiz"},
    {"superadmin_panel", "Panel Superadmin", "admin", "/superadmin"},
    {"center_web", "Center Web", "admin", ""},
    {"app_update", "Pembaruan Aplikasi", "more", "/update"},
};

QStringList keysOf(const std::vector<AppFeature> &features)
{
    QStringList keys;
    for (const AppFeature &feature : features)
        keys.append(feature.key);
    return keys;
}

FeatureSet serverSet(const Json &answer)
{
    return FeatureSet::parse(answer);
}

class FeatureRegistryTest : public ::testing::Test
{
protected:
    void TearDown() override { FeatureRegistry::clearRouter(); }
};

TEST_F(FeatureRegistryTest, TableHoldsEveryFeatureWithKeyLabelCategoryAndRoutes)
{
    const auto &features = FeatureRegistry::features();
    ASSERT_EQ(features.size(), std::size(kTable));
    for (std::size_t i = 0; i < features.size(); ++i) {
        const AppFeature &feature = features[i];
        const Row &row = kTable[i];
        EXPECT_EQ(feature.key, QString::fromUtf8(row.key)) << i;
        EXPECT_EQ(feature.label, QString::fromUtf8(row.label)) << row.key;
        EXPECT_EQ(FeatureRegistry::categoryInfo(feature.category).key,
                  QString::fromUtf8(row.category))
            << row.key;
        EXPECT_EQ(feature.routes.join(u' '), QString::fromUtf8(row.routes)) << row.key;
    }
    const AppFeature *chat = FeatureRegistry::byKey(u"chat"_s);
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->tab);
    EXPECT_EQ(chat->badgeKey, u"chat"_s);
    EXPECT_EQ(chat->weight, 96);
    EXPECT_TRUE(FeatureRegistry::byKey(u"search"_s)->alwaysOn);
    EXPECT_EQ(FeatureRegistry::byKey(u"engage"_s)->anyOf.size(), 7);
    EXPECT_FALSE(FeatureRegistry::byKey(u"center_web"_s)->url.isEmpty());
    EXPECT_EQ(FeatureRegistry::byKey(u"web:crm"_s), nullptr);
}

TEST_F(FeatureRegistryTest, CategoriesInOrderWithChipLabelsAndColours)
{
    QStringList labels, chips;
    for (const auto &info : FeatureRegistry::categories()) {
        labels.append(info.label);
        chips.append(info.chipLabel);
    }
    EXPECT_EQ(labels,
              (QStringList{u"Komunikasi"_s, u"Kerja Harian"_s, u"Kantor & Projek"_s,
                           u"Dokumen & Surat"_s, u"Asisten & AI"_s, u"Belajar & Asesmen"_s,
                           u"Vivu Vuzida"_s, u"Bisnis & Keuangan"_s, u"Admin"_s, u"Lainnya"_s}));
    EXPECT_EQ(chips[2], u"Kantor"_s);
    EXPECT_EQ(chips[6], u"Vivu Vuzida"_s);
    const auto &more = FeatureRegistry::categoryInfo(FeatureCategory::More);
    EXPECT_EQ(more.color(false), QColor(u"#1C344F"_s));
    EXPECT_EQ(more.color(true), QColor(u"#8197B0"_s));
    // An accent wins; in dark mode it is blended 28 % towards white.
    const AppFeature *kudos = FeatureRegistry::byKey(u"kudos"_s);
    EXPECT_EQ(kudos->tint(false), QColor(u"#C1356F"_s));
    EXPECT_EQ(kudos->tint(true), QColor(0xD2, 0x6E, 0x97));
    EXPECT_EQ(FeatureRegistry::byKey(u"drive"_s)->tint(true), QColor(u"#D2A46C"_s));
}

TEST_F(FeatureRegistryTest, LocalRulesDecideWithoutAServerSet)
{
    Me me;
    me.apps.push_back({u"velto-meet"_s, u"Meet"_s, {}, {}, {}, {}, {}, u"meet"_s});
    me.apps.push_back({u"crm"_s, u"CRM Web"_s, u"Klien"_s, u"https://crm.example/"_s, u"admin"_s,
                       u"#123456"_s, std::nullopt, std::nullopt});
    me.services.push_back({u"velto-ai"_s, u"AI"_s, {}, u"https://ai.example/"_s, {}, {}});
    me.services.push_back({u"wiki"_s, u"Wiki"_s, {}, u"https://wiki.example/"_s, {}, {}});
    me.services.push_back({u"empty"_s, u"Kosong"_s, {}, QString(), {}, {}});

    const auto visible = FeatureRegistry::visibleFor(&me, FeatureSet::empty());
    EXPECT_EQ(keysOf(visible),
              (QStringList{u"meet_now"_s,    u"meet"_s,      u"announcements"_s, u"personal_data"_s,
                           u"jobs"_s,        u"notes"_s,     u"reminders"_s,     u"recorder"_s,
                           u"editor"_s,      u"pdf_tools"_s, u"doc_scanner"_s,   u"letter_verify"_s,
                           u"search"_s,      u"engage"_s,    u"kudos"_s,         u"celebrations"_s,
                           u"forms"_s,       u"polls"_s,     u"events"_s,        u"games"_s,
                           u"tournaments"_s, u"badges"_s,    u"leaderboard"_s,   u"screen_time"_s,
                           u"app_update"_s,  u"web:crm"_s,   u"svc:wiki"_s}));
    const AppFeature &web = visible[visible.size() - 2];
    EXPECT_EQ(web.url, u"https://crm.example/"_s);
    EXPECT_TRUE(web.admin);
    EXPECT_EQ(web.weight, 8);
    EXPECT_EQ(web.color, u"#123456"_s);
    EXPECT_EQ(visible.back().weight, 6);
    EXPECT_TRUE(FeatureRegistry::visibleFor(nullptr, FeatureSet::empty()).empty());
}

TEST_F(FeatureRegistryTest, ServerSetAloneDecidesAndOffHidesEvenEnabledKeys)
{
    const Me me; // no applications at all
    const FeatureSet set =
        serverSet({{"features",
                    {"chat", "leave", "kudos", "drive", "activity", "people_manage", "center_web"}},
                   {"off", {{"drive", nullptr}}}});
    const QStringList keys = keysOf(FeatureRegistry::visibleFor(&me, set));
    EXPECT_EQ(keys, (QStringList{u"chat"_s, u"leave"_s, u"office"_s, u"approvals"_s, u"search"_s,
                                 u"engage"_s, u"kudos"_s, u"hr_dashboard"_s, u"center_web"_s}));
}

TEST_F(FeatureRegistryTest, LocationsMapToTheLongestOwningRoute)
{
    struct Case
    {
        QString location;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {u"/center/assets/scan/123"_s, u"asset_scan"_s},
        {u"/center/assets/7?tab=log"_s, u"assets"_s},
        {u"/center/projects"_s, u"projects"_s},
        {u"/center"_s, u"payslip"_s},
        {u"/center/unknown"_s, std::nullopt},
        {u"/office/requests?tab=approvals"_s, std::nullopt},
        {u"/office/tasks/5"_s, u"tasks"_s},
        {u"/chat/stories/9"_s, u"stories"_s},
        {u"/chat/abc"_s, u"chat"_s},
        {u"/superadmin/flags"_s, u"superadmin_panel"_s},
        {u"/feed"_s, u"feed"_s},
        {u"/work"_s, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FeatureRegistry::featureKeyForPath(c.location), c.key)
            << c.location.toStdString();

    const FeatureSet set =
        serverSet({{"features", {"chat"}},
                   {"off", {{"chat", "Sedang perawatan"}, {"superadmin_panel", ""}}}});
    EXPECT_EQ(FeatureRegistry::blockedKeyFor(u"/chat/abc?x=1"_s, set), u"chat"_s);
    EXPECT_EQ(FeatureRegistry::blockedKeyFor(u"/superadmin"_s, set), std::nullopt);
    EXPECT_EQ(FeatureRegistry::blockedKeyFor(u"/meet"_s, set), std::nullopt);
    EXPECT_EQ(FeatureRegistry::blockedKeyFor(u"/chat"_s, serverSet({{"features", {"chat"}}})),
              std::nullopt);
}

TEST_F(FeatureRegistryTest, KnownPathsFollowTheRegisteredRouteTree)
{
    EXPECT_TRUE(FeatureRegistry::isKnownPath(u"/anything"_s));
    EXPECT_EQ(FeatureRegistry::resolveRoute({u"/social"_s, u"/feed"_s}), u"/social"_s);

    FeatureRegistry::registerRouter(
        {RouteNode{u"/login"_s, false, {}},
         RouteNode{
             QString(),
             true,
             {RouteNode{u"/"_s, false, {}},
              RouteNode{u"/chat"_s, false, {RouteNode{u":id"_s, false, {}}}},
              RouteNode{u"/office"_s,
                        false,
                        {RouteNode{u"requests"_s, false, {}}, RouteNode{u"tasks"_s, false, {}}}}}},
         RouteNode{u"/feed"_s, false, {}}});
    EXPECT_TRUE(FeatureRegistry::isKnownPath(u"/chat/abc"_s));
    EXPECT_FALSE(FeatureRegistry::isKnownPath(u"/chat/"_s));
    EXPECT_FALSE(FeatureRegistry::isKnownPath(u"/chat/abc/def"_s));
    EXPECT_TRUE(FeatureRegistry::isKnownPath(u"/office/requests"_s));
    EXPECT_FALSE(FeatureRegistry::isKnownPath(u"/social"_s));
    EXPECT_EQ(FeatureRegistry::resolveRoute({u"/social"_s, u"/feed"_s}), u"/feed"_s);
    EXPECT_EQ(FeatureRegistry::byKey(u"approvals"_s)->route(), u"/office/requests?tab=approvals"_s);
    EXPECT_EQ(FeatureRegistry::byKey(u"leave"_s)->route(), std::nullopt);

    // A feature without a known route and without an address is not listed.
    const Me me;
    const QStringList keys =
        keysOf(FeatureRegistry::visibleFor(&me, serverSet({{"features", {"chat", "leave"}}})));
    EXPECT_TRUE(keys.contains(u"chat"_s));
    EXPECT_FALSE(keys.contains(u"leave"_s));
    EXPECT_TRUE(keys.contains(u"approvals"_s));
}

TEST_F(FeatureRegistryTest, SearchNeedsEveryWordInTheTexts)
{
    const AppFeature *payslip = FeatureRegistry::byKey(u"payslip"_s);
    EXPECT_TRUE(payslip->matches(u"  Slip   gaji "_s));
    EXPECT_TRUE(payslip->matches(QString()));
    EXPECT_TRUE(payslip->matches(u"kerja harian"_s)); // the category's label
    EXPECT_FALSE(payslip->matches(u"gaji cuti"_s));
    EXPECT_FALSE(payslip->matches(u"payslip_"_s)); // the key is not searched
}

TEST(FeatureSet, ParsesEveryMemberAndRefusesWrongShapes)
{
    const FeatureSet set =
        FeatureSet::parse({{"features", {"chat", 7}},
                           {"version", 12},
                           {"context", {{"tier", "internal"}}},
                           {"computedAt", "2026-03-02T08:00:00.000Z"},
                           {"off", {{"drive", nullptr}, {"mail", "Dimatikan admin"}}},
                           {"beta", nullptr},
                           {"flagsVersion", "f9"},
                           {"tokenStale", false}});
    EXPECT_TRUE(set.fromServer);
    EXPECT_FALSE(set.loading);
    EXPECT_TRUE(set.has(u"chat"_s));
    EXPECT_TRUE(set.has(u"7"_s));
    EXPECT_EQ(set.version, u"12"_s);
    EXPECT_EQ((*set.context)["tier"], "internal");
    ASSERT_TRUE(set.computedAt);
    EXPECT_EQ(set.computedAt->toMSecsSinceEpoch(),
              QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC).toMSecsSinceEpoch());
    EXPECT_EQ(set.offMessage(u"drive"_s), QString());
    EXPECT_EQ(set.offMessage(u"mail"_s), u"Dimatikan admin"_s);
    EXPECT_TRUE(set.beta.isEmpty());
    EXPECT_EQ(set.flagsVersion, u"f9"_s);

    const FeatureSet bare = FeatureSet::parse(Json::object(), true);
    EXPECT_TRUE(bare.loading);
    EXPECT_TRUE(bare.features.isEmpty());
    EXPECT_EQ(bare.version, std::nullopt);
    EXPECT_FALSE(bare.computedAt);
    EXPECT_THROW((void)FeatureSet::parse({{"features", "chat"}}), std::invalid_argument);
    EXPECT_THROW((void)FeatureSet::parse({{"beta", {{"a", 1}}}}), std::invalid_argument);
}

} // namespace
