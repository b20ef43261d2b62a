/*
 * Decodes engagement JSON into plain value types and turns those into variant maps for the views.
 * Each fromJson() fills gaps with defaults, so a reply with missing members still gives something
 * to draw, while the opt() forms return nothing for a value that is not an object. EngageContext
 * and Kudos are built from the smaller types, and their toVariant() and fromJson() calls go down
 * through them. Labels, icons, initials and text colours are derived here, so a view gets them
 * ready made.
 */
#include "features/engagement/engage_people.h"

#include "core/api/auth_image_provider.h"
#include "core/json_variant.h"
#include "features/engagement/engage_json.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

namespace {

// Splits on runs of whitespace and drops empty parts, so no returned word is empty;
// personInitials() relies on that when it reads front(). A blank name gives an empty list.
QStringList words(const QString &name)
{
    // Compiled once: a wall of kudos asks for every sender's and recipient's words.
    static const QRegularExpression spaces(u"\\s+"_s);
    return name.trimmed().split(spaces, Qt::SkipEmptyParts);
}

// Gives "#rrggbb" without alpha, so white becomes "#ffffff".
QString colorText(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

} // namespace

EPerson EPerson::fromJson(const Json &value)
{
    // at() reads nothing from a value that is not an object, so no copy is needed.
    const Json &map = value;
    EPerson person;
    person.sub = jstr(at(map, "sub"));
    person.name = jstr(at(map, "name"), u"Rekan"_s);
    person.picture = jopt(at(map, "picture"));
    person.department = jopt(at(map, "department"));
    person.project = jopt(at(map, "project"));
    // Anything but an object is stored as an empty object, so raw can be searched for members
    // without a type check first.
    person.raw = map.is_object() ? map : Json::object();
    return person;
}

// Tells an absent person from an unnamed one: fromJson() would turn null into a person called
// "Rekan".
std::optional<EPerson> EPerson::opt(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

QList<EPerson> EPerson::list(const Json &value)
{
    QList<EPerson> people;
    eachMap(value, [&](const Json &map) { people.append(fromJson(map)); });
    return people;
}

namespace {

QString personFirstWord(const QStringList &pieces)
{
    return pieces.isEmpty() ? QString() : pieces.first();
}

// Takes the first two words only: "budi santoso putra" gives "BS", and a name without words gives
// "?".
QString personInitials(const QStringList &pieces)
{
    QString result;
    // The first character, whole: a name that begins with a character outside the basic plane
    // (an emoji, a historic script) keeps both halves of it.
    for (qsizetype i = 0; i < pieces.size() && i < 2; ++i)
        result += pieces[i].left(pieces[i].front().isHighSurrogate() ? 2 : 1).toUpper();
    return result.isEmpty() ? u"?"_s : result;
}

} // namespace

QString EPerson::firstName() const
{
    return personFirstWord(words(name));
}

QString EPerson::initials() const
{
    return personInitials(words(name));
}

QString EPerson::subtitle() const
{
    // With neither part present the join gives an empty string, and with one there is no
    // separator.
    QStringList parts;
    if (department)
        parts << *department;
    if (project)
        parts << *project;
    return parts.join(u" · "_s);
}

QVariantMap EPerson::toVariant() const
{
    const QString address = picture.value_or(QString());
    // Only the program's own origin gets the token; any other picture is fetched plainly.
    const QString source = address.isEmpty()     ? QString()
                           : sendsToken(address) ? core::AuthImageProvider::sourceFor(address)
                                                 : address;
    // The name is split once for both of its forms.
    const QStringList pieces = words(name);
    return {{u"sub"_s, sub},
            {u"name"_s, name},
            {u"firstName"_s, personFirstWord(pieces)},
            {u"initials"_s, personInitials(pieces)},
            {u"subtitle"_s, subtitle()},
            {u"picture"_s, address},
            {u"pictureSource"_s, source}};
}

// An unknown type is returned as its own label, so a new type still shows some text.
QString audienceTypeLabel(const QString &type)
{
    static const QHash<QString, QString> labels = {
        {u"company"_s, u"Seluruh perusahaan"_s}, {u"internal"_s, u"Semua internal"_s},
        {u"department"_s, u"Departemen"_s},      {u"project"_s, u"Projek"_s},
        {u"conversation"_s, u"Grup VeChat"_s},   {u"project_staff"_s, u"Semua pegawai projek"_s},
        {u"people"_s, u"Orang tertentu"_s}};
    return labels.value(type, type);
}

// Unknown types get the general "groups_2" glyph.
QString audienceIcon(const QString &type)
{
    static const QHash<QString, QString> icons = {
        {u"company"_s, u"business"_s},       {u"internal"_s, u"public"_s},
        {u"department"_s, u"apartment"_s},   {u"project"_s, u"work_outline"_s},
        {u"conversation"_s, u"forum"_s},     {u"project_staff"_s, u"engineering"_s},
        {u"people"_s, u"person_add_alt_1"_s}};
    return icons.value(type, u"groups_2"_s);
}

Audience Audience::fromJson(const Json &value)
{
    const Json &map = value;
    Audience audience;
    audience.type = jstr(at(map, "type"), u"internal"_s);
    audience.ref = jopt(at(map, "ref"));
    // The type must be read first, because a missing label is made from it: type "project" without
    // a label reads "Projek".
    audience.label = jstr(at(map, "label"), audienceTypeLabel(audience.type));
    return audience;
}

std::optional<Audience> Audience::opt(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

// Sends the type and, when set, the ref. The label stays out, since it is display text that
// fromJson() can derive again from the type.
Json Audience::toJson() const
{
    Json json = {{"type", type.toStdString()}};
    if (ref)
        json["ref"] = ref->toStdString();
    return json;
}

QVariantMap Audience::toVariant() const
{
    return {{u"type"_s, type},
            {u"ref"_s, ref ? QVariant(*ref) : QVariant()},
            {u"label"_s, label},
            {u"icon"_s, icon()}};
}

// The way back from toVariant(). An unset ref arrives as an invalid variant, reads as an empty
// string and so stays unset; the icon is ignored because icon() works it out from the type.
Audience Audience::fromVariant(const QVariantMap &map)
{
    Audience audience;
    audience.type = map.value(u"type"_s, u"internal"_s).toString();
    const QString ref = map.value(u"ref"_s).toString();
    if (!ref.isEmpty())
        audience.ref = ref;
    audience.label = map.value(u"label"_s).toString();
    if (audience.label.isEmpty())
        audience.label = audienceTypeLabel(audience.type);
    return audience;
}

double relativeLuminance(const QColor &color)
{
    // Undoes the sRGB transfer curve, since the weights below apply to linear light. Dark values
    // lie on the curve's straight part, the others on its power part. The weights add up to 1, so
    // black gives 0 and white gives 1.
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

QColor onColorFor(const QColor &from, const QColor &to)
{
    // Averages the two ends of the gradient, because one text colour has to serve the whole card.
    // The default template's ends come to about 0.22 and 0.33, a mean near 0.28, so its text is
    // white; two white ends give 1 and dark ink.
    const double mean = (relativeLuminance(from) + relativeLuminance(to)) / 2;
    return mean > 0.6 ? QColor(0x0B, 0x17, 0x24) : QColor(Qt::white);
}

KudosTemplate KudosTemplate::fromJson(const Json &value)
{
    const Json &map = value;
    // Starts from the default template and replaces it member by member, so an object with only an
    // id keeps the default name, emoji and colours.
    KudosTemplate t;
    t.id = jstr(at(map, "id"), t.id);
    t.name = jstr(at(map, "name"), t.name);
    t.emoji = jstr(at(map, "emoji"), t.emoji);
    t.from = hexColor(jopt(at(map, "from"))).value_or(t.from);
    t.to = hexColor(jopt(at(map, "to"))).value_or(t.to);
    t.accent = hexColor(jopt(at(map, "accent"))).value_or(t.accent);
    return t;
}

std::optional<KudosTemplate> KudosTemplate::opt(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

QColor KudosTemplate::onColor() const
{
    return onColorFor(from, to);
}

QVariantMap KudosTemplate::toVariant() const
{
    return {{u"id"_s, id},
            {u"name"_s, name},
            {u"emoji"_s, emoji},
            {u"from"_s, colorText(from)},
            {u"to"_s, colorText(to)},
            {u"accent"_s, colorText(accent)},
            {u"onColor"_s, colorText(onColor())}};
}

EngageContext EngageContext::fromJson(const Json &object)
{
    EngageContext context;
    context.me = EPerson::fromJson(at(object, "me"));
    // This flag sits inside "me" in the reply, unlike the two rights below, which sit at the top
    // level.
    context.internal = jbool(at(at(object, "me"), "internal"));
    context.canPublishCompany = jbool(at(object, "canPublishCompany"));
    context.canAdmin = jbool(at(object, "canAdmin"));
    for (const Json &map : jmaps(at(object, "audiences")))
        context.audiences.append(Audience::fromJson(map));
    const Json &kudos = at(object, "kudos");
    // Collected apart so that a reply without templates leaves the built-in one in place.
    // templateFor() needs the list to hold at least one entry.
    QList<KudosTemplate> templates;
    for (const Json &map : jmaps(at(kudos, "templates")))
        templates.append(KudosTemplate::fromJson(map));
    if (!templates.isEmpty())
        context.templates = templates;
    context.values = jstrs(at(kudos, "values"));
    return context;
}

// Returns a reference into templates, so it holds only while this context lives and the list is
// unchanged. Without an id, or with an unknown one, the first template is used.
const KudosTemplate &EngageContext::templateFor(const std::optional<QString> &id) const
{
    if (id)
        for (const KudosTemplate &t : templates)
            if (t.id == *id)
                return t;
    return templates.first();
}

Kudos Kudos::fromJson(const Json &value)
{
    const Json &map = value;
    Kudos kudos;
    kudos.id = jstr(at(map, "id"));
    kudos.message = jstr(at(map, "message"));
    kudos.createdAt = jstr(at(map, "createdAt"));
    kudos.from = EPerson::fromJson(at(map, "from"));
    kudos.recipients = EPerson::list(at(map, "recipients"));
    // A kudos without a template object gets the default look, while a missing audience below
    // stays unset.
    kudos.templ = KudosTemplate::opt(at(map, "template")).value_or(KudosTemplate{});
    kudos.values = jstrs(at(map, "values"));
    kudos.audience = Audience::opt(at(map, "audience"));
    kudos.postId = jopt(at(map, "postId"));
    kudos.mine = jbool(at(map, "mine"));
    kudos.toMe = jbool(at(map, "toMe"));
    return kudos;
}

QList<Kudos> Kudos::list(const Json &value)
{
    return recordsWithIds<Kudos>(value);
}

QVariantMap Kudos::toVariant() const
{
    // One pass builds both the full recipient maps for the view and the first names for the short
    // label.
    QVariantList people;
    QStringList names;
    for (const EPerson &p : recipients) {
        people.append(p.toVariant());
        names.append(p.firstName());
    }
    // An absent audience becomes an invalid variant, but an absent postId becomes an empty string,
    // so views must test the two differently.
    return {{u"id"_s, id},
            {u"message"_s, message},
            {u"createdAt"_s, createdAt},
            {u"from"_s, from.toVariant()},
            {u"recipients"_s, people},
            {u"recipientsLabel"_s, recipientsLabel(names)},
            {u"template"_s, templ.toVariant()},
            {u"values"_s, values},
            {u"audience"_s, audience ? QVariant(audience->toVariant()) : QVariant()},
            {u"postId"_s, postId.value_or(QString())},
            {u"mine"_s, mine},
            {u"toMe"_s, toMe}};
}

KudosHighlights KudosHighlights::fromJson(const Json &object)
{
    KudosHighlights h;
    // The month text stands in when the reply carries no label.
    h.label = jstr(at(object, "label"), jstr(at(object, "month")));
    h.total = jint(at(object, "total"));
    // Receivers and givers have the same shape, a count with a person, so one reader serves both;
    // topValues pairs its count with a text instead.
    const auto counts = [](const Json &list) {
        QList<Count> result;
        for (const Json &map : jmaps(list))
            result.append({jint(at(map, "count")), EPerson::fromJson(at(map, "person"))});
        return result;
    };
    h.topReceivers = counts(at(object, "topReceivers"));
    h.topGivers = counts(at(object, "topGivers"));
    for (const Json &map : jmaps(at(object, "topValues")))
        h.topValues.append({jint(at(map, "count")), jstr(at(map, "value"))});
    return h;
}

QString recipientsLabel(const QStringList &names)
{
    if (names.size() <= 3)
        return names.join(u", "_s);
    // Five names give the first three and " +2"; three or fewer are listed in full.
    return names.mid(0, 3).join(u", "_s) + u" +"_s + QString::number(names.size() - 3);
}

} // namespace velto::engage
