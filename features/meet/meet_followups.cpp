/*
 * Turns the action items of a meeting's minutes into editable task drafts and sends the ticked
 * ones off to be created. openMeeting fetches the reply and passes it to show, which settles
 * owners and stores two callbacks; submit and summaryOnly later await them. Replies become a
 * FollowupOutcome keyed by draft id, which lets runSubmit write each result back to its row. The
 * member coroutines share the drafts, the busy flag and the message, and hold a QPointer so they
 * can stop if the object is destroyed while they wait.
 */
#include "features/meet/meet_followups.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_common.h"
#include "features/meet/meet_log.h"
#include "features/office/office_api.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet {
namespace {

// An absent value becomes JSON null, so the request still carries the key. An empty but present
// string stays an empty string.
Json followupText(const std::optional<QString> &text)
{
    return text ? Json(core::utf8(*text)) : Json(nullptr);
}

// The type is tested first because get<double> throws on text or null. A count sent as the text
// "3" therefore counts as not positive.
bool followupPositive(const Json &value)
{
    return value.is_number() && value.get<double>() > 0;
}

// Missing and unreadable due dates share one label, since fromString yields an invalid QDate for
// both bad formats and impossible days. "2025-02-30", for example, is shown as having no deadline.
QString followupDueLabel(const std::optional<QString> &due)
{
    const QDate date = due ? QDate::fromString(*due, u"yyyy-MM-dd"_s) : QDate();
    if (!date.isValid())
        return u"Tanpa tenggat"_s;
    return core::Dates::indonesian().toString(date, u"ddd, d MMM yyyy"_s);
}

} // namespace

FollowupDraft FollowupDraft::fromMeet(const Json &item)
{
    const Json &owner = core::memberOf(item, "owner");
    FollowupDraft draft;
    draft.status = core::memberText(item, "status", u"pending"_s);
    draft.id = core::memberText(item, "id", {});
    draft.task = core::memberText(item, "task", {});
    draft.ownerIdentity = core::memberText(owner, "identity");
    draft.ownerText = core::memberText(item, "ownerText", {});
    draft.notes = core::memberText(item, "notes", {});
    draft.error = core::memberText(item, "error");
    // Only a literal JSON false clears the flag. A missing key, null or any other value leaves the
    // draft matched, so no owner warning appears for it.
    draft.matched = core::memberOf(item, "matched") != Json(false);
    // Empty text is left as nullopt, so hasDue is false and the request sends null instead of an
    // empty string.
    if (const QString due = core::memberText(item, "due", {}); !due.isEmpty())
        draft.due = due;
    // Created and skipped items start unticked, while pending and failed ones start ticked and so
    // are ready to be sent or retried. A skipped item can still be ticked by hand, because done()
    // looks for "created" alone.
    draft.selected = draft.status != u"created"_s && draft.status != u"skipped"_s;
    return draft;
}

// Only the fields written here travel; status, error, ownerText and matched stay in the sheet. The
// id goes along because the reply's results are matched to drafts by it. No drafts gives an empty
// array, not null.
Json meetFollowupItems(const std::vector<FollowupDraft> &drafts)
{
    Json items = Json::array();
    for (const FollowupDraft &draft : drafts)
        items.push_back(Json{{"id", core::utf8(draft.id)},
                             {"task", core::utf8(draft.task)},
                             {"ownerIdentity", followupText(draft.ownerIdentity)},
                             {"due", followupText(draft.due)},
                             {"notes", core::utf8(draft.notes)}});
    return items;
}

