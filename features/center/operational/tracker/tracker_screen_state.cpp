/*
 * Works out once, at construction, which tracker tabs the user's rights open, and provides the
 * panel for a user who has none. The tabs do not follow a later change of rights, in line with the
 * constant property QML reads them through.
 */
#include "features/center/operational/tracker/tracker_screen_state.h"

#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::center {

TrackerScreenState::TrackerScreenState(QObject *parent)
    : TrackerScreenState(CenterApi::instance(), parent)
{}

TrackerScreenState::TrackerScreenState(const CenterApi &api, QObject *parent) : QObject(parent)
{
    // The order here is the order on screen. With only the first and third right the tabs are
    // "mine" and "domains", and two tabs are too few to scroll.
    const std::pair<const char16_t *, std::pair<const char16_t *, const char16_t *>> all[] = {
        {u"operational:tracker:view", {u"mine", u"Saya"}},
        {u"operational:tracker:view_team", {u"team", u"Tim"}},
        {u"operational:tracker:manage_domains", {u"domains", u"Domain"}},
        {u"operational:tracker-reminder:manage", {u"reminders", u"Pengingat"}}};
    for (const auto &[permission, tab] : all)
        if (api.can(QString::fromUtf16(permission)))
            m_tabs.append(QVariantMap{{u"key"_s, QString::fromUtf16(tab.first)},
                                      {u"label"_s, QString::fromUtf16(tab.second)}});
}

QVariantMap TrackerScreenState::forbidden()
{
    // No request is made: the error is built locally because failureMap() takes an exception, the
    // same way a failed load gets its map.
    const CenterError error(403, u"Akses terbatas"_s, u"forbidden"_s);
    return failureMap(std::make_exception_ptr(error));
}

} // namespace velto::center

#include "moc_tracker_screen_state.cpp"
