#include "core/notifications/notification_center.h"

#include "core/api/vov_oda.h"
#include "core/logging.h"
#include "core/session_scope.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

NotificationCenter::NotificationCenter(VovOda &api, QObject *parent) : QObject(parent), m_api(api)
{}

NotificationCenter &NotificationCenter::instance()
{
    static NotificationCenter center(VovOda::instance());
    static const bool scoped = [] {
        SessionScope::instance().add(u"notification_center"_s, [] { center.setUnread(0); });
        return true;
    }();
    (void)scoped;
    return center;
}

void NotificationCenter::setUnread(int count)
{
    count = std::max(count, 0);
    if (m_unread == count)
        return;
    m_unread = count;
    Q_EMIT unreadChanged();
}

QCoro::Task<> NotificationCenter::refreshCount()
{
    QPointer<NotificationCenter> self(this);
    try {
        const Json answer = co_await m_api.get(u"/notifications/unread-count"_s);
        if (!self)
            co_return;
        int count = 0;
        if (answer.is_object() && answer.contains("unread") && answer["unread"].is_number())
            count = int(std::lround(answer["unread"].get<double>()));
        setUnread(count);
    } catch (const std::exception &e) {
        qCDebug(lcNotifs) << "unread count not loaded:" << e.what();
    }
}

} // namespace velto::core

#include "moc_notification_center.cpp"
