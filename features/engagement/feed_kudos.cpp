/*
 * Builds the map a kudos card is drawn from, putting defaults in place of a missing template,
 * recipient name or message; the QML entry converts its map to JSON and uses the same builder.
 */
#include "features/engagement/feed_kudos.h"

#include "core/json_variant.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_people.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

QVariantMap feedKudosCard(const Json &kudos, const QString &fallbackMessage)
{
    const KudosTemplate look = KudosTemplate::opt(at(kudos, "template")).value_or(KudosTemplate{});
    QVariantList people;
    QStringList labels;
    for (const Json &map : jmaps(at(kudos, "recipients"))) {
        const std::optional<QString> username = jopt(at(map, "username"));
        EPerson person;
        person.sub = jstr(at(map, "sub"));
        // The avatar's name prefers the name over the user name, whereas the label below prefers
        // the user name.
        person.name = jopt(at(map, "name")).value_or(username.value_or(u"Rekan"_s));
        people.append(person.toVariant());
        if (username) {
            labels.append(u"@"_s + *username);
        } else {
            const QString name = jstr(at(map, "name"), u"Rekan"_s);
            // Without a user name the label is only the first word of the name, or "Rekan" when
            // there is no name either.
            labels.append(name.split(u' ').value(0));
        }
    }
    const Json &message = at(kudos, "message");
    // Only a null message gives way to the caption; an empty text in the map does not.
    return {{u"template"_s, look.toVariant()},
            {u"message"_s, message.is_null() ? fallbackMessage : jstr(message)},
            {u"values"_s, jstrs(at(kudos, "values"))},
            {u"recipients"_s, people},
            {u"recipientsLabel"_s, recipientsLabel(labels)},
            {u"kudosId"_s, jopt(at(kudos, "kudosId")).value_or(QString())}};
}

QVariantMap FeedKudos::card(const QVariantMap &kudos, const QString &fallbackMessage)
{
    return feedKudosCard(core::fromVariant(kudos), fallbackMessage);
}

} // namespace velto::engage
