/*
 * Plays the mail server for the demo: it builds a mailbox in memory from two JSON files and
 * answers the /mail requests from it. At installation the accounts and names are loaded first,
 * then messages are generated and sorted newest first, and only then are the request handlers
 * registered. The handlers share one MailWorld, so a mail marked, moved, synced or sent in one
 * request shows up changed in the next. Sending takes two requests: the first stores a draft as an
 * approval, the second decides it. Changes are held in memory and are not written back to the
 * files.
 */
#include "tools/demo_backend/demo_mail.h"

#include "core/clock.h"
#include "core/json.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_world.h"

#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

// Mails a sync of the user's own mailbox brings in, once.
constexpr int kSyncSeconds = 60;

// The whole mailbox state, held by one shared pointer that the request handlers capture, so it
// lives as long as they do. Messages are plain JSON objects with the fields makeMessage() gives
// them, and helpers such as junk() read some of those fields without checking that they exist.
struct MailWorld
{
    // The parsed mail_world.json. It stays in use after seeding, for "me", "defaults" and the
    // password that connecting a mailbox is checked against.
    Json data;
    Json accounts = Json::array();
    std::vector<Json> messages; // newest first once sorted
    Json rules = Json::array();
    std::map<std::string, std::string> names; // address -> name of the cast
    std::map<std::string, Json> approvals;    // id -> {draft, expiresAt, decided}
    std::map<std::string, qint64> lastSync;   // account -> monotonic ms
    std::vector<Json> arriving;               // what the first sync of acc-1 delivers
    // One counter for the ids of filler mails, sent mails, approvals and connected accounts. It is
    // raised before use, so the first id made from it ends in 1001.
    int next = 1000;
    bool noMail = false;
};

// Date placeholders are resolved in the raw text, before parsing. A file that cannot be opened
// gives an empty object, and malformed JSON gives nlohmann's discarded value instead of an
// exception, because the last argument of parse() turns exceptions off.
Json readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    return Json::parse(resolveDemoDates(file.readAll()).toStdString(), nullptr, false);
}

