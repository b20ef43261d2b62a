/*
 * Shows the notification channels in groups with a switch for each, and keeps the set of muted
 * channel ids in step with the server. load() replaces that set with the server's; toggle()
 * changes it at once, sends the change and puts it back if the request fails. The channels and
 * groups come from core::NotifChannels, while m_muted and m_saving supply the state of each row.
 * Both requests run as detached coroutines that check a QPointer after the wait, since the screen
 * may close first.
 */
#include "features/notifications/notification_prefs_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/notifications/notif_channels.h"
#include "core/notifications/notifs.h"
#include "core/router/safe_go_router.h"
#include "widgets/velto_one_app_state.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::notifications {
namespace {

Q_LOGGING_CATEGORY(lcPrefs, "velto.notifications.prefs")

core::VovOda *g_api = nullptr;

} // namespace

// Reads g_api once, at construction: a later useApi() does not reach a state that already exists.
NotificationPrefsState::NotificationPrefsState(QObject *parent)
    : NotificationPrefsState(g_api ? *g_api : core::VovOda::instance(), parent)
{}

// The client stays owned by the caller and must outlive every state built on it, as each keeps a
// reference.
void NotificationPrefsState::useApi(core::VovOda *api)
{
    g_api = api;
}

NotificationPrefsState::NotificationPrefsState(core::VovOda &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

// An id missing from the table gets the general bell, so a channel added elsewhere still has an
// icon.
QString NotificationPrefsState::glyphOf(const QString &id)
{
    static const QHash<QString, QString> glyphs{
        {u"messages"_s, u"chat_bubble"_s},
        {u"chat_group"_s, u"forum"_s},
        {u"chat_mention"_s, u"alternate_email"_s},
        {u"call"_s, u"call"_s},
        {u"call_missed"_s, u"phone_missed"_s},
        {u"social_reactions"_s, u"favorite"_s},
        {u"social_feed"_s, u"dynamic_feed"_s},
        {u"meet_invite"_s, u"event_available"_s},
        {u"meet"_s, u"videocam"_s},
        {u"meet_live"_s, u"live_tv"_s},
        {u"absensi"_s, u"fingerprint"_s},
        {u"absensi_status"_s, u"task_alt"_s},
        {u"absensi_review"_s, u"fact_check"_s},
        {u"tasks"_s, u"assignment_turned_in"_s},
        {u"letters"_s, u"draw"_s},
        {u"mail"_s, u"mail"_s},
        {u"assistant"_s, u"auto_awesome"_s},
        {u"announcements"_s, u"campaign"_s},
        {u"reminders"_s, u"alarm"_s},
        {u"hr_personal"_s, u"badge"_s},
        {u"assessment"_s, u"school"_s},
        {u"games"_s, u"sports_esports"_s},
        {u"engage"_s, u"celebration"_s},
        {u"app_update"_s, u"system_update"_s},
        {u"security"_s, u"shield"_s},
    };
    return glyphs.value(id, u"notifications"_s);
}

// An always-on channel counts as enabled even if the server lists it as muted. An unknown id is
// enabled unless it is in the muted set.
bool NotificationPrefsState::isEnabled(const QString &id) const
{
    const core::NotifChannelDef *channel = core::NotifChannels::byId(id);
    return (channel && channel->alwaysOn) || !m_muted.contains(id);
}

QVariantList NotificationPrefsState::groups() const
{
    QVariantList groups;
    for (const core::NotifGroupDef &group : core::NotifChannels::groups()) {
        QVariantList rows;
        // Rows keep the order of all() within their group. A channel whose group id matches no
        // group is not shown, and a group without channels still appears, with empty rows.
        for (const core::NotifChannelDef &channel : core::NotifChannels::all()) {
            if (channel.group != group.id)
                continue;
            QString subtitle = channel.description;
            if (channel.alwaysOn)
                subtitle += u" · Selalu aktif demi keamanan akun"_s;
            rows.append(QVariantMap{{u"id"_s, channel.id},
                                    {u"label"_s, channel.label},
                                    {u"subtitle"_s, subtitle},
                                    {u"glyph"_s, glyphOf(channel.id)},
                                    {u"enabled"_s, isEnabled(channel.id)},
                                    {u"alwaysOn"_s, channel.alwaysOn},
                                    {u"saving"_s, m_saving.contains(channel.id)}});
        }
        groups.append(QVariantMap{{u"title"_s, group.title}, {u"rows"_s, rows}});
    }
    return groups;
}

void NotificationPrefsState::load()
{
    // The lambda captures nothing on purpose: captures live in the closure object, which is gone
    // when load() returns, while parameters are kept in the coroutine's own frame. The client is
    // passed separately so that the request does not need self.
    auto run = [](QPointer<NotificationPrefsState> self, core::VovOda &api) -> QCoro::Task<> {
        try {
            const core::Json answer = co_await api.get(u"/notifications/preferences"_s);
            if (!self)
                co_return;
            // Cleared only after the answer has arrived, so a failed load leaves the switches as
            // they were. An answer without a "muted" array means that nothing is muted.
            self->m_muted.clear();
            const core::Json &muted = core::memberOf(answer, "muted");
            if (muted.is_array()) {
                for (const core::Json &id : muted)
                    self->m_muted.insert(core::textOf(id));
            }
            self->m_error.clear();
        } catch (const std::exception &e) {
            qCDebug(lcPrefs) << "preferences failed:" << e.what();
            if (!self)
                co_return;
            self->m_error = u"Preferensi belum bisa dimuat. Periksa koneksi lalu coba lagi."_s;
        }
        // m_loading starts as true, so the screen counts as loading even before load() is called;
        // success and failure both end it here.
        self->m_loading = false;
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_api), lcPrefs(), "NotificationPrefsState.load");
}

