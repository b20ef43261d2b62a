/*
 * Serves a forms API out of memory on a fake backend. installDemoForms first fills one FormsWorld
 * from forms.json and the shared cast, then registers handlers that all hold that world through a
 * shared pointer, so a change made by one request shows in the next. Exact routes cover the lists,
 * the metadata and creation; a single prefix handler splits the rest of the path and branches on
 * slug or id, method and trailing segment. Stored documents hold plain form data, while
 * availability, role, counts, summaries and export tables are worked out from it for each reply.
 */
#include "tools/demo_backend/demo_forms.h"

#include "core/clock.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_pdf_convert.h"
#include "tools/demo_backend/demo_records.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

namespace {

// A form as stored, apart from what replies add to it. Much of the code reads doc through const
// references, where operator[] of nlohmann::json does not insert a missing key, so owner,
// collaborators, settings and schema have to be present in every document put here.
struct DemoForm
{
    Json doc;                    // id, status, slug, title, description, schema, settings, ...
    // Paging and the recent texts of the summary read this list from the back, so new rows are
    // appended and an edited one keeps its place.
    std::vector<Json> responses; // newest last
    // Decides whether the fill page returns myResponse and whether another submission needs
    // allowEdit. Seeding sets it without adding a row to responses, so the two are kept
    // separately.
    bool submittedByMe = false;  // the user's response (inbox forms)
    Json myResponse;             // {answers, files, submittedAt}
};

struct FormsWorld
{
    Json templates;
    // Shared pointers let a handler go on using a form that it has just taken out of the list.
    std::vector<std::shared_ptr<DemoForm>> forms;
    // This map and the two below use the same file id as key and are filled together, so an id
    // found in one can be looked up in the others. Pictures sent to the assets route are not kept
    // here; their bytes live in the route that serves them.
    std::map<std::string, QByteArray> files; // answer files and images by id, their bytes
    std::map<std::string, std::string> fileNames;
    std::map<std::string, std::string> fileMimes;
    Json people = Json::array();
    Json me;
    // One counter serves all kinds of id, so numbers never repeat across prefixes, but the ids of
    // one kind have gaps.
    int nextId = 1;
};

std::string nextId(FormsWorld &w, const char *prefix)
{
    return std::string(prefix) + std::to_string(w.nextId++);
}

// Renames the cast's id to sub, the key by which owners and collaborators are compared with the
// signed-in user.
Json personOf(const Json &cast)
{
    return {{"sub", cast.value("id", "")},
            {"name", cast.value("name", "Rekan")},
            {"department", cast.value("department", "")}};
}

// Turns a reference from the seed data into a person. The number wraps round the list: with 4
// people, "cast:9" gives 9 % 4 = 1, the second person. "me", a reference without the prefix and an
// empty list all give the signed-in user. The text after "cast:" has to start with a number, since
// std::stoul throws otherwise.
Json castAt(const FormsWorld &w, const std::string &ref)
{
    if (ref == "me" || !ref.starts_with("cast:") || w.people.empty())
        return w.me;
    const size_t i = std::stoul(ref.substr(5)) % w.people.size();
    return w.people[i];
}

// The signed-in user's id.
std::string meOf(const FormsWorld &w)
{
    return w.me.value("sub", "");
}

// Compares by sub, so a change of name or department does not affect ownership.
bool isOwner(const FormsWorld &w, const DemoForm &f)
{
    return f.doc["owner"].value("sub", "") == meOf(w);
}

bool isCollaborator(const FormsWorld &w, const DemoForm &f)
{
    for (const Json &c : f.doc["collaborators"])
        if (c.value("sub", "") == meOf(w))
            return true;
    return false;
}

// Works out whether the form takes answers, testing the status before the quota: a closed form
// that is also full reports "closed". The result is computed afresh for every reply, so deleting a
// response can open a full form again.
Json availability(const DemoForm &f)
{
    const Json &s = f.doc["settings"];
    if (f.doc.value("status", "") == "draft")
        return {{"open", false}, {"reason", "draft"}, {"message", "Formulir belum diterbitkan."}};
    if (f.doc.value("status", "") == "closed")
        return {{"open", false},
                {"reason", "closed"},
                {"message", f.doc.value("closedMessage", "Formulir sudah ditutup.")}};
    // The quota is reached at equality: with a responseLimit of 8, the eighth stored response
    // closes the form to a ninth. A missing or non-integer limit means no quota.
    if (s.contains("responseLimit") && s["responseLimit"].is_number_integer() &&
        int(f.responses.size()) >= s["responseLimit"].get<int>())
        return {{"open", false},
                {"reason", "full"},
                {"message", f.doc.value("fullMessage", "Kuota jawaban sudah terpenuhi.")}};
    return {{"open", true}, {"reason", ""}, {"message", ""}};
}

// Drops the three characters of a trailing "/v1", because the public form links and the pictures
// sit beside the API rather than under it. A base without that ending is returned as it is.
QString origin(const test::FakeBackend &backend)
{
    QString base = backend.baseUrl();
    if (base.endsWith(u"/v1"_s))
        base.chop(3);
    return base;
}

// Builds the full reply for one form. It works on a copy of doc, so the computed fields never get
// into the stored document, where they would go stale.
Json formJson(const FormsWorld &w, const DemoForm &f, const QString &host)
{
    Json out = f.doc;
    out["availability"] = availability(f);
    // Whoever is not the owner is reported as "editor" here without a look at the collaborators;
    // the fill page removes the field before it replies.
    out["role"] = isOwner(w, f) ? "owner" : "editor";
    out["responseCount"] = f.responses.size();
    const std::string slug = f.doc.value("slug", "");
    out["publicUrl"] = (host + u"/f/"_s).toStdString() + slug;
    out["appUrl"] = "velto://forms/fill/" + slug;
    out["shareUrl"] = (host + u"/f/"_s).toStdString() + slug;
    return out;
}

// The short form used by both lists. It leaves out the schema and the collaborators, and gives
// access and theme a default, since a newly created form has no access setting.
Json listItem(const FormsWorld &w, const DemoForm &f)
{
    const Json &s = f.doc["settings"];
    Json item = {{"id", f.doc["id"]},
                 {"slug", f.doc["slug"]},
                 {"title", f.doc["title"]},
                 {"description", f.doc["description"]},
                 {"status", f.doc["status"]},
                 {"access", s.value("access", "restricted")},
                 {"theme", s.value("theme", "velto")},
                 {"availability", availability(f)},
                 {"role", isOwner(w, f) ? "owner" : "editor"},
                 {"owner", f.doc["owner"]},
                 {"responseCount", f.responses.size()}};
    // A null or missing closing time leaves the key out altogether, so a client never receives a
    // null here.
    if (s.contains("closesAt") && s["closesAt"].is_string())
        item["closesAt"] = s["closesAt"];
    if (f.submittedByMe)
        item["submittedAt"] = f.myResponse.value("submittedAt", demoNow());
    return item;
}

// Splits first and decodes afterwards, so a "%2F" within a segment does not create an extra one.
// "/forms/frm-n3/responses" becomes "forms", "frm-n3" and "responses"; empty parts from doubled or
// trailing slashes vanish.
std::vector<std::string> segments(const QString &path)
{
    std::vector<std::string> out;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts))
        out.push_back(QUrl::fromPercentEncoding(part.toUtf8()).toStdString());
    return out;
}

