#include "tools/demo_backend/demo_mobility.h"

#include "core/json.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"

#include <QUrl>

#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using core::Json;

Json demoMobilityTrips()
{
    const char *purposes[] = {
        "Kunjungan proyek Cikarang",  "Antar dokumen ke notaris",    "Survei gudang Bekasi",
        "Rapat klien Sudirman",       "Ambil sampel material",       "Serah terima unit Karawang",
        "Audit stok cabang Depok",    "Pelatihan tim Bogor",         "Kunjungan vendor Tangerang",
        "Pemeriksaan lokasi Cibubur", "Rapat koordinasi Kuningan",   "Antar barang contoh",
        "Kunjungan proyek Serpong",   "Pengecekan genset Pulogadung"};
    Json trips = Json::array();
    int day = 0;
    // What the share sheet must never offer comes first, so that leaving it out shows.
    trips.push_back({{"id", "trp_nebeng"},
                     {"purpose", "Nebeng ke kantor pusat"},
                     {"startedAt", demoDay(0) + "T00:40:00Z"},
                     {"role", "passenger"},
                     {"status", "completed"},
                     {"claimId", nullptr}});
    trips.push_back({{"id", "trp_batal"},
                     {"purpose", "Kunjungan dibatalkan"},
                     {"startedAt", demoDay(-1) + "T02:00:00Z"},
                     {"role", "driver"},
                     {"status", "cancelled"},
                     {"claimId", nullptr}});
    trips.push_back({{"id", "trp_klaim"},
                     {"purpose", "Perjalanan yang sudah diklaim"},
                     {"startedAt", demoDay(-2) + "T03:00:00Z"},
                     {"role", "driver"},
                     {"status", "completed"},
                     {"claimId", "clm_1"}});
    for (const char *purpose : purposes) {
        trips.push_back({{"id", "trp_" + std::to_string(++day)},
                         {"purpose", purpose},
                         {"startedAt", demoDay(-day) + "T01:30:00Z"},
                         {"role", "driver"},
                         {"status", day == 1 ? "recording" : "completed"},
                         {"claimId", nullptr},
                         {"expenses", Json::array()}});
    }
    return trips;
}

} // namespace

void installDemoMobility(test::FakeBackend &backend)
{
    auto trips = std::make_shared<Json>(demoMobilityTrips());
    auto counter = std::make_shared<int>(0);
    backend.on("GET", u"/mobility/trips"_s,
               [trips](const test::RecordedRequest &request, test::Responder r) {
                   const QString status = request.query.queryItemValue(u"status"_s);
                   Json list = Json::array();
                   for (const Json &trip : *trips) {
                       if (status.isEmpty() || trip.value("status", "") == status.toStdString())
                           list.push_back(trip);
                   }
                   r.json(200, {{"trips", list}});
               });
    backend.onPrefix(
        "POST", u"/mobility/trips/"_s,
        [trips, counter](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
            if (parts.size() != 4 || parts[3] != u"expenses")
                return r.json(404, {{"error", "Tidak ditemukan"}});
            const std::string id = QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString();
            Json *trip = nullptr;
            for (Json &t : *trips) {
                if (t.value("id", "") == id)
                    trip = &t;
            }
            if (!trip)
                return r.json(404, {{"error", "Perjalanan tidak ditemukan"}});
            Json fields = Json::object();
            bool receipt = false;
            if (request.header("content-type").startsWith("multipart/")) {
                for (const auto &part : request.multipart()) {
                    if (part.filename.isEmpty())
                        fields[part.name.toStdString()] = part.data.toStdString();
                    else
                        receipt = part.name == "photo" && !part.data.isEmpty();
                }
            } else {
                fields = request.json();
            }
            const std::string kind = fields.value("kind", "");
            const qint64 amount =
                QByteArray::fromStdString(fields.value("amount", "")).toLongLong();
            if ((kind != "tol" && kind != "parkir" && kind != "lainnya") || amount <= 0)
                return r.json(422, {{"error", "Biaya tidak valid"}});
            (*trip)["expenses"].push_back({{"id", "exp_" + std::to_string(++*counter)},
                                           {"kind", kind},
                                           {"amount", amount},
                                           {"note", fields.value("note", "")},
                                           {"hasReceipt", receipt}});
            r.json(201, {{"trip", *trip}});
        });
}

} // namespace velto::demo
