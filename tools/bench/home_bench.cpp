// Time from the arrival of a large home summary to Home's next rendered frame: 200 feed entries
// spread over the announcement, chat and file lists, every block present, and a catalogue that
// fills nine categories (grid, explorer and tips all built).
#include "core/auth/auth_controller.h"
#include "core/features/features_controller.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/home/home_screen_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

using velto::core::Json;

namespace {

Json largeSummary(int entries)
{
    Json summary = Json::parse(R"({
      "greeting": "Selamat pagi",
      "attendance": {"enabled": true, "data": {"today": {"jam_masuk": "07:58:10"},
        "pegawai": {"proyek": "Gedung A", "jadwal": {"jam_masuk": "08:00", "jam_pulang": "17:00"}}}},
      "chat": {"enabled": true, "unread": 12, "top": []},
      "meetings": {"enabled": true, "next": {"title": "Rapat mingguan", "startsAt": "2026-03-02T09:00:00Z",
        "hostName": "Ayu", "durationMinutes": 45, "url": "https://meet.example.invalid/r/1"}},
      "drive": {"enabled": true, "recent": []},
      "announcements": {"pending": 3, "latest": []},
      "motivation": {"quote": "Kerja rapi hari ini, tenang esok hari.", "type": "masuk"}
    })");
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 3) {
        case 0:
            summary["announcements"]["latest"].push_back({{"title", "Pengumuman " + n},
                                                          {"created_at", "2026-03-01T09:00:00Z"},
                                                          {"acked", i % 2 == 0},
                                                          {"require_ack", true}});
            break;
        case 1:
            summary["chat"]["top"].push_back({{"name", "Rekan " + n},
                                              {"lastMessage", "Pesan terakhir " + n},
                                              {"unread", i % 5}});
            break;
        default:
            summary["drive"]["recent"].push_back({{"name", "Berkas " + n + ".pdf"},
                                                  {"size", 1024 * i},
                                                  {"updatedAt", "2026-03-01T09:00:00Z"}});
        }
    }
    return summary;
}

void BM_HomeFirstFrame(benchmark::State &state)
{
    QTemporaryDir dir;
    velto::core::Prefs prefs(dir.filePath(QStringLiteral("prefs.db")));
    velto::core::Prefs::setInstance(&prefs);
    velto::core::MemorySecureStore secure;
    velto::core::SecureStore::setInstance(&secure);
    velto::test::FakeBackend backend;
    backend.listen();
    qputenv("VELTO_API_BASE", backend.baseUrl().toUtf8());
    backend.onJson("POST", QStringLiteral("/auth/password"), 200,
                   {{"access_token", "a"}, {"refresh_token", "r"}});
    backend.onJson("GET", QStringLiteral("/me"), 200,
                   {{"user", {{"sub", "bench"}, {"name", "Dewi Contoh"}, {"internal", true}}},
                    {"apps", Json::array()}});
    backend.onJson(
        "GET", QStringLiteral("/me/features"), 200,
        {{"features",
          {"chat",  "meet",    "meet_now", "absensi",   "tasks",      "leave",    "reimburse",
           "drive", "letters", "ai",       "assistant", "assessment", "kudos",    "polls",
           "crm",   "finance", "projects", "kanban",    "notes",      "calendar", "search"}},
         {"version", "b"}});
    backend.onJson("GET", QStringLiteral("/home"), 200, Json::object());
    auto &auth = velto::core::AuthController::instance();
    velto::test::await(auth.restore());
    (void)velto::test::await(auth.signInPassword(QStringLiteral("b"), QStringLiteral("b")));
    // The program's start-up wiring hands the account to the feature set; here the benchmark does.
    auto &features = velto::core::FeaturesController::instance();
    features.setUserId(QStringLiteral("bench"));
    velto::test::await(features.refresh());

    velto::bench::ScreenWindow window(QUrl(QStringLiteral("qrc:/qt/qml/Velto/Home/HomeScreen.qml")),
                                      QSize(1024, 900), {{QStringLiteral("route"), QVariantMap{}}});
    auto *home = window.find<velto::home::HomeScreenState>(QStringLiteral("homeState"));
    if (!home) {
        state.SkipWithError("the home screen did not load");
        velto::core::SecureStore::setInstance(nullptr);
        velto::core::Prefs::setInstance(nullptr);
        return;
    }
    velto::bench::ScreenWindow::settle(1000);
    window.nextFrame();
    const std::string answer = largeSummary(200).dump();
    for (auto _ : state) {
        home->showSummary(Json::parse(answer));
        window.nextFrame();
        state.PauseTiming();
        home->showSummary(Json::object());
        window.nextFrame();
        state.ResumeTiming();
    }
    velto::core::SecureStore::setInstance(nullptr);
    velto::core::Prefs::setInstance(nullptr);
}
BENCHMARK(BM_HomeFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
