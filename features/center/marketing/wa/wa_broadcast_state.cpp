/*
 * Builds the tab list of the WhatsApp console once, in the constructor, from a single permission
 * check. The list does not follow a later change of permissions, which is why the property can be
 * constant.
 */
#include "features/center/marketing/wa/wa_broadcast_state.h"

#include "features/center/core/center_api.h"
#include "features/center/marketing/wa/wa_records.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::wa {

WaBroadcastState::WaBroadcastState(QObject *parent)
    : WaBroadcastState(CenterApi::instance(), parent)
{}

WaBroadcastState::WaBroadcastState(CenterApi &api, QObject *parent) : QObject(parent)
{
    const bool manager = api.can(QString::fromUtf16(kManage));
    const struct
    {
        const char16_t *key;
        const char16_t *label;
        bool managersOnly;
    } all[] = {{u"status", u"Status", false},      {u"send", u"Kirim", true},
               {u"templates", u"Template", false}, {u"schedules", u"Jadwal", true},
               {u"logs", u"Log", false},           {u"config", u"Konfigurasi", true}};
    // The table's order is the order on screen. Without the manage permission the three
    // managersOnly entries drop out, leaving status, templates and logs in that order.
    for (const auto &tab : all)
        if (manager || !tab.managersOnly)
            m_tabs.append(QVariantMap{{u"key"_s, QString::fromUtf16(tab.key)},
                                      {u"label"_s, QString::fromUtf16(tab.label)}});
}

} // namespace velto::center::wa

#include "moc_wa_broadcast_state.cpp"