// Reads a string field and gives the fallback when the key is absent or holds anything but a
// string. Nullable fields such as "category" and "triage" can therefore be compared directly: null
// reads as an empty string.
std::string str(const Json &map, const char *key, const std::string &fallback = {})
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Goes through QString so that letters outside ASCII are lowered too.
std::string lower(std::string text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

// Turns a day offset from the demo's today and a local "HH:mm" into a UTC ISO string. A time that
// does not parse becomes 09:00. With the clock at 13:30, day 0 and "15:00" steps back through
// 14:00 to 13:00. The strings have a fixed width and one time zone, so comparing them as text also
// compares them in time.
std::string isoAt(int day, const std::string &time)
{
    const QTime t = QTime::fromString(QString::fromStdString(time), u"HH:mm"_s);
    QDateTime at(demoToday().addDays(day), t.isValid() ? t : QTime(9, 0));
    const QDateTime now = core::Clock::instance().now();
    // Nothing of today is stamped in the future.
    while (at > now)
        at = at.addSecs(-3600);
    return at.toUTC().toString(Qt::ISODate).toStdString();
}

// Accepts both forms the data uses: an object is passed through as it is, a bare address gets its
// name from the cast. An unknown address keeps an empty name, and a value that is neither gives an
// empty address.
Json address(const MailWorld &w, const Json &value)
{
    if (value.is_object())
        return value;
    const std::string a = value.is_string() ? value.get<std::string>() : std::string();
    const auto it = w.names.find(a);
    return {{"address", a}, {"name", it != w.names.end() ? it->second : std::string()}};
}

Json addresses(const MailWorld &w, const Json &list)
{
    Json out = Json::array();
    if (list.is_array()) {
        for (const Json &a : list)
            out.push_back(address(w, a));
    }
    return out;
}

// Line breaks and runs of spaces collapse to single spaces before the length is measured. Text
// over 140 characters is cut to 139 plus the ellipsis, so the result stays within 140.
std::string snippetOf(const std::string &text)
{
    QString s = QString::fromStdString(text).simplified();
    if (s.size() > 140)
        s = s.left(139) + u"…"_s;
    return s.toStdString();
}

// Falls back to the email when the account has no label string, and gives an empty string for an
// unknown id.
std::string accountLabel(const MailWorld &w, const std::string &id)
{
    for (const Json &a : w.accounts) {
        if (str(a, "id") == id)
            return str(a, "label", str(a, "email"));
    }
    return {};
}

// Builds a stored message from a thread and one of its mails. Account, category, triage, summary
// and actions come from the thread, while the mail's own folder wins over the thread's. A mail in
// "Sent" gets none of the thread's classification and has "Re: " put before the subject. Without
// an explicit "seen", received mail counts as read from two days back: day -2 is read, day -1 is
// not. The account label is copied in here, so accounts must be loaded before any message is made.
Json makeMessage(MailWorld &w, const Json &thread, const Json &m)
{
    const std::string account = str(thread, "account", "acc-1");
    const std::string folder = str(m, "folder", str(thread, "folder", "INBOX"));
    const bool sent = folder == "Sent";
    Json out{{"id", str(m, "id")},
             {"accountId", account},
             {"account", accountLabel(w, account)},
             {"folder", folder},
             {"threadKey", str(thread, "key")},
             {"from", address(w, m.value("from", Json()))},
             {"to", addresses(w, m.value("to", Json::array()))},
             {"cc", addresses(w, m.value("cc", Json::array()))},
             {"subject", (sent ? "Re: " : "") + str(thread, "subject")},
             {"date", isoAt(m.value("day", 0), str(m, "time", "09:00"))},
             {"snippet", snippetOf(str(m, "text"))},
             {"hasAttachments", m.contains("attachments")},
             {"attachments", m.value("attachments", Json::array())},
             {"seen", m.value("seen", sent || m.value("day", 0) < -1)},
             {"answered", false},
             {"category", sent ? Json(nullptr) : thread.value("category", Json(nullptr))},
             {"needsReply", !sent && thread.value("needsReply", false)},
             {"summary", sent ? Json(nullptr) : thread.value("summary", Json(nullptr))},
             {"actions", sent ? Json::array() : thread.value("actions", Json::array())},
             {"text", str(m, "text")},
             {"triage", sent ? Json(nullptr) : thread.value("triage", Json(nullptr))},
             {"triageReasons", sent ? Json::array() : thread.value("triageReasons", Json::array())},
             {"userLabel", nullptr},
             {"auth", thread.value("auth", Json::object())},
             {"spamScore", thread.value("triage", Json()) == "spam" ? 0.95 : 0.02}};
    return out;
}

// The hand-written threads, then fillers from the cast over eight weeks.
void seed(MailWorld &w)
{
    // Each thread must carry a "messages" array, since it is read through a const reference, which
    // cannot add a missing key.
    for (const Json &thread : w.data["threads"]) {
        std::vector<Json> mails;
        for (const Json &m : thread["messages"])
            mails.push_back(makeMessage(w, thread, m));
        // Only the newest mail of a thread still waits for a reply.
        for (size_t i = 0; i + 1 < mails.size(); ++i) {
            // Position decides which mail is newest, not the date, so the data has to list a
            // thread's mails oldest first. The last one keeps the flag it inherited from the
            // thread.
            mails[i]["needsReply"] = false;
            if (mails[i]["folder"] != "Sent")
                mails[i]["answered"] = true;
        }
        for (Json &m : mails)
            w.messages.push_back(std::move(m));
    }
    // The senders for filler mails, without the user's own address. The names come from a sorted
    // map, so the order, and with it the choice of sender for a given number, is the same on each
    // start.
    std::vector<std::string> cast;
    for (const auto &[a, name] : w.names) {
        if (a != str(w.data["me"], "address"))
            cast.push_back(a);
    }
    const Json &fillers = w.data["fillers"];
    // Numbers the filler mails across all days. Subject, sender, account, time and read state are
    // derived from it by arithmetic instead of chance, which keeps the generated mailbox
    // repeatable.
    int n = 0;
    // A mailbox without filler mails (no mailbox connected) has only its own threads.
    const int lastDay = fillers.is_array() && !fillers.empty() && !cast.empty() ? -56 : 0;
    // With lastDay at 0 the loop does not run at all, because it starts at -1. That also keeps the
    // remainders below from dividing by the size of an empty list.
    for (int day = -1; day >= lastDay; --day) {
        // Four to six mails a day, fewer at weekends.
        const int weekday = demoToday().addDays(day).dayOfWeek();
        // On weekdays the count cycles with the day: day -1 gives 5, day -2 gives 6, day -3 gives
        // 4. Saturday and Sunday are 6 and 7 in Qt and get 2.
        const int count = weekday >= 6 ? 2 : 4 + (-day % 3);
        for (int k = 0; k < count; ++k, ++n) {
            // The multiplier spreads neighbouring mails over the templates. With ten fillers, n =
            // 3 and k = 1 give 22 % 10, so template 2.
            const Json &f = fillers[size_t(n * 7 + k) % fillers.size()];
            const Json &subjects = f["subjects"];
            const std::string subject = subjects[size_t(n) % subjects.size()].get<std::string>();
            Json from =
                f.contains("sender") ? f["sender"] : Json(cast[size_t(n * 13 + 5) % cast.size()]);
            // Every fourth mail goes to the second account: n = 3, 7, 11 and so on.
            const std::string account = n % 4 == 3 ? "acc-2" : "acc-1";
            // The filler template doubles as the thread, so its category, triage and actions reach
            // the mail through makeMessage(). Its own key makes each filler a conversation of one
            // mail.
            Json thread = f;
            thread["key"] = "f-" + std::to_string(n);
            thread["account"] = account;
            thread["subject"] = subject;
            if (!f.contains("summary") && f.value("category", "") != "spam")
                thread["summary"] = nullptr;
            // Mails older than three days are all read. Among the newer ones those whose number
            // divides by three stay unread, so the inbox has some of both.
            Json m{{"id", "m-" + std::to_string(++w.next)},
                   {"from", from},
                   {"to", Json::array({account == "acc-2" ? "sdm@demo.invalid"
                                                          : str(w.data["me"], "address")})},
                   {"day", day},
                   {"time", std::to_string(7 + (n * 5) % 11) + ":" + (k % 2 ? "15" : "40")},
                   {"text", str(f, "text")},
                   {"seen", day < -3 || n % 3 != 0}};
            if (f.contains("attachment"))
                m["attachments"] = Json::array({f["attachment"]});
            Json mail = makeMessage(w, thread, m);
            // Older requests were mostly answered already.
            if (mail["needsReply"] == true && day < -6) {
                // Applies from day -7 backwards. Both flags change together because the
                // "needs_reply" filter looks at each of them.
                mail["needsReply"] = false;
                mail["answered"] = true;
            }
            w.messages.push_back(std::move(mail));
        }
    }
    const std::string me = str(w.data["me"], "address");
    // These two mails are made ready now but kept out of the message list until the first sync of
    // acc-1 delivers them. The day and time given here are placeholders, since the sync stamps its
    // own moment on them.
    for (int i = 0; i < 2; ++i) {
        Json thread{{"key", "sync-" + std::to_string(i)},
                    {"account", "acc-1"},
                    {"category", i == 0 ? "perlu_dibalas" : "info"},
                    {"needsReply", i == 0},
                    {"subject", i == 0 ? "Mohon cek draf kontrak vendor" : "Notulen rapat pagi"}};
        Json m{{"id", "m-new-" + std::to_string(i)},
               {"from", i == 0 ? "gita@demo.invalid" : "citra@demo.invalid"},
               {"to", Json::array({me})},
               {"day", 0},
               {"time", "00:00"},
               {"seen", false},
               {"text", i == 0 ? "Bu Dewi, draf kontrak vendor kebersihan sudah saya unggah. Mohon "
                                 "dicek pasal 4 dan 7."
                               : "Terlampir notulen rapat pagi ini."}};
        w.arriving.push_back(makeMessage(w, thread, m));
    }
}

// Has to run after messages are added, because the inbox pages through the vector in its stored
// order. Mails with the same date keep their relative order. Sorting moves the elements, so a
// pointer from findMessage() may name another mail afterwards.
void sortMessages(MailWorld &w)
{
    std::stable_sort(w.messages.begin(), w.messages.end(),
                     [](const Json &a, const Json &b) { return str(a, "date") > str(b, "date"); });
}

// A mail is junk by its folder, by its triage or by its category; one of them is enough. A
// suspicious mail can therefore be listed under "spam" while it still lies in the inbox.
bool junk(const Json &m)
{
    const std::string triage = str(m, "triage");
    return m["folder"] == "Spam" || triage == "spam" || triage == "phishing" ||
           m["category"] == "spam";
}

// The "spam" test comes first because the next check drops the Spam folder from every other
// filter. Mail that is only triaged as spam still passes "all". A name not handled above the last
// line is compared with the category, so an unknown filter simply matches nothing.
bool matchesFilter(const Json &m, const std::string &filter)
{
    if (filter == "spam")
        return junk(m);
    if (m["folder"] == "Spam")
        return false;
    if (filter == "all")
        return true;
    if (filter == "needs_reply")
        return m["needsReply"] == true && m["answered"] != true && m["folder"] == "INBOX";
    if (filter == "important" || filter == "promo" || filter == "newsletter")
        return str(m, "triage") == filter;
    return str(m, "category") == filter;
}

// The query is matched as one piece, not word by word: "kontrak vendor" finds the subject "Mohon
// cek draf kontrak vendor". Recipients are not searched.
bool matchesQuery(const Json &m, const QString &q)
{
    if (q.isEmpty())
        return true;
    const QString hay =
        QString::fromStdString(str(m, "subject") + " " + str(m["from"], "name") + " " +
                               str(m["from"], "address") + " " + str(m, "text"));
    return hay.contains(q, Qt::CaseInsensitive);
}

// List rows carry the snippet instead of the full text, which is sent only when a mail is opened.
Json listed(const Json &m)
{
    Json out = m;
    out.erase("text");
    return out;
}

// The pointer leads into the vector and is valid only until messages are added, removed or sorted.
// Gives null for an unknown id.
Json *findMessage(MailWorld &w, const std::string &id)
{
    for (Json &m : w.messages) {
        if (str(m, "id") == id)
            return &m;
    }
    return nullptr;
}

bool accountKnown(const MailWorld &w, const std::string &id)
{
    return std::any_of(w.accounts.begin(), w.accounts.end(),
                       [&](const Json &a) { return str(a, "id") == id; });
}

Json accountsAnswer(const MailWorld &w)
{
    return w.accounts;
}

// The path's segments after the prefix ("m-12", "spam").
QStringList segmentsAfter(const RecordedRequest &req, const QString &prefix)
{
    // Splitting comes before decoding, so a slash still encoded in the path stays inside its
    // segment: "m%2F1/draft" gives "m/1" and "draft".
    QStringList parts = req.path.mid(prefix.size()).split(u'/', Qt::SkipEmptyParts);
    for (QString &p : parts)
        p = QUrl::fromPercentEncoding(p.toUtf8());
    return parts;
}

void refuseWithoutMail(Responder &r)
{
    r.json(403, {{"error", "Vedovav Adoru belum tersedia untuk akun Anda."}, {"code", "no_mail"}});
}

// Works through the whole list even when some ids are unknown; those are reported in "errors" and
// not counted in "updated". Taking a mail out of spam puts it in INBOX, whatever folder it was in
// before.
Json setSpam(MailWorld &w, const QStringList &ids, bool spam)
{
    int updated = 0;
    Json errors = Json::array();
    for (const QString &id : ids) {
        Json *m = findMessage(w, id.toStdString());
        if (!m) {
            errors.push_back("Email " + id.toStdString() + " tidak ditemukan.");
            continue;
        }
        (*m)["folder"] = spam ? "Spam" : "INBOX";
        (*m)["userLabel"] = spam ? Json("spam") : Json("not_spam");
        // Moving the mail is not enough, because junk() also looks at triage and category. Without
        // clearing them a mail marked as not spam would still be listed under "spam".
        if (!spam) {
            (*m)["triage"] = nullptr;
            if ((*m)["category"] == "spam")
                (*m)["category"] = "info";
        }
        ++updated;
    }
    return {{"updated", updated}, {"errors", errors}};
}

// Composes the summary from the stored mails of one thread: the newest subject, a line per mail
// from oldest to newest, what still waits, and the first action as the deadline. An unknown key
// gives an empty string.
std::string summaryOf(const MailWorld &w, const std::string &key)
{
    std::vector<const Json *> thread;
    for (const Json &m : w.messages) {
        if (str(m, "threadKey") == key)
            thread.push_back(&m);
    }
    if (thread.empty())
        return {};
    std::sort(thread.begin(), thread.end(),
              [](const Json *a, const Json *b) { return str(*a, "date") < str(*b, "date"); });
    std::string out = "**Inti:** " + str(*thread.back(), "subject") + ".\n\n**Kronologi**\n";
    for (const Json *m : thread)
        out += "- " + str((*m)["from"], "name", str((*m)["from"], "address")) + ": " +
               snippetOf(str(*m, "text")).substr(0, 90) + "\n";
    const Json &last = *thread.back();
    out += "\n**Yang masih menunggu:** ";
    out += last["needsReply"] == true ? "balasan Anda." : "tidak ada.";
    if (last["actions"].is_array() && !last["actions"].empty())
        out += "\n\n**Tenggat:** " + str(last["actions"][0], "title");
    return out;
}

// Picks a ready-made reply by looking for key phrases in the instructions. The original sender
// becomes the recipient, and the result is only returned, not stored.
Json draftFor(const MailWorld &w, const Json &m, const Json &body)
{
    const std::string instructions = str(body, "instructions");
    const bool replyAll = body.value("replyAll", false);
    const std::string me = str(w.data["me"], "address");
    Json cc = Json::array();
    if (replyAll) {
        // Replying to all copies the other recipients of the original, both "to" and "cc", and
        // leaves out the user's own address so that the reply does not come back to them.
        for (const Json &list : {m["to"], m["cc"]}) {
            for (const Json &a : list) {
                if (str(a, "address") != me)
                    cc.push_back(a);
            }
        }
    }
    const std::string name = str(m["from"], "name", str(m["from"], "address"));
    std::string text = "Yth. " + name + ",\n\nTerima kasih atas email Anda.";
    // The first phrase found wins and case matters, so instructions with both "Tolak" and "Minta
    // informasi" give a refusal. Text with neither phrase is taken as agreement.
    if (instructions.empty())
        text += " Kami akan menindaklanjutinya pada [...] dan mengabari Anda kembali.";
    else if (instructions.find("Tolak") != std::string::npos)
        text += " Mohon maaf, untuk saat ini kami belum dapat memenuhi permintaan tersebut.";
    else if (instructions.find("Minta informasi") != std::string::npos)
        text += " Sebelum menindaklanjuti, mohon kirimkan dokumen pendukung yang diperlukan.";
    else
        text += " Saya konfirmasi bahwa kami siap menindaklanjutinya sesuai permintaan.";
    text += "\n\nSalam,\n" + str(w.data["me"], "name");
    Json draft{{"account_id", str(m, "accountId")},     {"reply_to_id", str(m, "id")},
               {"to", Json::array({m["from"]})},        {"cc", cc},
               {"subject", "Re: " + str(m, "subject")}, {"body", text},
               {"attachment_file_ids", Json::array()}};
    if (body.value("useKnowledge", true))
        draft["notes"] =
            "Tanggal dan angka diambil dari email asli; periksa kembali sebelum mengirim.";
    // Checked apart from the wording above, so an attachment can go with any of the replies. Part
    // of a word is enough: "lampirkan" matches.
    if (instructions.find("lampir") != std::string::npos)
        draft["attachment_file_ids"] = Json::array({"f-sop-cuti"});
    return draft;
}

// Registers listing, opening, summarising, marking as spam and drafting.
void installMessages(test::FakeBackend &backend, const std::shared_ptr<MailWorld> &w)
{
    backend.on("GET", u"/mail/inbox"_s, [w](const RecordedRequest &req, Responder r) {
        if (w->noMail)
            return refuseWithoutMail(r);
        const std::string filter = req.query.queryItemValue(u"filter"_s).toStdString();
        const std::string account = req.query.queryItemValue(u"account"_s).toStdString();
        // The query is free text and is decoded fully before it is trimmed; otherwise escaped
        // characters would be compared literally.
        const QString q = req.query.queryItemValue(u"q"_s, QUrl::FullyDecoded).trimmed();
        const int limit = std::clamp(req.query.queryItemValue(u"limit"_s).toInt(), 1, 100);
        const int offset = std::max(0, req.query.queryItemValue(u"offset"_s).toInt());
        Json page = Json::array();
        int total = 0;
        // Counts every match but collects only the requested window, so that the program can tell
        // how many pages there are. With offset 50 and limit 25, matches 50 to 74 counted from
        // zero land in the page while the total goes on to the end.
        for (const Json &m : w->messages) {
            if (!account.empty() && str(m, "accountId") != account)
                continue;
            if (!matchesFilter(m, filter.empty() ? "all" : filter) || !matchesQuery(m, q))
                continue;
            if (total >= offset && int(page.size()) < limit)
                page.push_back(listed(m));
            ++total;
        }
        r.json(200, {{"messages", page}, {"total", total}, {"accounts", accountsAnswer(*w)}});
    });
    backend.onPrefix("GET", u"/mail/messages/"_s, [w](const RecordedRequest &req, Responder r) {
        if (w->noMail)
            return refuseWithoutMail(r);
        const QStringList parts = segmentsAfter(req, u"/mail/messages/"_s);
        // A path with further segments is treated like an unknown mail. Opening a mail that exists
        // also marks it read, although the request is a GET.
        Json *m = parts.size() == 1 ? findMessage(*w, parts[0].toStdString()) : nullptr;
        if (!m)
            return r.json(404, {{"error", "Email tidak ditemukan."}});
        (*m)["seen"] = true;
        Json thread = Json::array();
        std::vector<const Json *> others;
        // Collects the rest of the conversation without the opened mail, which the answer carries
        // separately with its full text. The pointers stay valid because nothing changes the
        // vector before the answer is written.
        for (const Json &o : w->messages) {
            if (str(o, "threadKey") == str(*m, "threadKey") && str(o, "id") != str(*m, "id"))
                others.push_back(&o);
        }
        std::sort(others.begin(), others.end(),
                  [](const Json *a, const Json *b) { return str(*a, "date") < str(*b, "date"); });
        for (const Json *o : others)
            thread.push_back(listed(*o));
        r.json(200, {{"message", *m}, {"thread", thread}});
    });
    backend.on("GET", u"/mail/threads/summary"_s, [w](const RecordedRequest &req, Responder r) {
        const std::string key = req.query.queryItemValue(u"threadKey"_s).toStdString();
        r.json(200, {{"summary", summaryOf(*w, key)}});
    });
    backend.on("POST", u"/mail/spam"_s, [w](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        QStringList ids;
        // Ids that are not strings are turned into text, so the number 12 is looked up as "12".
        for (const Json &id : body.value("ids", Json::array()))
            ids << QString::fromStdString(id.is_string() ? id.get<std::string>() : id.dump());
        r.json(200, setSpam(*w, ids, body.value("spam", true)));
    });
    backend.onPrefix("POST", u"/mail/messages/"_s, [w](const RecordedRequest &req, Responder r) {
        const QStringList parts = segmentsAfter(req, u"/mail/messages/"_s);
        if (parts.size() != 2)
            return r.json(404, {{"error", "not found"}});
        const Json body = req.json();
        // Handled before the lookup below, so an unknown id is answered with 200 and an entry in
        // "errors", as in the request for several mails, and not with 404.
        if (parts[1] == u"spam"_s)
            return r.json(200, setSpam(*w, {parts[0]}, body.value("spam", true)));
        Json *m = findMessage(*w, parts[0].toStdString());
        if (!m)
            return r.json(404, {{"error", "Email tidak ditemukan."}});
        if (parts[1] != u"draft"_s)
            return r.json(404, {{"error", "not found"}});
        // The AI takes a moment to write.
        const Json draft = draftFor(*w, *m, body);
        // The draft is finished before the delay and captured by value, so the later answer does
        // not depend on the mail still being there.
        r.after(std::chrono::milliseconds(600), [draft](Responder later) {
            later.json(200, {{"draft", draft}});
        });
    });
}

// Sending only records the draft and returns an approval id. The mailbox changes when that
// approval is accepted in the second handler.
void installSending(test::FakeBackend &backend, const std::shared_ptr<MailWorld> &w)
{
    backend.on("POST", u"/mail/send"_s, [w](const RecordedRequest &req, Responder r) {
        const Json draft = req.json().value("draft", Json::object());
        if (!draft.value("to", Json::array()).is_array() || draft["to"].empty())
            return r.json(422, {{"error", "Penerima wajib diisi."}});
        // The id has to begin with "apv-mail-", since the handler for decisions is registered
        // under that prefix.
        const std::string id = "apv-mail-" + std::to_string(++w->next);
        const QDateTime expires = core::Clock::instance().now().addSecs(15 * 60);
        // Valid for fifteen minutes. The expiry is kept as UTC text and parsed again when the
        // decision arrives.
        w->approvals[id] = {{"draft", draft},
                            {"expiresAt", expires.toUTC().toString(Qt::ISODate).toStdString()},
                            {"decided", false}};
        std::string to;
        for (const Json &a : draft["to"])
            to += (to.empty() ? "" : ", ") + (a.is_string() ? a.get<std::string>() : a.dump());
        r.json(200, {{"approvalId", id},
                     {"approval",
                      {{"title", "Kirim email: " + str(draft, "subject")},
                       {"summary",
                        "Balasan ke " + to + " dari kotak surat Anda. Isi draf sudah Anda tinjau."},
                       {"expiresAt", str(w->approvals[id], "expiresAt")}}}});
    });
    // The decisions on mail approvals; the longer prefix answers before the AI area's.
    backend.onPrefix(
        "POST", u"/ai/approvals/apv-mail-"_s,
        [w](const RecordedRequest &decision, Responder answer) {
            // Cuts off less than the registered prefix, because "apv-mail-" belongs to the key:
            // "/ai/approvals/apv-mail-1201" gives "apv-mail-1201".
            const QString tail = decision.path.mid(QStringLiteral("/ai/approvals/").size());
            const std::string id = QUrl::fromPercentEncoding(tail.toUtf8()).toStdString();
            const auto found = w->approvals.find(id);
            if (found == w->approvals.end())
                return answer.json(404, {{"error", "Persetujuan tidak ditemukan."}});
            Json &approval = found->second;
            // Tested before the expiry, so an approval already decided keeps answering 409 even
            // after its time has run out.
            if (approval.value("decided", false))
                return answer.json(409, {{"error", "Persetujuan ini sudah diputuskan."}});
            const QDateTime expiry = QDateTime::fromString(
                QString::fromStdString(str(approval, "expiresAt")), Qt::ISODate);
            if (core::Clock::instance().now() > expiry)
                return answer.json(
                    410, {{"error", "Persetujuan sudah kedaluwarsa."}, {"code", "expired"}});
            // Set before the decision is read, which makes a rejection as final as an approval.
            // Any decision other than "approve", including a missing one, counts as a rejection.
            approval["decided"] = true;
            if (decision.json().value("decision", std::string()) != "approve")
                return answer.json(200, {{"status", "rejected"}});
            const Json &d = approval["draft"];
            if (Json *original = findMessage(*w, str(d, "replyToId"))) {
                (*original)["answered"] = true;
                (*original)["needsReply"] = false;
                // Starting from a copy of the original keeps its threadKey and account, which
                // places the sent mail in the same conversation. It is a full copy because adding
                // it to the vector below may move the original.
                Json sent = *original;
                sent["id"] = "m-" + std::to_string(++w->next);
                sent["folder"] = "Sent";
                sent["from"] = w->data["me"];
                sent["to"] = Json::array();
                for (const Json &a : d["to"])
                    sent["to"].push_back({{"address", a}, {"name", ""}});
                sent["subject"] = d["subject"];
                sent["text"] = d["body"];
                sent["snippet"] = snippetOf(str(d, "body"));
                sent["date"] = demoNow();
                // The fields from here on would otherwise be inherited from the original. Triage
                // and category matter most, since junk() would list the user's own reply as spam
                // when the original was marked so.
                sent["needsReply"] = false;
                sent["answered"] = false;
                sent["category"] = nullptr;
                sent["summary"] = nullptr;
                sent["actions"] = Json::array();
                sent["triage"] = nullptr;
                sent["triageReasons"] = Json::array();
                w->messages.push_back(sent);
                sortMessages(*w);
            }
            answer.json(200, {{"status", "executed"},
                              {"result", {{"to", d["to"]}, {"savedToSent", true}}}});
        });
}

// Registers listing, connecting, syncing and disconnecting mailboxes.
void installAccounts(test::FakeBackend &backend, const std::shared_ptr<MailWorld> &w)
{
    backend.on("GET", u"/mail/accounts"_s, [w](const RecordedRequest &, Responder r) {
        if (w->noMail)
            return refuseWithoutMail(r);
        r.json(200, {{"accounts", accountsAnswer(*w)}, {"defaults", w->data["defaults"]}});
    });
    backend.on("POST", u"/mail/accounts"_s, [w](const RecordedRequest &req, Responder r) {
        if (w->noMail)
            return refuseWithoutMail(r);
        const Json body = req.json();
        // Lowered first, so the domain test and the comparison with connected mailboxes do not
        // depend on how the address was typed.
        const std::string email = lower(str(body, "email"));
        const auto at = email.find('@');
        if (at == std::string::npos || email.substr(at + 1) != "demo.invalid")
            return r.json(422,
                          {{"error", "Hanya email kantor @demo.invalid yang bisa dihubungkan."}});
        for (const Json &a : w->accounts) {
            if (str(a, "email") == email)
                return r.json(409, {{"error", "Kotak surat ini sudah terhubung."}});
        }
        // The server tests both logins before it answers.
        if (str(body, "password") != str(w->data, "password"))
            return r.after(std::chrono::milliseconds(500), [](Responder later) {
                later.json(422, {{"error", "Login IMAP gagal: kata sandi salah."}});
            });
        const std::string id = "acc-" + std::to_string(++w->next);
        Json account{{"id", id},
                     {"kind", "personal"},
                     {"email", email},
                     {"label", str(body, "label")},
                     {"status", "active"},
                     {"lastOkAt", nullptr},
                     {"lastSyncAt", nullptr},
                     {"lastError", nullptr},
                     {"owned", true}};
        // Stored at once, while the answer follows half a second later. A listing requested in
        // between already contains the account.
        w->accounts.push_back(account);
        r.after(std::chrono::milliseconds(500), [account](Responder later) {
            later.json(200, {{"account", account}});
        });
    });
    backend.onPrefix("POST", u"/mail/accounts/"_s, [w](const RecordedRequest &req, Responder r) {
        const QStringList parts = segmentsAfter(req, u"/mail/accounts/"_s);
        if (parts.size() != 2 || parts[1] != u"sync"_s || !accountKnown(*w, parts[0].toStdString()))
            return r.json(404, {{"error", "Kotak surat tidak ditemukan."}});
        const std::string id = parts[0].toStdString();
        const qint64 now = core::Clock::instance().monotonicMs();
        const auto last = w->lastSync.find(id);
        // Each account is limited on its own, by a monotonic clock that changes to the wall clock
        // do not affect. After a sync at 10000 ms the next one runs from 70000 ms. A throttled
        // request leaves the stored time alone, so repeated tries do not prolong the wait.
        if (last != w->lastSync.end() && now - last->second < kSyncSeconds * 1000)
            return r.json(200, {{"inserted", 0}, {"throttled", true}});
        w->lastSync[id] = now;
        int inserted = 0;
        if (id == "acc-1") {
            // Mails are stamped with the moment of delivery so that they sort to the top. The list
            // is emptied afterwards, which is why later syncs of this account insert nothing.
            for (Json &m : w->arriving) {
                m["date"] = demoNow();
                w->messages.push_back(std::move(m));
                ++inserted;
            }
            w->arriving.clear();
            sortMessages(*w);
        }
        for (Json &a : w->accounts) {
            if (str(a, "id") == id) {
                a["lastOkAt"] = demoNow();
                a["lastSyncAt"] = demoNow();
            }
        }
        r.json(200, {{"inserted", inserted}, {"throttled", false}});
    });
    backend.onPrefix("DELETE", u"/mail/accounts/"_s, [w](const RecordedRequest &req, Responder r) {
        const QStringList parts = segmentsAfter(req, u"/mail/accounts/"_s);
        // value(0) gives an empty string when there is no segment, so the id can be read before
        // the number of segments is checked.
        const std::string id = parts.value(0).toStdString();
        auto it = std::find_if(w->accounts.begin(), w->accounts.end(),
                               [&](const Json &a) { return str(a, "id") == id; });
        if (parts.size() != 1 || it == w->accounts.end())
            return r.json(404, {{"error", "Kotak surat tidak ditemukan."}});
        if (!it->value("owned", false))
            return r.json(403, {{"error", "Hanya pemilik yang bisa memutuskan kotak surat ini."}});
        // Erasing ends the life of the iterator, so the messages are removed by the separate copy
        // of the id. They go together with the account, leaving no mail whose mailbox is gone.
        w->accounts.erase(it);
        std::erase_if(w->messages, [&](const Json &m) { return str(m, "accountId") == id; });
        r.json(200, {{"ok", true}});
    });
}

void installTriage(test::FakeBackend &backend, const std::shared_ptr<MailWorld> &w)
{
    backend.on("POST", u"/mail/cleanup"_s, [w](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        const std::string account = str(body, "accountId");
        const int days = body.value("olderThanDays", 7);
        const bool dry = body.value("dryRun", false);
        // Written in the same UTC form as the message dates, so the age test below can compare
        // text.
        const std::string limit = core::Clock::instance()
                                      .now()
                                      .addDays(-days)
                                      .toUTC()
                                      .toString(Qt::ISODate)
                                      .toStdString();
        Json counts = Json::object();
        int moved = 0;
        int marked = 0;
        for (const Json &kind : body.value("kinds", Json::array())) {
            const std::string k = kind.is_string() ? kind.get<std::string>() : std::string();
            int n = 0;
            for (Json &m : w->messages) {
                if ((!account.empty() && str(m, "accountId") != account) || m["folder"] == "Spam")
                    continue;
                if (str(m, "triage") != k)
                    continue;
                // Promotions and newsletters are only marked as read and stay where they are. The
                // other kinds are moved to Spam, whatever their age and read state.
                const bool mark = k == "promo" || k == "newsletter";
                // Skips mail that is already read or still too recent. With 7 days on the 15th, a
                // mail of the 10th is left alone and one of the 1st is marked. Zero days switches
                // the age test off.
                if (mark && (m["seen"] == true || (days > 0 && str(m, "date") > limit)))
                    continue;
                ++n;
                // A dry run counts exactly what a real run would touch, because it leaves the loop
                // only after all the conditions have passed.
                if (dry)
                    continue;
                if (mark) {
                    m["seen"] = true;
                    ++marked;
                } else {
                    m["folder"] = "Spam";
                    ++moved;
                }
            }
            counts[k] = n;
        }
        if (dry)
            return r.json(200, {{"counts", counts}});
        r.json(200, {{"moved", moved}, {"marked", marked}, {"errors", Json::array()}});
    });
    backend.on("GET", u"/mail/triage/rules"_s, [w](const RecordedRequest &, Responder r) {
        r.json(200, {{"rules", w->rules}});
    });
    backend.on("PUT", u"/mail/triage/rules"_s, [w](const RecordedRequest &req, Responder r) {
        // The new list is built aside and replaces the old one only when every rule has a known
        // action. One bad rule refuses the whole request and leaves the stored rules as they were.
        Json rules = Json::array();
        for (const Json &rule : req.json().value("rules", Json::array())) {
            const std::string action = str(rule, "action");
            if (action != "move_spam" && action != "mark_read")
                return r.json(422, {{"error", "Tindakan aturan tidak dikenal."}});
            rules.push_back(rule);
        }
        w->rules = rules;
        r.json(200, {{"rules", w->rules}});
    });
}

} // namespace

