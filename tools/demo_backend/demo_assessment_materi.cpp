/*
 * Answers requests for learning units from a seed held in memory and remembers which units were
 * read. The curriculum, unit and read-mark handlers share one state object, so a posted mark shows
 * in the next reply. Certificates are drawn as PDFs here too, and a public page looks them up by
 * code. That page reaches them through a process-wide callback, so setDemoAsmCertificates must
 * have run before a code can be found.
 */
#include "tools/demo_backend/demo_assessment_materi.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_letters.h"

#include <QUrl>

#include <nlohmann/json.hpp>

#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

// The seed stays as loaded once seedAsmMateri returns; requests change just the two read
// containers.
struct AsmMateri
{
    Json seed;
    std::set<std::string> read;
    // An entry outlives its read mark, because unmarking erases from the set alone. Check both
    // before showing a time.
    std::map<std::string, std::string> readAt;
};

namespace {

// Returned by reference so that setter and getter work on the same static.
QString &verifyBase()
{
    static QString base;
    return base;
}

// Starts with a source that yields an empty array, so the public page can loop over the result
// before a real source is set.
std::function<Json()> &certificateSource()
{
    static std::function<Json()> source = [] { return Json::array(); };
    return source;
}

// The pointer leads into the seed and holds while the seed is unchanged; an unknown id gives
// nullptr.
const Json *unitOf(const AsmMateri &m, const std::string &id)
{
    for (const Json &u : m.seed["units"])
        if (u.value("id", "") == id)
            return &u;
    return nullptr;
}

// Falls back to the track's id when the track is unknown or has no name.
std::string trackName(const AsmMateri &m, const std::string &track)
{
    for (const Json &t : m.seed["tracks"])
        if (t.value("id", "") == track)
            return t.value("name", track);
    return track;
}

// Questions point to their unit by title, not by id, so a title changed in the seed must change in
// the banks as well or the count drops to 0.
int itemCountOf(const AsmMateri &m, const std::string &title)
{
    int count = 0;
    for (const auto &[name, bank] : m.seed["banks"].items())
        for (const Json &q : bank)
            count += q.value("unit", "") == title ? 1 : 0;
    return count;
}

// Shared by the curriculum, the track lists and the single unit, which keeps their fields alike.
// The fields read with [] must be present in the seed.
Json briefOf(const AsmMateri &m, const Json &u)
{
    const std::string id = u.value("id", "");
    return {{"id", id},
            {"track", u["track"]},
            {"title", u["title"]},
            {"summary", u["summary"]},
            {"competencies", u["competencies"]},
            {"level", u["level"]},
            {"estimasiMenit", u["estimasiMenit"]},
            {"read", m.read.count(id) > 0},
            {"itemCount", itemCountOf(m, u.value("title", ""))}};
}

// Splits before decoding, so an encoded slash stays inside the id: "a%2Fb/read" gives the id "a/b"
// and the tail "read".
std::string unitIdOf(const test::RecordedRequest &request, QString *tail)
{
    const QStringList parts =
        request.path.mid(QStringLiteral("/assessment/units/").size()).split(u'/');
    if (tail)
        *tail = parts.size() > 1 ? parts[1] : QString();
    return QUrl::fromPercentEncoding(parts.value(0).toUtf8()).toStdString();
}

// A path with a second segment is refused here, since the read mark is answered by POST.
void onUnit(AsmMateri &m, const test::RecordedRequest &request, test::Responder r)
{
    QString tail;
    const std::string id = unitIdOf(request, &tail);
    const Json *u = unitOf(m, id);
    if (!u || !tail.isEmpty())
        return r.json(404, {{"error", "Unit materi tidak ditemukan."}});
    Json unit = briefOf(m, *u);
    unit["trackName"] = trackName(m, u->value("track", ""));
    unit["references"] = u->value("references", Json::array());
    if (const auto at = m.readAt.find(id); at != m.readAt.end() && m.read.count(id))
        unit["readAt"] = at->second;
    // The neighbours within the unit's own track.
    std::string prev;
    std::string next;
    // For units A, B, C, D of one track and the id B: A becomes prev, B sets seen, C becomes next,
    // and D is passed over because next is filled.
    bool seen = false;
    for (const Json &other : m.seed["units"]) {
        if (other["track"] != (*u)["track"])
            continue;
        const std::string oid = other.value("id", "");
        if (oid == id) {
            seen = true;
        } else if (!seen) {
            prev = oid;
        } else if (next.empty()) {
            next = oid;
        }
    }
    Json page = {{"unit", unit}, {"markdown", u->value("markdown", "")}};
    // The first and last unit of a track get null on their open side.
    page["prev"] = prev.empty() ? Json() : Json(prev);
    page["next"] = next.empty() ? Json() : Json(next);
    r.json(200, page);
}

void onRead(AsmMateri &m, const test::RecordedRequest &request, test::Responder r)
{
    QString tail;
    const std::string id = unitIdOf(request, &tail);
    if (!unitOf(m, id) || tail != u"read"_s)
        return r.json(404, {{"error", "Unit materi tidak ditemukan."}});
    const Json body = request.json();
    // The object test comes first because value() throws on other types. A missing "read" turns
    // into null, which is no boolean, and so gets the 400 too.
    if (!body.is_object() || !body.value("read", Json()).is_boolean())
        return r.json(400, {{"error", "Tanda baca tidak valid."}});
    if (body["read"].get<bool>()) {
        m.read.insert(id);
        // Marking a read unit again renews its time.
        m.readAt[id] = demoNow();
        return r.json(200, {{"read", true}, {"readAt", m.readAt[id]}});
    }
    m.read.erase(id);
    r.json(200, {{"read", false}});
}

} // namespace

