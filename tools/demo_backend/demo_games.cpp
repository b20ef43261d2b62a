/*
 * Builds the demo's games area around one shared ModuleShelf. At install time the game's files are
 * packed into a ZIP archive in memory and hashed, and the user's standing is loaded; only then are
 * the routes registered. The module routes serve the catalogue, the icon and the bundle from that
 * shelf, and the play routes work out the challenge, the league and the leaderboard from the score
 * reports received so far. Reports live only in memory, so a new run starts again from the
 * standing on disk.
 */
#include "tools/demo_backend/demo_games.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>
#include <QtEndian>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::demo {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

// Bytes sent per step of trickleBundle. At one step every 100 ms this is about 2.5 KB a second, so
// a 10,000-byte bundle needs 40 pieces and roughly four seconds.
constexpr qint64 kBundlePiece = 256;

// The CRC-32 that ZIP readers check each entry against. It takes one table lookup per byte; empty
// data gives 0, because the starting value and the final inversion cancel out.
quint32 zipCrc32(const QByteArray &data)
{
    // Built on the first call and kept for later ones. Each entry is the result of pushing one
    // byte value through eight single-bit steps.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// ZIP numbers are little-endian, so the bytes are ordered explicitly and do not depend on the
// machine the demo runs on.
void zipPut16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void zipPut32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Sends body from at in small pieces, one every 100 ms, so the download's progress can be
// watched for a few seconds.
void trickleBundle(Responder r, std::shared_ptr<const QByteArray> body, qint64 at)
{
    // A client that cancels the download ends the chain here, as no further timer is started.
    if (!r.isOpen())
        return;
    // An empty body ends at once. A 600-byte body goes out as 256, 256 and 88 bytes, and the
    // fourth call, with at = 768, closes the stream.
    if (at >= body->size()) {
        r.end();
        return;
    }
    r.write(body->mid(at, kBundlePiece));
    // The timer's copy of the shared pointer keeps the bytes alive between steps, after the route
    // handler has long returned.
    r.after(100ms, [body, at](Responder next) { trickleBundle(next, body, at + kBundlePiece); });
}

// A file that cannot be opened gives empty bytes instead of an error, so the bundle then holds an
// empty entry under that name.
QByteArray readModuleFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// State shared by the handlers of both route groups. bundle, icon and sha256 are filled before the
// routes exist and stay fixed; the rest changes with requests.
struct ModuleShelf
{
    QByteArray bundle;
    QByteArray icon;
    QString sha256;
    std::set<QString> installed;
    // Goes up by one with each entry added to scores, so it equals the length of that list.
    int reports = 0;
    Json scores = Json::array();
    // The user's own standing in the daily challenge before this run: her streak of days, her
    // best one and the game points she has gathered.
    int streak = 3;
    int best = 9;
    int points = 1200;
};

// The hash and the size both describe w.bundle, so the shelf must be filled before this is called;
// a client can compare them with what it downloaded.
Json suitModule(const ModuleShelf &w)
{
    return Json{{"id", "suit"},
                {"name", "Suit Kilat"},
                {"description", "Batu, gunting, kertas melawan bot atau rekan kerja. Dua "
                                "kemenangan lebih dulu menang."},
                {"version", "1.0.0"},
                {"minAppVersion", "0.1.0"},
                {"sha256", w.sha256.toStdString()},
                {"size", w.bundle.size()},
                {"multiplayer", true},
                {"minPlayers", 2},
                {"maxPlayers", 2},
                {"bots", true},
                {"compatible", true},
                {"iconUrl", "/v1/games/modules/suit/icon"}};
}

// The entry marked as incompatible. It has no iconUrl, and the icon and bundle routes answer for
// "suit" alone, so asking for either of them here ends in a 404.
Json chessModule()
{
    return Json{{"id", "catur-kilat"},
                {"name", "Catur Kilat"},
                {"description", "Catur 5 menit antar rekan kerja."},
                {"version", "2.0.0"},
                {"minAppVersion", "9.0.0"},
                {"sha256", std::string(64, '0')},
                {"size", 2400000},
                {"multiplayer", true},
                {"minPlayers", 2},
                {"maxPlayers", 2},
                {"bots", true},
                {"compatible", false}};
}

void installModuleRoutes(test::FakeBackend &backend, const std::shared_ptr<ModuleShelf> &w)
{
    backend.on("GET", u"/games/modules"_s, [w](const RecordedRequest &, Responder r) {
        r.json(200, {{"modules", {suitModule(*w), chessModule()}}});
    });
    backend.onPrefix("GET", u"/games/modules/"_s, [w](const RecordedRequest &request, Responder r) {
        // 15 is the length of "/games/modules/". For "/games/modules/suit/bundle" the id is "suit"
        // and the rest "bundle"; with nothing after the id, rest is empty and the request is the
        // availability check.
        const QStringList parts = request.path.mid(15).split(u'/');
        const QString id = parts.value(0);
        const QString rest = parts.mid(1).join(u'/');
        // Must come before the test for unknown ids, which would otherwise answer 404 and hide
        // that the game was withdrawn.
        if (id == u"teka-teki")
            return r.json(410, {{"error", "Permainan sudah ditarik."}, {"code", "takedown"}});
        if (id != u"suit" && id != u"catur-kilat")
            return r.json(404, {{"error", "Permainan tidak ditemukan."}, {"code", "not_found"}});
        if (rest.isEmpty())
            return r.json(200, {{"module", id == u"suit" ? suitModule(*w) : chessModule()}});
        if (rest == u"icon" && id == u"suit")
            return r.bytes(200, w->icon, "image/svg+xml");
        if (rest == u"bundle" && id == u"suit") {
            // A streamed answer does not show its size by itself; the length header gives the
            // client a total to measure progress against, and it has to be set before the stream
            // starts.
            r.addHeader("content-length", QByteArray::number(w->bundle.size()));
            r.startStream(200, "application/zip", false);
            trickleBundle(r, std::make_shared<const QByteArray>(w->bundle), 0);
            return;
        }
        r.json(404, {{"error", "Tidak ditemukan."}});
    });
    backend.onPrefix("POST", u"/games/modules/"_s,
                     [w](const RecordedRequest &request, Responder r) {
                         const QStringList parts = request.path.mid(15).split(u'/');
                         // value(1) gives an empty string when the path has no second part, so a
                         // short path changes nothing. The set makes a repeated report harmless.
                         if (parts.value(1) == u"installed")
                             w->installed.insert(parts.value(0));
                         r.json(200, {{"ok", true}});
                     });
    backend.onPrefix("DELETE", u"/games/modules/"_s,
                     [w](const RecordedRequest &request, Responder r) {
                         const QStringList parts = request.path.mid(15).split(u'/');
                         if (parts.value(1) == u"installed")
                             w->installed.erase(parts.value(0));
                         r.json(200, {{"ok", true}});
                     });
}

void installPlayRoutes(test::FakeBackend &backend, const std::shared_ptr<ModuleShelf> &w)
{
    backend.on("GET", u"/games/challenge"_s, [w](const RecordedRequest &, Responder r) {
        // Capped at the mission's target, so a fourth report still shows 3 of 3.
        const int played = std::min(w->reports, 3);
        int points = 0;
        for (const Json &score : w->scores)
            points += score.value("score", 0);
        // The first report of a run adds one day to the streak and later ones add nothing more.
        // With the default standing, 3 becomes 4 while the best stays 9, since the larger of the
        // two is shown.
        r.json(200, {{"streak", w->reports > 0 ? w->streak + 1 : w->streak},
                     {"best", std::max(w->best, w->reports > 0 ? w->streak + 1 : w->streak)},
                     {"missions",
                      {{{"id", "m-suit"},
                        {"gameId", "suit"},
                        {"text", "Menang sekali di Suit Kilat"},
                        {"icon", "✊"},
                        {"progress", w->reports > 0 ? 1 : 0},
                        {"target", 1},
                        {"done", w->reports > 0}},
                       {{"id", "m-rounds"},
                        {"gameId", "suit"},
                        {"text", "Main 3 ronde hari ini"},
                        {"icon", "🎲"},
                        {"progress", played},
                        {"target", 3},
                        {"done", played >= 3}},
                       {{"id", "m-points"},
                        {"gameId", "suit"},
                        {"kind", "score"},
                        {"text", "Kumpulkan 2.000 poin permainan"},
                        {"progress", w->points + points},
                        {"target", 2000},
                        {"done", w->points + points >= 2000}}}}});
    });
    // The league of the day and the week: colleagues' standing, and the user's once they played.
    backend.on("GET", u"/games/league"_s, [w](const RecordedRequest &request, Responder r) {
        const bool day = request.query.queryItemValue(u"period"_s) == u"day"_s;
        const int mine = w->reports * 3;
        // Points are derived here so that a row cannot contradict its own figures: 4 plays, 2 wins
        // and 1 mission make 4 + 4 + 5 = 13.
        const auto row = [](const char *sub, const char *name, const char *department, int plays,
                            int wins, int missions) {
            return Json{{"person", {{"sub", sub}, {"name", name}, {"department", department}}},
                        {"plays", plays},
                        {"wins", wins},
                        {"missions", missions},
                        {"points", plays + wins * 2 + missions * 5}};
        };
        // Rows must be written in falling order of points (61, 47, 25, 12 for the week), because
        // the rank below is taken from the position and nothing sorts them.
        Json entries = day ? Json{row("usr_budi", "Budi Santoso", "Gudang", 4, 2, 1),
                                  row("usr_sari", "Sari Wulandari", "Keuangan", 3, 1, 1)}
                           : Json{row("usr_budi", "Budi Santoso", "Gudang", 18, 9, 5),
                                  row("usr_sari", "Sari Wulandari", "Keuangan", 15, 6, 4),
                                  row("usr_andi", "Andi Pratama", "TI", 9, 3, 2),
                                  row("usr_rina", "Rina Kusuma", "HR", 5, 1, 1)};
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i]["rank"] = int(i) + 1;
        Json answer{{"period", day ? "day" : "week"}, {"entries", entries}};
        // Before the first report the answer has no "me" key at all. The points follow the same
        // formula as the rows: two reports give 2 + 2 * 2 + 5 = 11, which is mine + 5.
        if (w->reports > 0)
            answer["me"] = Json{{"rank", int(entries.size()) + 1},
                                {"plays", w->reports},
                                {"wins", w->reports},
                                {"missions", 1},
                                {"points", mine + 5}};
        r.json(200, answer);
    });
    // The first won round earns a badge; every report counts for the challenge and the league.
    backend.on("POST", u"/games/scores"_s, [w](const RecordedRequest &request, Responder r) {
        const Json body = request.json();
        // Counted before the badge test below, so the first report of a run is the one that sees
        // reports == 1.
        w->reports += 1;
        w->scores.push_back({{"gameId", body.value("gameId", "")},
                             {"score", body.value("score", 0)},
                             {"won", body.value("won", false)}});
        Json badges = Json::array();
        if (w->reports == 1 && body.value("won", false))
            badges.push_back({{"id", "juara-suit"}, {"name", "Juara Suit"}});
        r.json(200, {{"ok", true}, {"newBadges", badges}});
    });
    backend.onPrefix("GET", u"/games/leaderboard/"_s, [w](const RecordedRequest &, Responder r) {
        // Each game id gets the same list, in the order the reports came in.
        r.json(200, {{"entries", w->scores}});
    });
    backend.onPrefix("GET", u"/games/data/"_s, [](const RecordedRequest &request, Responder r) {
        // 12 is the length of "/games/data/"; the remainder is echoed as the key, and the value is
        // null because nothing is stored.
        r.json(200, {{"key", request.path.mid(12).toStdString()}, {"value", nullptr}});
    });
}

} // namespace