// Loads the data, fills the mailbox and registers the handlers. The shared world is optional; when
// given, it receives a function that names the mails waiting for a reply.
void installDemoMail(test::FakeBackend &backend, const QString &dataDir,
                     const std::shared_ptr<DemoWorld> &shared)
{
    auto w = std::make_shared<MailWorld>();
    // Set to 1, this variable plays a user without access to mail: the inbox, opened mails and the
    // account list answer 403, and the shared world gets no mail function.
    w->noMail = qEnvironmentVariableIntValue("VELTO_DEMO_NO_MAIL") == 1;
    w->data = readJson(dataDir + u"/mail_world.json"_s);
    const Json people = readJson(dataDir + u"/people.json"_s);
    for (const Json &p : people.value("people", Json::array())) {
        const std::string email = str(p, "email");
        if (!email.empty())
            w->names[email] = str(p, "name");
    }
    const std::string since = isoAt(-1, "06:00");
    for (Json a : w->data.value("accounts", Json::array())) {
        // An account with an error last worked two days ago but was still tried yesterday, so the
        // two times differ. A healthy one has the same time in both.
        a["lastOkAt"] = a.contains("lastError") ? isoAt(-2, "08:00") : since;
        a["lastSyncAt"] = since;
        if (!a.contains("lastError"))
            a["lastError"] = nullptr;
        w->accounts.push_back(a);
    }
    w->rules = w->data.value("rules", Json::array());
    // Needs the accounts and names loaded above: messages copy the account's label, and the names
    // supply both display names and filler senders.
    seed(*w);
    sortMessages(*w);
    installMessages(backend, w);
    installSending(backend, w);
    installAccounts(backend, w);
    installTriage(backend, w);
    if (shared && !w->noMail) {
        // A weak pointer, so that the shared world does not keep the mailbox alive on its own.
        // Null means there is no mailbox to ask, while an empty array means that nothing is
        // waiting.
        shared->mailNeedsReply = [weak = std::weak_ptr<MailWorld>(w)] {
            Json waiting = Json::array();
            const auto world = weak.lock();
            // Without a connected mailbox there is no mail to name.
            if (!world || world->accounts.empty())
                return Json();
            // Uses the same filter as the inbox, so both agree on what waits for a reply, and
            // keeps the stored order with the newest first.
            for (const Json &m : world->messages) {
                if (!matchesFilter(m, "needs_reply"))
                    continue;
                const std::string name = str(m["from"], "name");
                waiting.push_back({{"id", str(m, "id")},
                                   {"subject", str(m, "subject")},
                                   {"from", name.empty() ? str(m["from"], "address") : name}});
            }
            return waiting;
        };
    }
}

} // namespace velto::demo