std::shared_ptr<AsmMateri> seedAsmMateri(const Json &seed)
{
    auto m = std::make_shared<AsmMateri>();
    m->seed = seed;
    for (const Json &id : seed.value("readUnits", Json::array())) {
        m->read.insert(id.get<std::string>());
        // Relative to today, so seeded marks look recent whenever the demo runs.
        m->readAt[id.get<std::string>()] = demoDay(-3) + "T08:30:00Z";
    }
    return m;
}

std::size_t asmUnitCount(const AsmMateri &m)
{
    return m.seed["units"].size();
}

std::size_t asmReadCount(const AsmMateri &m)
{
    return m.read.size();
}

// An unknown track gives an empty array.
Json asmUnitBriefs(const AsmMateri &m, const std::string &track)
{
    Json out = Json::array();
    for (const Json &u : m.seed["units"])
        if (u.value("track", "") == track)
            out.push_back(briefOf(m, u));
    return out;
}

// Each handler holds its own shared pointer, which keeps the state alive as long as the handlers
// are.
void installDemoAsmMateri(test::FakeBackend &backend, std::shared_ptr<AsmMateri> m)
{
    backend.on("GET", u"/assessment/curriculum"_s, [m](const auto &, test::Responder r) {
        Json tracks = Json::array();
        for (const Json &t : m->seed["tracks"])
            tracks.push_back({{"id", t["id"]},
                              {"name", t["name"]},
                              {"description", t.value("description", "")},
                              {"levels", t.value("levels", Json::array())}});
        Json units = Json::array();
        for (const Json &u : m->seed["units"])
            units.push_back(briefOf(*m, u));
        r.json(200, {{"version", m->seed.value("curriculumVersion", "")},
                     {"tracks", tracks},
                     {"units", units}});
    });
    backend.onPrefix("GET", u"/assessment/units/"_s,
                     [m](const test::RecordedRequest &request, test::Responder r) {
                         onUnit(*m, request, std::move(r));
                     });
    backend.onPrefix("POST", u"/assessment/units/"_s,
                     [m](const test::RecordedRequest &request, test::Responder r) {
                         onRead(*m, request, std::move(r));
                     });
}

// A key missing from the certificate leaves its text empty. The expiry is cut to its date:
// "2030-01-31T00:00:00Z" prints as "2030-01-31".
QByteArray asmCertificatePdf(const Json &c)
{
    const auto text = [&](const char *key) {
        return QString::fromStdString(c.value(key, std::string()));
    };
    return demoPdf(
        {u"VELTO"_s, u"SERTIFIKAT KOMPETENSI KEARSIPAN"_s, QString(), u"diberikan kepada"_s,
         text("name"), QString(), text("trackName") + u" - Level "_s + text("levelLabel"),
         text("modeLabel"),
         u"Skor "_s + QString::number(c.value("score", 0.0)) + u" - "_s + text("tierLabel"),
         QString(), u"Nomor "_s + text("code"), u"Berlaku s.d. "_s + text("validUntil").left(10)},
        842, 595);
}

void setDemoAsmVerifyBase(const QString &base)
{
    verifyBase() = base;
}

QString demoAsmVerifyBase()
{
    return verifyBase();
}

void setDemoAsmCertificates(std::function<Json()> source)
{
    certificateSource() = std::move(source);
}

void installDemoAsmVerify(test::FakeBackend &publicWeb)
{
    const QString prefix = u"/v/sertifikat/"_s;
    publicWeb.onPrefix(
        "GET", prefix, [prefix](const test::RecordedRequest &request, test::Responder r) {
            const std::string code =
                QUrl::fromPercentEncoding(request.path.mid(prefix.size()).toUtf8()).toStdString();
            // The source is asked anew for each request. The loop keeps the returned array alive,
            // so c stays valid while the page is built.
            for (const Json &c : certificateSource()())
                if (c.value("code", "") == code) {
                    // One arg() call with five values fills the places in a single pass, so a "%2"
                    // inside a name is not replaced in turn. Values from the certificate are
                    // escaped because they land in HTML.
                    const QString page =
                        u"<!doctype html><meta charset=utf-8><title>Verifikasi "
                        u"sertifikat</title><h1>Sertifikat %1</h1><p>%2 · %3</p>"
                        u"<p>Atas nama %4</p><p>Status: %5</p>"_s.arg(
                            QString::fromStdString(code).toHtmlEscaped(),
                            QString::fromStdString(c.value("trackName", "")).toHtmlEscaped(),
                            QString::fromStdString(c.value("levelLabel", "")).toHtmlEscaped(),
                            QString::fromStdString(c.value("name", "")).toHtmlEscaped(),
                            c.value("revoked", false) ? u"Dicabut"_s : u"Terdaftar"_s);
                    return r.bytes(200, page.toUtf8(), "text/html; charset=utf-8");
                }
            r.json(404, {{"error", "Sertifikat tidak ditemukan."}});
        });
}

} // namespace velto::demo
