#include "core/platform/local_notifications.h"

#include <algorithm>

namespace velto::core {
namespace {

LocalNotifications *g_installed = nullptr;

} // namespace

LocalNotifications &LocalNotifications::instance()
{
    if (g_installed)
        return *g_installed;
    static const std::unique_ptr<LocalNotifications> system = createSystem();
    return *system;
}

void LocalNotifications::setInstance(LocalNotifications *facility)
{
    g_installed = facility;
}

void FakeLocalNotifications::initialise(const NotificationSettings &s, ResponseHandler onResponse)
{
    settings = s;
    m_onResponse = std::move(onResponse);
}

void FakeLocalNotifications::show(int id, const QString &title, const QString &body,
                                  const ToastDetails &details, const QString &payload)
{
    Shown entry{id, title, body, details, payload};
    shown.push_back(entry);
    std::erase_if(m_screen, [id](const Shown &s) { return s.id == id; });
    m_screen.push_back(std::move(entry));
}

QCoro::Task<> FakeLocalNotifications::cancel(int id)
{
    cancelled.push_back(id);
    std::erase_if(m_screen, [id](const Shown &s) { return s.id == id; });
    co_return;
}

QCoro::Task<> FakeLocalNotifications::cancelAll()
{
    ++cancelAllCount;
    m_screen.clear();
    co_return;
}

void FakeLocalNotifications::respond(const NotificationResponse &response)
{
    if (m_onResponse)
        m_onResponse(response);
}

const FakeLocalNotifications::Shown *FakeLocalNotifications::onScreen(int id) const
{
    const auto it =
        std::find_if(m_screen.begin(), m_screen.end(), [id](const Shown &s) { return s.id == id; });
    return it == m_screen.end() ? nullptr : &*it;
}

} // namespace velto::core

#include "moc_local_notifications.cpp"