// Returns a shared pointer to the live form, not a copy: writes through it change the world. It is
// null when no id matches, which callers have to check.
std::shared_ptr<DemoForm> byId(FormsWorld &w, const std::string &id)
{
    for (const auto &f : w.forms)
        if (f->doc.value("id", "") == id)
            return f;
    return nullptr;
}

// Searches by the current slug, so an old link stops matching as soon as the owner changes it. The
// first match in the list wins.
std::shared_ptr<DemoForm> bySlug(FormsWorld &w, const std::string &slug)
{
    for (const auto &f : w.forms)
        if (f->doc.value("slug", "") == slug)
            return f;
    return nullptr;
}

void notFound(test::Responder &r)
{
    r.json(404, {{"error", "Formulir tidak ditemukan"}});
}

// Flattens the sections into one list in schema order. That order also fixes the columns of the
// export. The questions are copies, so changing them does not touch the form.
std::vector<Json> questionsOf(const Json &doc)
{
    std::vector<Json> out;
    for (const Json &s : doc["schema"].value("sections", Json::array()))
        for (const Json &q : s.value("questions", Json::array()))
            out.push_back(q);
    return out;
}

// Looks an id up in the question's options, or in the rows or columns of its grid when list names
// one of those. An unknown id comes back unchanged, which lets cellText pass free text through the
// same call.
std::string optionLabel(const Json &q, const std::string &id, const char *list = "options")
{
    const Json &options = q.contains("grid") && std::string(list) != "options"
                              ? q["grid"].value(list, Json::array())
                              : q.value(list, Json::array());
    for (const Json &o : options)
        if (o.value("id", "") == id)
            return o.value("label", id);
    return id == "__other__" ? "Lainnya" : id;
}

