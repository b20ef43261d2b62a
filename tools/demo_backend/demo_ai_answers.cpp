// The demo AI reads the same records the screens show: a question about tasks is answered with the
// user's tasks, one about letters with the letters waiting for her, and so on; a question the
// records do not cover gets what the AI can tell from them.
#include "tools/demo_backend/demo_ai_answers.h"

#include "core/clock.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_world.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Reads a text field without throwing: a missing key, a null or a number gives the empty string.
// Callers can therefore treat "not there" and "empty" alike, but an id stored as a number reads as
// empty and matches nothing.
std::string aiText(const Json &record, const char *key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The record sources of the world are functions that may be unset. An unset source, or one that
// returns something other than an array, counts as an empty list. The list comes back by value, so
// whoever keeps a pointer to an element must first keep the list in a variable.
Json aiList(const std::function<Json()> &source)
{
    if (!source)
        return Json::array();
    Json list = source();
    return list.is_array() ? list : Json::array();
}

// Looks for plain substrings with case respected: the question must be lower-cased before and the
// words written in lower case. A short word also matches inside a longer one, as "tim" does in
// "estimasi", so such words belong late in a chain of tests.
bool aiMentions(const QString &question, std::initializer_list<const char16_t *> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char16_t *word) {
        return question.contains(QString::fromUtf16(word));
    });
}

// "17 Mei", or "hari ini" and "kemarin" for those days.
std::string aiDay(const std::string &isoDay)
{
    // Takes a date or a full time stamp, of which the first ten characters are read as they stand,
    // without a change of time zone. Empty or unreadable input gives "-".
    const QDate day = QDate::fromString(QString::fromStdString(isoDay.substr(0, 10)), Qt::ISODate);
    if (!day.isValid())
        return "-";
    // Negative for days gone by: with today the 17th, the 16th gives -1 and so "kemarin", the 18th
    // gives 1 and so "besok", and the 20th is written out as a date.
    const qint64 from = demoToday().daysTo(day);
    if (from == 0)
        return "hari ini";
    if (from == -1)
        return "kemarin";
    if (from == 1)
        return "besok";
    return QLocale(u"id_ID"_s).toString(day, u"d MMM"_s).toStdString();
}

// "09.30" of a time stamp, in local time.
std::string aiClock(const std::string &stamp)
{
    // An unreadable or empty stamp gives "-", so it can go straight into a table cell.
    const QDateTime at = QDateTime::fromString(QString::fromStdString(stamp), Qt::ISODate);
    return at.isValid() ? at.toLocalTime().toString(u"HH.mm"_s).toStdString() : std::string("-");
}

// The part before the first space; a name without a space comes back whole.
std::string aiFirstName(const std::string &name)
{
    return QString::fromStdString(name).section(u' ', 0, 0).toStdString();
}

// The user's own entry in the cast, found by sub. The fallback made from world.me has no
// supervisor, so callers must read that field with a default.
Json aiMe(const DemoWorld &world)
{
    for (const Json &p : aiList(world.cast))
        if (aiText(p, "sub") == world.me.sub)
            return p;
    return {{"name", world.me.name},
            {"position", world.me.position},
            {"department", world.me.department}};
}

// A bar inside a value would open another column and shift the rest of the row, so "A|B" becomes
// "A/B". An empty value becomes "-" to keep the cell visible.
std::string aiCell(std::string value)
{
    std::replace(value.begin(), value.end(), '|', '/');
    return value.empty() ? "-" : value;
}

// An unknown or empty priority reads as the middle one.
std::string aiPriority(const std::string &priority)
{
    if (priority == "urgent")
        return "Mendesak";
    if (priority == "high")
        return "Tinggi";
    if (priority == "low")
        return "Rendah";
    return "Sedang";
}

// The user's open work: her own tasks and her cards on the project boards, soonest first.
struct AiOpenTask
{
    std::string title;
    // The project, or project and column for a board card; a fixed label where an own task has no
    // project.
    std::string where;
    // An ISO day, or empty without a deadline. The code compares these as text, which is correct
    // as long as year, month and day stand in that order.
    std::string due;
    std::string priority;
    bool onBoard = false; // a card of a Center project board, not a task of the agenda
};

// The one source of open work for the task list, the mail, the overview, the desk reply and the
// briefing, so their counts agree. The ordering below is part of what callers rely on: some take
// the first entries as the most pressing.
std::vector<AiOpenTask> aiOpenTasks(const DemoWorld &world)
{
    std::vector<AiOpenTask> out;
    // Own tasks are filtered by status; the board cards in the next loop are all taken.
    for (const Json &t : aiList(world.tasks))
        if (aiText(t, "status") == "open")
            out.push_back(
                {aiText(t, "title"),
                 aiText(t, "project_name").empty() ? "Tugas pribadi" : aiText(t, "project_name"),
                 aiText(t, "due_date"), aiText(t, "priority")});
    for (const Json &t : aiList(world.projectTasks))
        out.push_back({aiText(t, "title"),
                       aiText(t, "project_name") + " · " + aiText(t, "column_name"),
                       aiText(t, "due_date"), aiText(t, "priority"), true});
    // Tasks without a deadline go last, the others by day. The sort is stable, so on the same day
    // the user's own tasks stay ahead of the board cards.
    std::stable_sort(out.begin(), out.end(), [](const AiOpenTask &a, const AiOpenTask &b) {
        // When exactly one of the two has no deadline, the one that has it comes first; without
        // this test an empty text would sort before every date.
        if (a.due.empty() != b.due.empty())
            return b.due.empty();
        return a.due < b.due;
    });
    return out;
}

void tasksAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    const std::vector<AiOpenTask> tasks = aiOpenTasks(world);
    const std::string today = demoDay(0);
    // Only days before today count: a task due today is not late, and one without a deadline
    // cannot be.
    int late = 0;
    for (const AiOpenTask &t : tasks)
        late += !t.due.empty() && t.due < today ? 1 : 0;
    // The step is added before the early return, so an empty result still shows that a search was
    // made.
    answer.steps.push_back(
        {{"tool", "search_center"}, {"detail", std::to_string(tasks.size()) + " tugas terbuka"}});
    if (tasks.empty()) {
        answer.text = "Tidak ada tugas terbuka untuk Anda saat ini.";
        return;
    }
    std::string out = "## Tugas Anda\n\nAda **" + std::to_string(tasks.size()) +
                      " tugas terbuka**" +
                      (late ? ", " + std::to_string(late) + " di antaranya terlambat" : "") +
                      ":\n\n| Tugas | Di | Tenggat | Prioritas |\n|---|---|---|---|\n";
    // Rows follow the order of aiOpenTasks, so the late ones stand at the top, as the closing
    // sentence advises.
    for (const AiOpenTask &t : tasks)
        out += "| " + aiCell(t.title) + " | " + aiCell(t.where) + " | " +
               (t.due.empty() ? "-" : aiDay(t.due)) + " | " + aiPriority(t.priority) + " |\n";
    out += "\nYang terlambat sebaiknya dikerjakan lebih dulu.";
    answer.text = out;
}

// Groups the board cards by project name, since the records hold cards and not projects. A project
// without a card for the user does not appear, and two projects of the same name would share one
// row.
void projectsAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    struct Project
    {
        std::string name;
        // Cards counted for this project.
        int open = 0;
        // The earliest deadline found so far, empty while no card had one.
        std::string nearest = {};
    };
    std::vector<Project> projects;
    for (const Json &t : aiList(world.projectTasks)) {
        const std::string name = aiText(t, "project_name");
        auto it = std::find_if(projects.begin(), projects.end(),
                               [&](const Project &p) { return p.name == name; });
        // insert returns the position of the new entry, which is needed because growing the vector
        // invalidates older iterators. Projects keep the order in which their first card appears.
        if (it == projects.end())
            it = projects.insert(projects.end(), Project{name, 0, {}});
        ++it->open;
        const std::string due = aiText(t, "due_date");
        // Keeps the smaller ISO day. The test for an empty value lets the first dated card in, as
        // an empty text would otherwise be smaller than any date.
        if (!due.empty() && (it->nearest.empty() || due < it->nearest))
            it->nearest = due;
    }
    answer.steps.push_back(
        {{"tool", "search_center"}, {"detail", std::to_string(projects.size()) + " projek"}});
    if (projects.empty()) {
        answer.text = "Anda belum punya kartu terbuka di papan projek mana pun.";
        return;
    }
    std::string out =
        "## Projek Anda\n\nAnda memegang kartu terbuka di **" + std::to_string(projects.size()) +
        " projek**:\n\n| Projek | Kartu terbuka | Tenggat terdekat |\n|---|:--:|---|\n";
    for (const Project &p : projects)
        out += "| " + aiCell(p.name) + " | " + std::to_string(p.open) + " | " +
               (p.nearest.empty() ? "-" : aiDay(p.nearest)) + " |\n";
    out += "\nBuka **Velto Center › Proyek** untuk melihat papan lengkapnya.";
    answer.text = out;
}

// Whether the user's signature is the one a letter waits for.
bool aiAwaitsMe(const Json &letter)
{
    // Both conditions are needed: the letter itself must be in review, and the entry with user_id
    // "101" among its signers must still be pending. The id has to be stored as text, since aiText
    // reads a number as empty.
    if (aiText(letter, "status") != "review")
        return false;
    for (const Json &signer : letter.value("signers", Json::array()))
        if (aiText(signer, "user_id") == "101" && aiText(signer, "status") == "pending")
            return true;
    return false;
}

// The Center's letters waiting for the user's signature; her own documents (a contract, say) are
// counted apart, as the Center lists them apart.
void lettersAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    // The letters are copied because the list they come from is a temporary that ends with the
    // loop.
    std::vector<Json> waiting;
    int personal = 0;
    for (const Json &letter : aiList(world.letters))
        if (aiAwaitsMe(letter)) {
            if (letter.value("personal", false))
                ++personal;
            else
                waiting.push_back(letter);
        }
    answer.steps.push_back(
        {{"tool", "search_center"}, {"detail", std::to_string(waiting.size()) + " surat"}});
    // Leaves early only when there is nothing of either kind. With personal documents alone the
    // table stays empty and the last sentence tells of them.
    if (waiting.empty() && personal == 0) {
        answer.text = "Tidak ada surat yang menunggu tanda tangan Anda.";
        return;
    }
    std::string out =
        "## Surat menunggu tanda tangan\n\n**" + std::to_string(waiting.size()) +
        " surat** menunggu tanda tangan Anda:\n\n| Nomor | Perihal | Dari |\n|---|---|---|\n";
    for (const Json &l : waiting)
        out += "| " + aiCell(aiText(l, "letter_number")) + " | " + aiCell(aiText(l, "subject")) +
               " | " + aiCell(aiText(l, "created_by_name")) + " |\n";
    out += "\nTanda tangani dari **Velto Center › Persuratan › Perlu tanda tangan**.";
    if (personal > 0)
        out += " Selain itu " + std::to_string(personal) +
               " dokumen pribadi Anda menunggu tanda tangan di **Dokumen saya**.";
    answer.text = out;
}

