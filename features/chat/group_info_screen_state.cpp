#include "features/chat/group_info_screen_state.h"

#include "core/api_path.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/router/route_table.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_labels.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_models.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_notifications_state.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

ChatApi *g_groupInfoApi = nullptr;

constexpr int kGroupPhotoWidth = 800;
constexpr int kPhotoQuality = 85;

bool has(const Json &map, const char *key)
{
    if (!map.is_object())
        return false;
    const auto it = map.find(key);
    return it != map.end() && !it->is_null();
}

bool isTrue(const Json &map, const char *key)
{
    if (!map.is_object())
        return false;
    const auto it = map.find(key);
    return it != map.end() && it->is_boolean() && it->get<bool>();
}

bool isFalse(const Json &map, const char *key)
{
    if (!map.is_object())
        return false;
    const auto it = map.find(key);
    return it != map.end() && it->is_boolean() && !it->get<bool>();
}

QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept << part;
    }
    return kept.join(u" · "_s);
}

const Json &emptyObject()
{
    static const Json empty = Json::object();
    return empty;
}

// The picked picture as a JPEG of at most 800 pixels wide in the private temporary folder,
// under a name nobody can guess.
QString groupPhotoFile(const QString &picturePath)
{
    QImageReader reader(picturePath);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("Berkas bukan gambar yang dapat dibaca.");
    if (image.width() > kGroupPhotoWidth)
        image = image.scaledToWidth(kGroupPhotoWidth, Qt::SmoothTransformation);
    const QString path = core::AppPaths::privateTempDir() + u"/grup_"_s +
                         QUuid::createUuid().toString(QUuid::Id128) + u".jpg"_s;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !image.convertToFormat(QImage::Format_RGB32).save(&file, "JPG", kPhotoQuality) ||
        !file.commit()) {
        throw std::runtime_error("Foto tidak dapat disiapkan.");
    }
    core::AppPaths::keepPrivate(path);
    return path;
}

} // namespace

void ConversationInfoScreenState::setApi(ChatApi *api)
{
    g_groupInfoApi = api;
}

ConversationInfoScreenState::ConversationInfoScreenState(QObject *parent)
    : ConversationInfoScreenState(g_groupInfoApi ? *g_groupInfoApi : ChatApi::instance(), parent)
{}

