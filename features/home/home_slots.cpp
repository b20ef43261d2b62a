/*
 * Keeps the addresses of the views shown on Home in one object for the whole process. The setters
 * share a single changed signal and emit it without comparing, so one call makes QML read all the
 * slots again, even when the address is the same.
 */
#include "features/home/home_slots.h"

#include "core/qml_singleton.h"

namespace velto::home {

HomeSlots &HomeSlots::instance()
{
    // Made on the first call and never deleted, so references stay valid until the process ends.
    static auto *slots = new HomeSlots;
    return *slots;
}

HomeSlots *HomeSlots::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<HomeSlots>();
}

void HomeSlots::setBanners(const QUrl &view)
{
    m_banners = view;
    Q_EMIT changed();
}

void HomeSlots::setSearchEntry(const QUrl &view)
{
    m_searchEntry = view;
    Q_EMIT changed();
}

void HomeSlots::setEngageToday(const QUrl &view)
{
    m_engageToday = view;
    Q_EMIT changed();
}

void HomeSlots::setPinnedPolls(const QUrl &view)
{
    m_pinnedPolls = view;
    Q_EMIT changed();
}

void HomeSlots::setMailEntry(const QUrl &view)
{
    m_mailEntry = view;
    Q_EMIT changed();
}

void HomeSlots::setHolidayLine(const QUrl &view)
{
    m_holidayLine = view;
    Q_EMIT changed();
}

void HomeSlots::setRenewals(const QUrl &view)
{
    m_renewals = view;
    Q_EMIT changed();
}

} // namespace velto::home

#include "moc_home_slots.cpp"
