/*
 * Holds one poll for its screen and turns it into rows, panel notes and a menu, depending on
 * whether the user is choosing or looking at results. EngageLoader supplies the loading: fetch
 * gets the poll and onLoaded unpacks it into m_poll, which the getters read. Voting, retracting,
 * moderating, closing and moving the deadline each send a request and pass the returned poll to
 * adopt. m_busy guards voting, and m_acting is shared by the other requests so that they don't
 * overlap one another. Final votes, deletion and deadlines are first asked about by signal, and a
 * second call carries them out.
 */
#include "features/engagement/poll_detail_state.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"
#include "features/engagement/poll_view.h"
#include "widgets/export_flow.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

namespace {

using PollBox = std::shared_ptr<const Poll>;

} // namespace

PollDetailState::PollDetailState(QObject *parent)
    : EngageLoader(parent), m_export(std::make_unique<core::ExportFlow>(core::VovOda::instance()))
{
    connect(m_export.get(), &core::ExportFlow::toast, this, &PollDetailState::toast);
}

// Defined here because the header only forward-declares Poll and ExportFlow, and the unique_ptr
// members need the complete types to delete them.
PollDetailState::~PollDetailState() = default;

// The poll travels in the QVariant as a shared pointer to const, so copying the variant shares one
// poll instead of duplicating it.
QCoro::Task<QVariant> PollDetailState::fetch()
{
    const Poll poll = co_await EngageApi::instance().poll(m_id);
    co_return QVariant::fromValue(PollBox(std::make_shared<const Poll>(poll)));
}

void PollDetailState::onLoaded()
{
    const PollBox box = data().value<PollBox>();
    // A variant that holds no PollBox converts to a null pointer; the current poll and choice then
    // stay as they are.
    if (!box)
        return;
    m_poll = std::make_unique<Poll>(*box);
    resetChoice();
    // Someone who has not voted starts in editing mode and sees choices; someone who has voted
    // starts outside it.
    m_editing = !m_poll->voted();
    Q_EMIT changed();
}

// Replaces both copies, the one the getters read and the loader's data, so the two don't drift
// apart. Selection, editing mode and the changed signal are left to the caller, since they differ
// by action.
void PollDetailState::adopt(const Poll &poll)
{
    m_poll = std::make_unique<Poll>(poll);
    setData(QVariant::fromValue(PollBox(std::make_shared<const Poll>(poll))));
}

// Goes back to the vote stored in the poll, including the user's own free answer. Without a poll,
// both choice and text become empty.
void PollDetailState::resetChoice()
{
    m_selection = m_poll ? m_poll->myVotes : QList<qint64>{};
    m_otherText = m_poll && m_poll->other ? m_poll->other->mine.value_or(QString()) : QString();
}

QVariantMap PollDetailState::header() const
{
    return m_poll ? pollHeader(*m_poll) : QVariantMap{};
}

// Editing hides the results only while voting is still possible. A voter who pressed change on an
// open poll sees choices, but once canVote() is false the results return even though m_editing is
// still true.
bool PollDetailState::showResults() const
{
    return m_poll && m_poll->resultsVisible && (!m_editing || !m_poll->canVote());
}

bool PollDetailState::multi() const
{
    return m_poll && m_poll->multi;
}

QVariantList PollDetailState::rows() const
{
    if (!m_poll)
        return {};
    if (showResults())
        return pollResultRows(*m_poll);
    QVariantList rows;
    for (const PollOption &o : m_poll->options)
        rows.append(QVariantMap{{u"index"_s, o.index},
                                {u"text"_s, o.isOther ? u"Lainnya…"_s : o.text},
                                {u"isOther"_s, o.isOther},
                                {u"selected"_s, m_selection.contains(o.index)}});
    return rows;
}

void PollDetailState::setOtherText(const QString &text)
{
    if (text == m_otherText)
        return;
    m_otherText = text;
    Q_EMIT changed();
}

// Compares with the poll's otherIndex, which is optional: a poll without a free option never shows
// the field.
bool PollDetailState::otherShown() const
{
    return m_poll && !showResults() && m_poll->otherIndex &&
           m_selection.contains(*m_poll->otherIndex);
}

