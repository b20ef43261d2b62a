/*
 * Keeps a post's own fields apart from its likes, saves, viewers and comments, which sit in maps
 * keyed by post id, so like and comment counts are worked out on reading and cannot drift from the
 * records. A stored post goes out through socialView, which adds those counts and the signed-in
 * user's flags to a copy. statsOf picks its figures from that view, and tellStats sends them on
 * through the broadcast of the shared world. After changing likes or comments, a route has to call
 * tellStats itself, as nothing here watches the maps.
 */
#pragma once

// The community's records as the demo server keeps them in one run, shared by its route files.

#include "core/json.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_world.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velto::demo::social {

using core::Json;

inline constexpr const char *kSocialMe = "usr_demo";

struct SocialUser
{
    const char *id;
    const char *name;
    const char *username;
    const char *position;
    const char *department;
};

inline const SocialUser kSocialCast[] = {
    {"usr_demo", "Dewi Contoh", "dewi.contoh", "Staf Administrasi", "SDM"},
    {"usr_ayu", "Ayu Lestari", "ayu", "Staf Pemasaran", "Pemasaran"},
    {"usr_budi", "Budi Santoso", "budi", "Supervisor Gudang", "Operasional"},
    {"usr_citra", "Citra Maharani", "citra", "Staf Administrasi", "Desain"},
    {"usr_dimas", "Dimas Pratama", "dimas", "Teknisi", "TI"},
    {"usr_eka", "Eka Putri", "eka", "Kepala SDM", "SDM"},
    {"usr_rina", "Rina Wulandari", "rina", "Manajer Operasional", "Operasional"},
};

// An unknown id gives nullptr, so callers need a fallback: mentionOf and makeSocialPost use an
// empty name, socialView leaves the person out.
inline const SocialUser *socialUser(const std::string &id)
{
    for (const SocialUser &u : kSocialCast) {
        if (id == u.id)
            return &u;
    }
    return nullptr;
}

// The community as the server keeps it in this run.
struct SocialWorld
{
    std::shared_ptr<DemoWorld> shared;
    std::vector<Json> posts; // newest first, the stored form (likes, saves, views kept aside)
    std::map<std::string, std::set<std::string>> likes;
    std::map<std::string, std::set<std::string>> saves;
    std::map<std::string, std::map<std::string, Json>> viewers; // post → user → {plays, ms, at}
    std::map<std::string, std::vector<Json>> comments;          // post → top-level comments
    std::set<std::string> commentLikes;                         // comment ids the user likes
    std::vector<Json> reports;
    bool admin = true;
    int counter = 0;
};

// Counts back from now in UTC: 90 minutes becomes -5400 seconds. The 60LL makes the product
// 64-bit, so a large minute count does not overflow an int.
inline std::string isoAgo(int minutes)
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(-60LL * minutes)
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

inline Json mentionOf(const char *id)
{
    const SocialUser *u = socialUser(id);
    return {{"id", id}, {"username", u ? u->username : ""}};
}

// Only builds the stored form; the caller has to put it into world.posts, at the front if the
// newest-first order is to hold. The likes, saves and comments need no entry here, since a missing
// one reads as none.
inline Json makeSocialPost(SocialWorld &world, const std::string &id, const char *userId,
                           const std::string &kind, const std::string &caption, Json media, int ago)
{
    const SocialUser *u = socialUser(userId);
    Json post = {{"id", id},
                 {"kind", kind},
                 {"caption", caption},
                 {"media", std::move(media)},
                 {"userId", userId},
                 {"userName", u ? u->name : ""},
                 {"avatarUrl", nullptr},
                 {"audience", "internal"},
                 {"createdAt", isoAgo(ago)},
                 {"commentsEnabled", true},
                 {"status", "active"},
                 {"mentions", Json::array()},
                 {"viewCount", 0},
                 {"playCount", 0}};
    (void)world;
    return post;
}

inline Json imageMedia(const std::string &id, int height)
{
    return {{"type", "image"}, {"attachmentId", id}, {"width", 1080}, {"height", height}};
}

inline Json clipMedia(const std::string &id)
{
    return {{"type", "video"}, {"attachmentId", id}, {"width", 360},
            {"height", 640},   {"duration", 6},      {"meta", {{"coverAt", 0.5}}}};
}

