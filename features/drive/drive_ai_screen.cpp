/*
 * Runs the chat with the storage's AI: the list of past sessions, the open conversation, the files
 * a question is limited to, and sending. QML calls the plain methods, which start detached
 * coroutines; these wait for DriveApi, update the state and emit signals for the view to read
 * again. Messages are held twice, as Msg in m_messages and as ready-made rows in the
 * DriveAiMessages model. Replies may arrive after the user has moved on, so opening a session or
 * starting a new chat raises m_conversation, and a coroutine compares the number it started with
 * before it shows anything.
 */
#include "features/drive/drive_ai_screen.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

constexpr qsizetype kAiTitleLength = 60;

QString aiIdOf(const Json &map)
{
    return core::memberText(map, "id", {});
}

// The maps of a "sources" list; anything but a list of maps fails the step.
std::vector<Json> aiSourcesOf(const Json &holder)
{
    // Used for stored messages and for a fresh chat reply alike.
    return DriveApi::rows(core::memberOf(holder, "sources"));
}

QVariantMap aiFileChip(const Json &file)
{
    // The parts shared by an answer's sources and the chosen files. The colour depends on whether
    // the dark theme is on at the moment the chip is built.
    return {{u"id"_s, aiIdOf(file)},
            {u"name"_s, core::memberText(file, "name", {})},
            {u"glyph"_s, driveFileIcon(file)},
            {u"tone"_s, driveFileColor(file, core::VeltoColors::isDark())}};
}

} // namespace

DriveAiState::DriveAiState(QObject *parent) : QObject(parent), m_title(u"Percakapan baru"_s) {}