// Notes are added only when they apply, whereas locked, button, voteLabel, canCancel, answers and
// moderation are set whenever a poll exists. The hidden note is for those who can neither vote nor
// have voted, the waiting note for voters outside editing mode.
QVariantMap PollDetailState::panel() const
{
    if (!m_poll)
        return {};
    const Poll &p = *m_poll;
    const bool results = showResults();
    const bool voted = p.voted();
    QVariantMap panel;
    if (results && p.other && p.other->mine && p.otherIndex && p.myVotes.contains(*p.otherIndex))
        panel[u"mineOther"_s] = u"Jawaban lainnya darimu: \""_s + *p.other->mine + u'"';
    if (!p.resultsVisible && !p.canVote() && !voted)
        panel[u"hiddenNote"_s] = u"Hasil tidak ditampilkan untukmu."_s;
    if (!p.resultsVisible && voted && !m_editing)
        panel[u"waitNote"_s] = p.resultsVisibility == u"after_close"
                                   ? u"Hasil akan terlihat setelah polling ditutup."_s
                                   : u"Hasil belum ditampilkan."_s;
    // An expired poll is not reported as locked, even if its locked flag is set.
    panel[u"locked"_s] = voted && p.locked && !p.expired();
    QString button;
    // Without canVote() the button stays empty. A first-time voter gets "vote"; an earlier voter
    // gets "change", and then "vote" once editing begins.
    if (p.canVote() && (m_editing || !voted))
        button = u"vote"_s;
    else if (p.canVote() && voted)
        button = u"change"_s;
    panel[u"button"_s] = button;
    panel[u"voteLabel"_s] = m_busy  ? u"Mengirim…"_s
                            : voted ? u"Simpan perubahan"_s
                                    : u"Kirim suara"_s;
    panel[u"canCancel"_s] = p.canVote() && m_editing && voted;
    QVariantList answers;
    if (results && p.other && p.other->answers)
        for (const PollOtherAnswer &a : *p.other->answers)
            answers.append(
                QVariantMap{{u"text"_s, a.text}, {u"count"_s, QString::number(a.count) + u"×"_s}});
    panel[u"answers"_s] = answers;
    QVariantList entries;
    // Free answers are listed with their authors only for managers. An entry without a person
    // still appears, with just its time in the line.
    if (p.canManage && p.other && p.other->entries)
        for (const PollOtherEntry &e : *p.other->entries) {
            QStringList line;
            if (e.person)
                line.append(e.person->name);
            const QString when = core::relativeTime(e.createdAt);
            if (!when.isEmpty())
                line.append(when);
            entries.append(
                QVariantMap{{u"id"_s, e.id},
                            {u"text"_s, e.text},
                            {u"hidden"_s, e.hidden},
                            {u"person"_s, e.person ? QVariant(e.person->toVariant()) : QVariant()},
                            {u"line"_s, line.join(u" · "_s)},
                            {u"action"_s, e.hidden ? u"Tampilkan"_s : u"Sembunyikan"_s}});
        }
    panel[u"moderation"_s] = entries;
    return panel;
}

QVariantList PollDetailState::menu() const
{
    return m_poll ? pollManageMenu(*m_poll) : QVariantList{};
}

QString PollDetailState::conversationId() const
{
    return m_poll ? m_poll->conversationId.value_or(QString()) : QString();
}

void PollDetailState::toggle(qint64 index)
{
    if (!m_poll || showResults())
        return;
    // With several answers allowed, a second tap removes the option, so the selection can become
    // empty. With a single answer, a tap replaces the selection, and tapping the same option again
    // leaves it chosen.
    if (m_poll->multi) {
        if (m_selection.contains(index))
            m_selection.removeAll(index);
        else
            m_selection.append(index);
    } else {
        m_selection = {index};
    }
    Q_EMIT changed();
}