QByteArray demoZip(const std::vector<std::pair<QByteArray, QByteArray>> &files)
{
    // The archive is written in one pass: each file's header, name and bytes go to out, while its
    // directory entry is collected separately and appended once all files are in place. Sizes and
    // offsets must fit 32 bits, name lengths and the file count 16 bits.
    QByteArray out;
    QByteArray directory;
    for (const auto &[name, data] : files) {
        // Taken before anything of this entry is written, since the directory must point at its
        // local header. A first file named "a" with 2 bytes takes 30 + 1 + 2 = 33 bytes, so the
        // second starts at 33.
        const quint32 offset = static_cast<quint32>(out.size());
        const quint32 crc = zipCrc32(data);
        const auto size = static_cast<quint32>(data.size());
        zipPut32(out, 0x04034b50);
        // Version needed, flags, method, time and date. Method 0 means stored, and the fixed zero
        // time keeps the archive, and so its hash, the same for the same files.
        for (const quint16 field : {quint16(20), quint16(0), quint16(0), quint16(0), quint16(0)})
            zipPut16(out, field);
        zipPut32(out, crc);
        // The compressed and the uncompressed size, equal because the data is stored as it is.
        zipPut32(out, size);
        zipPut32(out, size);
        zipPut16(out, static_cast<quint16>(name.size()));
        zipPut16(out, 0);
        out.append(name);
        out.append(data);

        zipPut32(directory, 0x02014b50);
        // As in the local header, but with the version that made the archive in front. The CRC,
        // sizes and name must repeat the local header's values, or readers may reject the entry.
        for (const quint16 field :
             {quint16(20), quint16(20), quint16(0), quint16(0), quint16(0), quint16(0)})
            zipPut16(directory, field);
        zipPut32(directory, crc);
        zipPut32(directory, size);
        zipPut32(directory, size);
        zipPut16(directory, static_cast<quint16>(name.size()));
        // Lengths of the extra field and the comment, the disk number and the internal attributes;
        // the external attributes follow as 32 bits.
        for (const quint16 field : {quint16(0), quint16(0), quint16(0), quint16(0)})
            zipPut16(directory, field);
        zipPut32(directory, 0);
        zipPut32(directory, offset);
        directory.append(name);
    }
    // Has to be read before the directory is appended, because the end record gives the place
    // where the directory begins.
    const quint32 start = static_cast<quint32>(out.size());
    out.append(directory);
    zipPut32(out, 0x06054b50);
    zipPut16(out, 0);
    zipPut16(out, 0);
    // The number of entries on this disk and in total, the same in an archive of one part.
    zipPut16(out, static_cast<quint16>(files.size()));
    zipPut16(out, static_cast<quint16>(files.size()));
    zipPut32(out, static_cast<quint32>(directory.size()));
    zipPut32(out, start);
    zipPut16(out, 0);
    return out;
}