int DriveAiMessages::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DriveAiMessages::data(const QModelIndex &index, int role) const
{
    // Answers the single role this model offers, and gives an empty value for anything else.
    if (role != MessageRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    return m_rows[index.row()];
}

QHash<int, QByteArray> DriveAiMessages::roleNames() const
{
    return {{MessageRole, "message"}};
}

void DriveAiMessages::append(const QVariantMap &row)
{
    // The model must be told of the new position before the list grows. Announcing one row lets a
    // view keep the delegates it has, where a reset would rebuild them all.
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
}

void DriveAiMessages::reset(QVariantList rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QVariantMap DriveAiState::rowOf(const Msg &m)
{
    QVariantList sources;
    for (const Json &s : m.sources) {
        // A summary that is present but not a string counts as missing, so the chip falls back to
        // "Ketuk untuk membuka".
        const QString summary = core::memberOf(s, "summary").is_string()
                                    ? core::memberText(s, "summary", {})
                                    : QString();
        QVariantMap chip = aiFileChip(s);
        chip.insert(u"line"_s, summary.isEmpty() ? u"Ketuk untuk membuka"_s : summary);
        // The whole file object travels with the chip, so the view has it at hand when the source
        // is tapped.
        chip.insert(u"file"_s, core::toVariant(s));
        sources << chip;
    }
    return {
        {u"mine"_s, m.mine}, {u"text"_s, m.text}, {u"sources"_s, sources}, {u"error"_s, m.error}};
}

void DriveAiState::appendMessage(Msg message)
{
    // The row is built first because the next line moves the message away. Both lists grow
    // together and keep the same order.
    m_rows.append(rowOf(message));
    m_messages.push_back(std::move(message));
}

void DriveAiState::setMessages(std::vector<Msg> messages)
{
    QVariantList rows;
    // Rows are made from the parameter before it is moved into m_messages.
    for (const Msg &m : messages)
        rows << rowOf(m);
    m_messages = std::move(messages);
    m_rows.reset(std::move(rows));
}

QVariantList DriveAiState::scope() const
{
    QVariantList out;
    for (const Json &f : m_scope)
        out << aiFileChip(f);
    return out;
}

QVariantList DriveAiState::scopeFiles() const
{
    QVariantList out;
    for (const Json &f : m_scope)
        out << core::toVariant(f);
    return out;
}

QString DriveAiState::hint() const
{
    return m_scope.empty()
               ? u"Tanya apa saja tentang dokumen…"_s
               : u"Tanya tentang "_s + QString::number(m_scope.size()) + u" file terpilih…"_s;
}

QVariantList DriveAiState::sessions() const
{
    QVariantList out;
    for (const Json &s : m_sessions) {
        const QString id = aiIdOf(s);
        const QString when =
            core::relativeTime(driveIso(core::memberText(s, "updatedAt")).value_or(QString()));
        // "open" is computed from m_sessionId on each read, so the list has to be announced again
        // when the open session changes. With no session open, no row is marked.
        out << QVariantMap{
            {u"id"_s, id},
            {u"title"_s, core::memberText(s, "title", u"Percakapan"_s)},
            {u"subtitle"_s, core::memberText(s, "messageCount", u"0"_s) + u" pesan · "_s + when},
            {u"open"_s, m_sessionId == id}};
    }
    return out;
}

QString DriveAiState::sessionsCount() const
{
    return QString::number(m_sessions.size()) + u" sesi"_s;
}

bool DriveAiState::canEdit() const
{
    return DriveApi::instance().canEdit();
}

void DriveAiState::beginConversation()
{
    ++m_conversation;
}

void DriveAiState::start(const QVariantList &files)
{
    // Must come before the sessions are loaded, because the argument below reads the resulting
    // m_scope. With files chosen the chat starts empty for them; without, the newest session is
    // opened.
    setScope(files);
    core::detach(loadSessionsTask(m_scope.empty()), lcDrive(), "drive ai sessions");
}

QCoro::Task<> DriveAiState::loadSessionsTask(bool openNewest)
{
    QPointer<DriveAiState> self(this);
    try {
        std::vector<Json> sessions = co_await DriveApi::instance().aiSessions();
        // Each coroutine here holds a guarded pointer and tests it after a wait, since the object
        // may be gone by then.
        if (!self)
            co_return;
        m_sessions = std::move(sessions);
        Q_EMIT sessionsChanged();
        // Checked after the wait, not before: if the user has meanwhile sent a question or opened
        // a session, it must not be replaced. The first session of the service's list is taken as
        // the newest.
        if (openNewest && !m_sessions.empty() && m_messages.empty() && !m_sessionId)
            co_await openTask(m_sessions.front());
    } catch (const std::exception &e) {
        // The history keeps what it had.
        qCDebug(lcDrive) << "ai sessions not loaded:" << e.what();
    }
}

void DriveAiState::open(const QString &sessionId)
{
    for (const Json &s : m_sessions)
        if (aiIdOf(s) == sessionId) {
            // The session is passed by value, so the coroutine keeps its own copy even if
            // m_sessions is replaced while it waits. An unknown id does nothing.
            core::detach(openTask(s), lcDrive(), "drive ai open");
            return;
        }
}

QCoro::Task<> DriveAiState::openTask(Json session)
{
    beginConversation();
    // Opening A as conversation 4 and then B as 5 makes A's late reply compare 4 with 5 and stop,
    // whether it succeeded or failed. B then clears m_loading itself.
    const int conversation = m_conversation;
    m_loading = true;
    m_sessionId = aiIdOf(session);
    m_title = core::memberText(session, "title", u"Percakapan"_s);
    setMessages({});
    // Title, empty list and loading state are shown before the request starts.
    Q_EMIT changed();
    QPointer<DriveAiState> self(this);
    try {
        const QString id = *m_sessionId;
        const Json reply = co_await DriveApi::instance().aiMessages(id);
        // Another conversation was opened meanwhile: this one's messages are not shown.
        if (!self || conversation != m_conversation)
            co_return;
        std::vector<Msg> messages;
        // Any role other than "assistant" counts as the user's own message.
        for (const Json &m : DriveApi::rows(core::memberOf(reply, "messages")))
            messages.push_back({core::memberText(m, "role", {}) != u"assistant"_s,
                                core::memberText(m, "content", {}), aiSourcesOf(m), false});
        setMessages(std::move(messages));
        m_loading = false;
        Q_EMIT changed();
        Q_EMIT toBottom(true);
    } catch (const std::exception &e) {
        if (!self || conversation != m_conversation)
            co_return;
        m_loading = false;
        Q_EMIT changed();
        Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveAiState::send(const QString &question)
{
    const QString text = question.trimmed();
    // One question at a time, across all conversations: m_sendingIn stays set when the user starts
    // a new chat while an answer is pending. The test is whether it holds a value, not which
    // number.
    if (text.isEmpty() || m_sendingIn)
        return;
    core::detach(sendTask(text), lcDrive(), "drive ai send");
}

QCoro::Task<> DriveAiState::sendTask(QString question)
{
    // Conversation, session and file ids are fixed before the wait, because the user can change
    // all three while the answer is on its way.
    const int conversation = m_conversation;
    const std::optional<QString> session = m_sessionId;
    QStringList fileIds;
    for (const Json &f : m_scope)
        fileIds << aiIdOf(f);
    appendMessage({true, question, {}, false});
    // QCoro tasks run at once up to their first wait, so this is set before send() returns and a
    // second call is refused.
    m_sendingIn = conversation;
    Q_EMIT changed();
    Q_EMIT toBottom(false);
    QPointer<DriveAiState> self(this);
    std::optional<Msg> answer;
    bool started = false;
    try {
        const Json reply = co_await DriveApi::instance().aiChat(question, fileIds, session);
        if (!self)
            co_return;
        QString text = core::memberText(reply, "answer", {});
        // Without a string under "answer", the reply's "text" is used instead.
        if (!core::memberOf(reply, "answer").is_string())
            text = core::memberText(reply, "text", {});
        answer = Msg{false, text, aiSourcesOf(reply), false};
        // The answer belongs to the conversation it was asked in: shown there, and its session
        // id taken there only.
        if (conversation == m_conversation) {
            // True when this question created the session: none existed when it was asked and none
            // has been set since.
            started = !session && !m_sessionId;
            if (const auto id = core::memberText(reply, "sessionId"))
                m_sessionId = *id;
            // A question of 75 characters becomes its first 60 plus "…"; one of exactly 60 is kept
            // whole.
            if (started)
                m_title = question.size() > kAiTitleLength ? question.left(kAiTitleLength) + u"…"_s
                                                           : question;
        } else {
            // The conversation was left, so its title and session id are not touched; the history
            // still needs to learn of the session.
            started = !session;
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // A failure becomes a message of its own, marked as an error, so `answer` holds a value on
        // both paths.
        answer = Msg{false, core::friendlyError(e), {}, true};
    }
    if (conversation == m_conversation)
        appendMessage(std::move(*answer));
    // Done for failures and for conversations left behind too; otherwise send() would refuse every
    // later question.
    m_sendingIn.reset();
    Q_EMIT changed();
    Q_EMIT toBottom(false);
    // A new conversation shows up in the history (also one left before its answer came).
    if (started)
        co_await loadSessionsTask(false);
}

void DriveAiState::newChat()
{
    // Makes replies still on their way for the old conversation stale.
    beginConversation();
    m_sessionId.reset();
    m_title = u"Percakapan baru"_s;
    setMessages({});
    // An openTask() cut off by the new number returns without clearing this, so it has to happen
    // here.
    m_loading = false;
    Q_EMIT changed();
    Q_EMIT sessionsChanged();
    Q_EMIT focusComposer();
}

void DriveAiState::showSessions()
{
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the first wait. sessionsReady
    // follows a failed load as well, since loadSessionsTask() handles the error itself, and the
    // history then opens with the old list.
    core::detach(
        [](QPointer<DriveAiState> self) -> QCoro::Task<> {
            co_await self->loadSessionsTask(false);
            if (self)
                Q_EMIT self->sessionsReady();
        }(QPointer<DriveAiState>(this)),
        lcDrive(), "drive ai history");
}

void DriveAiState::deleteSession(const QString &sessionId)
{
    core::detach(deleteTask(sessionId), lcDrive(), "drive ai delete");
}

QCoro::Task<> DriveAiState::deleteTask(QString id)
{
    QPointer<DriveAiState> self(this);
    try {
        co_await DriveApi::instance().deleteAiSession(id);
        if (!self)
            co_return;
        // Removed locally only after the service has confirmed the deletion.
        std::erase_if(m_sessions, [&id](const Json &s) { return aiIdOf(s) == id; });
        Q_EMIT sessionsChanged();
        // The open conversation can't go on without its session, so an empty one takes its place.
        if (m_sessionId == id)
            newChat();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // The row comes back.
        Q_EMIT sessionsChanged();
        Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveAiState::setScope(const QVariantList &files)
{
    m_scope.clear();
    // Entries that aren't objects are dropped, so a list of nothing else counts as no scope at
    // all.
    for (const QVariant &f : files)
        if (Json map = core::fromVariant(f); map.is_object())
            m_scope.push_back(std::move(map));
    Q_EMIT scopeChanged();
}

void DriveAiState::removeScope(const QString &id)
{
    // Removes every entry with this id. The files' ids are read again for each question, so the
    // change applies from the next one on.
    std::erase_if(m_scope, [&id](const Json &f) { return aiIdOf(f) == id; });
    Q_EMIT scopeChanged();
}

void DriveAiState::copyAnswer(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    Q_EMIT toast(u"Jawaban disalin"_s, false);
}

} // namespace velto::drive

#include "moc_drive_ai_screen.cpp"
