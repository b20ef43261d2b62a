/*
 * Answers the demo's geo requests from a list of places read once at install time. Search filters
 * that list by text, sorts it by distance when a point is given and then cuts it to the limit; the
 * reverse lookup scans it for the nearest place. The map configuration points back at the style
 * document that this same server delivers. The handlers hold their own copies of the data, so
 * later edits to the files or the environment variables have no effect on a running demo.
 */
#include "tools/demo_backend/demo_geo.h"

#include "features/mobility/mobility_logic.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

namespace {

// Tells a missing or unreadable number apart from 0, which is a valid coordinate.
std::optional<double> geoQueryNumber(const test::RecordedRequest &request, const QString &key)
{
    const QUrlQuery &query = request.query;
    if (!query.hasQueryItem(key))
        return std::nullopt;
    bool ok = false;
    const double value = query.queryItemValue(key).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// In metres. A place without coordinates is measured as if it lay at 0, 0.
double geoDistance(const Json &place, double lat, double lng)
{
    return mobility::haversine(lat, lng, place.value("lat", 0.0), place.value("lng", 0.0));
}

} // namespace

void installDemoGeo(test::FakeBackend &backend, const QString &dataDir)
{
    const QDir dir(dataDir);
    // Without a "places" key this is null, which loops like an empty list: searches then find
    // nothing and the reverse lookup answers with a null place.
    const Json places = readJsonFile(dir.filePath(u"geo_places.json"_s)).value("places", Json());

    backend.on(
        "GET", u"/geo/search"_s, [places](const test::RecordedRequest &request, test::Responder r) {
            const QUrlQuery &query = request.query;
            const QString q = query.queryItemValue(u"q"_s, QUrl::FullyDecoded).trimmed().toLower();
            // A missing or unreadable limit converts to 0 and so becomes 1; a limit of 50 becomes
            // 20.
            const int limit = std::clamp(query.queryItemValue(u"limit"_s).toInt(), 1, 20);
            std::vector<Json> found;
            for (const Json &place : places) {
                // The three fields are joined into one lower-case text, so a query may run from
                // the end of the name into the address. The query was lowered too, which makes the
                // match ignore case.
                const QString text = QString::fromStdString(place.value("name", "") + " " +
                                                            place.value("address", "") + " " +
                                                            place.value("city", ""))
                                         .toLower();
                // An empty query matches each place, which lists the places around a point when
                // one is given.
                if (q.isEmpty() || text.contains(q))
                    found.push_back(place);
            }
            const auto lat = geoQueryNumber(request, u"lat"_s);
            const auto lng = geoQueryNumber(request, u"lng"_s);
            // Needs both coordinates; otherwise the order of the file stays. Sorting comes before
            // the cut below, so the limit keeps the nearest matches, and the stable sort leaves
            // equally distant ones in file order.
            if (lat && lng)
                std::stable_sort(found.begin(), found.end(), [&](const Json &a, const Json &b) {
                    return geoDistance(a, *lat, *lng) < geoDistance(b, *lat, *lng);
                });
            Json results = Json::array();
            for (size_t i = 0; i < found.size() && int(i) < limit; ++i)
                results.push_back(found[i]);
            r.json(200, {{"results", results}});
        });

    backend.on("GET", u"/geo/reverse"_s,
               [places](const test::RecordedRequest &request, test::Responder r) {
                   const auto lat = geoQueryNumber(request, u"lat"_s);
                   const auto lng = geoQueryNumber(request, u"lng"_s);
                   if (!lat || !lng)
                       return r.json(422, {{"message", "lat dan lng wajib diisi."}});
                   // Points into the handler's own copy of the list, so it stays valid until the
                   // answer is written. On equal distances the earlier place wins.
                   const Json *nearest = nullptr;
                   for (const Json &place : places) {
                       if (!nearest ||
                           geoDistance(place, *lat, *lng) < geoDistance(*nearest, *lat, *lng))
                           nearest = &place;
                   }
                   // Farther than 5 km from every known place: no place.
                   if (!nearest || geoDistance(*nearest, *lat, *lng) > 5000)
                       return r.json(200, {{"place", nullptr}});
                   // These keys are read from a constant object, where a missing key is undefined
                   // behaviour, so each place in the data file must have all four.
                   r.json(200, {{"place",
                                 {{"name", (*nearest)["name"]},
                                  {"address", (*nearest)["address"]},
                                  {"city", (*nearest)["city"]},
                                  {"province", (*nearest)["province"]}}}});
               });

    QFile styleFile(dir.filePath(u"map_style.json"_s));
    QByteArray style = styleFile.open(QIODevice::ReadOnly) ? styleFile.readAll() : QByteArray();
    // Replaces whatever was read from the file, so this mode works without a style file too.
    if (qEnvironmentVariable("VELTO_DEMO_GEO_STYLE") == u"bare")
        style = R"({"version": 8, "sources": {}})";
    backend.onRaw("GET", u"/styles/standard.json"_s,
                  [style](const test::RecordedRequest &, test::Responder r) {
                      r.bytes(200, style, "application/json");
                  });

    const bool slow = qEnvironmentVariable("VELTO_DEMO_GEO_SLOW") == u"1";
    // The handler keeps this plain pointer, so the backend must outlive its routes. The style path
    // it builds has to match the route registered above.
    test::FakeBackend *server = &backend;
    backend.on("GET", u"/geo/config"_s,
               [server, slow](const test::RecordedRequest &, test::Responder r) {
                   const Json config = {
                       {"styles",
                        {{"standard", server->address(u"/styles/standard.json"_s).toStdString()}}},
                       {"fallbackStyles",
                        {{"standard", "https://tiles.openfreemap.org/styles/liberty"},
                         {"dark", "https://tiles.openfreemap.org/styles/dark"}}},
                       {"attribution", "© Kontributor OpenStreetMap"},
                       {"profiles", {"driving", "walking", "cycling"}}};
                   if (!slow)
                       return r.json(200, config);
                   // The answer is built now and copied into the timer, as this handler's own
                   // variables are gone when the ten seconds are over.
                   r.after(std::chrono::seconds(10),
                           [config](test::Responder late) { late.json(200, config); });
               });
}

} // namespace velto::demo
