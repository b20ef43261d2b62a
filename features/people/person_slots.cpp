/*
 * Keeps one process-wide address for the view in the profile's engagement place and signals when
 * it is set, so bindings follow it.
 */
#include "features/people/person_slots.h"

#include "core/qml_singleton.h"

namespace velto::people {

PersonSlots &PersonSlots::instance()
{
    static auto *slots = new PersonSlots;
    return *slots;
}

PersonSlots *PersonSlots::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<PersonSlots>();
}

void PersonSlots::setEngageSection(const QUrl &view)
{
    m_engageSection = view;
    Q_EMIT changed();
}

} // namespace velto::people

#include "moc_person_slots.cpp"
