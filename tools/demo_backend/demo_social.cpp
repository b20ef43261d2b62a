/*
 * Fills an in-memory community with fixed posts, likes, comments and one report, and serves the
 * feed from it. installDemoSocial creates the one SocialWorld, seeds it and passes the same shared
 * pointer to the feed handler and to the two functions that register the other routes, so a change
 * made through one route shows in the next answer of another. The feed keeps the stored order of
 * the posts and does no sorting, so new posts have to go in at the front. Seeding comes first
 * because it assigns the whole post list and would drop anything added earlier.
 */
#include "tools/demo_backend/demo_social.h"

#include "tools/demo_backend/demo_social_world.h"

#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace social {

// Meant to run once on a fresh world. Ids tie the parts together: likes and comments are keyed by
// post id, and reports carry a postId. A mistyped id raises no error here; its likes or comments
// would just belong to no post.
void seedSocial(SocialWorld &w)
{
    // The users go into a set-like container per post, so naming someone twice still counts as one
    // like.
    auto like = [&w](const std::string &post, std::initializer_list<const char *> users) {
        for (const char *u : users)
            w.likes[post].insert(u);
    };
    Json p1 = makeSocialPost(w, "post_gudang", "usr_ayu", "post",
                             "Serah terima gudang baru di Cikarang pagi ini bersama @budi. "
                             "Terima kasih tim operasional! #gudangbaru #operasional",
                             Json::array({imageMedia("att_social_1", 1350)}), 45);
    p1["mentions"] = Json::array({mentionOf("usr_budi")});
    like("post_gudang", {"usr_budi", "usr_citra", "usr_rina", "usr_eka"});
    Json p2 = makeSocialPost(
        w, "post_k3", "usr_budi", "post",
        "Inspeksi K3 mingguan: jalur forklift, APAR, dan rak tinggi. "
        "Semua aman. #k3 #operasional",
        Json::array({imageMedia("att_social_2", 1080), imageMedia("att_social_3", 1080),
                     imageMedia("att_social_4", 1080)}),
        130);
    like("post_k3", {"usr_rina"});
    Json p3 = makeSocialPost(w, "post_teks", "usr_citra", "post",
                             "Mulai Senin, ruang rapat lantai 3 bisa dipesan lewat kalender. "
                             "#infokantor",
                             Json::array(), 240);
    p3["style"] = {
        {"background", "#2456a5"}, {"color", "#ffffff"}, {"align", "center"}, {"fontSize", 24}};
    Json p4 = makeSocialPost(w, "post_kudos", "usr_eka", "kudos",
                             "Terima kasih untuk kerja kerasnya menutup laporan kuartal!",
                             Json::array(), 300);
    p4["kudos"] = {{"template", "terima_kasih"},
                   {"recipients", Json::array({{{"id", "usr_rina"}, {"name", "Rina Wulandari"}},
                                               {{"id", "usr_dimas"}, {"name", "Dimas Pratama"}}})},
                   {"message", "Terima kasih untuk kerja kerasnya menutup laporan kuartal!"},
                   {"values", Json::array({"Kolaborasi"})}};
    like("post_kudos", {"usr_ayu", "usr_budi"});
    Json r1 = makeSocialPost(w, "reel_forklift", "usr_dimas", "reel",
                             "Uji coba sensor forklift baru di gudang #gudangbaru",
                             Json::array({clipMedia("att_reel_1")}), 90);
    // Plain starting totals. The view action adds to them, so the first play by the demo user
    // makes 42 views and 58 plays.
    r1["viewCount"] = 41;
    r1["playCount"] = 57;
    Json r2 = makeSocialPost(w, "reel_senam", "usr_rina", "reel",
                             "Senam pagi tim operasional, ayo ikut Jumat depan! #sehat",
                             Json::array({clipMedia("att_reel_2")}), 200);
    r2["viewCount"] = 18;
    r2["playCount"] = 22;
    Json r3 = makeSocialPost(w, "reel_studio", "usr_ayu", "reel",
                             "Di balik layar pemotretan katalog #pemasaran",
                             Json::array({clipMedia("att_reel_3")}), 420);
    Json p5 = makeSocialPost(w, "post_dewi", kSocialMe, "post",
                             "Orientasi karyawan baru hari ini, selamat bergabung! #sdm",
                             Json::array({imageMedia("att_social_5", 1080)}), 600);
    // The audience and its label are set as a pair, the same way the route that creates posts does
    // it for a department.
    p5["audience"] = "department";
    p5["audienceLabel"] = "SDM";
    like("post_dewi", {"usr_eka"});
    Json p6 = makeSocialPost(w, "post_pameran", "usr_citra", "post",
                             "Desain booth pameran sudah final. Masukan? @ayu #pemasaran",
                             Json::array({imageMedia("att_social_6", 1350)}), 900);
    p6["mentions"] = Json::array({mentionOf("usr_ayu")});
    // The list takes copies, so mentions, style, kudos and counts must be set on the variables
    // before this line; a later change to p1 would not reach the feed. The order here is the order
    // on screen, and the last arguments given to makeSocialPost rise along it: 45, 90, 130, up to
    // 900.
    w.posts = {p1, r1, p2, r2, p3, p4, r3, p5, p6};
    // Answers are nested one level deep under "replies" of a top comment and name it in
    // "parentId". The code that looks up comments searches just these two levels.
    w.comments["post_gudang"] = {
        {{"id", "c_1"},
         {"userId", "usr_budi"},
         {"userName", "Budi Santoso"},
         {"username", "budi"},
         {"body", "Mantap! Rak tinggi sudah terpasang semua."},
         {"createdAt", isoAgo(40)},
         {"likeCount", 2},
         {"mentions", Json::array()},
         {"replies", Json::array({{{"id", "c_2"},
                                   {"parentId", "c_1"},
                                   {"userId", "usr_ayu"},
                                   {"userName", "Ayu Lestari"},
                                   {"username", "ayu"},
                                   {"body", "@budi terima kasih sudah dikawal sampai sore"},
                                   {"createdAt", isoAgo(35)},
                                   {"likeCount", 0},
                                   {"mentions", Json::array({mentionOf("usr_budi")})}}})}},
    };
    w.comments["post_k3"] = {{{"id", "c_3"},
                              {"userId", "usr_rina"},
                              {"userName", "Rina Wulandari"},
                              {"username", "rina"},
                              {"body", "Laporan lengkapnya saya tunggu ya."},
                              {"createdAt", isoAgo(100)},
                              {"likeCount", 0},
                              {"mentions", Json::array()}}};
    // Without a "commentId" the report concerns the post itself. It comes from another user, so
    // the demo user can still report this post without being told it is a duplicate.
    w.reports.push_back({{"id", "rep_1"},
                         {"postId", "post_pameran"},
                         {"reporterId", "usr_dimas"},
                         {"reporter", "Dimas Pratama"},
                         {"reason", "spam"},
                         {"note", "Promosi vendor luar"},
                         {"status", "open"},
                         {"at", isoAgo(30)}});
}