// The per-question summary of a form's responses.
Json summaryOf(const DemoForm &f)
{
    // The first ten characters of an ISO timestamp are its date. The map sorts these as text,
    // which is also their order in time. Days without responses do not appear.
    Json byDay = Json::array();
    std::map<std::string, int> days;
    for (const Json &r : f.responses)
        ++days[r.value("createdAt", "").substr(0, 10)];
    for (const auto &[day, count] : days)
        byDay.push_back({{"day", day}, {"count", count}});
    Json questions = Json::array();
    for (const Json &q : questionsOf(f.doc)) {
        const std::string type = q.value("type", "short_text");
        // A statement takes no answer, so it gets no entry in the summary, just as it gets no
        // column in the export.
        if (type == "statement")
            continue;
        const std::string id = q.value("id", "");
        Json s = {{"id", id}, {"title", q.value("title", "")}, {"type", type}};
        int answered = 0;
        std::map<std::string, int> counts;
        std::map<std::string, int> others;
        std::map<std::string, std::map<std::string, int>> matrix;
        std::vector<std::string> texts;
        double sum = 0;
        int numbers = 0;
        double low = 1e18;
        double high = -1e18;
        int files = 0;
        for (const Json &r : f.responses) {
            // An answer that is missing counts as null and is skipped, so "answered" can be lower
            // than the number of responses. An empty string or an empty list is not null and does
            // count.
            const Json &a = r["answers"].contains(id) ? r["answers"][id] : Json();
            if (a.is_null())
                continue;
            ++answered;
            // The shape of the value decides how it is tallied. An upload with three files adds 3
            // to files but 1 to answered. Other lists count each option id. An object is a grid
            // answer, keyed by row; a single column id is wrapped in a list so that one loop
            // handles both single and multiple choice per row.
            if (a.is_array() && type == "file_upload")
                files += int(a.size());
            else if (a.is_array())
                for (const Json &v : a)
                    ++counts[v.get<std::string>()];
            else if (a.is_object())
                for (auto it = a.begin(); it != a.end(); ++it)
                    for (const Json &c :
                         it.value().is_array() ? it.value() : Json::array({it.value()}))
                        ++matrix[it.key()][c.get<std::string>()];
            else if (a.is_number()) {
                const double v = a.get<double>();
                sum += v;
                ++numbers;
                low = std::min(low, v);
                high = std::max(high, v);
                // The number's text is the key that the distribution looks up later: the integer 4
                // dumps as "4", the same text as std::to_string(4).
                ++counts[a.dump()];
            } else if (a.is_string()) {
                // A chosen option is tallied by its id; other strings are kept in response order
                // for the top and recent lists.
                if (type == "multiple_choice" || type == "dropdown")
                    ++counts[a.get<std::string>()];
                else
                    texts.push_back(a.get<std::string>());
            }
            // The text typed for "other" sits under the question id plus "__other", beside the
            // answer itself, and is counted by its exact wording.
            if (r["answers"].contains(id + "__other"))
                ++others[r["answers"][id + "__other"].get<std::string>()];
        }
        s["answered"] = answered;
        // Options come out in the question's own order. Indexing the map gives 0 for an option
        // nobody picked, so it is still listed.
        if (type == "multiple_choice" || type == "checkboxes" || type == "dropdown") {
            Json options = Json::array();
            for (const Json &o : q.value("options", Json::array()))
                options.push_back(
                    {{"label", o.value("label", "")}, {"count", counts[o.value("id", "")]}});
            if (q.value("allowOther", false))
                options.push_back({{"label", "Lainnya"}, {"count", counts["__other__"]}});
            s["options"] = options;
            Json list = Json::array();
            for (const auto &[text, count] : others)
                list.push_back({{"text", text}, {"count", count}});
            s["others"] = list;
        } else if (type == "rating" || type == "linear_scale") {
            // Ratings start at 1, while a scale brings its own minimum. Both ends are included, so
            // 1 to 5 gives five buckets, empty ones among them with a count of 0.
            const int from = type == "rating" ? 1 : q["scale"].value("min", 1);
            const int to =
                type == "rating" ? q["rating"].value("max", 5) : q["scale"].value("max", 5);
            Json distribution = Json::array();
            for (int v = from; v <= to; ++v)
                distribution.push_back(
                    {{"value", std::to_string(v)}, {"count", counts[std::to_string(v)]}});
            s["distribution"] = distribution;
            // Without a single number the key is left out, which also avoids a division by zero.
            if (numbers > 0)
                s["average"] = sum / numbers;
        } else if (type == "grid") {
            Json rows = Json::array();
            // Walks the rows and columns of the question rather than the answers, so the matrix is
            // complete and in schema order, with 0 where nobody chose a cell.
            for (const Json &row : q["grid"].value("rows", Json::array())) {
                Json cells = Json::array();
                for (const Json &c : q["grid"].value("columns", Json::array()))
                    cells.push_back({{"label", c.value("label", "")},
                                     {"count", matrix[row.value("id", "")][c.value("id", "")]}});
                rows.push_back({{"id", row["id"]}, {"label", row["label"]}, {"counts", cells}});
            }
            s["matrix"] = rows;
        } else if (type == "file_upload") {
            s["files"] = files;
        } else {
            // The guard matters for min and max too: without any number they would still hold
            // their starting values of plus and minus 1e18.
            if (type == "number" && numbers > 0) {
                s["average"] = sum / numbers;
                s["min"] = low;
                s["max"] = high;
            }
            // Collects identical texts and keeps those given at least twice. The map orders them
            // by text, not by how often they occur.
            std::map<std::string, int> top;
            for (const std::string &t : texts)
                ++top[t];
            Json topList = Json::array();
            for (const auto &[text, count] : top)
                if (count > 1)
                    topList.push_back({{"text", text}, {"count", count}});
            s["top"] = topList;
            Json recent = Json::array();
            // Reads from the back to get the latest texts first, and stops at 12.
            for (auto it = texts.rbegin(); it != texts.rend() && recent.size() < 12; ++it)
                recent.push_back(*it);
            s["recent"] = recent;
        }
        questions.push_back(s);
    }
    return {{"total", f.responses.size()}, {"byDay", byDay}, {"questions", questions}};
}

// Renders one answer as the text of an export cell. Lists are joined with ", "; a grid becomes
// "row: column/column; row: column", with labels in place of ids; numbers and other plain values
// are written as JSON. An unanswered question gives an empty cell, so the columns stay aligned.
std::string cellText(const Json &q, const Json &answers, const FormsWorld &w)
{
    const std::string id = q.value("id", "");
    if (!answers.contains(id))
        return "";
    const Json &a = answers[id];
    std::string out;
    if (a.is_array()) {
        for (const Json &v : a) {
            const std::string item = v.get<std::string>();
            std::string text = optionLabel(q, item);
            // Upload answers hold file ids, so the stored file name replaces the label. An id
            // without a stored name is shown itself.
            if (q.value("type", "") == "file_upload") {
                const auto name = w.fileNames.find(item);
                text = name == w.fileNames.end() ? item : name->second;
            }
            out += (out.empty() ? "" : ", ") + text;
        }
    } else if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            std::string cols;
            for (const Json &c : it.value().is_array() ? it.value() : Json::array({it.value()}))
                cols += (cols.empty() ? "" : "/") + optionLabel(q, c.get<std::string>(), "columns");
            out += (out.empty() ? "" : "; ") + optionLabel(q, it.key(), "rows") + ": " + cols;
        }
    } else if (a.is_string()) {
        out = optionLabel(q, a.get<std::string>());
    } else {
        out = a.dump();
    }
    return out;
}