ConversationInfoScreenState::ConversationInfoScreenState(ChatApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

ConversationInfoScreenState::~ConversationInfoScreenState() = default;

void ConversationInfoScreenState::setConversationId(const QString &id)
{
    if (m_id == id)
        return;
    m_id = id;
    Q_EMIT conversationIdChanged();
}

const Json &ConversationInfoScreenState::conversationMap() const
{
    if (!m_profile || !m_profile->is_object())
        return emptyObject();
    const auto it = m_profile->find("conversation");
    return it != m_profile->end() && it->is_object() ? *it : emptyObject();
}

bool ConversationInfoScreenState::isGroup() const
{
    return core::stringMember(conversationMap(), "type") == u"group"_s;
}

bool ConversationInfoScreenState::isAdmin() const
{
    return m_profile && core::stringMember(*m_profile, "myRole") == u"admin"_s;
}

QString ConversationInfoScreenState::title() const
{
    if (!m_profile)
        return u"Info"_s;
    return isGroup() ? u"Info grup"_s : u"Profil"_s;
}

QString ConversationInfoScreenState::displayName() const
{
    if (isGroup()) {
        const QString name = core::stringMember(conversationMap(), "name");
        return name.isEmpty() ? u"Grup"_s : name;
    }
    return m_profile ? core::stringMember(m_profile->value("user", Json::object()), "name")
                     : QString();
}

QVariantMap ConversationInfoScreenState::header() const
{
    QVariantMap out{{u"name"_s, displayName()}};
    if (!m_profile)
        return out;
    if (isGroup()) {
        out[u"avatarUrl"_s] =
            has(conversationMap(), "avatarUrl") ? m_api.groupAvatarUrl(m_id) : QString();
        out[u"avatarSubtitle"_s] = u"Foto grup"_s;
        out[u"line"_s] = u"Grup · "_s + memberTitle();
        return out;
    }
    const Json user = m_profile->value("user", Json());
    const QString userId = core::stringMember(user, "id");
    out[u"otherUserId"_s] = userId;
    out[u"avatarUrl"_s] = userId.isEmpty() ? QString() : m_api.avatarUrl(userId);
    out[u"avatarSubtitle"_s] = core::stringMember(user, "position");
    out[u"line"_s] =
        joined({core::stringMember(user, "position"), core::stringMember(user, "department")});
    out[u"status"_s] = core::stringMember(user, "currentStatus");
    out[u"hasUser"_s] = user.is_object();
    return out;
}

QString ConversationInfoScreenState::bio() const
{
    return core::stringMember(conversationMap(), "bio");
}

QString ConversationInfoScreenState::about() const
{
    const QString value = bio();
    return value.isEmpty() ? u"Belum ada deskripsi"_s : value;
}

QString ConversationInfoScreenState::groupName() const
{
    return core::stringMember(conversationMap(), "name");
}

QVariantList ConversationInfoScreenState::infoRows() const
{
    QVariantList rows;
    if (!m_profile || isGroup())
        return rows;
    const Json user = m_profile->value("user", Json());
    if (!user.is_object())
        return rows;
    const auto add = [&rows](const QString &label, const QString &value) {
        rows.append(QVariantMap{{u"label"_s, label}, {u"value"_s, value}});
    };
    if (has(user, "username"))
        add(u"Username"_s, u"@"_s + core::stringMember(user, "username"));
    for (const auto &[label, key] :
         {std::pair{u"Email"_s, "email"}, std::pair{u"WhatsApp"_s, "phone"},
          std::pair{u"Bio"_s, "bio"}}) {
        if (const QString value = core::stringMember(user, key); !value.isEmpty())
            add(label, value);
    }
    add(u"Status"_s, isTrue(user, "internal") ? u"Internal VELTO"_s : u"Eksternal"_s);
    if (has(user, "lastSeenAt"))
        add(u"Terakhir"_s, lastSeenLabel(core::stringMember(user, "lastSeenAt")));
    return rows;
}

bool ConversationInfoScreenState::isMuted() const
{
    return m_conversation && m_conversation->muted();
}

bool ConversationInfoScreenState::isPinned() const
{
    return m_conversation && m_conversation->pinned();
}

QString ConversationInfoScreenState::notificationSubtitle() const
{
    QStringList parts{isMuted() ? u"Dibisukan"_s : u"Aktif"_s};
    if (m_conversation) {
        parts << (m_conversation->notifyPush() ? u"Push aktif"_s : u"Push nonaktif"_s);
        if (m_conversation->notifyEmail())
            parts << u"Email ringkasan"_s;
    }
    return parts.join(u" · "_s);
}

QString ConversationInfoScreenState::ringtoneSubtitle() const
{
    const QString name = displayName();
    return u"Khusus untuk "_s + (name.isEmpty() ? u"kontak ini"_s : name);
}

QString ConversationInfoScreenState::memberTitle() const
{
    const Json members = m_profile ? m_profile->value("members", Json::array()) : Json::array();
    return QString::number(members.is_array() ? members.size() : 0) + u" anggota"_s;
}

QVariantList ConversationInfoScreenState::members() const
{
    QVariantList out;
    if (!m_profile)
        return out;
    const auto list = m_profile->find("members");
    if (list == m_profile->end() || !list->is_array())
        return out;
    const auto &me = m_api.myId();
    const bool admin = isAdmin();
    for (const Json &member : *list) {
        const QString id = core::stringMember(member, "id");
        const bool self = me && *me == id;
        const QString name = core::stringMember(member, "name");
        out.append(QVariantMap{
            {u"id"_s, id},
            {u"name"_s, name},
            {u"title"_s, self ? u"Anda"_s : name},
            {u"line"_s, joined({core::stringMember(member, "position"),
                                isTrue(member, "internal") ? QString() : u"eksternal"_s})},
            {u"position"_s, core::stringMember(member, "position")},
            {u"admin"_s, core::stringMember(member, "role") == u"admin"_s},
            {u"silenced"_s, isFalse(member, "canSend")},
            {u"tappable"_s, admin && !self},
            {u"avatarUrl"_s, id.isEmpty() ? QString() : m_api.avatarUrl(id)},
        });
    }
    return out;
}

std::optional<Json> ConversationInfoScreenState::member(const QString &memberId) const
{
    if (!m_profile)
        return std::nullopt;
    const auto list = m_profile->find("members");
    if (list == m_profile->end() || !list->is_array())
        return std::nullopt;
    for (const Json &entry : *list) {
        if (core::stringMember(entry, "id") == memberId)
            return entry;
    }
    return std::nullopt;
}

void ConversationInfoScreenState::openNotifications()
{
    if (m_notificationSheet || m_id.isEmpty())
        return;
    m_notificationSheet =
        new ConversationNotificationsState(m_api, m_id, m_conversation.get(), this);
    Q_EMIT notificationSheetChanged();
}

void ConversationInfoScreenState::closeNotifications()
{
    ConversationNotificationsState *sheet = std::exchange(m_notificationSheet, nullptr);
    if (!sheet)
        return;
    Q_EMIT notificationSheetChanged();
    if (sheet->saved())
        load();
    sheet->deleteLater();
}

void ConversationInfoScreenState::load()
{
    core::detach(loadTask(), lcChat(), "conversation info load");
}

void ConversationInfoScreenState::retry()
{
    m_error.clear();
    Q_EMIT changed();
    load();
}

QCoro::Task<> ConversationInfoScreenState::loadTask()
{
    const QPointer<ConversationInfoScreenState> self(this);
    ChatApi &api = m_api;
    const QString id = m_id;
    try {
        Json profile = co_await api.profile(id);
        if (!self)
            co_return;
        auto conversations = co_await api.conversations();
        if (!self)
            co_return;
        m_profile = std::make_shared<const Json>(std::move(profile));
        m_conversation.reset();
        for (const Conversation &conversation : conversations) {
            if (conversation.id() == id) {
                m_conversation = std::make_shared<const Conversation>(conversation);
                break;
            }
        }
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = chat::errorText(e);
    }
    Q_EMIT changed();
}

void ConversationInfoScreenState::run(std::function<QCoro::Task<>()> action, QString ok)
{
    core::detach(runTask(std::move(action), std::move(ok)), lcChat(), "conversation info action");
}

QCoro::Task<> ConversationInfoScreenState::runTask(std::function<QCoro::Task<>()> action,
                                                   QString ok)
{
    const QPointer<ConversationInfoScreenState> self(this);
    try {
        co_await action();
        if (!self)
            co_return;
        // A reload failure after a change is reported like the change's own.
        ChatApi &api = m_api;
        const QString id = m_id;
        Json profile = co_await api.profile(id);
        if (!self)
            co_return;
        auto conversations = co_await api.conversations();
        if (!self)
            co_return;
        m_profile = std::make_shared<const Json>(std::move(profile));
        m_conversation.reset();
        for (const Conversation &conversation : conversations) {
            if (conversation.id() == id) {
                m_conversation = std::make_shared<const Conversation>(conversation);
                break;
            }
        }
        m_error.clear();
        Q_EMIT changed();
        if (!ok.isEmpty())
            ChatShell::instance().showInfo(ok);
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(chat::errorText(e));
    }
}

void ConversationInfoScreenState::close()
{
    ChatShell::instance().closePage();
}

void ConversationInfoScreenState::call(const QString &type)
{
    ChatShell::instance().openLocation(core::RouteTable::location(
        core::apiPath({u"chat"_s, m_id, u"call"_s}), {{u"type"_s, type}}));
}

void ConversationInfoScreenState::addMembers()
{
    ChatShell::instance().openLocation(
        core::RouteTable::location(u"/chat/new"_s, {{u"add"_s, m_id}}));
}

QVariantList ConversationInfoScreenState::memberMenu(const QString &memberId) const
{
    const auto entry = member(memberId);
    if (!entry)
        return {};
    const bool admin = core::stringMember(*entry, "role") == u"admin"_s;
    const bool canSend = !isFalse(*entry, "canSend");
    return {
        QVariantMap{{u"label"_s, admin ? u"Cabut admin"_s : u"Jadikan admin"_s},
                    {u"action"_s, u"role"_s},
                    {u"glyph"_s, admin ? u"remove_moderator"_s : u"admin_panel_settings"_s},
                    {u"bad"_s, false}},
        QVariantMap{
            {u"label"_s, canSend ? u"Larang mengirim pesan"_s : u"Izinkan mengirim pesan"_s},
            {u"action"_s, u"send"_s},
            {u"glyph"_s, canSend ? u"comments_disabled"_s : u"chat"_s},
            {u"bad"_s, false}},
        QVariantMap{{u"label"_s, u"Keluarkan dari grup"_s},
                    {u"action"_s, u"remove"_s},
                    {u"glyph"_s, u"person_remove"_s},
                    {u"bad"_s, true}},
    };
}

void ConversationInfoScreenState::memberAction(const QString &memberId, const QString &action)
{
    const auto entry = member(memberId);
    if (!entry)
        return;
    ChatApi *api = &m_api;
    const QString id = m_id;
    if (action == u"role"_s) {
        const QString role =
            core::stringMember(*entry, "role") == u"admin"_s ? u"member"_s : u"admin"_s;
        run([api, id, memberId, role] { return api->updateMember(id, memberId, role); });
    } else if (action == u"send"_s) {
        const bool canSend = isFalse(*entry, "canSend");
        run([api, id, memberId, canSend] {
            return api->updateMember(id, memberId, std::nullopt, canSend);
        });
    }
}

void ConversationInfoScreenState::removeMember(const QString &memberId)
{
    const auto entry = member(memberId);
    const QString name = entry ? core::stringMember(*entry, "name") : QString();
    ChatApi *api = &m_api;
    const QString id = m_id;
    run([api, id, memberId] { return api->removeMember(id, memberId); }, name + u" dikeluarkan"_s);
}

void ConversationInfoScreenState::rename(const QString &name)
{
    ChatApi *api = &m_api;
    const QString id = m_id;
    run([api, id, name] { return api->updateGroup(id, name); }, u"Tersimpan"_s);
}

void ConversationInfoScreenState::editBio(const QString &bio)
{
    ChatApi *api = &m_api;
    const QString id = m_id;
    run([api, id, bio] { return api->updateGroup(id, std::nullopt, bio); }, u"Tersimpan"_s);
}

void ConversationInfoScreenState::setPinned(bool pinned)
{
    ChatApi *api = &m_api;
    const QString id = m_id;
    run([api, id, pinned] { return api->pin(id, pinned); });
}

void ConversationInfoScreenState::leave()
{
    ChatApi *api = &m_api;
    const QString id = m_id;
    const QPointer<ConversationInfoScreenState> self(this);
    core::detach(
        [](ChatApi *api, QString id, QPointer<ConversationInfoScreenState> self) -> QCoro::Task<> {
            try {
                co_await api->leave(id);
                if (self)
                    ChatShell::instance().goTo(u"/chat"_s);
            } catch (const std::exception &e) {
                if (self)
                    ChatShell::instance().showError(chat::errorText(e));
            }
        }(api, id, self),
        lcChat(), "leave group");
}

void ConversationInfoScreenState::changeAvatar(const QString &picturePath)
{
    ChatApi *api = &m_api;
    const QString id = m_id;
    run(
        [api, id, picturePath]() -> QCoro::Task<> {
            const QString file = groupPhotoFile(picturePath);
            // The prepared copy goes whatever the upload's outcome.
            struct Remove
            {
                QString path;
                ~Remove() { QFile::remove(path); }
            } remove{file};
            const QString name =
                u"foto_"_s + QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) +
                u".jpg"_s;
            co_await api->groupAvatar(id, file, name);
        },
        u"Foto grup diperbarui"_s);
}

} // namespace velto::chat

#include "moc_group_info_screen_state.cpp"