// Builds both the per-draft results and one sentence for the user. A reply without "created", with
// failed 1 and a summary whose sent is 3, gives "0 tugas dibuat, 1 gagal. Ringkasan terkirim ke 3
// percakapan."
FollowupOutcome meetFollowupOutcome(const Json &reply)
{
    FollowupOutcome outcome;
    const Json &results = core::memberOf(reply, "results");
    if (results.is_array()) {
        for (const Json &entry : results) {
            if (!entry.is_object())
                continue;
            // insert replaces an earlier entry with the same id, so the last one wins. Success
            // needs a literal true; a missing "ok" counts as a failure.
            outcome.results.insert(
                core::memberText(entry, "id", {}),
                {core::memberText(entry, "error"), core::memberOf(entry, "ok") == Json(true)});
        }
    }
    const Json &failed = core::memberOf(reply, "failed");
    QString summary;
    // Each variant starts with a space because it is appended after the full stop of the task
    // sentence. A positive sent count takes precedence over an error, and without a summary object
    // nothing is said about it.
    if (const Json &sum = core::memberOf(reply, "summary"); sum.is_object()) {
        if (followupPositive(core::memberOf(sum, "sent")))
            summary = u" Ringkasan terkirim ke "_s + core::textOf(core::memberOf(sum, "sent")) +
                      u" percakapan."_s;
        else if (const auto error = core::memberText(sum, "error"))
            summary = u" Ringkasan belum terkirim: "_s + *error;
        else
            summary = u" Ringkasan belum terkirim."_s;
    }
    outcome.message = core::memberText(reply, "created", u"0"_s) + u" tugas dibuat"_s;
    if (followupPositive(failed))
        outcome.message += u", "_s + core::textOf(failed) + u" gagal"_s;
    outcome.message += u'.' + summary;
    // This comes from the reply's failed count, not from the entries in results.
    outcome.anyFailed = followupPositive(failed);
    return outcome;
}

// Only the number of skipped entries is used, not their content. With two skipped and no "sent"
// the text reads "Ringkasan terkirim ke 0 percakapan, 2 peserta tidak ditemukan di VeChat."
QString meetSummaryMessage(const Json &reply)
{
    QString text =
        u"Ringkasan terkirim ke "_s + core::memberText(reply, "sent", u"0"_s) + u" percakapan"_s;
    const Json &skipped = core::memberOf(reply, "skipped");
    if (skipped.is_array() && !skipped.empty())
        text += u", "_s + QString::number(skipped.size()) + u" peserta tidak ditemukan di VeChat"_s;
    return text + u'.';
}

FollowupsSheetState::FollowupsSheetState(QObject *parent) : QObject(parent) {}

FollowupsSheetState::~FollowupsSheetState() = default;

// The members are filled before the owner pass below, because that pass reads m_people and
// m_options.hostId.
void FollowupsSheetState::show(std::vector<FollowupDraft> drafts,
                               std::vector<FollowupPerson> people, CreateCallback onCreate,
                               SummaryCallback onSummaryOnly, Options options)
{
    m_items = std::move(drafts);
    m_people = std::move(people);
    m_onCreate = std::move(onCreate);
    m_onSummaryOnly = std::move(onSummaryOnly);
    m_options = std::move(options);
    m_sendSummary = m_options.initialSendSummary;
    if (!m_options.initialProjectId.isEmpty())
        m_projectId = m_options.initialProjectId;
    m_projectName = m_options.initialProjectName;
    // Owners the minutes named but nobody matched go to the host (or the first person).
    for (FollowupDraft &draft : m_items) {
        // An identity that belongs to nobody in m_people is treated like a missing one and gets
        // replaced.
        const bool known = draft.ownerIdentity &&
                           std::any_of(m_people.begin(), m_people.end(), [&](const auto &p) {
                               return p.identity == *draft.ownerIdentity;
                           });
        if (known)
            continue;
        // The host is taken even when not listed among the people; items() then finds no name and
        // shows "Pilih PIC". With neither a host nor any people the owner stays unset.
        draft.ownerIdentity = m_options.hostId;
        if (!draft.ownerIdentity && !m_people.empty())
            draft.ownerIdentity = m_people.front().identity;
        // Only drafts for which the minutes named someone are flagged. An item that never had an
        // owner gets the default without a warning.
        if (!draft.ownerText.isEmpty())
            draft.matched = false;
    }
    m_phase = u"sheet"_s;
    // The sheet is announced before the projects are requested, so it opens without waiting for
    // them. The list arrives later with its own changed().
    Q_EMIT changed();
    if (m_options.showProject)
        core::detach(loadProjects(), lcMeet(), "follow-up projects");
}