// Builds the rows that both export formats share, the header first. Header and rows skip
// statements by the same test; if one of them changed alone, answers would slide under the wrong
// titles. A form without responses still yields the header.
std::vector<std::vector<std::string>> table(const DemoForm &f, const FormsWorld &w)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> head{"Waktu", "Responden"};
    const std::vector<Json> qs = questionsOf(f.doc);
    for (const Json &q : qs)
        if (q.value("type", "") != "statement")
            head.push_back(q.value("title", ""));
    rows.push_back(head);
    for (const Json &r : f.responses) {
        std::vector<std::string> row{r.value("createdAt", ""), r["respondent"].value("name", "")};
        for (const Json &q : qs)
            if (q.value("type", "") != "statement")
                row.push_back(cellText(q, r["answers"], w));
        rows.push_back(row);
    }
    return rows;
}

QByteArray csvOf(const std::vector<std::vector<std::string>> &rows)
{
    // The UTF-8 byte order mark tells spreadsheet programs the encoding; without it some of them
    // garble accented letters.
    QByteArray out = "\xEF\xBB\xBF";
    for (const auto &row : rows) {
        QStringList cells;
        for (const std::string &cell : row) {
            QString c = QString::fromStdString(cell);
            // Every cell is put in quotes and its inner quotes are doubled, so commas, quotes and
            // line breaks stay inside the cell: 5" becomes "5""".
            c.replace(u"\""_s, u"\"\""_s);
            cells.append(u'"' + c + u'"');
        }
        out += cells.join(u',').toUtf8() + "\r\n";
    }
    return out;
}

// A few hundred responses to the gathering form over the last three weeks, some with a file.
void seedResponses(FormsWorld &w, DemoForm &f)
{
    static const char *names[] = {"Rina",  "Dimas", "Sari",  "Bayu",
                                  "Wulan", "Agus",  "Nadia", "Yoga"};
    const QDateTime now = core::Clock::instance().now().toUTC();
    for (int i = 0; i < 240; ++i) {
        const Json &person = w.people.empty() ? w.me : w.people[i % w.people.size()];
        // Gives a day from 0 to 20 back: i = 0 gives 20, and i = 5 gives 20 - 25 % 21 = 16.
        // Squares leave just eight different remainders here, so the responses bunch on eight days
        // instead of spreading evenly.
        const int day = 20 - (i * i) % 21;
        // Moves each response back by up to 39 steps of ten minutes, six and a half hours, so
        // those of one day do not share a time.
        const std::string at =
            now.addDays(-day).addSecs(-600 * (i % 40)).toString(Qt::ISODateWithMs).toStdString();
        Json answers = Json::object();
        answers["q-g1"] = person.value("name", names[i % 8]);
        answers["q-g2"] = i % 5;
        // Two out of three stay overnight, and the question about the room is answered just for
        // them. This gives the summary a question with fewer answers than responses.
        const bool stays = i % 3 != 0;
        answers["q-g3"] = stays ? "o-inap" : "o-harian";
        if (stays)
            answers["q-g4"] = i % 2 ? "o-fam" : "o-std";
        answers["q-g5"] = {{"r-pagi", i % 2 ? "c-senam" : "c-games"},
                           {"r-sore", i % 3 ? "c-bebas" : "c-games"}};
        // Runs through 1 to 5 without climbing steadily: i = 0, 1, 2 give 1, 3, 5.
        answers["q-g6"] = 1 + (i * 7) % 5;
        Json files = Json::array();
        // Every sixth response, 40 of the 240, carries a file. The id goes into the answer, and
        // the bytes, name and type go into the maps under that id, where the download and the
        // export find them.
        if (i % 6 == 0) {
            const std::string fileId = nextId(w, "file-");
            const std::string name = "KTP " + person.value("name", "peserta") + ".pdf";
            w.files[fileId] =
                QByteArray("%PDF-1.4\n% demo\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n");
            w.fileNames[fileId] = name;
            w.fileMimes[fileId] = "application/pdf";
            answers["q-g7"] = Json::array({fileId});
            Json file = {{"id", fileId},
                         {"name", name},
                         {"mime", "application/pdf"},
                         {"questionId", "q-g7"}};
            // Every twelfth response, half of those with a file, also gets a Drive id, so both
            // kinds of file entry occur.
            if (i % 12 == 0)
                file["driveFileId"] = "drv-" + fileId;
            files.push_back(file);
        }
        // Every ninth response counts as edited later, at half its age: one from 20 days back was
        // updated 10 days back. For the others both times are equal.
        f.responses.push_back(
            {{"id", nextId(w, "resp-")},
             {"createdAt", at},
             {"updatedAt",
              i % 9 == 0 ? now.addDays(-day / 2).toString(Qt::ISODateWithMs).toStdString() : at},
             {"respondent",
              {{"name", person.value("name", "Rekan")}, {"sub", person.value("id", "")}}},
             {"answers", answers},
             {"files", files}});
    }
    // The days above jump back and forth, so the list has to be sorted before paging can read it
    // from the back. The timestamps are all UTC in one fixed format, so comparing them as text
    // orders them by time.
    std::sort(f.responses.begin(), f.responses.end(), [](const Json &a, const Json &b) {
        return a.value("createdAt", "") < b.value("createdAt", "");
    });
}

