/*
 * Drives a chat bubble that shows an engagement poll and takes votes in place. Setting the poll id
 * or the metadata queues a load; loads and votes both write the shared cache and this bubble's own
 * copy, then emit changed so that the view reads the rows and footer again. A tap edits a local
 * selection, sends a vote, or first asks the view for a dialog. In the last case m_waiting records
 * which answer is due, and answerOther() or confirm() carries on from there.
 */
#include "features/chat/poll/linked_poll_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "core/theme/velto_palette.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/poll/engage_poll.h"

#include <QHash>
#include <QPointer>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

// The chat's own accent (send button, map pin, poll accent on a light bubble).
constexpr QRgb kChatOrange = 0xFFFF451A;

// Not owned: whoever sets it must keep it alive while loads and votes use it.
core::VovOda *g_pollClient = nullptr;

core::VovOda &pollClient()
{
    return g_pollClient ? *g_pollClient : core::VovOda::instance();
}

QHash<QString, Poll> &pollCache()
{
    // The polls hold the user's own votes: they go when the user does.
    static QHash<QString, Poll> *cache = [] {
        // Never deleted, so the pointer held by the session callback stays valid. The static
        // initializer runs once, which also registers the callback once.
        auto *polls = new QHash<QString, Poll>;
        core::SessionScope::instance().add(u"chat.linkedPolls"_s, [polls] { polls->clear(); });
        return polls;
    }();
    return *cache;
}

} // namespace

LinkedPollState::LinkedPollState(QObject *parent) : QObject(parent) {}

LinkedPollState::~LinkedPollState() = default;

void LinkedPollState::setClient(core::VovOda *api)
{
    g_pollClient = api;
}

void LinkedPollState::clearCache()
{
    pollCache().clear();
}

void LinkedPollState::setPollId(const QString &id)
{
    if (id == m_pollId)
        return;
    m_pollId = id;
    // A cached poll shows at once while the queued load refreshes it. Without one the old poll is
    // dropped, so that it never appears under the new id.
    if (const auto it = pollCache().constFind(id); it != pollCache().constEnd())
        m_poll = std::make_unique<Poll>(*it);
    else
        m_poll.reset();
    Q_EMIT inputChanged();
    Q_EMIT changed();
    queueLoad();
}

void LinkedPollState::setMetadata(const QVariantMap &metadata)
{
    if (metadata == m_metadata)
        return;
    m_metadata = metadata;
    Q_EMIT inputChanged();
    Q_EMIT changed();
    queueLoad();
}

// The message's own update stamp, empty when it has none. It is part of the load key, so a new
// stamp makes the bubble fetch the poll again.
QString LinkedPollState::version() const
{
    const QVariant stamp = m_metadata.value(u"summary"_s).toMap().value(u"updatedAt"_s);
    return stamp.isValid() && !stamp.isNull() ? stamp.toString() : QString();
}

bool LinkedPollState::isDeleted() const
{
    return m_metadata.value(u"summary"_s).toMap().value(u"deleted"_s).toBool();
}

void LinkedPollState::queueLoad()
{
    // Properties arrive one by one from the view: one load once they have all arrived, and again
    // only when the poll or its version stamp changes.
    if (m_loadQueued || m_pollId.isEmpty())
        return;
    m_loadQueued = true;
    // Runs from the event loop, after the setters of the current turn. With this as context, Qt
    // drops the call if the bubble is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_loadQueued = false;
            // The line break keeps the parts distinct: id 12 with stamp 3 and id 1 with stamp 23
            // would otherwise both give "123".
            const QString key = m_pollId + u'\n' + version();
            if (key == m_loadedKey)
                return;
            m_loadedKey = key;
            core::detach(load(), lcChat(), "linked poll");
        },
        Qt::QueuedConnection);
}

QCoro::Task<> LinkedPollState::load()
{
    if (isDeleted() || m_pollId.isEmpty())
        co_return;
    // The view may destroy the bubble while the request is pending, so members are touched after
    // the await only once self is checked.
    QPointer<LinkedPollState> self(this);
    const QString id = m_pollId;
    try {
        EngageApi api(pollClient());
        const Poll poll = co_await api.poll(id);
        // Cached before the checks: the answer is useful to other bubbles even if this one is gone
        // or shows another poll by now.
        pollCache().insert(id, poll);
        if (!self || id != m_pollId)
            co_return;
        m_poll = std::make_unique<Poll>(poll);
        m_failed = false;
        Q_EMIT changed();
    } catch (...) {
        // A failed refresh leaves a poll already on screen as it is. Only a bubble without one
        // switches to the failure footer.
        if (self && !m_poll) {
            m_failed = true;
            Q_EMIT changed();
        }
    }
}

bool LinkedPollState::isMulti() const
{
    return m_poll && m_poll->multi;
}

