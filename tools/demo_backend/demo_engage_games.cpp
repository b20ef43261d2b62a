/*
 * Answers the demo's leaderboard, tournament and quiz-editing requests from one GamesWorld kept in
 * memory. installDemoEngageGames fills that world, seeds its tournaments and questions, and then
 * registers the handlers, which all share it through a shared_ptr, so a join or an edited question
 * shows in later answers. Leaderboards are not stored: gamesBoard computes them for each request
 * from a hash of the person, board, metric and week. Tournaments are stored twice, as list entries
 * and inside their details, and the join handler keeps both in step.
 */
#include "tools/demo_backend/demo_engage_games.h"

#include "core/clock.h"
#include "tests/support/fake_backend.h"

#include <nlohmann/json.hpp>

#include <QCryptographicHash>
#include <QLocale>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

namespace {

// The state behind all the handlers. The seeding functions fill it once, and the handlers read and
// change it afterwards. It lives as long as a handler still holds the shared_ptr to it.
struct GamesWorld
{
    Json me;
    Json colleagues;
    // A negative number means that no count is known, and the user then gets a hashed score like
    // everyone else. Zero is a real count, and it keeps the user off this week's points boards.
    int myWeekPoints = -1; // the user's points this week, as the engagement hub counts them
    // The list entries, in the order they were added. Each is a copy of the "tournament" object in
    // the details, so a change to one has to be written to the other as well.
    Json tournaments = Json::array();
    // Keyed by tournament id. Each value holds the tournament, its participants and, depending on
    // the format, its rounds or its standings.
    Json details = Json::object();
    Json questions = Json::array();
    bool admin = false;
    // Shared by question ids and match room codes, and only ever counted up, so neither repeats.
    // Seeding uses 1 to 6 for the questions, so the first room or new question takes 7.
    int counter = 0;
    // The engagement settings' leaderboard opt-out, as they stand now.
    std::function<bool()> optedOut = [] { return false; };
};

// A stable pseudo-random number for one person, board, metric and week, so that a week's board
// reads the same every time it is asked for and differs from the week before.
int gamesScore(const std::string &seed, int range)
{
    // Everything that should change the score has to be part of the seed, as nothing else goes
    // into the result. A random generator would give another board on each request.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(seed), QCryptographicHash::Sha1);
    // The first two bytes form a number from 0 to 65535, and the remainder brings it to 0 up to
    // range - 1. Bytes 1 and 44 make 300, which gives 120 for a range of 180. The casts to quint8
    // matter because a plain char may be negative. The range must be above zero.
    return int((quint8(hash[0]) << 8 | quint8(hash[1])) % range);
}

// The first day of the current week by the calendar of UTC+7, whatever zone the machine runs in.
QDate gamesMonday()
{
    // Seven hours are added to the UTC time before the date is taken, so the day changes at 17:00
    // UTC.
    const QDate today = core::Clock::instance().now().toUTC().addSecs(7 * 3600).date();
    // Qt counts Monday as 1 and Sunday as 7, so a Wednesday goes back two days, a Sunday six, and
    // a Monday stays where it is.
    return today.addDays(1 - today.dayOfWeek());
}

// The fixed description of boards, metrics and point rules. Its "optedOut" is only a default,
// which the handler overwrites with the current setting before it answers. The board ids here have
// to match the ones the board handler accepts.
Json gamesMeta()
{
    return {{"boards",
             {{{"id", "dept-sdm"}, {"title", "Departemen SDM"}},
              {{"id", "company"}, {"title", "Seluruh Velto Duz"}}}},
            {"metrics",
             {{{"id", "points"}, {"label", "Poin"}},
              {{"id", "kudos"}, {"label", "Kudos"}},
              {{"id", "ontime"}, {"label", "Tepat waktu"}},
              {{"id", "events"}, {"label", "Acara"}}}},
            {"pointsRules",
             {{{"kind", "ontime"}, {"label", "Absen tepat waktu"}, {"points", 5}},
              {{"kind", "tasks"}, {"label", "Menyelesaikan tugas"}, {"points", 10}},
              {{"kind", "kudos"}, {"label", "Menerima kudos"}, {"points", 8}},
              {{"kind", "events"}, {"label", "Hadir di acara"}, {"points", 15}},
              {{"kind", "quiz"}, {"label", ""}, {"points", 3}}}},
            {"optedOut", false}};
}

// Builds one board in three steps: collect the people, give each a value, then sort and rank them.
// It changes nothing in the world, so the same arguments give the same board as long as the
// people, the user's points and the opt-out stay the same.
Json gamesBoard(const GamesWorld &w, const QString &board, const QString &metric,
                const QString &week)
{
    // An empty week means the current one. A given date is used as the first day as it stands,
    // without being moved back to a Monday.
    const QDate monday = week.isEmpty() ? gamesMonday() : QDate::fromString(week, u"yyyy-MM-dd"_s);
    const std::string key =
        (board + u'/' + metric + u'/' + monday.toString(Qt::ISODate)).toStdString();
    // The department's board holds the user's department only; a user kept off the leaderboards
    // is on none of them.
    Json people = Json::array();
    // Asked on each request, so a changed setting takes effect on the next board without
    // installing the handlers again.
    const bool optedOut = w.optedOut();
    if (!optedOut)
        people.push_back(w.me);
    const std::string department = w.me.value("department", "");
    for (const Json &p : w.colleagues)
        if (board == u"company" || p.value("department", "") == department)
            people.push_back(p);
    const bool points = metric == u"points";
    // The user's real points are known for the current week only, so an earlier or later week
    // falls back to the hashed score, even for the user.
    const bool thisWeek = monday == gamesMonday();
    Json scored = Json::array();
    for (const Json &p : people) {
        const std::string sub = p.value("sub", "");
        const bool mine = sub == w.me.value("sub", "");
        // The key already holds board, metric and week, and the sub makes it personal. One person
        // can therefore have different values on the two boards, except the user, whose known
        // points are the same on both. Hashed points run from 0 to 179, the other metrics from 0
        // to 11.
        const int value = points && thisWeek && mine && w.myWeekPoints >= 0
                              ? w.myWeekPoints
                              : gamesScore(key + sub, points ? 180 : 12);
        // Someone without a score gets no row and is not counted as a participant. It also means
        // that each value left is at least 1, which the ranking below relies on.
        if (value < 1)
            continue;
        Json breakdown = Json::object();
        if (points) {
            // The sources add up to the value; one source is always zero, so the sheet shows
            // only what counted.
            const int ontime = value * 3 / 10;
            // The divisions round down, and quiz takes what is left, so the sum is exact. A value
            // of 7 gives ontime 2, kudos 1, events 1 and quiz 3. The first three take at most
            // three quarters of the value, so quiz cannot fall below zero.
            const int kudos = value / 5;
            const int events = value / 4;
            breakdown = {{"ontime", ontime},
                         {"kudos", kudos},
                         {"events", events},
                         {"timesheet", 0},
                         {"quiz", value - ontime - kudos - events}};
        }
        scored.push_back({{"value", value},
                          {"person", p},
                          {"breakdown", breakdown},
                          {"me", sub == w.me.value("sub", "")}});
    }
    // Highest value first. The sort is stable, so people with equal values keep the order in which
    // they were collected, with the user ahead of the colleagues.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Json &a, const Json &b) { return a["value"] > b["value"]; });
    Json entries = Json::array();
    // Stays an empty object when the user has no row, either through the opt-out or for want of a
    // score.
    Json mine = Json::object();
    qint64 rank = 0;
    // Below any value that can occur, so the first row always starts a new rank.
    qint64 last = -1;
    for (std::size_t i = 0; i < scored.size(); ++i) {
        Json e = scored[i];
        // Equal values share a rank, and the next lower value takes its position in the list: 90,
        // 80, 80, 70 are ranked 1, 2, 2, 4.
        if (e["value"].get<qint64>() != last)
            rank = qint64(i) + 1;
        last = e["value"].get<qint64>();
        e["rank"] = rank;
        if (e["me"].get<bool>())
            mine = {{"rank", rank}, {"value", last}};
        entries.push_back(e);
    }
    const QLocale locale(u"id_ID"_s);
    const QString label = locale.toString(monday, u"d MMM"_s) + u" – "_s +
                          locale.toString(monday.addDays(6), u"d MMM yyyy"_s);
    return {{"week",
             {{"key", monday.toString(Qt::ISODate).toStdString()}, {"label", label.toStdString()}}},
            {"entries", entries},
            {"me", mine},
            {"optedOut", optedOut},
            {"participants", entries.size()}};
}

// Registers the description of the boards under the exact path, and the boards themselves under
// the prefix with a trailing slash.
void installLeaderboards(test::FakeBackend &backend, const std::shared_ptr<GamesWorld> &w)
{
    backend.on("GET", u"/engage/leaderboards"_s, [w](const auto &, test::Responder r) {
        Json meta = gamesMeta();
        meta["optedOut"] = w->optedOut();
        r.json(200, meta);
    });
    backend.onPrefix(
        "GET", u"/engage/leaderboards/"_s,
        [w](const test::RecordedRequest &request, test::Responder r) {
            // Whatever follows the prefix is the board id, decoded before it is compared. Checking
            // it here matters because gamesBoard treats each id other than "company" as the
            // department's board.
            const QString board = QUrl::fromPercentEncoding(
                request.path.mid(QStringLiteral("/engage/leaderboards/").size()).toUtf8());
            if (board != u"dept-sdm" && board != u"company") {
                r.json(404, {{"error", "Papan tidak ditemukan."}});
                return;
            }
            const QString metric = request.query.queryItemValue(u"metric"_s);
            r.json(200, gamesBoard(*w, board, metric.isEmpty() ? u"points"_s : metric,
                                   request.query.queryItemValue(u"week"_s)));
        });
}

// A moment given as days from today and a full hour, so the seeded deadlines move along with the
// clock. The hour is local time and is converted to UTC for the answer: hour 17 on a machine at
// UTC+7 becomes 10:00 UTC.
std::string gamesInstant(int days, int hour)
{
    const QDateTime at(core::Clock::instance().now().date().addDays(days), QTime(hour, 0));
    return at.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Describes one match. The sides are whole persons, or null while they are not yet known, whereas
// the winner is stored as a sub only and left out until there is one.
Json gamesMatch(const std::string &id, const std::string &status, const Json &a, const Json &b,
                const Json &winner, const std::string &me)
{
    Json m = {{"id", id}, {"status", status}, {"a", a}, {"b", b}};
    if (winner.is_object())
        m["winner"] = winner["sub"];
    // The is_object checks have to come first, because value() throws on a null side, as in the
    // final that still waits for its players.
    m["mine"] =
        (a.is_object() && a.value("sub", "") == me) || (b.is_object() && b.value("sub", "") == me);
    return m;
}

// The knock-out of eight: the first round played, the user's semi-final ready, the final waiting.
Json gamesBracket(const Json &players, const std::string &me)
{
    // The players must number at least eight, since the loop pairs 0 with 1, 2 with 3, 4 with 5
    // and 6 with 7 without checking the size.
    Json first = Json::array();
    Json winners = Json::array();
    for (int i = 0; i < 4; ++i) {
        const Json &a = players[2 * i];
        const Json &b = players[2 * i + 1];
        // The winners are players 0, 3, 4 and 7. The user is player 0 and so wins the first match,
        // which is what puts them in the "ready" semi-final below.
        const Json &won = i == 0 ? a : (i % 2 ? b : a);
        winners.push_back(won);
        first.push_back(gamesMatch("m1-" + std::to_string(i + 1), "done", a, b, won, me));
    }
    Json second = {gamesMatch("m2-1", "ready", winners[0], winners[1], nullptr, me),
                   gamesMatch("m2-2", "playing", winners[2], winners[3], nullptr, me)};
    Json final = {gamesMatch("m3-1", "pending", nullptr, nullptr, nullptr, me)};
    return {{{"round", 1},
             {"label", "Perempat final"},
             {"deadline", gamesInstant(-2, 17)},
             {"matches", first}},
            {{"round", 2},
             {"label", "Semifinal"},
             {"deadline", gamesInstant(1, 17)},
             {"matches", second}},
            {{"round", 3}, {"deadline", gamesInstant(3, 17)}, {"matches", final}}};
}

// Fills the world with two running tournaments, one open for signup and one finished. It reads the
// user and the colleagues, so both must be set before it is called.
void seedTournaments(GamesWorld &w)
{
    const std::string me = w.me.value("sub", "");
    Json players = Json::array();
    // The user has to come first, because gamesBracket lets player 0 win the first match.
    players.push_back(w.me);
    for (std::size_t i = 0; i < 7 && i < w.colleagues.size(); ++i)
        players.push_back(w.colleagues[i]);
    // Stores a tournament in both places. The player count is set before the copies are made, so
    // the list and the details start out equal and the count always matches the participants.
    const auto add = [&](Json t, Json detail) {
        t["players"] = detail["participants"].size();
        detail["tournament"] = t;
        w.details[t.value("id", "")] = detail;
        w.tournaments.push_back(t);
    };
    // The running tournaments play the demo's own game, so that "Main pertandingan" reaches a
    // match that can be played (and won).
    add({{"id", "t-suit"},
         {"gameId", "suit"},
         {"gameName", "Suit Kilat"},
         {"name", "Piala Suit Desember"},
         {"format", "bracket"},
         {"status", "running"},
         {"rules", "Satu pertandingan, dua kemenangan lebih dulu menang. Pemenang lanjut ke "
                   "babak berikutnya."},
         {"endsAt", gamesInstant(3, 18)},
         {"maxPlayers", 8},
         {"joined", true}},
        {{"participants", players}, {"rounds", gamesBracket(players, me)}});
    Json standings = Json::array();
    // The limit of six also protects the arithmetic: i is unsigned, and 5 - i would wrap round to
    // a huge number from the seventh row on. The rows have 5 down to 0 wins at 3 points each, so
    // 15, 12, 9 and so on to 0.
    for (std::size_t i = 0; i < players.size() && i < 6; ++i) {
        // Starts two places into the list. With eight players the table shows players 2 to 7, so
        // the user, at 0, is not in it.
        const Json &p = players[(i + 2) % players.size()];
        standings.push_back({{"rank", i + 1},
                             {"person", p},
                             {"played", 6 - i / 2},
                             {"wins", 5 - i},
                             {"points", 15 - 3 * i}});
    }
    add({{"id", "t-liga"},
         {"gameId", "suit"},
         {"gameName", "Suit Kilat"},
         {"name", "Liga Suit Mingguan"},
         {"format", "points"},
         {"status", "running"},
         {"rules", "Setiap kemenangan bernilai 3 poin. Main sebanyak yang kamu mau sampai Minggu."},
         {"endsAt", gamesInstant(4, 20)},
         {"maxPlayers", 0},
         {"joined", true}},
        {{"participants", players}, {"standings", standings}});
    // Colleagues only, which fits "joined" being false. It is the one tournament seeded in
    // "signup", the status that joining and leaving require.
    Json few = Json::array();
    for (std::size_t i = 0; i < 5 && i < w.colleagues.size(); ++i)
        few.push_back(w.colleagues[i]);
    add({{"id", "t-ular"},
         {"gameId", "ular"},
         {"gameName", "Ular Tangga"},
         {"name", "Turnamen Ular Tangga"},
         {"format", "bracket"},
         {"status", "signup"},
         {"signupDeadline", gamesInstant(2, 12)},
         {"maxPlayers", 16},
         {"joined", false}},
        {{"participants", few}});
    add({{"id", "t-sudoku"},
         {"gameId", "sudoku"},
         {"gameName", "Sudoku"},
         {"name", "Sudoku November"},
         {"format", "points"},
         {"status", "finished"},
         {"endsAt", gamesInstant(-20, 18)},
         {"maxPlayers", 0},
         {"joined", true},
         {"champion", players[1]}},
        {{"participants", players}, {"standings", standings}});
}

// Returns a copy of the stored details with the user's next match added, so the addition is worked
// out anew for each request and not stored. The id must exist, as the lookup on a const object
// does not check it.
Json gamesDetail(const GamesWorld &w, const std::string &id)
{
    Json d = w.details[id];
    const std::string me = w.me.value("sub", "");
    // The rounds are searched from the first, so the earliest unfinished match of the user wins:
    // m2-1 in the seeded bracket, as m1-1 is done. Tournaments without rounds get the empty
    // default and no next match.
    for (const Json &round : d.value("rounds", Json::array()))
        for (const Json &m : round["matches"])
            if (m.value("mine", false) && m.value("status", "") != "done") {
                d["myNextMatch"] = m;
                return d;
            }
    return d;
}

void installTournaments(test::FakeBackend &backend, const std::shared_ptr<GamesWorld> &w)
{
    backend.on("GET", u"/games/tournaments"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   // With "finished" the list holds finished and cancelled tournaments. Any other
                   // value, or none, gives the rest, which includes those open for signup.
                   const bool finished = request.query.queryItemValue(u"status"_s) == u"finished";
                   Json items = Json::array();
                   for (const Json &t : w->tournaments) {
                       const std::string status = t.value("status", "");
                       if ((status == "finished" || status == "cancelled") == finished)
                           items.push_back(t);
                   }
                   r.json(200, {{"tournaments", items}, {"canManage", false}});
               });
    // Takes the first path segment after the prefix, so "/games/tournaments/t-ular/join" gives
    // "t-ular". The path is split before it is decoded, so an encoded slash stays part of the id.
    const auto idOf = [](const QString &path, const QString &prefix) {
        const QString rest = path.mid(prefix.size());
        return QUrl::fromPercentEncoding(rest.section(u'/', 0, 0).toUtf8()).toStdString();
    };
    const QString prefix = u"/games/tournaments/"_s;
    backend.onPrefix("GET", prefix,
                     [w, idOf, prefix](const test::RecordedRequest &request, test::Responder r) {
                         const std::string id = idOf(request.path, prefix);
                         if (!w->details.contains(id)) {
                             r.json(404, {{"error", "Turnamen tidak ditemukan."}});
                             return;
                         }
                         r.json(200, gamesDetail(*w, id));
                     });
    // Makes the handler for joining or for leaving, which differ only in the flag. Both expect a
    // path ending in "/join" and a tournament that is still open for signup.
    const auto joining = [w, idOf, prefix](bool join) {
        return [w, idOf, prefix, join](const test::RecordedRequest &request, test::Responder r) {
            const std::string id = idOf(request.path, prefix);
            if (!w->details.contains(id) || !request.path.endsWith(u"/join"_s)) {
                r.json(404, {{"error", "Turnamen tidak ditemukan."}});
                return;
            }
            Json &detail = w->details[id];
            Json &t = detail["tournament"];
            if (t.value("status", "") != "signup") {
                r.json(409, {{"error", "Pendaftaran turnamen sudah ditutup."}});
                return;
            }
            Json &people = detail["participants"];
            const std::string me = w->me.value("sub", "");
            auto mine = std::find_if(people.begin(), people.end(),
                                     [&](const Json &p) { return p.value("sub", "") == me; });
            // Joining twice or leaving without having joined changes no participant and still
            // answers with success. The limit is checked only for someone new, so a full
            // tournament does not refuse a person already in it.
            if (join && mine == people.end()) {
                // A limit of 0 means that there is none.
                if (const qint64 most = t.value("maxPlayers", qint64(0));
                    most > 0 && qint64(people.size()) >= most) {
                    r.json(409, {{"error", "Turnamen sudah penuh."}});
                    return;
                }
                people.push_back(w->me);
            } else if (!join && mine != people.end()) {
                people.erase(mine);
            }
            // Flag and count are derived again after each change, and the loop then copies the
            // whole tournament over its list entry. Without that copy the list would go on showing
            // the old count.
            t["joined"] = join;
            t["players"] = people.size();
            for (Json &listed : w->tournaments)
                if (listed.value("id", "") == id)
                    listed = t;
            r.json(200, {{"ok", true}});
        };
    };
    backend.onPrefix("POST", prefix,
                     [w, idOf, prefix, join = joining(true)](const test::RecordedRequest &request,
                                                             test::Responder r) {
                         // POST serves two actions under one prefix. A path that does not end in
                         // "/room" goes to the join handler, which itself answers 404 unless it
                         // ends in "/join".
                         if (!request.path.endsWith(u"/room"_s)) {
                             join(request, r);
                             return;
                         }
                         const std::string id = idOf(request.path, prefix);
                         if (!w->details.contains(id)) {
                             r.json(404, {{"error", "Turnamen tidak ditemukan."}});
                             return;
                         }
                         const Json &t = w->details[id]["tournament"];
                         // A match room's code starts with "TM": the room service makes the
                         // room when its first player comes (demo_game_rooms.cpp).
                         r.json(200, {{"gameId", t.value("gameId", "")},
                                      {"roomCode", "TM" + std::to_string(4000 + ++w->counter)}});
                     });
    backend.onPrefix("DELETE", prefix, joining(false));
}

// Fills the question bank with six questions, q1 to q6, one of them inactive so that both states
// can be seen.
void seedQuiz(GamesWorld &w)
{
    // The answer is an index into the options that counts from zero: 2 in the question with "6",
    // "8", "12" and "16" means "12".
    const auto q = [&](const char *category, const char *question, Json options, int answer,
                       int difficulty, bool active, const char *explanation) {
        w.questions.push_back({{"id", "q" + std::to_string(++w.counter)},
                               {"category", category},
                               {"question", question},
                               {"options", std::move(options)},
                               {"answer", answer},
                               {"explanation", explanation},
                               {"difficulty", difficulty},
                               {"active", active},
                               {"createdBy", "demo-user-0001"}});
    };
    q("Budaya", "Nilai perusahaan yang menekankan kerja sama lintas tim adalah…",
      {"Kolaborasi", "Kecepatan", "Efisiensi", "Kemandirian"}, 0, 1, true,
      "Kolaborasi adalah nilai pertama di buku budaya.");
    q("Budaya", "Berapa kudos yang bisa dikirim setiap minggu?", {"3", "5", "10", "Tak terbatas"},
      1, 2, true, "");
    q("Keamanan", "Apa yang dilakukan bila menerima surel mencurigakan?",
      {"Klik tautannya", "Laporkan ke tim TI", "Teruskan ke rekan"}, 1, 1, true,
      "Laporkan lewat tombol Laporkan di aplikasi surel.");
    q("Keamanan", "Panjang minimal kata sandi akun kantor adalah…", {"6", "8", "12", "16"}, 2, 2,
      false, "");
    q("Sejarah", "Kantor pertama perusahaan berdiri di kota…",
      {"Bandung", "Jakarta", "Surabaya", "Yogyakarta"}, 1, 3, true, "");
    q("Umum", "Hari apa papan peringkat diulang dari nol?", {"Senin", "Jumat", "Minggu"}, 0, 1,
      true, "Minggu poin berjalan Senin sampai Minggu.");
}

// Both filters must match, and an empty one lets everything through. The category has to be equal
// to the letter, while the text may stand anywhere in the question or an option, in upper or lower
// case: "jakarta" finds the question about the first office through its options.
bool quizMatches(const Json &question, const QString &category, const QString &text)
{
    if (!category.isEmpty() && QString::fromStdString(question.value("category", "")) != category)
        return false;
    if (text.isEmpty())
        return true;
    if (QString::fromStdString(question.value("question", "")).contains(text, Qt::CaseInsensitive))
        return true;
    // quizInvalid does not check the type of the single options, so one that is not a string is
    // passed over here, as get<std::string>() would throw on it.
    for (const Json &o : question["options"])
        if (o.is_string() &&
            QString::fromStdString(o.get<std::string>()).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

// The editor's body as the bank keeps it; empty with the reason when it cannot be kept.
std::string quizInvalid(const Json &body)
{
    // The result is the message for the user, and an empty string means that the body can be kept.
    // The type checks come first because value() throws on something that is not an object, and
    // also when the stored type does not fit the default.
    if (!body.is_object() || !body.value("question", Json()).is_string() ||
        body.value("question", "").empty())
        return "Pertanyaan wajib diisi.";
    const Json options = body.value("options", Json());
    if (!options.is_array() || options.size() < 2 || options.size() > 6)
        return "Soal perlu 2 sampai 6 opsi.";
    // Checked after the options, since their number sets the range: with three options 0, 1 and 2
    // are accepted and 3 is not. A number such as 1.0 is refused because it is not stored as an
    // integer.
    const Json answer = body.value("answer", Json());
    if (!answer.is_number_integer() || answer.get<qint64>() < 0 ||
        answer.get<qint64>() >= qint64(options.size()))
        return "Jawaban harus salah satu opsi.";
    return {};
}

void installQuiz(test::FakeBackend &backend, const std::shared_ptr<GamesWorld> &w)
{
    const QString base = u"/games/admin/quiz/questions"_s;
    // Sends the 403 itself and returns true, so a handler has to return at once and must not
    // answer again. Each handler below calls it before it looks at the request.
    const auto refused = [w](test::Responder &r) {
        if (w->admin)
            return false;
        r.json(403, {{"error", "Khusus admin"}});
        return true;
    };
    backend.on("GET", base, [w, refused](const test::RecordedRequest &request, test::Responder r) {
        if (refused(r))
            return;
        const QString category = request.query.queryItemValue(u"category"_s);
        // The default decoding of queryItemValue leaves some characters percent-encoded, so the
        // search text asks for full decoding. Text made of spaces only becomes empty and filters
        // nothing.
        const QString text = request.query.queryItemValue(u"q"_s, QUrl::FullyDecoded).trimmed();
        Json found = Json::array();
        QStringList categories;
        for (const Json &question : w->questions) {
            const QString c = QString::fromStdString(question.value("category", ""));
            // Collected before the filter is applied, so the answer names each category of the
            // bank once, in order of first appearance, even when the search finds nothing.
            if (!categories.contains(c))
                categories.append(c);
            if (quizMatches(question, category, text))
                found.push_back(question);
        }
        Json names = Json::array();
        for (const QString &c : categories)
            names.push_back(c.toStdString());
        r.json(200, {{"questions", found}, {"categories", names}});
    });
    backend.on("POST", base, [w, refused](const test::RecordedRequest &request, test::Responder r) {
        if (refused(r))
            return;
        Json body = request.json();
        if (const std::string why = quizInvalid(body); !why.empty()) {
            r.json(422, {{"error", why}});
            return;
        }
        // These three fields are set after the check and replace whatever the body holds under the
        // same names. A deleted question's number is not used again, because the counter does not
        // go back.
        body["id"] = "q" + std::to_string(++w->counter);
        body["active"] = true;
        body["createdBy"] = w->me.value("sub", "");
        w->questions.push_back(body);
        r.json(201, {{"question", body}});
    });
    // Everything after the base and its slash is the id. The result points into the stored
    // questions, so it is valid only until the array changes, and it equals end() when the id is
    // unknown.
    const auto find = [w, base](const QString &path) {
        const std::string id =
            QUrl::fromPercentEncoding(path.mid(base.size() + 1).toUtf8()).toStdString();
        return std::find_if(w->questions.begin(), w->questions.end(),
                            [&](const Json &q) { return q.value("id", "") == id; });
    };
    backend.onPrefix("PUT", base + u'/',
                     [w, refused, find](const test::RecordedRequest &request, test::Responder r) {
                         if (refused(r))
                             return;
                         auto it = find(request.path);
                         if (it == w->questions.end()) {
                             r.json(404, {{"error", "Soal tidak ditemukan."}});
                             return;
                         }
                         Json body = request.json();
                         if (const std::string why = quizInvalid(body); !why.empty()) {
                             r.json(422, {{"error", why}});
                             return;
                         }
                         // Merges instead of replacing: a field the body leaves out, such as
                         // "createdBy", keeps its value. Question, options and answer must still
                         // all be sent, since the check above asks for them.
                         for (const auto &[key, value] : body.items())
                             (*it)[key] = value;
                         r.json(200, {{"question", *it}});
                     });
    backend.onPrefix("DELETE", base + u'/',
                     [w, refused, find](const test::RecordedRequest &request, test::Responder r) {
                         if (refused(r))
                             return;
                         auto it = find(request.path);
                         if (it == w->questions.end()) {
                             r.json(404, {{"error", "Soal tidak ditemukan."}});
                             return;
                         }
                         w->questions.erase(it);
                         r.json(200, {{"ok", true}});
                     });
}

} // namespace

// Sets up everything in one call. An empty optedOut counts as not opted out, and a negative
// weekPoints as not known.
void installDemoEngageGames(test::FakeBackend &backend, const Json &me, const Json &colleagues,
                            bool admin, int weekPoints, std::function<bool()> optedOut)
{
    auto w = std::make_shared<GamesWorld>();
    // An empty function must not replace the default, because calling it would throw
    // std::bad_function_call on the first leaderboard request.
    if (optedOut)
        w->optedOut = std::move(optedOut);
    w->me = me;
    w->colleagues = colleagues;
    w->myWeekPoints = weekPoints;
    w->admin = admin;
    // Seeding comes after the fields above are set, because the tournaments copy the user and the
    // colleagues into their participants and take nothing over later.
    seedTournaments(*w);
    seedQuiz(*w);
    installLeaderboards(backend, w);
    installTournaments(backend, w);
    installQuiz(backend, w);
}

} // namespace velto::demo