// Filters first, then cuts out one page. Each filter applies only when its parameter is given, and
// a post must pass all of them. The cursor is an offset into the filtered list, not a post id, so
// it makes sense only when the next request repeats the same filters.
void answerFeed(SocialWorld &w, const test::RecordedRequest &request, test::Responder r)
{
    const QUrlQuery &q = request.query;
    const QString kind = q.queryItemValue(u"kind"_s);
    const QString hashtag = q.queryItemValue(u"hashtag"_s).toLower();
    const QString userId = q.queryItemValue(u"userId"_s);
    const bool saved = q.queryItemValue(u"saved"_s) == u"1"_s;
    const QString text = q.queryItemValue(u"q"_s).toLower();
    // A missing or unreadable number becomes 0 and is raised to 1, so a client that wants a full
    // page has to send a limit; 500 is cut to 50.
    const int limit = std::clamp(q.queryItemValue(u"limit"_s).toInt(), 1, 50);
    const int offset = q.queryItemValue(u"cursor"_s).toInt();
    std::vector<Json> matches;
    for (const Json &post : w.posts) {
        const std::string id = post.value("id", "");
        const QString caption = QString::fromStdString(post.value("caption", ""));
        if (kind == u"reel"_s && post.value("kind", "") != "reel")
            continue;
        // "post" means all that is not a reel, so kudos are included. An empty or other kind lets
        // both sorts through.
        if (kind == u"post"_s && post.value("kind", "") == "reel")
            continue;
        // A tag has to match as a whole here, whereas the hashtag list matches by prefix.
        if (!hashtag.isEmpty() && !tagsOf(caption).contains(hashtag))
            continue;
        if (!userId.isEmpty() && QString::fromStdString(post.value("userId", "")) != userId)
            continue;
        if (saved && w.saves[id].count(kSocialMe) == 0)
            continue;
        // One hit is enough, in the caption or in the author's name; both sides are lowercased.
        if (!text.isEmpty() && !caption.toLower().contains(text) &&
            !QString::fromStdString(post.value("userName", "")).toLower().contains(text))
            continue;
        // A post taken down shows only to its owner and to the administrators.
        if (post.value("status", "") == "removed" && post.value("userId", "") != kSocialMe &&
            !w.admin)
            continue;
        matches.push_back(socialView(w, post));
    }
    Json page = Json::array();
    for (int i = offset; i < static_cast<int>(matches.size()) && i < offset + limit; ++i)
        page.push_back(matches[static_cast<size_t>(i)]);
    // With nine matches and a limit of 4 the cursors run "4", "8" and then null: 0 + 4 and 4 + 4
    // are below 9, but 8 + 4 is not. Null tells the client to stop.
    const bool more = offset + limit < static_cast<int>(matches.size());
    r.json(200,
           {{"posts", page}, {"nextCursor", more ? Json(std::to_string(offset + limit)) : Json()}});
}

} // namespace social

