/*
 * Pure rules between the banner JSON and the screens: one side turns a stored banner into page
 * values, pills and a tap action, the other turns the editor's draft into a request body. The
 * functions keep no state and report no errors; unknown or empty input falls to a default branch
 * instead. Only bannerLinkAction looks beyond its arguments, at the route table and the feature
 * registry.
 */
#include "features/home/banners/banners_model.h"

#include "core/features/feature_registry.h"
#include "core/json_text.h"
#include "core/router/route_table.h"

#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::banners {

std::pair<QColor, QColor> bannerGradient(const QString &theme, const QColor &heroStart,
                                         const QColor &heroEnd)
{
    if (theme == u"orange")
        return {QColor(0xFFEA4A1F), QColor(0xFFF07A3C)};
    if (theme == u"kraft")
        return {QColor(0xFF8F6535), QColor(0xFFC99A5F)};
    if (theme == u"ocean")
        return {QColor(0xFF2456A5), QColor(0xFF4F86D9)};
    if (theme == u"forest")
        return {QColor(0xFF1F8A5B), QColor(0xFF3DB37F)};
    return {heroStart, heroEnd};
}

QVariantMap bannerPage(const core::Json &banner)
{
    const QString title = core::memberText(banner, "title", QString());
    const QString subtitle = core::memberText(banner, "subtitle", QString());
    const QString linkLabel = core::memberText(banner, "linkLabel", QString());
    // Empty parts are left out before joining, so a banner with only the title "Promo" reads
    // "Promo" and not "Promo. ".
    QStringList label;
    for (const QString &part : {title, subtitle})
        if (!part.isEmpty())
            label.append(part);
    return {{u"id"_s, core::memberText(banner, "id", QString())},
            {u"title"_s, title},
            {u"subtitle"_s, subtitle},
            {u"link"_s, core::memberText(banner, "link", QString())},
            {u"linkLabel"_s, linkLabel.isEmpty() ? u"Lihat"_s : linkLabel},
            {u"imageUrl"_s, core::memberText(banner, "imageUrl", QString())},
            {u"theme"_s, core::memberText(banner, "theme", u"ink"_s)},
            {u"accessibleLabel"_s, label.join(u". "_s)}};
}

// The order of the tests matters: empty links do nothing, then anything without a leading slash is
// external, even a bare word such as "chat". Only what remains is checked against the router.
BannerLinkAction bannerLinkAction(const QString &link)
{
    if (link.isEmpty())
        return {};
    if (!link.startsWith(u'/'))
        return {BannerLinkAction::Kind::External, link};
    // A path from data is opened only when it is an in-app location the router can show.
    const auto location = core::RouteTable::parseLocation(link);
    // All three checks must pass: the location parses, the registry resolves it and the router can
    // show it. Otherwise the link comes back as Unknown, with its text kept in target.
    if (!location || !core::FeatureRegistry::resolveRoute({link}) ||
        !core::RouteTable::isRoutable(link))
        return {BannerLinkAction::Kind::Unknown, link};
    // Tab roots are compared without the query, while the target keeps it: if "/chat" is a tab
    // root, "/chat?x=1" also switches tabs instead of being pushed.
    const QString path = link.section(u'?', 0, 0);
    if (core::RouteTable::branchPaths().contains(path))
        return {BannerLinkAction::Kind::Go, link};
    return {BannerLinkAction::Kind::Push, link};
}

QStringList reorderedIds(const QStringList &ids, int from, int to)
{
    QStringList list = ids;
    if (from < 0 || from >= list.size())
        return list;
    // The slot counts positions while the dragged id is still in the list, so moving down loses
    // one once it is taken out. With a, b, c, d, from 0 and to 3, the target becomes 2 and the
    // result is b, c, a, d. Moving up needs no shift: from 3 to 1 gives a, d, b, c.
    if (from < to)
        --to;
    // A slot beyond either end lands on the first or last place. The check of from above has
    // already ruled out an empty list, so the upper bound is at least 0.
    to = std::clamp(to, 0, static_cast<int>(list.size()) - 1);
    list.move(from, to);
    return list;
}