// Fills the world. The people and the signed-in user have to be set before the forms, because
// castAt resolves the owners and collaborators of the forms against them.
void seed(FormsWorld &w, const Json &data, const Json &cast, const DemoMe &me)
{
    w.templates = data.value("templates", Json::array());
    w.people = Json::array();
    for (const Json &p : cast)
        if (p.value("id", "") == me.sub)
            w.me = personOf(p);
        else
            w.people.push_back(personOf(p));
    // Used when the cast has no entry with the user's id; otherwise the cast entry wins.
    if (w.me.is_null())
        w.me = {{"sub", me.sub}, {"name", me.name}, {"department", me.department}};
    for (const Json &seedForm : data.value("forms", Json::array())) {
        auto f = std::make_shared<DemoForm>();
        Json doc = seedForm;
        // The reference is replaced by the person it stands for, and its key is dropped so that it
        // does not reach the clients.
        doc["owner"] = castAt(w, seedForm.value("ownerSub", "me"));
        doc.erase("ownerSub");
        Json collaborators = Json::array();
        for (const Json &c : seedForm.value("collaborators", Json::array()))
            collaborators.push_back(castAt(w, c.get<std::string>()));
        doc["collaborators"] = collaborators;
        // Keeps just the message of a seeded availability, stored under the key that
        // availability() reads. The rest is dropped, since the status and the quota decide it at
        // run time.
        if (seedForm.contains("availability")) {
            const Json &a = seedForm["availability"];
            if (a.value("reason", "") == "closed")
                doc["closedMessage"] = a.value("message", "");
            if (a.value("reason", "") == "full")
                doc["fullMessage"] = a.value("message", "");
            doc.erase("availability");
        }
        f->submittedByMe = seedForm.value("submitted", false);
        doc.erase("submitted");
        if (f->submittedByMe)
            f->myResponse = {{"answers", {{"q-a1", "o-pagi"}}},
                             {"files", Json::array()},
                             {"submittedAt", demoDay(-2) + "T02:15:00.000Z"}};
        f->doc = doc;
        w.forms.push_back(f);
        if (doc.value("id", "") == "frm-gathering")
            seedResponses(w, *f);
        // The quota form holds as many teams as its quota.
        if (doc.value("id", "") == "frm-futsal")
            for (int i = 0; i < 8; ++i)
                f->responses.push_back({{"id", nextId(w, "resp-")},
                                        {"createdAt", demoDay(-3 + i % 3) + "T03:00:00.000Z"},
                                        {"updatedAt", demoDay(-3 + i % 3) + "T03:00:00.000Z"},
                                        {"respondent", {{"name", "Tim " + std::to_string(i + 1)}}},
                                        {"answers", {{"q-f1", "Tim " + std::to_string(i + 1)}}},
                                        {"files", Json::array()}});
    }
}

// The schema a template starts with.
Json templateSchema(FormsWorld &w, const std::string &templateId)
{
    // Makes a question with a fresh id, so two forms begun from the same template do not share
    // question ids.
    const auto q = [&](const char *type, const char *title, bool required) {
        return Json{
            {"id", nextId(w, "q-t")}, {"type", type}, {"title", title}, {"required", required}};
    };
    Json questions = Json::array();
    if (templateId == "attendance") {
        questions.push_back(q("short_text", "Nama lengkap", true));
        questions.push_back(q("short_text", "Unit kerja", true));
    } else if (templateId == "registration") {
        questions.push_back(q("short_text", "Nama peserta", true));
        questions.push_back(q("email", "Email", true));
        questions.push_back(q("phone", "No. telepon", false));
    } else if (templateId == "satisfaction") {
        Json r = q("rating", "Seberapa puas Anda?", true);
        // The summary reads the rating and scale objects of these question types directly, so a
        // template has to supply them along with the type.
        r["rating"] = {{"max", 5}};
        questions.push_back(r);
        questions.push_back(q("long_text", "Saran perbaikan", false));
    } else if (templateId == "employee") {
        questions.push_back(q("phone", "No. telepon aktif", true));
        questions.push_back(q("long_text", "Alamat domisili", true));
    } else if (templateId == "training") {
        Json s = q("linear_scale", "Materi mudah dipahami", true);
        s["scale"] = {{"min", 1}, {"max", 5}, {"minLabel", "Sulit"}, {"maxLabel", "Mudah"}};
        questions.push_back(s);
    }
    // An unknown template id, "blank" among them, still gets one untitled section with no
    // questions, so an editor has a section to start from.
    return {{"sections",
             Json::array({{{"id", nextId(w, "s-t")}, {"title", ""}, {"questions", questions}}})}};
}

} // namespace

