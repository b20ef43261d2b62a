/*
 * Holds the alert settings of one conversation and saves each change the moment it is made. The
 * setters build a Change holding just the field they touch and pass it to apply(), which updates
 * m_values, signals the view and starts save() with a copy of the old values. If the request
 * fails, save() puts that copy back and shows the error; if it succeeds, it marks the state as
 * saved and tells the notification feed. The screen that opened this state can then copy the
 * values into its own record through writeBack().
 */
#include "features/chat/conversation_notifications_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_models.h"
#include "features/chat/chat_notification_feed.h"
#include "features/chat/chat_shell.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

// Past this, a mute reads as "always" rather than as a date a year away.
constexpr qint64 kForeverDays = 300;

} // namespace

ConversationNotificationsState::ConversationNotificationsState(ChatApi &api, QString conversationId,
                                                               const Conversation *record,
                                                               QObject *parent)
    : QObject(parent), m_api(api), m_id(std::move(conversationId))
{
    if (!record)
        return;
    m_values.push = record->notifyPush();
    m_values.email = record->notifyEmail();
    if (record->muted())
        m_values.muteEnd = record->mutedUntil();
}

QString ConversationNotificationsState::muteLabel() const
{
    if (!m_values.muteEnd)
        return {};
    const auto end = core::Dates::parseIso(*m_values.muteEnd);
    if (!end)
        return {};
    const QDateTime now = core::Clock::instance().now();
    // Whole local calendar days are compared: mute(168) ends 7 days ahead and gives a date, while
    // mute(8760) ends 365 days ahead, over 300, and reads as permanent.
    if (now.toLocalTime().date().daysTo(end->toLocalTime().date()) > kForeverDays)
        return u"Dibisukan selamanya"_s;
    return u"Hingga "_s + core::formatDate(*m_values.muteEnd, true);
}

void ConversationNotificationsState::writeBack(Conversation &record) const
{
    // Until a save has succeeded the record stays as it is.
    if (!m_saved)
        return;
    core::Json &raw = record.raw();
    raw["notifyPush"] = m_values.push;
    raw["notifyEmail"] = m_values.email;
    // A lifted mute is written as JSON null, which replaces an older end date in the record.
    raw["mutedUntil"] =
        m_values.muteEnd ? core::Json(m_values.muteEnd->toStdString()) : core::Json();
}

void ConversationNotificationsState::setPush(bool on)
{
    Change change;
    change.push = on;
    apply(change);
}

void ConversationNotificationsState::setEmail(bool on)
{
    Change change;
    change.email = on;
    apply(change);
}

void ConversationNotificationsState::mute(int hours)
{
    Change change;
    change.muteHours = hours;
    apply(change);
}

void ConversationNotificationsState::unmute()
{
    Change change;
    change.muteHours = 0;
    apply(change);
}

void ConversationNotificationsState::apply(Change change)
{
    Values before = m_values;
    if (change.push)
        m_values.push = *change.push;
    if (change.email)
        m_values.email = *change.email;
    // Zero hours lifts the mute, while an empty muteHours leaves it alone. Otherwise the end is
    // counted from now in UTC: 8 hours adds 28800 seconds.
    if (change.muteHours && *change.muteHours == 0)
        m_values.muteEnd.reset();
    else if (change.muteHours)
        m_values.muteEnd = core::Clock::instance()
                               .now()
                               .toUTC()
                               .addSecs(qint64(*change.muteHours) * 3600)
                               .toString(Qt::ISODateWithMs);
    Q_EMIT valuesChanged();
    // What the record holds once this change is saved, for the screens beside this one.
    QVariantMap fields;
    if (change.push)
        fields.insert(u"notifyPush"_s, *change.push);
    if (change.email)
        fields.insert(u"notifyEmail"_s, *change.email);
    // An unmute inserts the key with an invalid QVariant, so listeners can tell a lifted mute from
    // a change that did not touch muting, where the key is absent.
    if (change.muteHours)
        fields.insert(u"mutedUntil"_s, m_values.muteEnd ? QVariant(*m_values.muteEnd) : QVariant());
    core::detach(save(std::move(before), change, std::move(fields)), lcChat(),
                 "notification settings");
}

QCoro::Task<> ConversationNotificationsState::save(Values before, Change change, QVariantMap fields)
{
    const QPointer<ConversationNotificationsState> self(this);
    // The id is copied because the feed is told even when this object is gone by the time the
    // request returns.
    const QString id = m_id;
    try {
        co_await m_api.notifications(id, change.muteHours, change.push, change.email);
        if (self)
            m_saved = true;
        Q_EMIT ChatNotificationFeed::instance().saved(id, fields);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Each save restores what was on screen when it began, and leaves earlier saves counted.
        m_values = std::move(before);
        Q_EMIT valuesChanged();
        ChatShell::instance().showError(chat::errorText(e));
    }
}

} // namespace velto::chat