// The project list is optional for the sheet: a failure is only logged and leaves an empty list,
// which hides the drop-down.
QCoro::Task<> FollowupsSheetState::loadProjects()
{
    QPointer<FollowupsSheetState> self(this);
    QVariantList projects;
    try {
        // A facade on the Center client in force now (the process one, or a test's).
        office::OfficeApi office(center::CenterApi::instance());
        // Rows are gathered in a local list, so m_projects is replaced in one go and readers never
        // see a half-filled list.
        for (const Json &project : co_await office.projectOptions())
            projects << QVariantMap{{u"id"_s, core::memberText(project, "id", {})},
                                    {u"name"_s, core::memberText(project, "name", u"-"_s)}};
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "projects unavailable:" << e.what();
        projects.clear();
    }
    // The pointer turns null when the object is destroyed during the wait, so it has to be tested
    // before any member is touched.
    if (!self)
        co_return;
    m_projects = projects;
    Q_EMIT changed();
}

// Rows keep the order of m_items, so a row's position is the index that setSelected, setOwner,
// setDue and editTask expect. The list is rebuilt on every read from the drafts and people.
QVariantList FollowupsSheetState::items() const
{
    QVariantList rows;
    for (const FollowupDraft &draft : m_items) {
        QString owner = u"Pilih PIC"_s;
        for (const FollowupPerson &person : m_people)
            if (draft.ownerIdentity && person.identity == *draft.ownerIdentity)
                owner = person.name;
        // A created draft is reported as selected although runSubmit clears its flag, so its tick
        // stays visible. Error text is passed on only while the status is "failed", and the
        // unmatched hint disappears once the task is created.
        rows << QVariantMap{
            {u"task"_s, draft.task},
            {u"notes"_s, draft.notes},
            {u"done"_s, draft.done()},
            {u"selected"_s, draft.done() || draft.selected},
            {u"failed"_s, draft.status == u"failed"_s},
            {u"error"_s, draft.status == u"failed"_s ? draft.error.value_or(QString()) : QString()},
            {u"owner"_s, owner},
            {u"ownerIdentity"_s, draft.ownerIdentity.value_or(QString())},
            {u"ownerText"_s, draft.ownerText},
            {u"matched"_s, draft.matched},
            {u"ownerTip"_s, draft.matched ? u"PIC"_s
                                          : u"PIC \""_s + draft.ownerText +
                                                u"\" tidak dikenali — default ke host"_s},
            {u"unmatchedLine"_s, !draft.matched && !draft.ownerText.isEmpty() && !draft.done()
                                     ? u"Disebut \""_s + draft.ownerText +
                                           u"\" — belum cocok dengan peserta, periksa PIC."_s
                                     : QString()},
            {u"due"_s, followupDueLabel(draft.due)},
            {u"hasDue"_s, draft.due.has_value()},
        };
    }
    return rows;
}

// The first choice has an empty id, which chooseProject turns back into no project. It is present
// even when no projects were loaded.
QVariantList FollowupsSheetState::projectChoices() const
{
    QVariantList choices{QVariantMap{{u"id"_s, QString()}, {u"name"_s, u"Tanpa projek"_s}}};
    choices.append(m_projects);
    return choices;
}

QVariantList FollowupsSheetState::people() const
{
    QVariantList rows;
    for (const FollowupPerson &person : m_people)
        rows << QVariantMap{{u"identity"_s, person.identity},
                            {u"name"_s, person.name},
                            {u"email"_s, person.email},
                            {u"initials"_s, meetInitials(person.name)},
                            {u"color"_s, meetAvatarColor(person.name)}};
    return rows;
}