// Reads the people and the user from the shared world during this call alone; the handlers keep
// their own FormsWorld and never look at it again. Names or people changed there later do not show
// up in the forms.
void installDemoForms(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                      const QString &dataDir)
{
    auto w = std::make_shared<FormsWorld>();
    seed(*w, readJsonFile(QDir(dataDir).filePath(u"forms.json"_s)), world->people, world->me);
    // The asset branch registers further routes while it handles a request, so the handler keeps
    // this plain pointer. The backend has to outlive the handler.
    test::FakeBackend *server = &backend;
    // Taken once and copied into the handlers, so the backend's address must be settled before
    // this function is called.
    const QString host = origin(backend);

    backend.on("GET", u"/forms/meta"_s, [w](const auto &, test::Responder r) {
        r.json(200,
               {{"canBuild", true}, {"canPublishCompany", false}, {"templates", w->templates}});
    });
    backend.on("GET", u"/forms"_s, [w](const auto &, test::Responder r) {
        Json list = Json::array();
        // Runs backwards, so the form created last comes first.
        for (auto it = w->forms.rbegin(); it != w->forms.rend(); ++it)
            if (isOwner(*w, **it) || isCollaborator(*w, **it))
                list.push_back(listItem(*w, **it));
        r.json(200, {{"forms", list}});
    });
    // The counterpart of the list above: forms the user neither owns nor helps to edit. Drafts are
    // left out, while closed and full ones stay and carry their reason.
    backend.on("GET", u"/forms/inbox"_s, [w](const auto &, test::Responder r) {
        Json list = Json::array();
        for (const auto &f : w->forms)
            if (!isOwner(*w, *f) && !isCollaborator(*w, *f) &&
                f->doc.value("status", "") != "draft")
                list.push_back(listItem(*w, *f));
        r.json(200, {{"forms", list}});
    });
    // Creates a draft owned by the user. The title is the template's name, or the default when the
    // id is "blank" or not in the templates.
    backend.on("POST", u"/forms"_s, [w, host](const test::RecordedRequest &req, test::Responder r) {
        const std::string templateId = req.json().value("template", "blank");
        auto f = std::make_shared<DemoForm>();
        std::string title = "Formulir tanpa judul";
        for (const Json &t : w->templates)
            if (t.value("id", "") == templateId && templateId != "blank")
                title = t.value("name", title);
        // The first five characters are the fixed "frm-n", so substr(5) is the bare number:
        // "frm-n12" gives the slug "formulir-12".
        const std::string id = nextId(*w, "frm-n");
        f->doc = {{"id", id},
                  {"slug", "formulir-" + id.substr(5)},
                  {"status", "draft"},
                  {"title", title},
                  {"description", ""},
                  {"schema", templateSchema(*w, templateId)},
                  {"settings", {{"theme", "velto"}}},
                  {"owner", w->me},
                  {"collaborators", Json::array()}};
        w->forms.push_back(f);
        r.json(201, {{"form", formJson(*w, *f, host)}});
    });

    // Everything under "/forms/<id>" and "/forms/fill/<slug>".
    const auto route = [w, server, host](const test::RecordedRequest &req, test::Responder r) {
        const std::vector<std::string> parts = segments(req.path);
        if (parts.size() < 2) {
            notFound(r);
            return;
        }
        // "fill" is tested before any id, and this branch always returns, so the owner's
        // operations below cannot be reached by slug.
        if (parts[1] == "fill") {
            const auto f = parts.size() >= 3 ? bySlug(*w, parts[2]) : nullptr;
            if (!f) {
                notFound(r);
                return;
            }
            if (req.method == "GET" && parts.size() == 3) {
                Json form = formJson(*w, *f, host);
                // Someone filling in the form gets neither the collaborators, the number of
                // responses nor a role.
                for (const char *hidden : {"collaborators", "responseCount", "role"})
                    form.erase(hidden);
                // After one submission a second needs allowEdit. An open form that was answered
                // and does not allow edits gives canSubmit false, yet still returns the earlier
                // response.
                const bool again = f->submittedByMe && f->doc["settings"].value("allowEdit", false);
                Json reply = {{"form", form},
                              {"canSubmit", availability(*f)["open"].get<bool>() &&
                                                (!f->submittedByMe || again)}};
                if (f->submittedByMe)
                    reply["myResponse"] = f->myResponse;
                r.json(200, reply);
                return;
            }
            // Takes a file before the answers are sent. The reply carries the new id, which the
            // client then puts into a list under the question in its submission; until then no
            // response refers to the file.
            if (req.method == "POST" && parts.size() == 4 && parts[3] == "upload") {
                std::string questionId;
                std::string name = "berkas";
                QByteArray bytes;
                QByteArray mime;
                for (const auto &part : req.multipart()) {
                    if (part.name == "questionId")
                        questionId = part.data.toStdString();
                    if (part.name == "file") {
                        bytes = part.data;
                        mime = part.contentType;
                        if (!part.filename.isEmpty())
                            name = part.filename.toStdString();
                    }
                }
                // Exactly 25 MiB still passes. The check comes before an id is drawn, so a refused
                // file leaves nothing in the maps.
                if (bytes.size() > 25 * 1024 * 1024) {
                    r.json(413, {{"error", "Berkas terlalu besar"}});
                    return;
                }
                const std::string fileId = nextId(*w, "file-");
                w->files[fileId] = bytes;
                w->fileNames[fileId] = name;
                w->fileMimes[fileId] = mime.toStdString();
                r.json(200, {{"file",
                              {{"id", fileId},
                               {"name", name},
                               {"mime", mime.toStdString()},
                               {"questionId", questionId}}}});
                return;
            }
            if (req.method == "POST" && parts.size() == 3) {
                const Json body = req.json();
                const Json answers = body.value("answers", Json::object());
                // Asked again at submission, because the form may have closed or filled up since
                // the page was loaded. This applies to edits as well: a full form refuses them
                // too.
                if (!availability(*f)["open"].get<bool>()) {
                    r.json(409, {{"error", "Formulir tidak menerima jawaban"}});
                    return;
                }
                // Refuses addresses in the reserved example domain and names the question in
                // "field", so a client can show the error beside it. This runs before anything is
                // stored, so a refused submission changes nothing.
                for (const Json &q : questionsOf(f->doc)) {
                    const std::string id = q.value("id", "");
                    if (q.value("type", "") == "email" && answers.contains(id) &&
                        answers[id].is_string() &&
                        answers[id].get<std::string>().ends_with("@example.com")) {
                        r.json(422,
                               {{"error", "Alamat email contoh tidak diterima. Pakai email aktif."},
                                {"field", id}});
                        return;
                    }
                }
                // Finds the uploads among the answers by checking list entries against the known
                // file ids. The option ids of a checkbox question are lists as well, but have no
                // file name and are passed over.
                Json files = Json::array();
                for (auto it = answers.begin(); it != answers.end(); ++it)
                    if (it.value().is_array())
                        for (const Json &v : it.value())
                            if (v.is_string() && w->fileNames.count(v.get<std::string>()))
                                files.push_back({{"id", v},
                                                 {"name", w->fileNames[v.get<std::string>()]},
                                                 {"mime", w->fileMimes[v.get<std::string>()]},
                                                 {"questionId", it.key()}});
                // Read before the flag is set further down; afterwards every submission would look
                // like an edit.
                const bool edited = f->submittedByMe;
                const std::string now = demoNow();
                bool replaced = false;
                // A row that already belongs to the user is overwritten in place. It keeps its id,
                // its creation time and its position, and the count against the quota does not
                // grow.
                for (Json &resp : f->responses)
                    if (resp["respondent"].value("sub", "") == meOf(*w)) {
                        resp["answers"] = answers;
                        resp["files"] = files;
                        resp["updatedAt"] = now;
                        replaced = true;
                    }
                if (!replaced)
                    f->responses.push_back(
                        {{"id", nextId(*w, "resp-")},
                         {"createdAt", now},
                         {"updatedAt", now},
                         {"respondent", {{"name", w->me.value("name", "")}, {"sub", meOf(*w)}}},
                         {"answers", answers},
                         {"files", files}});
                f->submittedByMe = true;
                f->myResponse = {{"answers", answers}, {"files", files}, {"submittedAt", now}};
                Json reply = {{"ok", true}, {"edited", edited}};
                r.json(200, reply);
                return;
            }
            notFound(r);
            return;
        }
        const auto f = byId(*w, parts[1]);
        if (!f) {
            notFound(r);
            return;
        }
        // Empty for a bare "/forms/<id>", so none of the named operations below can match it.
        const std::string tail = parts.size() >= 3 ? parts[2] : "";
        if (parts.size() == 2 && req.method == "GET") {
            r.json(200, {{"form", formJson(*w, *f, host)}});
        } else if (parts.size() == 2 && req.method == "PUT") {
            // A partial update: a key missing from the body leaves the stored value alone, and one
            // that is present replaces it whole, without merging.
            const Json body = req.json();
            for (const char *key : {"title", "description", "schema"})
                if (body.contains(key))
                    f->doc[key] = body[key];
            if (body.contains("settings")) {
                Json settings = body["settings"];
                // Settings are replaced as a whole, so an audience the client leaves out is
                // carried over from the old ones. An audience sent without a label gets one: three
                // chosen people give "3 orang terpilih", any other type a general text.
                if (!settings.contains("audience"))
                    settings["audience"] = f->doc["settings"].value("audience", Json());
                else if (settings["audience"].is_object() &&
                         !settings["audience"].contains("label"))
                    settings["audience"]["label"] =
                        settings["audience"].value("type", "") == "people"
                            ? std::to_string(
                                  settings["audience"].value("subs", Json::array()).size()) +
                                  " orang terpilih"
                            : "Audiens terpilih";
                f->doc["settings"] = settings;
            }
            if (body.contains("slug")) {
                const std::string slug = body.value("slug", "");
                const QString text = QString::fromStdString(slug);
                // Static, so the expression is built once and reused by later requests.
                static const QRegularExpression rule(u"^[a-z0-9-]{4,60}$"_s);
                if (!rule.match(text).hasMatch()) {
                    r.json(422, {{"error", "Tautan hanya boleh huruf kecil, angka dan tanda hubung "
                                           "(4–60 karakter)."},
                                 {"field", "slug"}});
                    return;
                }
                f->doc["slug"] = slug;
            }
            r.json(200, {{"form", formJson(*w, *f, host)}});
        } else if (parts.size() == 2 && req.method == "DELETE") {
            // f is this handler's own pointer and not an element of the list, so std::remove can
            // shift the elements without changing the value it compares with.
            w->forms.erase(std::remove(w->forms.begin(), w->forms.end(), f), w->forms.end());
            r.json(200, {{"ok", true}});
        } else if (tail == "publish" && req.method == "POST") {
            // A choice question whose title is empty or just spaces blocks publishing, and its id
            // goes back in "field". Other question types may lack a title.
            for (const Json &q : questionsOf(f->doc)) {
                const std::string type = q.value("type", "");
                if ((type == "multiple_choice" || type == "checkboxes" || type == "dropdown") &&
                    QString::fromStdString(q.value("title", "")).trimmed().isEmpty()) {
                    r.json(422, {{"error", "Pertanyaan pilihan belum berjudul."},
                                 {"field", q.value("id", "")}});
                    return;
                }
            }
            // Has no condition on the old status, so publishing also reopens a closed form.
            f->doc["status"] = "open";
            r.json(200, {{"form", formJson(*w, *f, host)}});
        } else if (tail == "close" && req.method == "POST") {
            f->doc["status"] = "closed";
            r.json(200, {{"form", formJson(*w, *f, host)}});
        } else if (tail == "duplicate" && req.method == "POST") {
            // Copies the document but not the responses, so the copy starts with an empty count.
            // It becomes a draft owned by the user without collaborators, and the number from its
            // new id keeps its slug apart from those of earlier copies.
            auto copy = std::make_shared<DemoForm>();
            copy->doc = f->doc;
            const std::string id = nextId(*w, "frm-n");
            copy->doc["id"] = id;
            copy->doc["slug"] = f->doc.value("slug", "") + "-salinan-" + id.substr(5);
            copy->doc["status"] = "draft";
            copy->doc["title"] = f->doc.value("title", "") + " (salinan)";
            copy->doc["owner"] = w->me;
            copy->doc["collaborators"] = Json::array();
            w->forms.push_back(copy);
            r.json(200, {{"form", formJson(*w, *copy, host)}});
        } else if (tail == "assets" && req.method == "POST") {
            for (const auto &part : req.multipart())
                if (part.name == "file") {
                    const std::string assetId = nextId(*w, "asset-");
                    // The route below captures these by value, so the picture stays available
                    // after this request has ended.
                    const QByteArray bytes = part.data;
                    const QByteArray type =
                        part.contentType.isEmpty() ? QByteArray("image/png") : part.contentType;
                    // The picture is served outside the API, without the bearer.
                    server->onRaw("GET", u"/f/assets/"_s + QString::fromStdString(assetId),
                                  [bytes, type](const auto &, test::Responder out) {
                                      out.bytes(200, bytes, type);
                                  });
                    r.json(200, {{"asset", {{"id", assetId}}}});
                    return;
                }
            r.json(422, {{"error", "Berkas gambar tidak ada"}});
        } else if (tail == "collaborators" && req.method == "POST") {
            // A sub that is not among the people is still added, under a general name.
            const std::string sub = req.json().value("sub", "");
            Json person = {{"sub", sub}, {"name", "Rekan"}};
            for (const Json &p : w->people)
                if (p.value("sub", "") == sub)
                    person = p;
            f->doc["collaborators"].push_back(person);
            r.json(200, {{"form", formJson(*w, *f, host)}});
        } else if (tail == "collaborators" && req.method == "DELETE" && parts.size() == 4) {
            // Keeps everyone else, so an unknown sub changes nothing and still gets an ok.
            Json kept = Json::array();
            for (const Json &c : f->doc["collaborators"])
                if (c.value("sub", "") != parts[3])
                    kept.push_back(c);
            f->doc["collaborators"] = kept;
            r.json(200, {{"ok", true}});
        } else if (tail == "summary" && req.method == "GET") {
            r.json(200, {{"summary", summaryOf(*f)}});
        } else if (tail == "responses" && req.method == "GET") {
            // A missing or unreadable limit reads as 0 and is raised to 1, while 500 is cut to
            // 200. A negative offset counts as 0.
            const int limit = std::clamp(req.query.queryItemValue(u"limit"_s).toInt(), 1, 200);
            const int offset = std::max(0, req.query.queryItemValue(u"offset"_s).toInt());
            // Filled from the back: with 240 responses, an offset of 20 and a limit of 20, it
            // takes indexes 219 down to 200. An offset past the end gives an empty page.
            Json page = Json::array();
            // Newest first.
            for (int i = int(f->responses.size()) - 1 - offset; i >= 0 && int(page.size()) < limit;
                 --i)
                page.push_back(f->responses[size_t(i)]);
            // The total covers all responses rather than this page, so a client can tell whether
            // more follow.
            r.json(200, {{"responses", page}, {"total", f->responses.size()}});
        } else if (tail == "responses" && req.method == "DELETE" && parts.size() == 4) {
            // Frees a place in the quota. The uploaded files of the response stay in the maps and
            // can still be fetched by id.
            f->responses.erase(
                std::remove_if(f->responses.begin(), f->responses.end(),
                               [&](const Json &x) { return x.value("id", "") == parts[3]; }),
                f->responses.end());
            r.json(200, {{"ok", true}});
        } else if (tail == "files" && req.method == "GET" && parts.size() == 4) {
            const auto it = w->files.find(parts[3]);
            if (it == w->files.end()) {
                notFound(r);
                return;
            }
            r.bytes(200, it->second, QByteArray::fromStdString(w->fileMimes[parts[3]]));
        } else if (tail == "export" && req.method == "GET") {
            // Just "csv" gives a CSV; any other value, or none, gives the workbook.
            const QString format = req.query.queryItemValue(u"format"_s);
            const auto rows = table(*f, *w);
            if (format == u"csv")
                r.bytes(200, csvOf(rows), "text/csv; charset=utf-8");
            else
                r.bytes(200, demoWorkbook(rows, "Respons"),
                        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        } else {
            notFound(r);
        }
    };
    // One handler serves all four methods, since it looks at the method itself. The registered
    // copies share the same world.
    for (const char *method : {"GET", "POST", "PUT", "DELETE"})
        backend.onPrefix(method, u"/forms/"_s, route);
}

} // namespace velto::demo