// Builds the leave rules from the policy record, so changed figures show up in the answer.
// overtimeAnswer calls this as well and then places its own text in front.
void rulesAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    const Json leave = world.leave ? world.leave() : Json::object();
    const Json policy = leave.value("policy", Json::object());
    // Balances are matched by employee name, not by id. If several carry the user's name, the last
    // one counts.
    Json balance = Json::object();
    for (const Json &b : leave.value("balances", Json::array()))
        if (aiText(b, "employee_name") == aiText(aiMe(world), "name"))
            balance = b;
    const Json boss = aiMe(world).value("supervisor", Json::object());
    answer.steps.push_back({{"tool", "search_knowledge"}, {"detail", "Kebijakan cuti"}});
    // Whole values are written without decimals: 12.0 gives "12" and 7.5 gives "7.5". A missing or
    // non-numeric field gives "-", so an incomplete policy still makes a complete table.
    const auto number = [](const Json &record, const char *key) {
        const auto it = record.find(key);
        if (it == record.end() || !it->is_number())
            return std::string("-");
        const double value = it->get<double>();
        return value == double(qint64(value)) ? std::to_string(qint64(value))
                                              : QString::number(value).toStdString();
    };
    std::string out = "## Aturan cuti perusahaan\n\n| Aturan | Ketentuan |\n|---|---|\n";
    out += "| Jatah cuti tahunan | " + number(policy, "annual_quota") + " hari |\n";
    out += "| Sisa yang boleh dibawa | paling banyak " + number(policy, "carry_over_max") +
           " hari, hangus akhir bulan ke-" + number(policy, "carry_over_expiry_month") + " |\n";
    out += "| Masa kerja minimal | " + number(policy, "min_service_months") + " bulan |\n";
    out +=
        "| Surat dokter | sakit lebih dari " + number(policy, "sick_note_after_days") + " hari |\n";
    // Names the supervisor where the cast has one, else the general word, and mentions HR only
    // when the policy asks for it.
    out += "| Persetujuan | " +
           (aiText(boss, "name").empty() ? std::string("atasan")
                                         : aiText(boss, "name") + " (atasan)") +
           (policy.value("hr_approval_required", false) ? ", lalu HR" : "") + " |\n";
    // Left out altogether when no balance was found, rather than shown with dashes.
    if (!balance.empty())
        out += "\nSaldo cuti Anda tahun ini: **" + number(balance, "available") +
               " hari** tersedia (terpakai " + number(balance, "used") + " hari).";
    answer.text = out;
}

// The meetings from today on, or those of today alone, sorted by start. Cancelled ones and those
// without a readable start are left out.
Json aiMeetings(const DemoWorld &world, bool todayOnly)
{
    const Json all = world.meetings ? world.meetings() : Json::object();
    std::vector<Json> found;
    // Both lists are read because a meeting that began earlier today may already stand under
    // "past" and still belongs to the day.
    for (const char *when : {"upcoming", "past"})
        for (const Json &m : all.value(when, Json::array())) {
            if (aiText(m, "status") == "cancelled")
                continue;
            const QDateTime at =
                QDateTime::fromString(QString::fromStdString(aiText(m, "startsAt")), Qt::ISODate);
            if (!at.isValid())
                continue;
            // Counts in local days: a start at 18:00 UTC falls on the following day in a zone
            // seven hours ahead. Earlier today gives 0 as well, so such a meeting stays in both
            // kinds of list.
            const qint64 days = demoToday().daysTo(at.toLocalTime().date());
            if (todayOnly ? days == 0 : days >= 0)
                found.push_back(m);
        }
    // Compares the stamps as text, which gives the order in time when they share one format and
    // one offset.
    std::stable_sort(found.begin(), found.end(), [](const Json &a, const Json &b) {
        return aiText(a, "startsAt") < aiText(b, "startsAt");
    });
    Json out = Json::array();
    for (const Json &m : found)
        out.push_back(m);
    return out;
}

void meetingsAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    const Json meetings = aiMeetings(world, false);
    answer.steps.push_back(
        {{"tool", "search_center"}, {"detail", std::to_string(meetings.size()) + " meeting"}});
    if (meetings.empty()) {
        answer.text = "Tidak ada meeting terjadwal untuk Anda.";
        return;
    }
    std::string out =
        "## Jadwal meeting\n\n| Hari | Jam | Meeting | Tuan rumah |\n|---|---|---|---|\n";
    for (const Json &m : meetings)
        out += "| " + aiDay(aiText(m, "startsAt").substr(0, 10)) + " | " +
               aiClock(aiText(m, "startsAt")) + " | " + aiCell(aiText(m, "title")) + " | " +
               (m.value("isHost", false) ? std::string("Anda") : aiCell(aiText(m, "hostName"))) +
               " |\n";
    answer.text = out;
}

// Three cases follow from two fields: no entry time means not yet present, an entry without a
// leaving time means still at work, and both give the full day.
void attendanceAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    const Json today = world.attendanceToday ? world.attendanceToday() : Json::object();
    const Json schedule = today.value("jadwal", Json::object());
    const std::string in = aiText(today, "jam_masuk");
    const std::string out = aiText(today, "jam_pulang");
    answer.steps.push_back({{"tool", "get_my_attendance"}, {"detail", "Hari ini"}});
    std::string said = "## Absensi hari ini\n\n";
    // The times are cut to five characters, so "08:02:11" is shown as "08:02".
    if (in.empty())
        said += "Anda **belum absen masuk** hari ini.";
    else
        said += "Anda masuk pukul **" + in.substr(0, 5) + "**" +
                (out.empty() ? std::string(" dan belum absen pulang.")
                             : " dan pulang pukul **" + out.substr(0, 5) + "**.");
    // Added only when a schedule with a starting time exists; a day without one ends after the
    // first sentence.
    if (!aiText(schedule, "jam_masuk").empty())
        said += "\n\nJadwal Anda: " + aiText(schedule, "jam_masuk").substr(0, 5) + "–" +
                aiText(schedule, "jam_pulang").substr(0, 5) + " di " +
                aiCell(aiText(today, "proyek")) + ".";
    answer.text = said;
}

// Colleagues are the cast members with the same department text as the user, without the user and
// without those marked "off".
void teamAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    const Json self = aiMe(world);
    const std::string department = aiText(self, "department");
    // Rows and count are gathered in one pass, because the count is written ahead of the rows.
    std::string rows;
    int count = 0;
    for (const Json &p : aiList(world.cast)) {
        if (aiText(p, "department") != department || aiText(p, "sub") == world.me.sub ||
            aiText(p, "employmentStatus") == "off")
            continue;
        ++count;
        rows += "| " + aiCell(aiText(p, "name")) + " | " + aiCell(aiText(p, "position")) + " | " +
                aiCell(aiText(p, "email")) + " |\n";
    }
    answer.steps.push_back({{"tool", "find_contact"}, {"detail", "Departemen " + department}});
    const Json boss = self.value("supervisor", Json::object());
    answer.text = "## Tim " + department + "\n\nAtasan langsung Anda: **" +
                  aiCell(aiText(boss, "name")) + "**. Rekan satu departemen (" +
                  std::to_string(count) +
                  " orang):\n\n| Nama | Jabatan | Email |\n|---|---|---|\n" + rows;
}