void NotificationPrefsState::toggle(const QString &id, bool enabled)
{
    const core::NotifChannelDef *channel = core::NotifChannels::byId(id);
    // Refusing a channel that is still saving keeps one request per channel in flight, which the
    // rollback below relies on.
    if (!channel || channel->alwaysOn || m_saving.contains(id))
        return;
    // The switch moves before the server has answered. The set holds what is off, so enabling
    // removes the id and disabling inserts it.
    m_saving.insert(id);
    if (enabled)
        m_muted.remove(id);
    else
        m_muted.insert(id);
    Q_EMIT changed();
    // No captures, as in load(); the id is copied because the caller's reference may not last
    // until the answer.
    auto run = [](QPointer<NotificationPrefsState> self, core::VovOda &api, QString id,
                  bool enabled) -> QCoro::Task<> {
        bool failed = false;
        try {
            core::Json body = core::Json::object();
            body["id"] = id.toStdString();
            body["enabled"] = enabled;
            co_await api.patch(u"/notifications/preferences"_s, std::move(body));
        } catch (const std::exception &e) {
            qCDebug(lcPrefs) << "preference not saved:" << e.what();
            failed = true;
        }
        if (!self)
            co_return;
        if (failed) {
            // Applies the opposite of the first change: for a switch turned off, the id had been
            // inserted and is now removed.
            if (enabled)
                self->m_muted.insert(id);
            else
                self->m_muted.remove(id);
            Q_EMIT self->toast(u"Gagal menyimpan. Coba lagi."_s, true);
        }
        // Done after the rollback, so that one changed() shows both the final position and the end
        // of saving.
        self->m_saving.remove(id);
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_api, id, enabled), lcPrefs(), "NotificationPrefsState.toggle");
}

bool NotificationPrefsState::windowsBanner()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

// Hands a locally built message straight to core::Notifs and makes no request through m_api.
void NotificationPrefsState::sendTest()
{
    core::Json message = core::Json::object();
    message["type"] = "general";
    message["title"] = "Notifikasi uji Velto Duz";
    message["body"] = "Toast Windows berfungsi. Klik untuk membuka Pusat Notifikasi.";
    message["route"] = "/notifications";
    core::Notifs::instance().showSimple(message);
}

// Does nothing while there is no router.
void NotificationPrefsState::back()
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->pop();
}

} // namespace velto::notifications
