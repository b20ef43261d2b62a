#include "features/games/game_invite_sheet_state.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/games/game_models.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

QString initialsOf(const QString &name)
{
    const QStringList words = name.trimmed().split(u' ', Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        initials += words[i].left(1).toUpper();
    return initials;
}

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

GameInviteSheetState::GameInviteSheetState(QObject *parent) : QObject(parent) {}

GameInviteSheetState::~GameInviteSheetState() = default;

void GameInviteSheetState::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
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
    for (const QChar c : m_code)
        characters.append(QString(c));
    return u"Kode room "_s + characters.join(u' ');
}

QVariantList GameInviteSheetState::conversations() const
{
    QVariantList list;
    const QString needle = m_query.toLower();
    for (const Row &row : m_rows) {
        if (!needle.isEmpty() && !row.name.toLower().contains(needle))
            continue;
        if (m_groupsOnly && !row.group)
            continue;
        list.append(QVariantMap{
            {u"id"_s, row.id},
            {u"name"_s, row.name},
            {u"subtitle"_s, row.group ? u"%1 anggota"_s.arg(row.members) : u"Percakapan pribadi"_s},
            {u"group"_s, row.group},
            {u"avatarUrl"_s, row.avatarUrl},
            {u"initials"_s, initialsOf(row.name)},
            {u"sent"_s, m_sent.contains(row.id)},
            {u"busy"_s, m_busy == row.id},
        });
    }
    return list;
}

void GameInviteSheetState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT listChanged();
}

void GameInviteSheetState::setGroupsOnly(bool on)
{
    if (on == m_groupsOnly)
        return;
    m_groupsOnly = on;
    Q_EMIT listChanged();
}

QString GameInviteSheetState::emptyTitle() const
{
    if (!m_query.isEmpty())
        return u"Tidak ditemukan"_s;
    return m_groupsOnly ? u"Belum ada grup"_s : u"Tidak ada percakapan"_s;
}

QString GameInviteSheetState::emptyText() const
{
    return m_query.isEmpty() ? u"Buat percakapan di VeChat terlebih dulu."_s
                             : u"Coba kata kunci lain."_s;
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
    return int(m_sent.size() + qsizetype(m_invited.size()));
}

QString GameInviteSheetState::closeLabel() const
{
    const int sent = sentCount();
    return sent == 0 ? u"Tutup"_s : u"Selesai (%1 terkirim)"_s.arg(sent);
}

void GameInviteSheetState::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    runLoad();
}

void GameInviteSheetState::runLoad()
{
    m_loading = true;
    Q_EMIT listChanged();
    auto run = [](QPointer<GameInviteSheetState> self) -> QCoro::Task<> {
        QString error;
        std::vector<Row> rows;
        try {
            chat::ChatApi &api = chat::ChatApi::instance();
            const std::vector<chat::Conversation> list = co_await api.conversations();
            for (const chat::Conversation &conversation : list) {
                if (conversation.isAi())
                    continue;
                Row row;
                row.id = conversation.id();
                row.name = conversation.name();
                row.group = conversation.isGroup();
                row.members = conversation.memberCount();
                // Pictures need the bearer, which only the program's image provider adds.
                if (row.group)
                    row.avatarUrl = core::AuthImageProvider::sourceFor(api.groupAvatarUrl(row.id));
                else if (const auto other = conversation.otherUserId())
                    row.avatarUrl = core::AuthImageProvider::sourceFor(api.avatarUrl(*other));
                rows.push_back(std::move(row));
            }
        } catch (const core::ApiException &e) {
            error =
                e.code() == u"no_access"_s
                    ? u"Akun Anda belum punya akses VeChat. Bagikan kode room secara langsung."_s
                    : core::friendlyError(e);
        } catch (const std::exception &e) {
            error = core::friendlyError(e);
        }
        if (!self)
            co_return;
        self->m_loading = false;
        self->m_error = error;
        self->m_rows = std::move(rows);
        Q_EMIT self->listChanged();
    };
    core::detach(run(QPointer<GameInviteSheetState>(this)), lcGames(), "invite sheet list");
}

void GameInviteSheetState::send(const QString &conversationId)
{
    if (m_busy || m_sent.contains(conversationId) || m_code.isEmpty())
        return;
    runSend(conversationId);
}

void GameInviteSheetState::runSend(QString conversationId)
{
    m_busy = conversationId;
    Q_EMIT progressChanged();
    Q_EMIT listChanged();
    auto run = [](QPointer<GameInviteSheetState> self, QString code, QString id) -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            co_await GamesApi::instance().invite(code, id);
        } catch (const core::ApiException &e) {
            failure = e.message();
        }
        if (!self)
            co_return;
        if (failure)
            Q_EMIT self->toast(*failure, true);
        else
            self->m_sent.insert(id);
        self->m_busy.reset();
        Q_EMIT self->progressChanged();
        Q_EMIT self->listChanged();
    };
    core::detach(run(QPointer<GameInviteSheetState>(this), m_code, std::move(conversationId)),
                 lcGames(), "room invitation");
}

void GameInviteSheetState::invitePerson(const QString &sub, const QString &name)
{
    if (m_busy || sub.isEmpty() || invitedSubs().contains(sub) || m_code.isEmpty())
        return;
    runInvitePerson(sub, name);
}

void GameInviteSheetState::runInvitePerson(QString sub, QString name)
{
    m_busy = u"p:"_s + sub;
    Q_EMIT progressChanged();
    Q_EMIT listChanged();
    auto run = [](QPointer<GameInviteSheetState> self, QString code, QString sub,
                  QString name) -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            QStringList subs;
            subs.append(sub);
            co_await GamesApi::instance().invite(code, std::nullopt, subs);
        } catch (const core::ApiException &e) {
            failure = e.message();
        }
        if (!self)
            co_return;
        if (failure) {
            Q_EMIT self->toast(*failure, true);
        } else {
            self->m_invited.emplace_back(sub, name);
            Q_EMIT self->toast(u"Undangan terkirim ke "_s + firstName(name), false);
        }
        self->m_busy.reset();
        Q_EMIT self->progressChanged();
        Q_EMIT self->listChanged();
    };
    core::detach(run(QPointer<GameInviteSheetState>(this), m_code, std::move(sub), std::move(name)),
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
    const QString text = u"🎮 Ayo main "_s + m_gameName + u" di Velto Duz! Kode room: "_s + m_code +
                         u'\n' + shareLink();
    auto run = [](QString text) -> QCoro::Task<> {
        // The desktop has no share sheet: the invitation becomes a text file whose folder is
        // shown, as for every text the program shares, to be sent on from there.
        const QString path =
            co_await core::AppFiles::fromBytes(text.toUtf8(), u"Undangan main.txt"_s);
        QStringList paths;
        paths.append(path);
        QStringList types;
        types.append(u"text/plain"_s);
        co_await core::AppFiles::share(paths, types, u"Ajakan main"_s, text);
    };
    core::detach(run(text), lcGames(), "sharing the room");
}

} // namespace velto::games

#include "moc_game_invite_sheet_state.cpp"