// Counts and lists what is not marked done; a reminder without that mark counts as open.
void remindersAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    std::string rows;
    int count = 0;
    for (const Json &r : aiList(world.reminders)) {
        if (r.value("done", false))
            continue;
        ++count;
        rows += "| " + aiCell(aiText(r, "title")) + " | " +
                aiDay(aiText(r, "due_at").substr(0, 10)) + " | " +
                (aiText(r, "kind") == "bill" ? "Tagihan" : "Pengingat") + " |\n";
    }
    answer.steps.push_back(
        {{"tool", "list_reminders"}, {"detail", std::to_string(count) + " pengingat"}});
    answer.text =
        count == 0 ? "Tidak ada pengingat yang masih terbuka."
                   : "## Pengingat Anda\n\n| Judul | Jatuh tempo | Jenis |\n|---|---|---|\n" + rows;
}

// A colleague (not me) the question names by first or full name.
const Json *aiNamedPerson(const Json &cast, const std::string &me, const QString &question)
{
    // The question must already be in lower case, as the names are lowered here. A first name
    // matches when a space follows it or when it ends the question; followed by a comma it does
    // not. The first match in cast order wins. The pointer leads into the given list and lives no
    // longer than that.
    for (const Json &p : cast) {
        const QString name = QString::fromStdString(aiText(p, "name")).toLower();
        if (aiText(p, "sub") != me && !name.isEmpty() &&
            (question.contains(name) || question.contains(name.section(u' ', 0, 0) + u' ') ||
             question.endsWith(name.section(u' ', 0, 0))))
            return &p;
    }
    return nullptr;
}

void mailAnswer(const DemoWorld &world, const QString &question, DemoAiAnswer &answer)
{
    // Kept in a variable because the pointer found next leads into it.
    const Json cast = aiList(world.cast);
    const Json *to = aiNamedPerson(cast, world.me.sub, question);
    const std::vector<AiOpenTask> tasks = aiOpenTasks(world);
    // A question that names nobody from the cast gets a fixed recipient, so the approval card is
    // complete in every case.
    const std::string name = to ? aiText(*to, "name") : std::string("Eka Putri");
    const std::string email = to ? aiText(*to, "email") : std::string("eka@demo.invalid");
    std::string body = "Berikut tugas saya yang masih terbuka:\n";
    // At most three tasks; since the list is sorted, these are the ones with the nearest
    // deadlines.
    for (std::size_t i = 0; i < tasks.size() && i < 3; ++i)
        body += "- " + tasks[i].title + " (" +
                (tasks[i].due.empty() ? std::string("tanpa tenggat") : aiDay(tasks[i].due)) + ")\n";
    answer.steps.push_back({{"tool", "find_contact"}, {"detail", name}});
    // Each line break of the body is followed by "> ", so the whole mail shows as one quoted block
    // in the answer.
    answer.text = "Saya sudah menyiapkan email ke **" + name +
                  "** berisi ringkasan tugas Anda yang masih terbuka:\n\n> " +
                  QString::fromStdString(body).replace(u"\n"_s, u"\n> "_s).toStdString() +
                  "\n\nSetujui di bawah agar email dikirim.";
    // Nothing is sent here: the answer just asks. The chat adds the ids, and the approval handler
    // later reads "Kepada" from these params to name the recipient, so that key must keep its
    // name.
    answer.approval = {{"title", "Kirim email ke " + name},
                       {"summary", "Velto AI akan mengirim ringkasan tugas ini."},
                       {"params",
                        {{"Kepada", name + " <" + email + ">"},
                         {"Perihal", "Ringkasan tugas terbuka " + aiText(aiMe(world), "name")}}}};
}

// Files of the shared storage whose name or text holds a word of the question.
bool filesAnswer(const DemoWorld &world, const QString &question, DemoAiAnswer &answer)
{
    // Short words are dropped because they would match almost any title; "sop" alone, with three
    // letters, therefore finds nothing here.
    QStringList words;
    for (const QString &word : question.split(u' ', Qt::SkipEmptyParts))
        if (word.size() >= 4)
            words.append(word);
    std::vector<Json> found;
    // One matching word is enough. The comparison is with the lower-cased title, so the question
    // must be in lower case too.
    for (const Json &f : aiList(world.driveFiles)) {
        const QString title = QString::fromStdString(aiText(f, "title")).toLower();
        if (std::any_of(words.begin(), words.end(),
                        [&](const QString &w) { return title.contains(w); }))
            found.push_back(f);
    }
    // Returns before the answer is touched, so the caller can go on to the overview with an empty
    // answer.
    if (found.empty())
        return false;
    answer.steps.push_back(
        {{"tool", "search_drive"}, {"detail", std::to_string(found.size()) + " dokumen"}});
    std::string out = "## Dokumen yang cocok di VelDrive\n\n| Dokumen | Keterangan |\n|---|---|\n";
    for (const Json &f : found) {
        out += "| " + aiCell(aiText(f, "title")) + " | " + aiCell(aiText(f, "subtitle")) + " |\n";
        // Each row has its source beside it, with the file id the client needs to refer to the
        // document.
        answer.sources.push_back({{"driveFileId", aiText(f, "id")},
                                  {"title", aiText(f, "title")},
                                  {"snippet", aiText(f, "subtitle")}});
    }
    answer.text = out;
    return true;
}