// The pointer leads into w.posts itself, so edits through it change the stored post. Adding or
// removing posts can invalidate it; look the post up again afterwards.
inline Json *findSocialPost(SocialWorld &w, const std::string &id)
{
    for (Json &post : w.posts) {
        if (post.value("id", "") == id)
            return &post;
    }
    return nullptr;
}

inline int commentTotal(const SocialWorld &w, const std::string &postId)
{
    const auto it = w.comments.find(postId);
    if (it == w.comments.end())
        return 0;
    int n = 0;
    for (const Json &c : it->second) {
        // A deleted comment counts as 0, but its replies are still counted: a deleted comment with
        // two live replies gives 2.
        n += c.value("deleted", false) ? 0 : 1;
        for (const Json &r : c.value("replies", Json::array()))
            n += r.value("deleted", false) ? 0 : 1;
    }
    return n;
}

// The post as the signed-in user sees it.
inline Json socialView(SocialWorld &w, const Json &stored)
{
    Json post = stored;
    const std::string id = stored.value("id", "");
    // operator[] makes an empty set for a post nobody has liked, which is why the world is taken
    // as non-const. The reference stays valid through the later lookups, as they touch other maps.
    const auto &likers = w.likes[id];
    post["likeCount"] = likers.size();
    post["liked"] = likers.count(kSocialMe) > 0;
    post["saved"] = w.saves[id].count(kSocialMe) > 0;
    post["commentCount"] = commentTotal(w, id);
    post["mine"] = stored.value("userId", "") == kSocialMe;
    Json names = Json::array();
    // The set is ordered by user id, not by time of liking, and the first two found in the cast
    // are named: likes from usr_citra, usr_ayu and usr_budi give Ayu Lestari and Budi Santoso. An
    // id outside the cast is skipped here but still counts in likeCount.
    for (const std::string &u : likers) {
        if (const SocialUser *user = socialUser(u); user && names.size() < 2)
            names.push_back(user->name);
    }
    post["likedBy"] = names;
    return post;
}

inline Json statsOf(SocialWorld &w, const std::string &id)
{
    Json *stored = findSocialPost(w, id);
    if (!stored)
        return Json::object();
    const Json view = socialView(w, *stored);
    return {{"likeCount", view["likeCount"]},
            {"commentCount", view["commentCount"]},
            {"viewCount", view.value("viewCount", 0)},
            {"playCount", view.value("playCount", 0)},
            {"liked", view["liked"]},
            {"saved", view["saved"]}};
}

inline void tellStats(SocialWorld &w, const std::string &id)
{
    if (!w.shared || !w.shared->chatBroadcast)
        return;
    Json event = statsOf(w, id);
    event["event"] = "post-stats";
    event["postId"] = id;
    // The flags are the user's own: another reader's socket must not take them.
    event.erase("liked");
    // statsOf fills in both flags for kSocialMe, so a new personal field added there has to be
    // erased here as well.
    event.erase("saved");
    w.shared->chatBroadcast(event);
}

// Splits before decoding, so an encoded slash stays inside its segment: "/a/b%2Fc/" gives "a" and
// "b/c". Empty segments are dropped.
inline std::vector<std::string> segmentsOf(const QString &path)
{
    std::vector<std::string> parts;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts))
        parts.push_back(QUrl::fromPercentEncoding(part.toUtf8()).toStdString());
    return parts;
}

// Tags come back lower-cased, without the #, in caption order and with repeats kept: "#Rapat #a
// #rapat" gives "rapat" twice, "#a" being too short. A longer run of letters is cut after 50
// characters.
inline QStringList tagsOf(const QString &caption)
{
    static const QRegularExpression tag(QStringLiteral("#([\\p{L}\\p{N}_]{2,50})"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    QStringList tags;
    auto it = tag.globalMatch(caption);
    while (it.hasNext())
        tags << it.next().captured(1).toLower();
    return tags;
}

void seedSocial(SocialWorld &w);
void answerFeed(SocialWorld &w, const test::RecordedRequest &request, test::Responder r);
// The routes of single posts (reading, editing, likes, saves, views, comments, reports, shares)
// and of creating one.
void installSocialPostRoutes(test::FakeBackend &backend, const std::shared_ptr<SocialWorld> &w);
// Comments, hashtags, audiences, the configuration, profiles, moderation and the media.
void installSocialMoreRoutes(test::FakeBackend &backend, const std::shared_ptr<SocialWorld> &w);

} // namespace velto::demo::social
