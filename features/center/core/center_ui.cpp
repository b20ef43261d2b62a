/*
 * Gives QML static entry points that forward to the shared formatters, the file addresses,
 * navigation and the route table. The type holds no state of its own. What it adds is small: a
 * substitute for an icon name, limits on the decode width, and the conversion between QML values
 * and the C++ types behind them.
 */
#include "features/center/core/center_ui.h"

#include "core/qml_singleton.h"
#include "core/router/route_table.h"
#include "core/ui/external_links.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"

#include <QClipboard>
#include <QGuiApplication>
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
    // Icons are drawn by the icon font from their names; the few names the bundled font lacks
    // are drawn by its nearest glyph, and an empty name by a neutral dot.
    static const QHash<QString, QString> substitutes = {
        {u"groups_2"_s, u"groups"_s},
    };
    if (name.isEmpty())
        return u"circle"_s;
    // "groups_2" becomes "groups"; a name without an entry comes back unchanged.
    return substitutes.value(name, name);
}

QString CenterUi::fileUrl(const QString &reference)
{
    return CenterApi::instance().fileUrl(reference);
}

// The width test is written as !(width > 0) so that NaN takes the early return together with zero
// and negative widths.
int CenterUi::decodePx(double width, double ratio)
{
    // No width known, or none bounded: the largest decode.
    if (!(width > 0) || !std::isfinite(width))
        return 2048;
    // Width 180 at ratio 2 gives 360, 10 at ratio 1 is raised to 32, and 1500 at ratio 2 is cut
    // from 3000 to 2048.
    return static_cast<int>(std::lround(std::clamp(width * ratio, 32.0, 2048.0)));
}

QVariantMap CenterUi::promptConfirm(const QString &text, bool required, int minLength)
{
    // The namespace is spelled out because inside the class the plain name finds this method, not
    // the free function.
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
    // ok turns false for a value that does not convert, such as undefined or "abc", which is then
    // passed on as no amount; the text "1500" counts as 1500.
    const double number = value.toDouble(&ok);
    return fmt::compactIdr(ok ? std::optional<double>(number) : std::nullopt);
}

void CenterUi::copyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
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