// The sentences of a document's text, one a row.
std::vector<std::string> aiSentences(const std::string &body)
{
    std::vector<std::string> out;
    // Splits at white space after a full stop and at line breaks. The look-behind leaves the stop
    // with its sentence, and a number such as "1.500" stays whole as no space follows its stop.
    // "Judul\nSatu. Dua." gives "Judul", "Satu." and "Dua.". Static, so the pattern is built once.
    static const QRegularExpression breaks(u"(?<=\\.)\\s+|\\n+"_s);
    for (const QString &part : QString::fromStdString(body).split(breaks, Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            out.push_back(part.trimmed().toStdString());
    return out;
}

// Gives a pointer into the caller's list, or null for an unknown id. The list must outlive the
// pointer.
const Json *aiDriveFile(const Json &files, const std::string &id)
{
    for (const Json &f : files)
        if (aiText(f, "id") == id)
            return &f;
    return nullptr;
}

// Makes one section per attached file by listing its sentences, with a step and a source for each.
// The wording of the question plays no part.
void summaryAnswer(const DemoWorld &world, const Json &fileIds, DemoAiAnswer &answer)
{
    const Json files = aiList(world.driveFiles);
    std::string out;
    for (const Json &id : fileIds) {
        // Ids that are not text, or that the drive does not know, are skipped, so one bad id does
        // not spoil the rest.
        const Json *f = id.is_string() ? aiDriveFile(files, id.get<std::string>()) : nullptr;
        if (!f)
            continue;
        answer.steps.push_back({{"tool", "read_drive_file"}, {"detail", aiText(*f, "title")}});
        answer.sources.push_back({{"driveFileId", aiText(*f, "id")},
                                  {"title", aiText(*f, "title")},
                                  {"snippet", aiText(*f, "text").substr(0, 120)}});
        out += "## Ringkasan " + aiText(*f, "title") + "\n\n";
        for (const std::string &sentence : aiSentences(aiText(*f, "text")))
            out += "- " + sentence + "\n";
        out += "\n";
    }
    // Reached with empty text only if not a single file was found.
    answer.text = out.empty() ? "Dokumen yang dilampirkan tidak dapat saya baca." : out;
}

// The travel rules are those of the travel procedure stored in the drive; the summary can go to
// the head of finance.
void travelAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    const Json files = aiList(world.driveFiles);
    // The title is compared with its capital letter, unlike in filesAnswer. The loop does not stop
    // at a match, so with several such files the last one is used.
    const Json *sop = nullptr;
    for (const Json &f : files)
        if (QString::fromStdString(aiText(f, "title")).contains(u"Perjalanan"_s))
            sop = &f;
    answer.steps.push_back({{"tool", "search_drive"}, {"detail", sop ? "1 dokumen" : "0 dokumen"}});
    if (!sop) {
        answer.text = "Saya tidak menemukan aturan perjalanan dinas di VelDrive.";
        return;
    }
    answer.steps.push_back({{"tool", "read_drive_file"}, {"detail", aiText(*sop, "title")}});
    std::string out = "## Aturan perjalanan dinas\n\nMenurut **" + aiText(*sop, "title") +
                      "**:\n\n| No | Ketentuan |\n|:--:|---|\n";
    int n = 0;
    // The counter runs from 0 for the title, which is passed over. For the second sentence the
    // test sees 1 and the counter then stands at 2, so the row number is 2 - 1 = 1.
    for (const std::string &sentence : aiSentences(aiText(*sop, "text")))
        if (n++ > 0) // the first sentence is the document's title
            out += "| " + std::to_string(n - 1) + " | " + aiCell(sentence) + " |\n";
    out += "\nRinciannya saya susun dalam lembar anggaran terlampir.";
    answer.text = out;
    answer.sources.push_back({{"driveFileId", aiText(*sop, "id")},
                              {"title", aiText(*sop, "title")},
                              {"snippet", aiText(*sop, "text").substr(0, 120)}});
    // A fixed attachment, the same whatever the procedure says; the sentence above refers to it.
    answer.file = {{"fileId", "f-anggaran"}, {"name", "Anggaran Perjalanan.xlsx"}, {"size", 18432}};
    for (const Json &p : aiList(world.cast))
        if (aiText(p, "department") == "Keuangan" && p.value("isHead", false)) {
            // The approval exists only when the cast has a head of the department "Keuangan".
            // Without one the answer still gives rules and file, with nothing to approve.
            answer.approval = {{"title", "Kirim ringkasan ke " + aiText(p, "name")},
                               {"summary", "Velto AI akan mengirim ringkasan aturan ini."},
                               {"params",
                                {{"Kepada", aiText(p, "name") + " <" + aiText(p, "email") + ">"},
                                 {"Perihal", "Aturan perjalanan dinas"}}}};
            answer.steps.push_back({{"tool", "find_contact"}, {"detail", aiText(p, "name")}});
        }
}

// Overtime: how it is asked and decided, the overtime of the leave records, then the leave rules.
void overtimeAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    // Runs first because it writes answer.text as a whole. Its text is set aside below and put
    // back at the end, while the step it adds stays in front.
    rulesAnswer(world, answer);
    const Json leave = world.leave ? world.leave() : Json::object();
    std::string rows;
    // Overtime entries share the request list with leave and are told apart by their kind.
    for (const Json &r : leave.value("requests", Json::array()))
        if (aiText(r, "kind") == "lembur")
            rows += "| " + aiCell(aiText(r, "employee_name")) + " | " +
                    aiDay(aiText(r, "start_date")) + " | " + aiText(r, "start_time") + "–" +
                    aiText(r, "end_time") + " | " +
                    (aiText(r, "status") == "approved" ? "Disetujui" : "Menunggu") + " |\n";
    const Json boss = aiMe(world).value("supervisor", Json::object());
    const std::string rules = answer.text;
    answer.text =
        "## Aturan lembur\n\nLembur diajukan dari **Pengajuan › Lembur** dengan jam mulai "
        "dan jam selesai, paling lambat di hari yang sama. Pengajuan Anda disetujui " +
        aiCell(aiText(boss, "name")) +
        " sebagai atasan, lalu HR; jam yang disetujui masuk ke rekap absensi.\n\n";
    // Without recorded overtime the heading and table are left out, and the leave rules follow the
    // introduction directly.
    if (!rows.empty())
        answer.text += "Lembur yang tercatat:\n\n| Nama | Tanggal | Jam | Status |\n"
                       "|---|---|---|---|\n" +
                       rows + "\n";
    answer.text += rules;
}