QString LinkedPollState::flagsLine() const
{
    if (!m_poll)
        return {};
    QStringList flags;
    if (m_poll->multi)
        flags << u"Pilih satu atau lebih"_s;
    if (m_poll->anonymous)
        flags << u"Anonim"_s;
    if (!m_poll->allowChange)
        flags << u"Jawaban final"_s;
    return flags.join(u" · "_s);
}

// Searches by the server's index, not by list position. The pointer leads into m_poll and dies
// when a load or vote replaces it.
const PollOption *LinkedPollState::option(int index) const
{
    if (!m_poll)
        return nullptr;
    for (const PollOption &o : m_poll->options)
        if (o.index == index)
            return &o;
    return nullptr;
}

// Needs a loaded poll. The user's free text is shown only while their vote is on that option.
QString LinkedPollState::labelOf(const PollOption &o) const
{
    if (!o.isOther)
        return o.text;
    const bool mine = m_poll->myVotes.contains(o.index);
    if (mine && m_poll->otherMine)
        return u"Lainnya: "_s + *m_poll->otherMine;
    return u"Lainnya…"_s;
}

QVariantList LinkedPollState::rows() const
{
    QVariantList out;
    if (isDeleted())
        return out;
    if (!m_poll) {
        const QVariantList texts = m_metadata.value(u"options"_s).toList();
        const QVariant counts = m_metadata.value(u"summary"_s).toMap().value(u"counts"_s);
        // Counts of any other type are treated as none, and texts beyond the end of the list get
        // an empty count.
        const QVariantList countList =
            counts.typeId() == QMetaType::QVariantList ? counts.toList() : QVariantList();
        for (int i = 0; i < texts.size(); ++i)
            out << QVariantMap{
                {u"label"_s, texts[i].toString()},
                {u"votes"_s, i < countList.size() ? countList[i].toString() : QString()}};
        return out;
    }
    const bool open = !m_poll->expired() && !m_poll->locked;
    for (const PollOption &o : m_poll->options) {
        const bool mine = m_poll->myVotes.contains(o.index);
        // In a multiple-choice poll a selection under way replaces the marks of the sent vote.
        // With vote {0} and selection {2}, row 2 is marked while row 0 is still "mine".
        const bool marked =
            !m_poll->multi || m_selection.isEmpty() ? mine : m_selection.contains(o.index);
        const bool results = m_poll->resultsVisible && o.votes.has_value();
        // The share is of voters, not of votes: 7 votes from 10 voters give 0.7, and in a
        // multiple-choice poll the rows can add up to more than 1. The divisor 1 avoids dividing
        // by zero.
        const double divisor = m_poll->voterCount > 0 ? double(m_poll->voterCount) : 1.0;
        const double fraction = results ? std::clamp(double(*o.votes) / divisor, 0.0, 1.0) : 0.0;
        const QString label = labelOf(o);
        QString name = label;
        if (results)
            name += u", "_s + QString::number(*o.votes) + u" suara"_s;
        if (mine)
            name += u", pilihanmu"_s;
        out << QVariantMap{{u"index"_s, o.index},
                           {u"label"_s, label},
                           {u"italic"_s, o.isOther && !mine},
                           {u"marked"_s, marked},
                           {u"mine"_s, mine},
                           {u"votes"_s, results ? QString::number(*o.votes) : QString()},
                           {u"fraction"_s, fraction},
                           {u"enabled"_s, open},
                           {u"accessibleName"_s, name}};
    }
    return out;
}

bool LinkedPollState::showSubmit() const
{
    return m_poll && m_poll->multi && !m_poll->expired() && !m_poll->locked &&
           !m_selection.isEmpty();
}

QString LinkedPollState::footer() const
{
    if (m_poll) {
        QString text =
            QString::number(m_poll->voterCount) + u" pemilih · "_s + pollDeadlineText(*m_poll);
        // Voting is over for this user but the counts are still hidden, so the footer says that
        // results will follow.
        if (!m_poll->resultsVisible && (m_poll->expired() || m_poll->locked))
            text += u" · hasil menyusul"_s;
        return text;
    }
    if (m_failed)
        return u"Buka di menu Polling"_s;
    const QVariant voters = m_metadata.value(u"summary"_s).toMap().value(u"voterCount"_s);
    return QString::number(voters.isValid() ? voters.toLongLong() : 0) + u" pemilih"_s;
}

QColor LinkedPollState::accent(bool dark)
{
    return dark ? core::VeltoColors::kraft() : QColor::fromRgba(kChatOrange);
}

