/*
 * Sends room invitations to conversations and to single colleagues, and copies or shares the
 * room's code and link. send() and invitePerson() check their preconditions, then runSend() and
 * runInvitePerson() set m_busy and start a detached coroutine that records success in m_sent or
 * m_invited, or shows the failure as a toast. Both use the same m_busy, so one blocks the other.
 * reset() and forget() raise m_generation, which makes a coroutine still waiting drop its result.
 * The conversation rows come from m_list, with sent and busy marks added on each read.
 */
#include "features/games/game_invite_sheet_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "features/games/game_models.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

// Doubled spaces make no empty parts, and a blank name gives an empty string because value(0) of
// an empty list is a default QString.
QString firstName(const QString &name)
{
    return name.trimmed().split(u' ', Qt::SkipEmptyParts).value(0);
}

void copyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace

GameInviteSheetState::GameInviteSheetState(QObject *parent) : QObject(parent)
{
    // The query and filter setters only pass their value to m_list and emit nothing themselves, so
    // QML learns of the change through this forwarding.
    connect(&m_list, &chat::ConversationListState::changed, this,
            &GameInviteSheetState::listChanged);
}

GameInviteSheetState::~GameInviteSheetState() = default;

void GameInviteSheetState::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    // One signal serves all the fields, because shareLink, intro and codeLabel are computed from
    // them.
    Q_EMIT fieldsChanged();
}

void GameInviteSheetState::setGameId(const QString &id)
{
    if (id == m_gameId)
        return;
    m_gameId = id;
    Q_EMIT fieldsChanged();
}

void GameInviteSheetState::setGameName(const QString &name)
{
    if (name == m_gameName)
        return;
    m_gameName = name;
    Q_EMIT fieldsChanged();
}

void GameInviteSheetState::setPrivate(bool on)
{
    if (on == m_private)
        return;
    m_private = on;
    Q_EMIT fieldsChanged();
}

QString GameInviteSheetState::shareLink() const
{
    return gameRoomLink(m_gameId, m_code);
}

QString GameInviteSheetState::intro() const
{
    if (m_private)
        return u"Room Tertutup — hanya orang yang kamu undang atau yang punya kode/tautan bisa "
               u"bergabung."_s;
    return u"Kirim ajakan main "_s + m_gameName + u" ke percakapan VeChat."_s;
}

QString GameInviteSheetState::codeLabel() const
{
    QStringList characters;
    // For example, "AB12" becomes "Kode room A B 1 2".
    for (const QChar c : m_code)
        characters.append(QString(c));
    return u"Kode room "_s + characters.join(u' ');
}

QVariantList GameInviteSheetState::conversations() const
{
    QVariantList list;
    for (const chat::ConversationListState::Row *row : m_list.shown()) {
        QVariantMap map = row->toVariant();
        map.insert(u"sent"_s, m_sent.contains(row->id));
        // An empty m_busy equals no id, so without a running request no row is marked.
        map.insert(u"busy"_s, m_busy == row->id);
        list.append(map);
    }
    return list;
}

QString GameInviteSheetState::invitedText() const
{
    if (m_invited.empty())
        return {};
    QStringList names;
    for (const auto &[sub, name] : m_invited)
        names.append(name);
    return u"Diundang: "_s + names.join(u", "_s);
}

QStringList GameInviteSheetState::invitedSubs() const
{
    QStringList subs;
    for (const auto &[sub, name] : m_invited)
        subs.append(sub);
    return subs;
}

int GameInviteSheetState::sentCount() const
{
    // Two conversations and one colleague give 3, and closeLabel() then reads "Selesai (3
    // terkirim)". The cast keeps the sum signed, as the vector's size() is unsigned.
    return int(m_sent.size() + qsizetype(m_invited.size()));
}

QString GameInviteSheetState::closeLabel() const
{
    const int sent = sentCount();
    return sent == 0 ? u"Tutup"_s : u"Selesai (%1 terkirim)"_s.arg(sent);
}

void GameInviteSheetState::load()
{
    m_list.load();
}

void GameInviteSheetState::reset()
{
    // A request from the previous opening now holds an old number and returns before touching the
    // state, so it cannot mark anything in the new one.
    ++m_generation;
    m_sent.clear();
    m_invited.clear();
    // Has to happen here: a dropped request returns before its own m_busy.reset(), and the sheet
    // would stay busy.
    m_busy.reset();
    m_list.setQuery({});
    m_list.reload();
    Q_EMIT progressChanged();
    Q_EMIT listChanged();
}

// Keeps m_sent and m_invited, which reset() clears, and emits signals only if a request was
// running.
void GameInviteSheetState::forget()
{
    ++m_generation;
    if (m_busy) {
        m_busy.reset();
        Q_EMIT progressChanged();
        Q_EMIT listChanged();
    }
}

