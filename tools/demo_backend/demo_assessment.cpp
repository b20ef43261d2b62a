#include "tools/demo_backend/demo_assessment.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

namespace {

struct AssessmentWorld
{
    Json badges = Json::array();
    Json certificates = Json::array();
};

QByteArray asmBadgeSvg(const std::string &color)
{
    return QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'>"
                             "<path d='M20 38 L12 60 L22 56 L28 62 L32 44 Z' fill='#6b4a2b'/>"
                             "<path d='M44 38 L52 60 L42 56 L36 62 L32 44 Z' fill='#6b4a2b'/>"
                             "<circle cx='32' cy='28' r='24' fill='") +
           QByteArray::fromStdString(color) +
           QByteArrayLiteral("'/><circle cx='32' cy='28' r='17' fill='none' stroke='#ffffff' "
                             "stroke-width='2.5'/><path d='M24 28l6 6 11-12' fill='none' "
                             "stroke='#ffffff' stroke-width='4' stroke-linecap='round'/></svg>");
}

std::shared_ptr<AssessmentWorld> seedAssessment()
{
    auto w = std::make_shared<AssessmentWorld>();
    w->badges = Json::array({{{"id", "asm-dasar-2"},
                              {"track", "DASAR"},
                              {"trackName", "Kearsipan Dasar"},
                              {"level", "terampil"},
                              {"title", "Pengelola Arsip Terampil"},
                              {"tier", 2},
                              {"tierLabel", "Perak"},
                              {"earnedAt", demoDay(-40) + "T09:00:00Z"},
                              {"score", 87.5},
                              {"seen", true}},
                             {{"id", "asm-pad-1"},
                              {"track", "PAD"},
                              {"trackName", "Arsip Dinamis"},
                              {"level", "dasar"},
                              {"title", "Penata Arsip Dinamis"},
                              {"tier", 3},
                              {"tierLabel", "Emas"},
                              {"earnedAt", demoDay(-2) + "T10:30:00Z"},
                              {"score", 92},
                              {"seen", false}},
                             // No picture: the views draw the medal with the track id.
                             {{"id", "asm-pae-1"},
                              {"track", "PAE"},
                              {"trackName", "Arsip Elektronik"},
                              {"level", "dasar"},
                              {"title", "Pengenal Arsip Elektronik"},
                              {"tier", 1},
                              {"iconUrl", ""},
                              {"earnedAt", demoDay(-90) + "T08:00:00Z"},
                              {"seen", true}}});
    w->certificates = Json::array({{{"code", "VDZ-ASM-0042"},
                                    {"track", "DASAR"},
                                    {"trackName", "Kearsipan Dasar"},
                                    {"level", "terampil"},
                                    {"levelLabel", "Terampil"},
                                    {"tier", 2},
                                    {"score", 87.5},
                                    {"issuedAt", demoDay(-40) + "T09:00:00Z"},
                                    {"validUntil", demoDay(690) + "T00:00:00Z"},
                                    {"revoked", false}}});
    return w;
}

} // namespace

void installDemoAssessment(test::FakeBackend &backend)
{
    const std::shared_ptr<AssessmentWorld> w = seedAssessment();
    backend.on("GET", u"/assessment/badges"_s, [w](const auto &, test::Responder r) {
        r.json(200, {{"badges", w->badges}});
    });
    backend.on("GET", u"/assessment/certificates"_s, [w](const auto &, test::Responder r) {
        r.json(200, {{"certificates", w->certificates}});
    });
    backend.on("POST", u"/assessment/badges/seen"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   const Json ids = body.is_object() ? body.value("ids", Json::array()) : Json();
                   if (!ids.is_array())
                       return r.json(400, {{"error", "Daftar lencana tidak valid"}});
                   int marked = 0;
                   for (Json &badge : w->badges)
                       for (const Json &id : ids)
                           if (badge.value("id", "") == id && !badge.value("seen", true)) {
                               badge["seen"] = true;
                               ++marked;
                           }
                   r.json(200, {{"marked", marked}});
               });
    const QString iconPrefix = u"/assessment/badge-icons/"_s;
    backend.onPrefix("GET", iconPrefix,
                     [w, iconPrefix](const test::RecordedRequest &request, test::Responder r) {
                         // The pictures are the user's own data: without the token there is none.
                         if (!request.header("authorization").startsWith("Bearer "))
                             return r.json(401, {{"error", "Sesi tidak valid"}});
                         QString name = request.path.mid(iconPrefix.size());
                         if (!name.endsWith(u".svg"_s))
                             return r.json(404, {{"error", "Gambar tidak ditemukan"}});
                         const std::string id = name.chopped(4).toStdString();
                         for (const Json &badge : w->badges)
                             if (badge.value("id", "") == id) {
                                 const int tier = badge.value("tier", 1);
                                 const char *color = tier == 1   ? "#b07a4a"
                                                     : tier == 2 ? "#a7b1bc"
                                                     : tier == 3 ? "#c99a5f"
                                                                 : "#5f8fc9";
                                 return r.bytes(200, asmBadgeSvg(color), "image/svg+xml");
                             }
                         r.json(404, {{"error", "Gambar tidak ditemukan"}});
                     });
}

} // namespace velto::demo