void LinkedPollState::tap(int index)
{
    // While a vote is on its way further taps are ignored, so two votes cannot overlap.
    if (m_sending || !m_poll)
        return;
    if (m_poll->expired() || m_poll->locked) {
        open();
        return;
    }
    // Here a tap only toggles the local selection; submitMulti() sends it.
    if (m_poll->multi) {
        if (m_selection.contains(index))
            m_selection.removeAll(index);
        else
            m_selection << index;
        Q_EMIT changed();
        return;
    }
    const PollOption *o = option(index);
    if (!o)
        return;
    // Tapping the current vote again sends nothing. The free-answer option is exempt, because its
    // text may still change.
    if (m_poll->myVotes == QList<int>{index} && !o->isOther)
        return;
    if (o->isOther) {
        m_waiting = Waiting::OtherSingle;
        m_waitingIndex = index;
        Q_EMIT otherRequested(m_poll->otherMine.value_or(QString()));
        return;
    }
    decideSingle(index, {});
}

// Needs a loaded poll. A vote that can be changed later goes out at once; a final one is stored in
// the m_waiting fields until confirm() is called.
void LinkedPollState::decideSingle(int index, const QString &other)
{
    if (!m_poll->allowChange) {
        const PollOption *o = option(index);
        const QString label = other.isEmpty() && o ? o->text : other;
        m_waiting = Waiting::Confirm;
        m_waitingIndex = index;
        m_waitingOther = other;
        Q_EMIT confirmRequested(u"Pilihan \""_s + label +
                                u"\" tidak bisa diubah setelah dikirim."_s);
        return;
    }
    core::detach(vote({index}, other), lcChat(), "poll vote");
}

void LinkedPollState::submitMulti()
{
    if (m_sending || !m_poll || m_selection.isEmpty())
        return;
    // The free-answer option needs its text first, so sending continues in answerOther().
    if (m_poll->otherIndex && m_selection.contains(*m_poll->otherIndex)) {
        m_waiting = Waiting::OtherMulti;
        Q_EMIT otherRequested(m_poll->otherMine.value_or(QString()));
        return;
    }
    // The selection is in tap order: taps on 3 and then 1 are sent as 1, 3.
    QList<int> sorted = m_selection;
    std::sort(sorted.begin(), sorted.end());
    core::detach(vote(sorted, {}), lcChat(), "poll vote");
}

void LinkedPollState::answerOther(const QString &text)
{
    // Cleared before anything else, so a blank answer cancels the request. The order matters:
    // decideSingle() below may set Confirm, which a later reset would wipe out.
    const Waiting waiting = std::exchange(m_waiting, Waiting::None);
    const QString answer = text.trimmed();
    if (answer.isEmpty() || !m_poll)
        return;
    if (waiting == Waiting::OtherSingle) {
        decideSingle(m_waitingIndex, answer);
    } else if (waiting == Waiting::OtherMulti) {
        QList<int> sorted = m_selection;
        std::sort(sorted.begin(), sorted.end());
        core::detach(vote(sorted, answer), lcChat(), "poll vote");
    }
}

void LinkedPollState::confirm(bool yes)
{
    // Clears whatever was waiting, so a second call cannot send the same vote twice.
    if (std::exchange(m_waiting, Waiting::None) != Waiting::Confirm || !yes)
        return;
    core::detach(vote({m_waitingIndex}, m_waitingOther), lcChat(), "poll vote");
}

QCoro::Task<> LinkedPollState::vote(QList<int> indexes, QString other)
{
    QPointer<LinkedPollState> self(this);
    const QString id = m_pollId;
    // Set before the request starts, which blocks taps and submits until the answer or an error
    // arrives.
    m_sending = true;
    Q_EMIT changed();
    try {
        EngageApi api(pollClient());
        const Poll poll = co_await api.vote(id, indexes, other);
        pollCache().insert(id, poll);
        if (self) {
            m_poll = std::make_unique<Poll>(poll);
            // Cleared on success only; after an error the choices remain for another try.
            m_selection.clear();
        }
    } catch (const core::ApiException &e) {
        if (self)
            ChatShell::instance().showError(e.message());
    } catch (...) {
        if (self)
            ChatShell::instance().showError(u"Terjadi kesalahan. Coba lagi."_s);
    }
    if (!self)
        co_return;
    m_sending = false;
    Q_EMIT changed();
}

void LinkedPollState::open() const
{
    const QString location = u"/engage/polls/"_s + core::pathSegment(m_pollId);
    // The poll's own page belongs to the engagement screens; without them in this build the
    // bubble says where the poll lives instead of leading to a page that is not there.
    if (!core::RouteTable::isRoutable(location) ||
        core::RouteTable::viewFor(u"PollDetailScreen"_s).toString() ==
            QString::fromUtf16(core::RouteTable::kUnavailableView)) {
        ChatShell::instance().showInfo(u"Buka di menu Polling"_s);
        return;
    }
    ChatShell::instance().openLocation(location);
}

} // namespace velto::chat
