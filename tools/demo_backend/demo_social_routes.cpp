/*
 * Answers requests about posts: creating, reading, editing, deleting, liking, saving, viewing,
 * commenting, reporting and sharing. One handler serves four HTTP methods for paths below a post
 * id, looks the post up first and then picks a branch by action and method; creation has its own
 * route. Branches that change the numbers others see answer the request and then call tellStats,
 * while edits and deletions go out through chatBroadcast when that hook is set. All of them work
 * on the shared SocialWorld, so the feed, profiles and moderation see each change on their next
 * request.
 */
#include "tools/demo_backend/demo_social_world.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::demo::social {

void installSocialPostRoutes(test::FakeBackend &backend, const std::shared_ptr<SocialWorld> &w)
{
    const test::Handler posts = [w](const test::RecordedRequest &request, test::Responder r) {
        const auto parts = segmentsOf(request.path); // chat api posts <id> [action]
        if (parts.size() < 4)
            return r.json(404, {{"error", "Postingan tidak ditemukan"}});
        // A copy of the id, which stays valid after the post itself has been erased.
        const std::string id = parts[3];
        const std::string action = parts.size() > 4 ? parts[4] : "";
        // Points into w->posts, so it is good only until that list grows or shrinks. The one
        // branch that erases from it returns without touching the pointer again.
        Json *post = findSocialPost(*w, id);
        if (!post)
            return r.json(404, {{"error", "Postingan tidak ditemukan"}});
        const QByteArray &method = request.method;
        if (action.empty() && method == "GET")
            return r.json(200, {{"post", socialView(*w, *post)}});
        if (action.empty() && method == "PATCH") {
            const Json body = request.json();
            // Only keys that are present change anything, so a client can switch comments off
            // without sending the caption. A new caption also stamps "editedAt"; the comment
            // switch does not.
            if (body.contains("caption")) {
                (*post)["caption"] = body["caption"];
                (*post)["editedAt"] = demoNow();
            }
            if (body.contains("commentsEnabled"))
                (*post)["commentsEnabled"] = body["commentsEnabled"];
            if (w->shared->chatBroadcast)
                w->shared->chatBroadcast({{"event", "post-update"}, {"postId", id}});
            return r.json(200, {{"post", socialView(*w, *post)}});
        }
        if (action.empty() && method == "DELETE") {
            if (post->value("userId", "") != kSocialMe)
                return r.json(403, {{"error", "Bukan postingan Anda"}});
            // Likes, comments and reports stored under the id are left behind. The moderation list
            // is prepared for this and shows such a post as removed.
            std::erase_if(w->posts, [&id](const Json &p) { return p.value("id", "") == id; });
            if (w->shared->chatBroadcast)
                w->shared->chatBroadcast({{"event", "post-delete"}, {"postId", id}});
            return r.json(200, {{"ok", true}});
        }
        if (action == "like") {
            // POST adds and the other methods take away, so repeating a request changes nothing
            // further. Comment likes work differently: there each call flips the state.
            if (method == "POST")
                w->likes[id].insert(kSocialMe);
            else
                w->likes[id].erase(kSocialMe);
            r.json(200, statsOf(*w, id));
            return tellStats(*w, id);
        }
        if (action == "likes") {
            Json users = Json::array();
            for (const std::string &u : w->likes[id]) {
                // Ids unknown to the cast are skipped, so this list can be shorter than the number
                // of likes.
                if (const SocialUser *user = socialUser(u))
                    users.push_back({{"id", user->id},
                                     {"name", user->name},
                                     {"username", user->username},
                                     {"position", user->position},
                                     {"avatarUrl", nullptr}});
            }
            return r.json(200, {{"users", users}});
        }
        if (action == "save") {
            if (method == "POST")
                w->saves[id].insert(kSocialMe);
            else
                w->saves[id].erase(kSocialMe);
            // Saves concern the demo user alone, so unlike with a like nothing is announced to
            // others.
            return r.json(200, statsOf(*w, id));
        }
        if (action == "view") {
            const Json body = request.json();
            const qint64 ms = body.value("watchedMs", 0);
            // Watching one's own post leaves the counters alone, but the current statistics are
            // still returned.
            if (post->value("userId", "") != kSocialMe) {
                Json &viewer = w->viewers[id][kSocialMe];
                // The first view creates a null entry, and value() throws on anything but an
                // object, so it has to become one before the reads below.
                if (!viewer.is_object())
                    viewer = Json::object();
                // Zero milliseconds marks the start of a play and is the only report that counts
                // as a view; later reports add watching time. The sequence 0, 5000, 3000 gives one
                // more view, one more play and 8000 ms.
                if (ms == 0) {
                    (*post)["viewCount"] = post->value("viewCount", 0) + 1;
                    (*post)["playCount"] = post->value("playCount", 0) + 1;
                    viewer["playCount"] = viewer.value("playCount", 0) + 1;
                }
                viewer["watchedMs"] = viewer.value("watchedMs", 0) + ms;
                viewer["lastViewedAt"] = demoNow();
            }
            r.json(200, statsOf(*w, id));
            return tellStats(*w, id);
        }
        if (action == "viewers") {
            Json list = Json::array();
            for (const auto &[user, v] : w->viewers[id]) {
                // A viewer missing from the cast stays in the list with an empty name, unlike in
                // the list of likes.
                const SocialUser *u = socialUser(user);
                list.push_back({{"id", user},
                                {"name", u ? u->name : ""},
                                {"avatarUrl", nullptr},
                                {"playCount", v.value("playCount", 0)},
                                {"watchedMs", v.value("watchedMs", 0)},
                                {"lastViewedAt", v.value("lastViewedAt", "")}});
            }
            return r.json(200, {{"viewers", list}});
        }
        if (action == "comments" && method == "GET") {
            Json list = Json::array();
            // Works on a copy, since "liked", "mine" and "canDelete" describe the reader and
            // belong in the answer, not in the store. The owner of the post may delete anyone's
            // comment on it.
            for (Json c : w->comments[id]) {
                c["liked"] = w->commentLikes.count(c.value("id", "")) > 0;
                c["mine"] = c.value("userId", "") == kSocialMe;
                c["canDelete"] = c["mine"].get<bool>() || post->value("userId", "") == kSocialMe;
                list.push_back(c);
            }
            return r.json(200, {{"comments", list},
                                {"commentsEnabled", post->value("commentsEnabled", true)}});
        }
        if (action == "comments") {
            const Json body = request.json();
            const QString text = QString::fromStdString(body.value("body", ""));
            Json mentions = Json::array();
            // Names are lowercased before the comparison, so "@Budi" finds the user "budi". A name
            // that nobody in the cast has stays plain text and adds no mention.
            static const QRegularExpression at(u"@([a-zA-Z0-9._-]{2,40})"_s);
            auto it = at.globalMatch(text);
            while (it.hasNext()) {
                const std::string name = it.next().captured(1).toLower().toStdString();
                for (const SocialUser &u : kSocialCast) {
                    if (name == u.username)
                        mentions.push_back(mentionOf(u.id));
                }
            }
            // The counter is shared by comments, reports and posts: after c_run_1 the next new
            // post is post_run_2. The "run" part keeps these ids apart from seeded ones such as
            // c_1.
            Json comment = {{"id", "c_run_" + std::to_string(++w->counter)},
                            {"userId", kSocialMe},
                            {"userName", "Dewi Contoh"},
                            {"username", "dewi.contoh"},
                            {"body", body.value("body", "")},
                            {"createdAt", demoNow()},
                            {"likeCount", 0},
                            {"mentions", mentions},
                            {"mine", true},
                            {"canDelete", true}};
            const std::string parent = body.value("parentId", "");
            bool placed = false;
            if (!parent.empty()) {
                comment["parentId"] = parent;
                for (Json &top : w->comments[id]) {
                    if (top.value("id", "") == parent) {
                        // If the parent has no "replies" yet, the entry starts as null and
                        // push_back turns it into an array.
                        top["replies"].push_back(comment);
                        placed = true;
                    }
                }
            }
            // Only top comments can be parents. An answer to a reply such as c_2, or to an unknown
            // id, becomes a top comment itself, and "parentId" is dropped so that it does not
            // point to a place where the comment is not.
            if (!placed) {
                comment.erase("parentId");
                w->comments[id].push_back(comment);
            }
            r.json(200, {{"comment", comment}});
            return tellStats(*w, id);
        }
        if (action == "report") {
            const Json body = request.json();
            const std::string commentId = body.value("commentId", "");
            // One report per user and item, whatever its state: after a dismissal a second attempt
            // still counts as a duplicate. The post and each of its comments are separate items.
            for (const Json &rep : w->reports) {
                if (rep.value("postId", "") == id && rep.value("commentId", "") == commentId &&
                    rep.value("reporterId", "") == kSocialMe)
                    return r.json(200, {{"ok", true}, {"duplicate", true}});
            }
            Json rep = {{"id", "rep_" + std::to_string(++w->counter)},
                        {"postId", id},
                        {"reporterId", kSocialMe},
                        {"reporter", "Dewi Contoh"},
                        {"reason", body.value("reason", "lainnya")},
                        {"note", body.value("note", "")},
                        {"status", "open"},
                        {"at", demoNow()}};
            // Left out for a report on the post; readers take a missing key as an empty id.
            if (!commentId.empty())
                rep["commentId"] = commentId;
            // Appending keeps the reports in order of arrival, which reportRows relies on to find
            // the latest one.
            w->reports.push_back(rep);
            return r.json(200, {{"ok", true}, {"duplicate", false}});
        }
        if (action == "share") {
            const Json body = request.json();
            Json sent = Json::array();
            for (const Json &c : body.value("conversationIds", Json::array())) {
                // Entries that are not strings are passed over, and without the chat hook nothing
                // is sent at all. The answer then has an empty "sent" list instead of an error.
                if (!c.is_string() || !w->shared->chatDeliver)
                    continue;
                const Json metadata = {{"postId", id},
                                       {"postKind", post->value("kind", "post")},
                                       {"ownerName", post->value("userName", "")},
                                       {"caption", post->value("caption", "")}};
                // Built anew for each conversation because it is moved into the call below.
                Json message = {{"senderId", kSocialMe},
                                {"senderName", "Dewi Contoh"},
                                {"type", "post"},
                                {"body", body.value("note", "")},
                                {"metadata", metadata}};
                // Only conversations that took the message are reported back, so the client can
                // tell which ones failed.
                if (w->shared->chatDeliver(c.get<std::string>(), std::move(message)))
                    sent.push_back(c);
            }
            return r.json(200, {{"sent", sent}});
        }
        r.json(404, {{"error", "not found"}});
    };
    // The trailing slash separates these routes from the one below, which creates posts at the
    // path without an id.
    for (const QByteArray &method :
         {QByteArray("GET"), QByteArray("POST"), QByteArray("PATCH"), QByteArray("DELETE")})
        backend.onPrefix(method, u"/chat/api/posts/"_s, posts);
    backend.on("POST", u"/chat/api/posts"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   Json body = request.json();
                   const std::string id = "post_run_" + std::to_string(++w->counter);
                   Json post = makeSocialPost(*w, id, kSocialMe, body.value("kind", "post"),
                                              body.value("caption", ""),
                                              body.value("media", Json::array()), 0);
                   post["audience"] = body.value("audience", "internal");
                   // The label matches the department offered by the audiences route. Other
                   // audiences get none here.
                   if (post["audience"] == "department")
                       post["audienceLabel"] = "SDM";
                   post["commentsEnabled"] = body.value("commentsEnabled", true);
                   if (body.contains("style"))
                       post["style"] = body["style"];
                   // The front of the list is the top of the feed.
                   w->posts.insert(w->posts.begin(), post);
                   r.json(200, {{"post", socialView(*w, post)}});
               });
}

} // namespace velto::demo::social