QVariantMap bannerStatusPill(const QString &status)
{
    if (status == u"tayang")
        return {{u"text"_s, u"Tayang"_s}, {u"tone"_s, u"ok"_s}};
    if (status == u"terjadwal")
        return {{u"text"_s, u"Terjadwal"_s}, {u"tone"_s, u"info"_s}};
    if (status == u"berakhir")
        return {{u"text"_s, u"Berakhir"_s}, {u"tone"_s, u"warn"_s}};
    // Every other status, an empty one included, is shown as inactive.
    return {{u"text"_s, u"Nonaktif"_s}, {u"tone"_s, u"neutral"_s}};
}

QString audienceLabel(const QString &audience)
{
    if (audience == u"all")
        return u"Semua"_s;
    if (audience == u"internal")
        return u"Internal"_s;
    if (audience == u"project")
        return u"Tenaga projek"_s;
    return audience;
}

// Only the ending of the name decides, in any letter case; the content is not looked at. Names
// with another ending or none count as JPEG.
QString bannerImageMime(const QString &fileName)
{
    const QString lower = fileName.toLower();
    if (lower.endsWith(u".png"))
        return u"image/png"_s;
    if (lower.endsWith(u".webp"))
        return u"image/webp"_s;
    return u"image/jpeg"_s;
}

QString bannerDataUrl(const QString &mime, const QByteArray &bytes)
{
    return u"data:"_s + mime + u";base64,"_s + QString::fromLatin1(bytes.toBase64());
}

core::Json bannerEditorBody(const BannerDraft &draft)
{
    // An unset time becomes an explicit null, so startsAt and endsAt are present in every body. A
    // set time is converted first: 08:00 local at UTC+7 is sent as 01:00 with a trailing Z.
    const auto utc = [](const std::optional<QDateTime> &time) -> core::Json {
        if (!time)
            return nullptr;
        return core::utf8(time->toUTC().toString(Qt::ISODateWithMs));
    };
    core::Json roles = core::Json::array();
    for (const QString &role : draft.roles)
        roles.push_back(core::utf8(role));
    // Blank pieces are dropped, so "A1, ,B2," gives ["A1", "B2"] and an empty field gives an empty
    // array.
    core::Json projects = core::Json::array();
    for (const QString &piece : draft.projects.split(u','))
        if (const QString project = piece.trimmed(); !project.isEmpty())
            projects.push_back(core::utf8(project));
    core::Json body = core::Json::object();
    body["title"] = core::utf8(draft.title.trimmed());
    body["subtitle"] = core::utf8(draft.subtitle.trimmed());
    body["link"] = core::utf8(draft.link.trimmed());
    body["linkLabel"] = core::utf8(draft.linkLabel.trimmed());
    body["theme"] = core::utf8(draft.theme);
    body["audience"] = core::utf8(draft.audience);
    body["roles"] = roles;
    body["projects"] = projects;
    body["startsAt"] = utc(draft.start);
    body["endsAt"] = utc(draft.end);
    body["active"] = draft.active;
    // A newly picked picture wins over an earlier removal. When neither applies, the body has no
    // picture key at all, which sets "unchanged" apart from "removed".
    if (!draft.imageDataUrl.isEmpty())
        body["image"] = core::utf8(draft.imageDataUrl);
    else if (draft.imageRemoved)
        body["removeImage"] = true;
    return body;
}

// Seconds are cut off, so a picked time starts on the full minute. An invalid day gives an invalid
// result, which the caller has to rule out.
QDateTime bannerPickedTime(const QDate &day, std::optional<QTime> time)
{
    const QTime picked = time ? QTime(time->hour(), time->minute()) : QTime(0, 0);
    return QDateTime(day, picked, Qt::LocalTime);
}

} // namespace velto::home::banners