// The last resort for a question that no topic and no file title covers. Its counts come from the
// same helpers as the full answers, so asking on gives the same figures.
void overviewAnswer(const DemoWorld &world, DemoAiAnswer &answer)
{
    const std::vector<AiOpenTask> tasks = aiOpenTasks(world);
    // Today's meetings alone, whereas meetingsAnswer also lists the coming days.
    const Json meetings = aiMeetings(world, true);
    int letters = 0;
    for (const Json &letter : aiList(world.letters))
        letters += aiAwaitsMe(letter) && !letter.value("personal", false) ? 1 : 0;
    answer.steps.push_back({{"tool", "search_center"}, {"detail", "Ringkasan"}});
    answer.text = "Halo, " + aiFirstName(aiText(aiMe(world), "name")) +
                  ". Dari data Anda hari ini: **" + std::to_string(tasks.size()) +
                  " tugas terbuka**, **" + std::to_string(meetings.size()) +
                  " meeting** hari ini dan **" + std::to_string(letters) +
                  " surat** menunggu tanda tangan.\n\nAnda bisa bertanya, misalnya:\n"
                  "- Apa saja tugas saya?\n- Projek apa yang saya pegang?\n"
                  "- Surat apa yang perlu saya tanda tangani?\n- Bagaimana aturan cuti?\n"
                  "- Kirim email ringkasan tugas ke Eka.";
}

} // namespace

// Picks one answer by testing topics in a fixed order; the first match wins, so the order is part
// of the behaviour. Attached files come before any wording. Narrow topics stand ahead of wide
// ones: "aturan lembur" reaches overtime before "aturan" can lead to the leave rules, and "usulan
// tim" reaches the composition before "tim" leads to the team.
DemoAiAnswer demoAiAnswer(const DemoWorld &world, const std::string &question,
                          const core::Json &fileIds)
{
    // The word tests below respect case and are written in lower case.
    const QString q = QString::fromStdString(question).toLower();
    DemoAiAnswer answer;
    if (fileIds.is_array() && !fileIds.empty())
        summaryAnswer(world, fileIds, answer);
    else if (aiMentions(q, {u"email", u"surel"}) && aiMentions(q, {u"kirim"}))
        mailAnswer(world, q, answer);
    else if (aiMentions(q, {u"komposisi", u"susun tim", u"usulan tim", u"tenaga ahli"})) {
        // Sets a flag only; the chat adds the composition itself from its own state when it builds
        // the events.
        answer.composition = true;
        answer.steps.push_back({{"tool", "plan"}, {"detail", "Komposisi tim"}});
        answer.text = "Berikut usulan komposisi tim dari rekan yang tersedia; tukar kandidat "
                      "langsung di kartunya.";
    } else if (aiMentions(q, {u"perjalanan", u"dinas luar kota", u"anggaran"}))
        travelAnswer(world, answer);
    else if (aiMentions(q, {u"lembur"}))
        overtimeAnswer(world, answer);
    else if (aiMentions(q, {u"surat", u"tanda tangan", u"ttd"}))
        lettersAnswer(world, answer);
    else if (aiMentions(q, {u"cuti", u"aturan", u"kebijakan", u"libur", u"peraturan"}))
        rulesAnswer(world, answer);
    else if (aiMentions(q, {u"rapat", u"meeting", u"jadwal", u"agenda"}))
        meetingsAnswer(world, answer);
    else if (aiMentions(q, {u"absen", u"kehadiran", u"jam masuk", u"hadir"}))
        attendanceAnswer(world, answer);
    else if (aiMentions(q, {u"projek", u"proyek", u"project"}))
        projectsAnswer(world, answer);
    else if (aiMentions(q, {u"tugas", u"kerjaan", u"pekerjaan", u"to do"}))
        tasksAnswer(world, answer);
    else if (aiMentions(q, {u"pengingat", u"tagihan"}))
        remindersAnswer(world, answer);
    else if (aiMentions(q, {u"tim", u"atasan", u"rekan", u"siapa"}))
        teamAnswer(world, answer);
    else if (!filesAnswer(world, q, answer))
        overviewAnswer(world, answer);
    // Every path has set a text by now, since the overview takes what filesAnswer turns down.
    return answer;
}

