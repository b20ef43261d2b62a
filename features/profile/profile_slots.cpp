/*
 * Keeps one instance for the whole program, created on first use and not deleted; storing an
 * address emits changed() so QML bindings read it again.
 */
#include "features/profile/profile_slots.h"

#include "core/qml_singleton.h"

namespace velto::profile {

ProfileSlots &ProfileSlots::instance()
{
    static auto *slots = new ProfileSlots;
    return *slots;
}

ProfileSlots *ProfileSlots::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<ProfileSlots>();
}

void ProfileSlots::setBadgeShelf(const QUrl &view)
{
    m_badgeShelf = view;
    Q_EMIT changed();
}

} // namespace velto::profile

#include "moc_profile_slots.cpp"
