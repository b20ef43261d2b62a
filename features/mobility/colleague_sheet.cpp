/*
 * Holds the list of colleagues for a picker and narrows it as the user types. load() fetches all
 * people once into m_people, and setQuery() changes only the query. Both emit changed(), after
 * which QML reads rows() again and the search runs over the list in memory, without another
 * request.
 */
#include "features/mobility/colleague_sheet.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/people_match.h"
#include "features/mobility/mobility_api.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

Q_LOGGING_CATEGORY(lcColleagues, "velto.mobility.people")

QString text(const core::Json &object, const char *key)
{
    // The key is tested first because nlohmann's const operator[] must not be used with a missing
    // key. Integers become decimal text, so 42 gives "42"; null, booleans and fractions give the
    // empty text.
    if (!object.is_object() || !object.contains(key))
        return {};
    const core::Json &value = object[key];
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    return {};
}

QString projectName(const core::Json &person)
{
    return person.is_object() && person.contains("project") ? text(person["project"], "name")
                                                            : QString();
}

} // namespace

QVariantList ColleagueSheetState::rows() const
{
    // People are matched by name and also by position, department, code and project. The cut comes
    // after the search, so of 75 matches the first 60 are shown.
    const std::vector<core::Json> found = core::searchPeopleList(
        m_people, m_query, [](const core::Json &p) { return text(p, "name"); },
        [](const core::Json &p) {
            return std::vector<QString>{text(p, "position"), text(p, "department"), text(p, "code"),
                                        projectName(p)};
        });
    QVariantList out;
    for (const core::Json &person : found) {
        if (out.size() == kShown)
            break;
        const QString name = text(person, "name");
        QStringList line;
        // Empty parts are skipped, so a person with only a department gets no stray separator.
        for (const QString &part : {text(person, "position"), text(person, "department")}) {
            if (!part.isEmpty())
                line.append(part);
        }
        out.append(QVariantMap{{u"sub"_s, text(person, "sub")},
                               {u"name"_s, name},
                               {u"initial"_s, name.isEmpty() ? u"?"_s : name.left(1)},
                               {u"line"_s, line.join(u" · "_s)}});
    }
    return out;
}

void ColleagueSheetState::setQuery(const QString &query)
{
    m_query = query;
    Q_EMIT changed();
}

// The query is cleared so that the sheet opens unfiltered. The people of an earlier load stay
// listed until the new answer replaces them, and also if it fails.
void ColleagueSheetState::load()
{
    m_loading = true;
    m_query.clear();
    Q_EMIT changed();
    auto run = [](QPointer<ColleagueSheetState> self) -> QCoro::Task<> {
        try {
            auto fetching = MobilityApi::instance().people();
            std::vector<core::Json> people = co_await std::move(fetching);
            if (!self)
                co_return;
            self->m_people = std::move(people);
            // Cleared before changed(), so that QML does not read a list that is still loading.
            self->m_loading = false;
            Q_EMIT self->changed();
            Q_EMIT self->ready();
        } catch (const std::exception &error) {
            if (!self)
                co_return;
            self->m_loading = false;
            Q_EMIT self->changed();
            const auto *api = dynamic_cast<const core::ApiException *>(&error);
            Q_EMIT self->failed(api ? api->message() : QString::fromUtf8(error.what()));
        }
    };
    core::detach(run(this), lcColleagues(), "load the colleagues");
}

} // namespace velto::mobility
