#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace velto::core {
class VovOda;
}

namespace velto::home::announcements {

// The requests of the company announcements on the main API.
class AnnouncementsApi final
{
public:
    explicit AnnouncementsApi(core::VovOda &api) : m_api(api) {}

    // The process facade over the process client; setInstance replaces it (tests), nullptr
    // restores the default.
    static AnnouncementsApi &instance();
    static void setInstance(AnnouncementsApi *api);

    // GET "/announcements": {"announcements", "canManage", "pending"} (an offline copy carries
    // "_offline" and "_cachedAt").
    QCoro::Task<core::Json> list();
    // POST "/announcements" with the new announcement.
    QCoro::Task<> publish(core::Json body);
    // POST "/announcements/<id>/ack" and "/announcements/<id>/archive" with {}.
    QCoro::Task<> ack(QString id);
    QCoro::Task<> archive(QString id);
    // GET "/announcements/<id>/acks": the "acks" list (empty when missing).
    QCoro::Task<core::Json> acks(QString id);

private:
    core::VovOda &m_api;
};

// Tells every screen that shows announcements (this list, the home feed) that they changed.
class AnnouncementsEvents final : public QObject
{
    Q_OBJECT
public:
    static AnnouncementsEvents &instance();

Q_SIGNALS:
    void changed();

private:
    AnnouncementsEvents() = default;
};

} // namespace velto::home::announcements