// A shorter sibling of demoAiAnswer: one or two sentences, often with a screen to open. It has its
// own topic order, and the first topic found returns, so a question about tasks and a meeting gets
// the tasks. With no topic found the reply stays as constructed.
DemoDeskReply demoDeskReply(const DemoWorld &world, const std::string &question)
{
    const QString q = QString::fromStdString(question).toLower();
    DemoDeskReply reply;
    if (aiMentions(q, {u"sop", u"dokumen", u"drive"})) {
        // Takes the first file whose title holds "SOP" in capitals, whichever procedure the
        // question was after.
        for (const Json &f : aiList(world.driveFiles)) {
            const QString title = QString::fromStdString(aiText(f, "title"));
            if (!title.contains(u"SOP"_s))
                continue;
            // The subtitle begins with the folder, up to the first " · ".
            const std::string folder =
                QString::fromStdString(aiText(f, "subtitle")).section(u" · "_s, 0, 0).toStdString();
            // For "SOP Cuti.pdf" the name is "SOP Cuti" and the format "pdf". The name ends at the
            // first dot and the format starts after the last, so a title with more dots loses its
            // middle part in the sentence.
            const std::string name = QString(title).section(u'.', 0, 0).toStdString();
            reply.text =
                name + " ada di VelDrive, folder " + folder + ". Mau saya bukakan VelDrive?";
            reply.navigate = {{"label", "VelDrive"},
                              {"route", "/drive"},
                              {"icon", "cloud"},
                              {"reason", "SOP ada di folder " + folder},
                              {"autoOpen", true}};
            reply.file = {{"name", title.toStdString()},
                          {"format", QString(title).section(u'.', -1).toStdString()},
                          {"url", "/ai/files/" + aiText(f, "id")},
                          {"size", 48210}};
            return reply;
        }
        // A document question without such a file gives the reply back untouched; the topics below
        // are not tried.
        return reply;
    }
    if (aiMentions(q, {u"tugas", u"kerjaan"})) {
        const std::vector<AiOpenTask> tasks = aiOpenTasks(world);
        // The first task is the nearest one by the order of aiOpenTasks. If it has no deadline
        // then none of them has, as those sort last.
        reply.text = tasks.empty() ? std::string("Tidak ada tugas terbuka untuk Anda.")
                                   : "Anda punya " + std::to_string(tasks.size()) +
                                         " tugas terbuka. Yang paling dekat: " + tasks[0].title +
                                         ", tenggat " +
                                         (tasks[0].due.empty() ? std::string("belum ditentukan")
                                                               : aiDay(tasks[0].due)) +
                                         ". Mau saya bukakan daftar tugas?";
        reply.navigate = {{"label", "Tugas"},
                          {"route", "/office/tasks"},
                          {"icon", "task_alt"},
                          {"reason", "daftar tugas Anda"}};
        return reply;
    }
    if (aiMentions(q, {u"cuti"})) {
        DemoAiAnswer rules;
        rulesAnswer(world, rules);
        const Json leave = world.leave ? world.leave() : Json::object();
        std::string available = "-";
        // Matched by name, as in rulesAnswer. The balance of the user must have the key
        // "available", because the lookup is on a const value; if it is no number the reply keeps
        // "-".
        for (const Json &b : leave.value("balances", Json::array()))
            if (aiText(b, "employee_name") == aiText(aiMe(world), "name") &&
                b["available"].is_number())
                available = QString::number(b["available"].get<double>()).toStdString();
        const Json boss = aiMe(world).value("supervisor", Json::object());
        reply.text = "Saldo cuti Anda " + available + " hari. Pengajuan cuti disetujui " +
                     aiCell(aiText(boss, "name")) +
                     " sebagai atasan, lalu HR. Mau saya bukakan formulir cuti?";
        reply.navigate = {{"label", "Ajukan cuti"},
                          {"route", "/office/requests/new?kind=cuti"},
                          {"icon", "event_available"},
                          {"reason", "formulir cuti"}};
        return reply;
    }
    if (aiMentions(q, {u"surat"})) {
        int waiting = 0;
        std::string first;
        // Personal documents are left out, as the screen offered here is the one for letters. The
        // first subject found serves as the example in the sentence.
        for (const Json &letter : aiList(world.letters))
            if (aiAwaitsMe(letter) && !letter.value("personal", false)) {
                ++waiting;
                if (first.empty())
                    first = aiText(letter, "subject");
            }
        reply.text = waiting == 0 ? std::string("Tidak ada surat yang menunggu tanda tangan Anda.")
                                  : std::to_string(waiting) +
                                        " surat menunggu tanda tangan Anda, di antaranya " + first +
                                        ". Mau saya bukakan Persuratan?";
        reply.navigate = {{"label", "Persuratan"},
                          {"route", "/center/letters"},
                          {"icon", "mail"},
                          {"reason", "surat menunggu tanda tangan"}};
        return reply;
    }
    if (aiMentions(q, {u"email", u"rapat", u"meeting"})) {
        // Holds all meetings from today on, not just those of today; the first entry is the
        // earliest.
        const Json today = aiMeetings(world, false);
        if (today.empty()) {
            reply.text = "Tidak ada rapat terjadwal yang perlu diingatkan.";
            return reply;
        }
        // A reference into the list above, which stays in scope until the reply is made.
        const Json &next = today[0];
        const std::string at = aiClock(aiText(next, "startsAt"));
        reply.text = "Rapat berikutnya: " + aiText(next, "title") + ", " +
                     aiDay(aiText(next, "startsAt").substr(0, 10)) + " pukul " + at +
                     ". Saya siapkan pengingat untuk pesertanya; mohon setujui dulu sebelum saya "
                     "kirim.";
        // The reply only proposes the reminder; the text asks for consent before anything is sent.
        reply.approval = {{"title", "Kirim pengingat rapat"},
                          {"summary", "Email ke peserta " + aiText(next, "title") +
                                          " tentang rapat " + "pukul " + at},
                          {"params", {{"rapat", aiText(next, "title")}, {"jam", at}}}};
        return reply;
    }
    return reply;
}

namespace {

// "2 pengingat hari ini", "4 pengingat terlambat" or both, as the reminders screen counts them.
std::string aiRemindersPhrase(int today, int late)
{
    // With 2 and 0 the first form results, with 0 and 4 the second, with 2 and 4 both joined by
    // "serta". With nothing at all it says "0 pengingat hari ini", so the summary sentence stays
    // complete.
    if (late == 0)
        return std::to_string(today) + " pengingat hari ini";
    const std::string overdue = std::to_string(late) + " pengingat terlambat";
    return today == 0 ? overdue : std::to_string(today) + " pengingat hari ini serta " + overdue;
}

} // namespace