void installDemoSocial(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared)
{
    using namespace social;
    // The handlers and the timer below copy this pointer, which keeps the world alive after the
    // function returns.
    auto w = std::make_shared<SocialWorld>();
    // Has to be set before a handler runs, since the post and moderation routes reach the chat
    // hooks through it.
    w->shared = shared;
    seedSocial(*w);
    backend.on("GET", u"/chat/api/feed"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   answerFeed(*w, request, std::move(r));
               });
    installSocialPostRoutes(backend, w);
    installSocialMoreRoutes(backend, w);
    // A post shared into the project group earlier, so a conversation shows the card.
    if (shared->chatDeliver) {
        // The card carries its own copy of the caption and owner, with the same metadata keys as
        // the "share" action writes, so editing post_k3 later leaves this card as it is. If
        // chatDeliver is not set by now, the card is left out.
        shared->chatDeliver("g_proyek", {{"senderId", "usr_budi"},
                                         {"senderName", "Budi Santoso"},
                                         {"type", "post"},
                                         {"body", "Cek hasil inspeksi minggu ini"},
                                         {"metadata",
                                          {{"postId", "post_k3"},
                                           {"postKind", "post"},
                                           {"ownerName", "Budi Santoso"},
                                           {"caption", "Inspeksi K3 mingguan: jalur forklift, "
                                                       "APAR, dan rak tinggi."}}}});
    }
    // A colleague publishes a little after the program starts: the feed counts it.
    QTimer::singleShot(std::chrono::seconds(40), &backend, [w] {
        // The backend is the timer's context object, so this does not run once the backend has
        // been destroyed.
        Json post =
            makeSocialPost(*w, "post_rapat", "usr_rina", "post",
                           "Rapat koordinasi cabang selesai, notulen menyusul. #operasional",
                           Json::array({imageMedia("att_social_7", 1080)}), 0);
        // Inserting comes before the broadcast, so a client that reloads on the event finds the
        // post. The insertion also moves the existing posts by one place, which shifts offsets in
        // feed cursors already handed out.
        w->posts.insert(w->posts.begin(), post);
        if (w->shared->chatBroadcast)
            w->shared->chatBroadcast(
                {{"event", "post"}, {"postId", "post_rapat"}, {"userId", "usr_rina"}});
    });
}

} // namespace velto::demo
