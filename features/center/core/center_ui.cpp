#include "features/center/core/center_ui.h"

#include "core/qml_singleton.h"
#include "core/router/route_table.h"
#include "core/ui/external_links.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"

#include <QHash>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::center {

CenterUi &CenterUi::instance()
{
    static CenterUi ui;
    return ui;
}

CenterUi *CenterUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<CenterUi>();
}

QString CenterUi::glyph(const QString &name)
{
    // The kit draws icons as symbol glyphs of the bundled typeface; one table names them.
    static const QHash<QString, QString> glyphs = {
        {u"dashboard_customize"_s, u"\u25A6"_s},
        {u"insights"_s, u"\u2197"_s},
        {u"timelapse"_s, u"\u25D4"_s},
        {u"qr_code_scanner"_s, u"\u25A3"_s},
        {u"inventory_2"_s, u"\u25A4"_s},
        {u"local_shipping"_s, u"\u21C4"_s},
        {u"place"_s, u"\u2316"_s},
        {u"shopping_bag"_s, u"\u25A3"_s},
        {u"notifications_active"_s, u"\u237E"_s},
        {u"article"_s, u"\u2630"_s},
        {u"receipt_long"_s, u"\u2261"_s},
        {u"request_quote"_s, u"\u2234"_s},
        {u"fact_check"_s, u"\u2611"_s},
        {u"badge"_s, u"\u25AD"_s},
        {u"account_tree"_s, u"\u22A4"_s},
        {u"event_repeat"_s, u"\u21BB"_s},
        {u"account_balance_wallet"_s, u"\u25A7"_s},
        {u"payments"_s, u"\u25A5"_s},
        {u"campaign"_s, u"\u25B7"_s},
        {u"query_stats"_s, u"\u2315"_s},
        {u"filter_alt"_s, u"\u25BD"_s},
        {u"chat"_s, u"\u2709"_s},
        {u"draw"_s, u"\u270E"_s},
        {u"mail"_s, u"\u2709"_s},
        {u"forward_to_inbox"_s, u"\u21AA"_s},
        {u"edit_note"_s, u"\u270D"_s},
        {u"settings"_s, u"\u2699"_s},
        {u"location_city"_s, u"\u25A5"_s},
        {u"receipt"_s, u"\u2263"_s},
        {u"business_center"_s, u"\u25A8"_s},
        {u"contact_phone"_s, u"\u260E"_s},
        {u"timeline"_s, u"\u22EF"_s},
        {u"add_card"_s, u"\u229E"_s},
        {u"view_kanban"_s, u"\u25A5"_s},
        {u"notifications"_s, u"\u237E"_s},
        {u"notifications_none"_s, u"\u237E"_s},
        {u"notifications_off"_s, u"\u2300"_s},
        {u"event_busy"_s, u"\u2612"_s},
        {u"task_alt"_s, u"\u2713"_s},
        {u"folder"_s, u"\u25AD"_s},
        {u"pending_actions"_s, u"\u29D6"_s},
        {u"warning_amber"_s, u"\u26A0"_s},
        {u"groups_2"_s, u"\u2687"_s},
        {u"trending_up"_s, u"\u2197"_s},
        {u"lock"_s, u"\u26BF"_s},
        {u"link_off"_s, u"\u2300"_s},
        {u"cloud_sync"_s, u"\u2601"_s},
        {u"open_in_new"_s, u"\u2197"_s},
        {u"chevron_right"_s, u"\u203A"_s},
    };
    return glyphs.value(name, u"\u2022"_s);
}

QString CenterUi::fileUrl(const QString &reference)
{
    return CenterApi::instance().fileUrl(reference);
}

int CenterUi::decodePx(double width, double ratio)
{
    // No width known, or none bounded: the largest decode.
    if (!(width > 0) || !std::isfinite(width))
        return 2048;
    return static_cast<int>(std::lround(std::clamp(width * ratio, 32.0, 2048.0)));
}

QVariantMap CenterUi::promptConfirm(const QString &text, bool required, int minLength)
{
    const PromptOutcome outcome = velto::center::promptConfirm(text, required, minLength);
    return {
        {u"accepted"_s, outcome.accepted}, {u"text"_s, outcome.text}, {u"error"_s, outcome.error}};
}

QString CenterUi::statusLabel(const QString &key)
{
    return fmt::statusLabel(key);
}

QColor CenterUi::statusColor(const QString &key)
{
    return fmt::statusColor(key);
}

QColor CenterUi::tone(const QString &name)
{
    return fmt::tone(name);
}

QString CenterUi::initialsOf(const QString &name)
{
    return fmt::initialsOf(name);
}

QString CenterUi::compactIdr(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return fmt::compactIdr(ok ? std::optional<double>(number) : std::nullopt);
}

void CenterUi::openWeb()
{
    (void)core::openExternal(centerWebUrl());
}

void CenterUi::back()
{
    goBack();
}

QUrl CenterUi::viewFor(const QString &screen)
{
    return core::RouteTable::viewFor(screen);
}

} // namespace velto::center

#include "moc_center_ui.cpp"
