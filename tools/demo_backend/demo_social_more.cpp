/*
 * Answers the community requests that do not start from a post: comment likes and deletions,
 * hashtags, configuration, audiences, profiles, moderation and the media files. Its handlers read
 * and change the same SocialWorld as the post routes, so reports filed there turn up in the
 * moderation list here, and a post removed here drops out of the feed for those who may not see
 * it. Reports move from "open" to "dismissed" or "resolved" through settleReports, while
 * reportRows only reads them and groups them by item. Lists and counts are computed anew for each
 * request, so no cached total has to be kept in step.
 */
#include "tools/demo_backend/demo_social.h"
#include "tools/demo_backend/demo_social_world.h"

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo::social {
namespace {

// Comment likes and deletions ("/chat/api/comments/<id>[/like]").
void answerComment(SocialWorld &w, const test::RecordedRequest &request, test::Responder r)
{
    // The path splits into chat, api, comments, the id and perhaps "like", so the id is at index 3
    // and fewer than four parts means there is none. The path decides what happens: "like" flips
    // the like, and without it the comment is marked as deleted.
    const auto parts = segmentsOf(request.path);
    if (parts.size() < 4)
        return r.json(404, {{"error", "not found"}});
    const std::string id = parts[3];
    // The URL does not name the post, so the comments of each post are searched until the id turns
    // up. The key found on the way is needed afterwards to announce the new statistics.
    for (auto &[postId, list] : w.comments) {
        for (Json &top : list) {
            // Pointers, not copies, so that the changes below land in the stored comment or reply.
            // A comment seeded without "replies" gets a null entry here, which simply loops zero
            // times.
            std::vector<Json *> candidates{&top};
            for (Json &reply : top["replies"])
                candidates.push_back(&reply);
            for (Json *c : candidates) {
                if (c->value("id", "") != id)
                    continue;
                if (parts.size() > 4 && parts[4] == "like") {
                    // Read before the set changes, since it decides both the new state and the
                    // direction of the count. commentLikes holds only the demo user's likes, while
                    // likeCount stands for everybody: c_1 goes from 2 to 3, and back to 2 on the
                    // next call.
                    const bool liked = w.commentLikes.count(id) == 0;
                    if (liked)
                        w.commentLikes.insert(id);
                    else
                        w.commentLikes.erase(id);
                    (*c)["likeCount"] = std::max(0, c->value("likeCount", 0) + (liked ? 1 : -1));
                    return r.json(200, {{"liked", liked}, {"likeCount", (*c)["likeCount"]}});
                }
                (*c)["deleted"] = true;
                (*c)["body"] = "";
                // The entry stays in its list with the flag set and the text emptied, so answers
                // below it keep their place and a report on it can still find its author. The
                // request is answered before the statistics go out.
                r.json(200, {{"ok", true}});
                return tellStats(w, postId);
            }
        }
    }
    r.json(404, {{"error", "Komentar tidak ditemukan"}});
}

// Counts the tags over the captions of the stored posts on each call, so an edited caption or a
// new post is reflected at once. The filter is a prefix match on lowercase text, which suits
// completion while typing; an empty query returns all tags.
Json hashtagRows(SocialWorld &w, const QString &q)
{
    std::map<QString, int> counts;
    for (const Json &post : w.posts) {
        for (const QString &tag : tagsOf(QString::fromStdString(post.value("caption", ""))))
            ++counts[tag];
    }
    std::vector<std::pair<QString, int>> rows(counts.begin(), counts.end());
    // The map delivers the tags in alphabetical order and the stable sort keeps that order among
    // equal counts. gudangbaru, operasional and pemasaran start with two posts each and so appear
    // in this order, until the colleague's later post lifts operasional to three and to the top.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    Json list = Json::array();
    for (const auto &[tag, count] : rows) {
        if (!q.isEmpty() && !tag.startsWith(q.toLower()))
            continue;
        list.push_back({{"tag", tag.toStdString()}, {"count", count}});
    }
    return list;
}

// The reports grouped per reported item, of one state.
Json reportRows(SocialWorld &w, const std::string &status)
{
    // The map sorts its keys by id, so this list remembers the order in which items were first
    // reported, and the rows follow it.
    std::vector<std::pair<std::string, std::string>> order;
    std::map<std::pair<std::string, std::string>, std::vector<Json>> groups;
    for (const Json &rep : w.reports) {
        if (rep.value("status", "") != status)
            continue;
        // An empty comment id stands for the post itself. A post and one of its comments therefore
        // form two separate rows.
        const auto key = std::make_pair(rep.value("postId", ""), rep.value("commentId", ""));
        if (!groups.count(key))
            order.push_back(key);
        groups[key].push_back(rep);
    }
    Json rows = Json::array();
    for (const auto &key : order) {
        // Has at least one element, because a key enters the order only together with its first
        // report; back() relies on this. Reports are appended as they come in, so the last one is
        // the latest.
        const auto &items = groups[key];
        // Null when the owner has deleted the post while its reports remain. The row is then still
        // shown, with empty texts and the status "removed".
        Json *post = findSocialPost(w, key.first);
        Json row = {{"postId", key.first},
                    {"kind", post ? post->value("kind", "post") : "post"},
                    {"ownerName", post ? post->value("userName", "") : ""},
                    {"caption", post ? post->value("caption", "") : ""},
                    {"count", items.size()},
                    {"postStatus", post ? post->value("status", "active") : "removed"},
                    {"lastReportedAt", items.back().value("at", "")}};
        Json reasons = Json::array();
        Json list = Json::array();
        for (const Json &item : items) {
            // Each reason is listed once, in order of appearance. The items are const here, so the
            // lookup cannot add a missing key: whoever creates a report must write "reason", as
            // the seed and the "report" action do.
            if (std::find(reasons.begin(), reasons.end(), item["reason"]) == reasons.end())
                reasons.push_back(item["reason"]);
            list.push_back(
                {{"reporter", item.value("reporter", "")}, {"note", item.value("note", "")}});
        }
        row["reasons"] = reasons;
        row["items"] = list;
        if (!key.second.empty()) {
            row["commentId"] = key.second;
            for (const Json &top : w.comments[key.first]) {
                std::vector<Json> candidates{top};
                for (const Json &reply : top.value("replies", Json::array()))
                    candidates.push_back(reply);
                for (const Json &c : candidates) {
                    if (c.value("id", "") != key.second)
                        continue;
                    row["commentAuthor"] = c.value("userName", "");
                    row["commentDeleted"] = c.value("deleted", false);
                    // The flag decides, not the text: a comment removed by moderation is only
                    // flagged and may still hold its body.
                    if (!c.value("deleted", false))
                        row["commentBody"] = c.value("body", "");
                }
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Marks the open reports of an item with a new state.
void settleReports(SocialWorld &w, const std::string &postId, const std::string &commentId,
                   const std::string &status, bool anyComment)
{
    // Reports already settled keep their state. With anyComment the whole post is covered, its
    // comments included; without it the comment id must be equal, so an empty id settles the
    // reports on the post and leaves those on its comments open.
    for (Json &rep : w.reports) {
        if (rep.value("postId", "") == postId && rep.value("status", "") == "open" &&
            (anyComment || rep.value("commentId", "") == commentId))
            rep["status"] = status;
    }
}

void answerModeration(SocialWorld &w, const test::RecordedRequest &request, test::Responder r)
{
    // Only administrators may see or act on reports.
    if (!w.admin)
        return r.json(403, {{"error", "Khusus admin komunitas"}, {"code", "forbidden"}});
    const auto parts = segmentsOf(request.path); // chat api moderation ...
    if (parts.size() >= 4 && parts[3] == "reports" && request.method == "GET")
        return r.json(
            200,
            {{"reports", reportRows(w, request.query.queryItemValue(u"status"_s).toStdString())}});
    if (parts.size() >= 5 && parts[3] == "reports" && parts[4] == "dismiss") {
        const Json body = request.json();
        // The client may send null for a report on the post itself. Reading null as a string would
        // throw, so the type is checked first and anything but a string counts as "no comment".
        const std::string commentId = body.value("commentId", Json()).is_string()
                                          ? body["commentId"].get<std::string>()
                                          : std::string();
        settleReports(w, body.value("postId", ""), commentId, "dismissed", false);
        return r.json(200, {{"ok", true}});
    }
    if (parts.size() >= 6 && parts[3] == "posts") {
        Json *post = findSocialPost(w, parts[4]);
        if (!post)
            return r.json(404, {{"error", "Postingan tidak ditemukan"}});
        // Removal only changes the status. The post stays in the list, so its owner and the
        // administrators still see it and it can be put back; the reports settled by the removal
        // are not reopened then.
        if (parts[5] == "remove") {
            (*post)["status"] = "removed";
            (*post)["removedReason"] = request.json().value("reason", "");
            settleReports(w, parts[4], {}, "resolved", true);
            if (w.shared->chatBroadcast)
                w.shared->chatBroadcast({{"event", "post-update"}, {"postId", parts[4]}});
        } else {
            (*post)["status"] = "active";
            post->erase("removedReason");
        }
        return r.json(200, {{"ok", true}});
    }
    if (parts.size() >= 6 && parts[3] == "comments" && parts[5] == "remove") {
        for (auto &[postId, list] : w.comments) {
            for (Json &top : list) {
                if (top.value("id", "") == parts[4]) {
                    top["deleted"] = true;
                    settleReports(w, postId, parts[4], "resolved", false);
                }
            }
        }
        return r.json(200, {{"ok", true}});
    }
    r.json(404, {{"error", "not found"}});
}

} // namespace

// Each handler that needs the world holds a copy of the shared pointer. Where the path ends in an
// id or an action the route is registered by prefix, the others by their full path.
void installSocialMoreRoutes(test::FakeBackend &backend, const std::shared_ptr<SocialWorld> &w)
{
    const test::Handler comments = [w](const test::RecordedRequest &request, test::Responder r) {
        answerComment(*w, request, std::move(r));
    };
    backend.onPrefix("POST", u"/chat/api/comments/"_s, comments);
    backend.onPrefix("DELETE", u"/chat/api/comments/"_s, comments);
    backend.on(
        "GET", u"/chat/api/hashtags"_s,
        [w](const test::RecordedRequest &request, test::Responder r) {
            r.json(200, {{"hashtags", hashtagRows(*w, request.query.queryItemValue(u"q"_s))}});
        });
    backend.on("GET", u"/chat/api/social/config"_s,
               [w](const test::RecordedRequest &, test::Responder r) {
                   // Read from the world at each request, so a change of the admin flag shows on
                   // the next call.
                   r.json(200, {{"maxReelSeconds", 90}, {"maxMedia", 10}, {"isAdmin", w->admin}});
               });
    backend.on("GET", u"/chat/api/social/audiences"_s,
               [](const test::RecordedRequest &, test::Responder r) {
                   // These values must agree with other places: "SDM" is the label the post routes
                   // put on department posts, and g_proyek is the conversation that receives the
                   // seeded card.
                   r.json(200, {{"internal", true},
                                {"department", "SDM"},
                                {"projects", Json::array({{{"id", "g_proyek"},
                                                           {"name", "Tim Proyek Gudang"},
                                                           {"members", 6}}})}});
               });
    backend.onPrefix(
        "GET", u"/chat/api/social/profile/"_s,
        [w](const test::RecordedRequest &request, test::Responder r) {
            const auto parts = segmentsOf(request.path);
            std::string id = parts.size() > 4 ? parts[4] : "";
            // Replaced before the lookup, because the comparison with the posts' "userId" below
            // needs the real id too.
            if (id == "me")
                id = kSocialMe;
            const SocialUser *u = socialUser(id);
            if (!u)
                return r.json(404, {{"error", "Pengguna tidak ditemukan"}});
            int postsCount = 0;
            int reels = 0;
            int likes = 0;
            // Kudos count as posts. For usr_ayu the seed gives one post and one reel, and the four
            // likes of post_gudang.
            for (const Json &post : w->posts) {
                if (post.value("userId", "") != id)
                    continue;
                (post.value("kind", "") == "reel" ? reels : postsCount) += 1;
                likes += static_cast<int>(w->likes[post.value("id", "")].size());
            }
            r.json(200, {{"user",
                          {{"id", u->id},
                           {"name", u->name},
                           {"username", u->username},
                           {"avatarUrl", nullptr},
                           {"position", u->position},
                           {"department", u->department},
                           {"bio", ""}}},
                         {"counts", {{"posts", postsCount}, {"reels", reels}, {"likes", likes}}}});
        });
    const test::Handler moderation = [w](const test::RecordedRequest &request, test::Responder r) {
        answerModeration(*w, request, std::move(r));
    };
    backend.onPrefix("GET", u"/chat/api/moderation/"_s, moderation);
    backend.onPrefix("POST", u"/chat/api/moderation/"_s, moderation);
    // The community's pictures and clips; the clips answer ranges, as the player seeks.
    for (int i = 1; i <= 7; ++i) {
        // Must match the heights given to imageMedia when the posts are made, where att_social_1
        // and att_social_6 have 1350 and the others 1080.
        const int height = (i == 1 || i == 6) ? 1350 : 1080;
        // Only the numbers are captured; the picture is drawn when it is first requested, so
        // installing stays quick.
        backend.on("GET", u"/chat/api/attachments/att_social_"_s + QString::number(i),
                   [i, height](const test::RecordedRequest &request, test::Responder r) {
                       answerRanged(request, std::move(r), demoSocialPhoto(i, height),
                                    "image/jpeg");
                   });
    }
    for (int i = 1; i <= 3; ++i) {
        backend.on("GET", u"/chat/api/attachments/att_reel_"_s + QString::number(i),
                   [i](const test::RecordedRequest &request, test::Responder r) {
                       // Checked here because answerRanged would send an empty clip as a
                       // successful, empty answer.
                       const QByteArray clip = demoSocialClip(i);
                       if (clip.isEmpty())
                           return r.json(404, {{"error", "Lampiran tidak ditemukan"}});
                       answerRanged(request, std::move(r), clip, "video/webm");
                   });
    }
}

} // namespace velto::demo::social