void GameInviteSheetState::send(const QString &conversationId)
{
    // A failed send is not in m_sent, so the same conversation can be tried again.
    if (m_busy || m_sent.contains(conversationId) || m_code.isEmpty())
        return;
    runSend(conversationId);
}

void GameInviteSheetState::runSend(QString conversationId)
{
    // Set before the coroutine starts, so a second tap already finds the sheet busy. Both signals
    // follow because busy notifies through progressChanged and the row's mark through listChanged.
    m_busy = conversationId;
    Q_EMIT progressChanged();
    Q_EMIT listChanged();
    // The code is copied at the start, so the request keeps the room it was begun for even if
    // setCode() is called while it waits.
    auto run = [](QPointer<GameInviteSheetState> self, int generation, QString code,
                  QString id) -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            co_await GamesApi::instance().invite(code, id);
        } catch (const core::ApiException &e) {
            failure = e.message();
        }
        // The sheet may be destroyed during the wait, so self is tested before its generation is
        // read. With another generation the invitation may well have reached the server, but
        // nothing is shown or marked here.
        if (!self || self->m_generation != generation)
            co_return;
        if (failure)
            Q_EMIT self->toast(*failure, true);
        else
            self->m_sent.insert(id);
        self->m_busy.reset();
        Q_EMIT self->progressChanged();
        Q_EMIT self->listChanged();
    };
    core::detach(
        run(QPointer<GameInviteSheetState>(this), m_generation, m_code, std::move(conversationId)),
        lcGames(), "room invitation");
}

void GameInviteSheetState::invitePerson(const QString &sub, const QString &name)
{
    // Duplicates are found by sub, not by name, so two colleagues with the same name can both be
    // invited.
    if (m_busy || sub.isEmpty() || invitedSubs().contains(sub) || m_code.isEmpty())
        return;
    runInvitePerson(sub, name);
}

void GameInviteSheetState::runInvitePerson(QString sub, QString name)
{
    // The prefix tells a colleague from a conversation, whose id m_busy holds as it is.
    m_busy = u"p:"_s + sub;
    Q_EMIT progressChanged();
    Q_EMIT listChanged();
    auto run = [](QPointer<GameInviteSheetState> self, int generation, QString code, QString sub,
                  QString name) -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            QStringList subs;
            subs.append(sub);
            // No conversation id and a list of one sub make this a personal invitation; runSend()
            // passes an id and no list.
            co_await GamesApi::instance().invite(code, std::nullopt, subs);
        } catch (const core::ApiException &e) {
            failure = e.message();
        }
        if (!self || self->m_generation != generation)
            co_return;
        if (failure) {
            Q_EMIT self->toast(*failure, true);
        } else {
            // The vector keeps the order of inviting, which invitedText() shows with the names as
            // given; the toast uses the first word alone.
            self->m_invited.emplace_back(sub, name);
            Q_EMIT self->toast(u"Undangan terkirim ke "_s + firstName(name), false);
        }
        self->m_busy.reset();
        Q_EMIT self->progressChanged();
        Q_EMIT self->listChanged();
    };
    core::detach(run(QPointer<GameInviteSheetState>(this), m_generation, m_code, std::move(sub),
                     std::move(name)),
                 lcGames(), "colleague invitation");
}

void GameInviteSheetState::copyCode()
{
    copyText(m_code);
    Q_EMIT toast(u"Kode disalin"_s, false);
}

void GameInviteSheetState::copyLink()
{
    copyText(shareLink());
    Q_EMIT toast(u"Tautan undangan disalin"_s, false);
}

void GameInviteSheetState::share()
{
    // Built before the coroutine starts, so sharing needs nothing more from the sheet: if that is
    // destroyed meanwhile, only the toast is left out.
    const QString text = u"🎮 Ayo main "_s + m_gameName + u" di Velto Duz! Kode room: "_s + m_code +
                         u'\n' + shareLink();
    auto run = [](QPointer<GameInviteSheetState> self, QString text) -> QCoro::Task<> {
        // The desktop has no share sheet: the invitation becomes a text file whose folder is
        // shown, as for every text the program shares, to be sent on from there; where the
        // folder cannot be shown the text is copied, and the toast says so.
        const core::AppFiles::Told told =
            co_await core::AppFiles::shareTextTold(text, u"Undangan main.txt"_s, u"Ajakan main"_s);
        if (self && !told.note.isEmpty())
            Q_EMIT self->toast(told.note, told.failed());
    };
    core::detach(run(QPointer<GameInviteSheetState>(this), text), lcGames(), "sharing the room");
}

} // namespace velto::games

#include "moc_game_invite_sheet_state.cpp"