// Gathers the day into three forms: a one-sentence summary, a Markdown text and structured data
// for the client. All three are built from the same lists, so their figures agree.
Json demoBriefing(const DemoWorld &world)
{
    const QDate day = demoToday();
    const std::string today = demoDay(0);
    const Json self = aiMe(world);

    Json meetings = Json::array();
    for (const Json &m : aiMeetings(world, true))
        meetings.push_back({{"startsAt", aiText(m, "startsAt")}, {"title", aiText(m, "title")}});

    // The tasks are the Center cards the work tab lists under "Tugas", where the section leads.
    std::vector<AiOpenTask> open;
    // Filtering keeps the order by deadline. The full number goes out as "openTasks", while
    // "tasks" below holds just what is due.
    for (const AiOpenTask &t : aiOpenTasks(world))
        if (t.onBoard)
            open.push_back(t);
    Json tasks = Json::array();
    int late = 0;
    for (const AiOpenTask &t : open) {
        // After this test a task is due today or earlier, so the comparison with today alone tells
        // whether it is late.
        if (t.due.empty() || t.due > today)
            continue;
        late += t.due < today ? 1 : 0;
        tasks.push_back(
            {{"title", t.title}, {"project", t.where}, {"due", t.due}, {"overdue", t.due < today}});
    }

    // The open reminders due by the end of the local day: those already past are late, as the
    // reminders screen counts them apart from today's.
    Json reminders = Json::array();
    int lateReminders = 0;
    const QDateTime now = core::Clock::instance().now();
    for (const Json &r : aiList(world.reminders)) {
        const std::string due = aiText(r, "due_at");
        const QDateTime at = QDateTime::fromString(QString::fromStdString(due), Qt::ISODate);
        // Drops what is done, what has no readable time and what falls on a later local day.
        // Reminders of earlier days stay in.
        if (r.value("done", false) || !at.isValid() || at.toLocalTime().date() > day)
            continue;
        Json row = {{"id", aiText(r, "id")}, {"title", aiText(r, "title")}, {"due_at", due}};
        if (aiText(r, "kind") == "bill")
            row["kind"] = "bill";
        // Compared to the minute and not by day: at 10:00 a reminder set for 09:00 today is
        // already late.
        if (at < now) {
            row["overdue"] = true;
            ++lateReminders;
        }
        reminders.push_back(row);
    }

    const Json presence = world.attendanceToday ? world.attendanceToday() : Json::object();
    const Json schedule = presence.value("jadwal", Json::object());
    // Turns "08:30:00" into "08.30", the way times are written in the answers.
    const auto dotted = [](const std::string &hms) {
        return QString::fromStdString(hms.substr(0, 5)).replace(u':', u'.').toStdString();
    };
    // The leaving time is tested first, since it settles the matter: "pulang" with it, "masuk"
    // with an entry time alone, "belum" with neither.
    Json attendance = {{"done", aiText(presence, "jam_pulang").empty()
                                    ? (aiText(presence, "jam_masuk").empty() ? "belum" : "masuk")
                                    : "pulang"}};
    // The times are added only where they exist, so the client can tell a missing time by the
    // missing key.
    if (!aiText(presence, "jam_masuk").empty())
        attendance["jamMasuk"] = dotted(aiText(presence, "jam_masuk"));
    if (!aiText(presence, "jam_pulang").empty())
        attendance["jamPulang"] = dotted(aiText(presence, "jam_pulang"));
    if (!aiText(schedule, "jam_masuk").empty())
        attendance["jadwal"] =
            dotted(aiText(schedule, "jam_masuk")) + "–" + dotted(aiText(schedule, "jam_pulang"));

    Json data = {
        {"name", aiText(self, "name")},
        {"date", today},
        {"dateLabel", QLocale(u"id_ID"_s).toString(day, u"dddd, d MMMM yyyy"_s).toStdString()},
        {"meetings", meetings},
        {"tasks", tasks},
        {"openTasks", open.size()},
        {"reminders", reminders},
        {"attendance", attendance}};
    // The mails the inbox holds for a reply; a user without mail has no such part.
    const Json emails = world.mailNeedsReply ? world.mailNeedsReply() : Json();
    // An unset source leaves the key out, whereas an empty inbox gives an empty list. The summary
    // below mentions mail only when there is some.
    if (emails.is_array())
        data["emails"] = emails;

    // With 2 meetings, 3 due tasks of which 1 is late, 4 mails and 3 reminders of which 1 is late,
    // this reads "2 meeting, 3 tugas jatuh tempo (1 terlambat), 4 email perlu dibalas dan 2
    // pengingat hari ini serta 1 pengingat terlambat."
    std::string summary =
        std::to_string(meetings.size()) + " meeting, " + std::to_string(tasks.size()) +
        " tugas jatuh tempo" + (late ? " (" + std::to_string(late) + " terlambat)" : "") +
        (emails.is_array() && !emails.empty()
             ? ", " + std::to_string(emails.size()) + " email perlu dibalas"
             : std::string()) +
        " dan " + aiRemindersPhrase(int(reminders.size()) - lateReminders, lateReminders) + ".";
    std::string body = "## Briefing hari ini\n\n";
    if (!meetings.empty()) {
        body += "**Meeting:** ";
        // The separator goes before each title but the first, so the line ends cleanly with the
        // full stop.
        for (std::size_t i = 0; i < meetings.size(); ++i)
            body += (i ? ", " : "") + aiText(meetings[i], "title") + " " +
                    aiClock(aiText(meetings[i], "startsAt"));
        body += ".\n\n";
    }
    // Reads the rows built above, so the text lists exactly the due tasks. One that is not late
    // must be due today, which is why two wordings are enough.
    for (const Json &t : tasks)
        body += "- " + aiText(t, "title") +
                (t.value("overdue", false) ? " **terlambat sejak " + aiDay(aiText(t, "due")) + "**"
                                           : std::string(" jatuh tempo hari ini")) +
                "\n";
    if (!reminders.empty()) {
        // The leading line break leaves an empty line after the task list; without it Markdown
        // could take the table for part of the last item.
        body += "\n| Pengingat | Jatuh tempo |\n|---|---|\n";
        for (const Json &r : reminders)
            body += "| " + aiCell(aiText(r, "title")) + " | " + aiDay(aiText(r, "due_at")) + " |\n";
    }
    return {{"summary", summary}, {"text", body}, {"data", data}};
}

// Puts a greeting before the summary of a freshly made briefing, so the message and the briefing
// page give the same figures for the same records.
std::string demoBriefingMessage(const DemoWorld &world)
{
    const Json briefing = demoBriefing(world);
    return "Selamat pagi, " + aiFirstName(aiText(aiMe(world), "name")) + "! " +
           briefing.value("summary", "");
}

} // namespace velto::demo