// The value is kept even when the switch is hidden; runSubmit combines it with showSummaryToggle
// before using it.
void FollowupsSheetState::setSendSummary(bool on)
{
    m_sendSummary = on;
    Q_EMIT changed();
}

QString FollowupsSheetState::summaryLine() const
{
    if (!m_options.summarySentAt)
        return u"Ringkasan, daftar tindak lanjut, dan tautan notulen"_s;
    return u"Sudah dikirim "_s + core::relativeAgo(*m_options.summarySentAt);
}

// Sending the summary alone is offered when submit would have nothing to send. Created drafts do
// not stand in the way, because selected() leaves them out.
bool FollowupsSheetState::canSummaryOnly() const
{
    return bool(m_onSummaryOnly) && selected().empty();
}

// Returns positions instead of copies so that runSubmit can write results back to the same rows.
// With a created draft, a ticked one and an unticked one, the result holds just index 1.
std::vector<std::size_t> FollowupsSheetState::selected() const
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].selected && !m_items[i].done())
            out.push_back(i);
    return out;
}

// The range is tested before the draft is read. Ticks are frozen while a request is running, and a
// created draft cannot be ticked again, which would create its task twice.
void FollowupsSheetState::setSelected(int index, bool on)
{
    if (index < 0 || std::size_t(index) >= m_items.size() || m_busy || m_items[index].done())
        return;
    m_items[index].selected = on;
    Q_EMIT changed();
}

// A choice made by hand counts as a match and so removes the warning about an unknown name. An
// empty identity is ignored: the owner can be changed here but not removed.
void FollowupsSheetState::setOwner(int index, const QString &identity)
{
    if (index < 0 || std::size_t(index) >= m_items.size() || identity.isEmpty())
        return;
    m_items[index].ownerIdentity = identity;
    m_items[index].matched = true;
    Q_EMIT changed();
}

// The date is stored in the same text form that followupDueLabel and dueInitial parse.
void FollowupsSheetState::setDue(int index, const QDate &date)
{
    if (index < 0 || std::size_t(index) >= m_items.size())
        return;
    m_items[index].due =
        date.isValid() ? std::optional(date.toString(u"yyyy-MM-dd"_s)) : std::nullopt;
    Q_EMIT changed();
}

// Gives the picker its starting date: the draft's own due date if readable, otherwise three days
// from today. If today is 2025-03-10, no due date gives 2025-03-13, a due date of 2024-01-01 gives
// today, and one of 2030-01-01 is cut to 2027-03-10. An index out of range gets the default.
QDate FollowupsSheetState::dueInitial(int index) const
{
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    QDate initial = today.addDays(3);
    if (index >= 0 && std::size_t(index) < m_items.size() && m_items[index].due) {
        if (const QDate due = QDate::fromString(*m_items[index].due, u"yyyy-MM-dd"_s);
            due.isValid())
            initial = due;
    }
    // A date more than 365 days back jumps to today, not to the edge of the range.
    if (initial < today.addDays(-365))
        return today;
    return std::min(initial, today.addDays(730));
}

// A blank task rejects the whole edit, including the notes. The notes themselves may be cleared.
void FollowupsSheetState::editTask(int index, const QString &task, const QString &notes)
{
    if (index < 0 || std::size_t(index) >= m_items.size() || task.trimmed().isEmpty())
        return;
    m_items[index].task = task.trimmed();
    m_items[index].notes = notes.trimmed();
    Q_EMIT changed();
}