// Stops at the first problem and reports it by toast. When the vote cannot be changed later,
// nothing is sent here: askFinal goes out and sendVote is the way on.
void PollDetailState::submit()
{
    if (!m_poll || m_busy)
        return;
    if (m_selection.isEmpty()) {
        Q_EMIT toast(u"Pilih jawaban dulu"_s, true);
        return;
    }
    if (otherShown() && m_otherText.trimmed().isEmpty()) {
        Q_EMIT toast(u"Tulis jawabanmu untuk \"Lainnya\""_s, true);
        return;
    }
    if (!m_poll->allowChange) {
        Q_EMIT askFinal();
        return;
    }
    sendVote();
}

// Repeats the guards because it can be invoked directly after the confirmation, by which time the
// poll, selection or busy flag may have changed.
void PollDetailState::sendVote()
{
    if (!m_poll || m_busy || m_selection.isEmpty())
        return;
    core::detach(vote(), lcEngage(), "poll vote");
}

// A QCoro task runs up to its first co_await within the call, so m_busy is already set when
// sendVote returns and a second tap stops at its guard.
QCoro::Task<> PollDetailState::vote()
{
    QPointer<PollDetailState> self(this);
    m_busy = true;
    Q_EMIT changed();
    // Sorts a copy, leaving m_selection in tap order: taps on 3 and then 0 are sent as 0, 3.
    QList<qint64> options = m_selection;
    std::sort(options.begin(), options.end());
    std::optional<QString> other;
    // Text left over from a free option that is no longer chosen is not sent; other stays empty
    // then.
    if (m_poll->otherIndex && m_selection.contains(*m_poll->otherIndex))
        other = m_otherText;
    const QString id = m_id;
    try {
        const Poll answer = co_await EngageApi::instance().vote(id, options, other);
        // The object may have been destroyed during the wait, so self is tested before any member
        // is touched, on success and on failure alike.
        if (!self)
            co_return;
        adopt(answer);
        m_selection = answer.myVotes;
        m_editing = false;
        Q_EMIT toast(u"Suaramu tercatat"_s, false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // After a failure the selection, free text and editing mode are untouched, so the same
        // vote can be sent again.
        Q_EMIT toast(errText(e), true);
    }
    m_busy = false;
    Q_EMIT changed();
}

void PollDetailState::change()
{
    m_editing = true;
    Q_EMIT changed();
}

// Discards unsent changes: with a stored vote of {1} and a selection of {2}, the selection becomes
// {1} again.
void PollDetailState::cancelChange()
{
    m_editing = false;
    resetChoice();
    Q_EMIT changed();
}

void PollDetailState::retract()
{
    if (!m_poll || m_acting)
        return;
    core::detach(runRetract(), lcEngage(), "poll retract");
}

QCoro::Task<> PollDetailState::runRetract()
{
    QPointer<PollDetailState> self(this);
    m_acting = true;
    const QString id = m_id;
    try {
        const Poll answer = co_await EngageApi::instance().retractVote(id);
        if (!self)
            co_return;
        adopt(answer);
        // The choice is cleared outright and editing is switched on, so the user can vote afresh
        // if the poll still allows it.
        m_selection.clear();
        m_otherText.clear();
        m_editing = true;
        Q_EMIT toast(u"Suaramu ditarik"_s, false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(errText(e), true);
    }
    m_acting = false;
    Q_EMIT changed();
}

// Flips the entry's present state, so a hidden answer is shown and a visible one hidden. An id
// that isn't among the loaded entries does nothing.
void PollDetailState::moderate(const QString &entryId)
{
    if (!m_poll || !m_poll->other || !m_poll->other->entries || m_acting)
        return;
    for (const PollOtherEntry &e : *m_poll->other->entries)
        if (e.id == entryId) {
            core::detach(runModerate(entryId, !e.hidden), lcEngage(), "poll moderate");
            return;
        }
}

// Takes the id by value because the task outlives the call that started it, and a reference could
// dangle after the first wait.
QCoro::Task<> PollDetailState::runModerate(QString entryId, bool hidden)
{
    QPointer<PollDetailState> self(this);
    m_acting = true;
    const QString id = m_id;
    try {
        const Poll answer = co_await EngageApi::instance().moderateOther(id, entryId, hidden);
        if (!self)
            co_return;
        adopt(answer);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(errText(e), true);
    }
    m_acting = false;
    Q_EMIT changed();
}

// "delete" and "deadline" only ask the user; confirmDelete and setDeadline do the work. "close"
// and "remind" run at once unless another action is under way. Unknown values are ignored.
void PollDetailState::manage(const QString &value)
{
    if (!m_poll)
        return;
    if (value == u"delete") {
        Q_EMIT askDelete(m_poll->chatMessageId
                             ? u"Polling, semua suara, dan kartunya di chat akan dihapus."_s
                             : u"Polling dan semua suara akan dihapus."_s);
    } else if (value == u"deadline") {
        const QDateTime now = core::Clock::instance().now().toLocalTime();
        const auto current = parseTime(m_poll->deadline);
        // Without a readable deadline the picker starts 24 hours from now; the present moment is
        // passed as the earliest choice.
        Q_EMIT pickDeadline(current ? *current : now.addSecs(24 * 3600), now);
    } else if (value == u"export") {
        const QString id = m_id;
        m_export->start(
            u"Polling - "_s + m_poll->question,
            [id](const QString &format) { return EngageApi::pollExportPath(id, format); },
            u"Ekspor hasil polling"_s);
    } else if (value == u"chat") {
        if (m_poll->conversationId)
            Q_EMIT openLocation(u"/chat/"_s + core::pathSegment(*m_poll->conversationId));
    } else if ((value == u"close" || value == u"remind") && !m_acting) {
        core::detach(runManage(value, {}), lcEngage(), "poll manage");
    }
}

void PollDetailState::confirmDelete()
{
    if (m_poll && !m_acting)
        core::detach(runManage(u"delete"_s, {}), lcEngage(), "poll delete");
}

void PollDetailState::setDeadline(const QDateTime &deadline)
{
    if (m_poll && deadline.isValid() && !m_acting)
        core::detach(runManage(u"deadline"_s, deadline), lcEngage(), "poll deadline");
}

// The argument matters only for "deadline"; the other actions pass an empty variant.
QCoro::Task<> PollDetailState::runManage(QString value, QVariant argument)
{
    QPointer<PollDetailState> self(this);
    m_acting = true;
    const QString id = m_id;
    // Read before the first wait, while m_poll is known to exist and this object is certainly
    // alive.
    const bool inChat = m_poll->conversationId.has_value();
    try {
        if (value == u"close") {
            const Poll answer = co_await EngageApi::instance().closePoll(id);
            if (self)
                adopt(answer);
        } else if (value == u"remind") {
            // A poll tied to a chat gets the chat message whatever the count. Otherwise 12 gives
            // "Pengingat dikirim ke 12 orang", and 0 says that everyone has already voted.
            const qint64 sent = co_await EngageApi::instance().remindPoll(id);
            if (self)
                Q_EMIT toast(inChat ? u"Pengingat dikirim ke chat"_s
                             : sent != 0
                                 ? u"Pengingat dikirim ke "_s + QString::number(sent) + u" orang"_s
                                 : u"Semua audiens sudah memilih"_s,
                             false);
        } else if (value == u"deadline") {
            core::Json changes = core::Json::object();
            changes["deadline"] = core::utf8(utcInstant(argument.toDateTime()));
            const Poll answer = co_await EngageApi::instance().updatePoll(id, std::move(changes));
            if (self)
                adopt(answer);
        } else if (value == u"delete") {
            const core::Json gone = co_await EngageApi::instance().deletePoll(id);
            if (self) {
                Q_EMIT toast(u"Polling dihapus"_s, false);
                // This path returns before the common ending, so m_acting has to be released here,
                // ahead of the signal that closes the screen.
                self->m_acting = false;
                Q_EMIT closeScreen();
                co_return;
            }
        }
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(errText(e), true);
    }
    // Reached after success and failure alike; this one test protects the shared ending from a
    // destroyed object.
    if (!self)
        co_return;
    m_acting = false;
    Q_EMIT changed();
}

} // namespace velto::engage

#include "moc_poll_detail_state.cpp"