void installDemoGames(test::FakeBackend &backend, const QString &dataDir)
{
    auto w = std::make_shared<ModuleShelf>();
    const QString own = QDir(dataDir).filePath(u"games_me.json"_s);
    // Without the file the defaults of ModuleShelf stay, and a key the file lacks keeps its
    // default too.
    if (QFileInfo::exists(own)) {
        const Json standing = readJsonFile(own);
        w->streak = standing.value("streak", w->streak);
        w->best = standing.value("best", w->best);
        w->points = standing.value("points", w->points);
    }
    const QDir folder(QDir(dataDir).filePath(u"games/suit"_s));
    std::vector<std::pair<QByteArray, QByteArray>> files;
    // The order of this list is the order of the entries in the archive, so changing it changes
    // the hash as well.
    for (const QString &name :
         {u"manifest.json"_s, u"index.html"_s, u"style.css"_s, u"game.js"_s, u"icon.svg"_s})
        files.emplace_back(name.toUtf8(), readModuleFile(folder.filePath(name)));
    w->bundle = demoZip(files);
    w->icon = readModuleFile(folder.filePath(u"icon.svg"_s));
    // Covers the finished archive rather than the single files, so it must follow demoZip.
    w->sha256 = QString::fromLatin1(
        QCryptographicHash::hash(w->bundle, QCryptographicHash::Sha256).toHex());
    installModuleRoutes(backend, w);
    installPlayRoutes(backend, w);
}

} // namespace velto::demo