void FollowupsSheetState::chooseProject(const QString &id)
{
    m_projectId = id.isEmpty() ? std::nullopt : std::optional(id);
    // The old name is dropped first so that it cannot stay paired with the new id. If the id is
    // not in the loaded list, it is kept without a name.
    m_projectName.reset();
    for (const QVariant &project : m_projects) {
        if (project.toMap().value(u"id"_s).toString() == id && !id.isEmpty()) {
            m_projectName = project.toMap().value(u"name"_s).toString();
            break;
        }
    }
    Q_EMIT changed();
}

// An empty selection is reported in the sheet's message, with no request made. QCoro tasks start
// running when called, so m_busy is already set when this returns and a second click is ignored.
void FollowupsSheetState::submit()
{
    if (m_busy)
        return;
    if (selected().empty()) {
        m_message = u"Pilih minimal satu tindak lanjut."_s;
        m_messageBad = true;
        Q_EMIT changed();
        return;
    }
    core::detach(runSubmit(), lcMeet(), "follow-up tasks");
}

QCoro::Task<> FollowupsSheetState::runSubmit()
{
    QPointer<FollowupsSheetState> self(this);
    // The positions are remembered along with copies of the drafts. Text edited while the request
    // runs does not change what was sent, and results still reach the right rows.
    const std::vector<std::size_t> chosen = selected();
    std::vector<FollowupDraft> drafts;
    for (const std::size_t i : chosen)
        drafts.push_back(m_items[i]);
    m_busy = true;
    m_message.clear();
    Q_EMIT changed();
    try {
        // A hidden switch means no summary, whatever m_sendSummary holds.
        const bool withSummary = m_options.showSummaryToggle && m_sendSummary;
        const FollowupOutcome outcome =
            co_await m_onCreate(std::move(drafts), m_projectId, m_projectName, withSummary);
        if (!self)
            co_return;
        for (const std::size_t i : chosen) {
            FollowupDraft &draft = m_items[i];
            const auto it = outcome.results.constFind(draft.id);
            // A draft the reply does not mention keeps its status and its tick, so it goes out
            // again with the next submit.
            if (it == outcome.results.constEnd())
                continue;
            if (it->ok) {
                draft.status = u"created"_s;
                draft.error.reset();
                draft.selected = false;
                m_createdAny = true;
            } else {
                // A failed draft stays ticked, so pressing submit again retries it.
                draft.status = u"failed"_s;
                draft.error = it->error;
                draft.selected = true;
            }
        }
        m_message = outcome.message;
        m_messageBad = outcome.anyFailed;
        // Switched off after a run without failures, so that a further submit does not send the
        // summary again.
        if (m_sendSummary && !outcome.anyFailed)
            m_sendSummary = false;
        // Unticked drafts count as settled, so the sheet can close with items left over. A ticked
        // draft that got no result keeps it open.
        const bool allDone = std::all_of(m_items.begin(), m_items.end(),
                                         [](const auto &d) { return d.done() || !d.selected; });
        if (!outcome.anyFailed && allDone) {
            // This early return skips the reset at the end, so busy is cleared here. closeWith
            // comes last and no member is touched after it, since a receiver may dispose of the
            // sheet.
            m_busy = false;
            Q_EMIT changed();
            Q_EMIT toast(outcome.message, false);
            Q_EMIT closeWith(true);
            co_return;
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Statuses and ticks are left as they were when the request throws, so the same selection
        // can be submitted again.
        m_message = core::friendlyError(e);
        m_messageBad = true;
    }
    m_busy = false;
    Q_EMIT changed();
}

void FollowupsSheetState::summaryOnly()
{
    if (m_busy || !m_onSummaryOnly)
        return;
    core::detach(runSummary(), lcMeet(), "follow-up summary");
}

// Success turns the summary switch off so that a later submit does not repeat the summary; a
// failure leaves it alone. The sheet stays open either way and shows the result as its message.
QCoro::Task<> FollowupsSheetState::runSummary()
{
    QPointer<FollowupsSheetState> self(this);
    m_busy = true;
    m_message.clear();
    Q_EMIT changed();
    try {
        const QString text = co_await m_onSummaryOnly();
        if (!self)
            co_return;
        m_message = text;
        m_messageBad = false;
        m_sendSummary = false;
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_message = core::friendlyError(e);
        m_messageBad = true;
    }
    m_busy = false;
    Q_EMIT changed();
}

void FollowupsSheetState::openMeeting(const QString &slug, const QString &title)
{
    m_phase = u"loading"_s;
    Q_EMIT changed();
    core::detach(loadMeeting(slug, title), lcMeet(), "meeting follow-ups");
}

// The strings are taken by value because the coroutine outlives the call that passed them, and a
// reference could dangle after the first wait.
QCoro::Task<> FollowupsSheetState::loadMeeting(QString slug, QString title)
{
    QPointer<FollowupsSheetState> self(this);
    Json reply;
    try {
        reply = co_await MeetApi::instance().followups(slug);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_phase = u"closed"_s;
        Q_EMIT changed();
        Q_EMIT toast(core::friendlyError(e), true);
        co_return;
    }
    if (!self)
        co_return;
    const Json &minutes = core::memberOf(reply, "minutes");
    const Json &meeting = core::memberOf(reply, "meeting");
    // Without minutes there are no action items to show, so the sheet closes and the toast asks
    // the user to make the minutes first.
    if (!minutes.is_object()) {
        m_phase = u"closed"_s;
        Q_EMIT changed();
        Q_EMIT toast(u"Buat notulensi terlebih dahulu."_s, true);
        co_return;
    }
    std::vector<FollowupDraft> drafts;
    const Json &items = core::memberOf(minutes, "actionItems");
    if (items.is_array())
        for (const Json &item : items)
            if (item.is_object())
                drafts.push_back(FollowupDraft::fromMeet(item));
    std::vector<FollowupPerson> people;
    const Json &participants = core::memberOf(reply, "participants");
    if (participants.is_array()) {
        for (const Json &p : participants) {
            if (!p.is_object())
                continue;
            FollowupPerson person{core::memberText(p, "identity", {}),
                                  core::memberText(p, "name", {}),
                                  core::memberText(p, "email", {})};
            // A participant without an identity is left out, because a draft refers to its owner
            // by that value.
            if (!person.identity.isEmpty())
                people.push_back(std::move(person));
        }
    }
    Options options;
    options.hostId = core::memberText(meeting, "hostId");
    options.title = u"Tindak lanjut dari notulen"_s;
    // The caller's title wins; the one in the reply is used only when none was passed.
    options.subtitle = title.isEmpty() ? core::memberText(meeting, "title", {}) : title;
    options.showProject = true;
    options.initialProjectId = core::memberText(meeting, "projectId", {});
    options.initialProjectName = core::memberText(meeting, "projectName");
    options.showSummaryToggle = true;
    options.summarySentAt = core::memberText(minutes, "summarySentAt");
    // The switch starts on only if the summary has not been sent before.
    options.initialSendSummary = !options.summarySentAt;
    // The slug is captured by value, as the callback runs after loadMeeting has ended. The outcome
    // it returns is what runSubmit applies to the drafts.
    auto onCreate = [slug](std::vector<FollowupDraft> chosen, std::optional<QString> projectId,
                           std::optional<QString> projectName,
                           bool sendSummary) -> QCoro::Task<FollowupOutcome> {
        const Json items = meetFollowupItems(chosen);
        const Json answer = co_await MeetApi::instance().createFollowupTasks(
            slug, items, projectId, projectName, sendSummary);
        co_return meetFollowupOutcome(answer);
    };
    auto onSummary = [slug]() -> QCoro::Task<QString> {
        const Json answer = co_await MeetApi::instance().sendSummary(slug);
        co_return meetSummaryMessage(answer);
    };
    show(std::move(drafts), std::move(people), onCreate, onSummary, std::move(options));
}

} // namespace velto::meet
