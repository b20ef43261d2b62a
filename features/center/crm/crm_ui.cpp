/*
 * Gives QML a singleton that hands links to the system; the result of opening is dropped.
 */
#include "features/center/crm/crm_ui.h"

#include "core/ui/external_links.h"

#include <QQmlEngine>

namespace velto::center::crm {

CrmUi *CrmUi::create(QQmlEngine *, QJSEngine *)
{
    return new CrmUi();
}

void CrmUi::openLink(const QString &link)
{
    (void)core::openExternal(link);
}

} // namespace velto::center::crm

#include "moc_crm_ui.cpp"
