/*
 * Keeps the search and filter values of the locations list and feeds them to a paged model, whose
 * loader reads them anew for each page. Every filter setter stores its value and calls refresh,
 * which announces the change and reloads the list. Each page that arrives adds its cities and
 * provinces to two sets, and filterSheet builds its options from these, so it offers only values
 * seen in loaded pages. The remaining methods serve one row's card and map, and the form for a new
 * location.
 */
#include "features/center/operational/project_locations_state.h"

#include "core/async.h"
#include "core/json_variant.h"
#include "core/ui/external_links.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/operational/location_form_state.h"
#include "features/center/operational/project_locations.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace ops = velto::center::operational;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

ProjectLocationsState::ProjectLocationsState(QObject *parent)
    : ProjectLocationsState(CenterApi::instance(), parent)
{}

ProjectLocationsState::ProjectLocationsState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api),
      m_list(new PagedListModel(
          [this](int page) -> QCoro::Task<CenterPage> {
              // Taken before the first suspension and kept in the coroutine's frame, so it can
              // still be tested if this object is gone when the answer comes.
              QPointer<ProjectLocationsState> self(this);
              CenterQuery q;
              q.emplace_back(u"search"_s, m_search.toStdString());
              q.emplace_back(u"active"_s, m_active.toStdString());
              q.emplace_back(u"city"_s, m_city.toStdString());
              q.emplace_back(u"province"_s, m_province.toStdString());
              q.emplace_back(u"page"_s, page);
              q.emplace_back(u"per_page"_s, kPerPage);
              // The members are read before this await; after it they may be touched only behind
              // the check of self. The page is returned in either case.
              CenterPage answer =
                  co_await m_api.page(u"/operational/project-locations"_s, std::move(q));
              if (self)
                  for (const Json &row : answer.rows) {
                      // The sets only grow here: filtering by one city does not take the others
                      // out of the sheet, and a city met again adds nothing. Empty names are left
                      // out because the empty value stands for no filter.
                      if (const QString c = fmt::s(row.value("city", Json())); !c.isEmpty())
                          m_cities.insert(c);
                      if (const QString p = fmt::s(row.value("province", Json())); !p.isEmpty())
                          m_provinces.insert(p);
                  }
              co_return answer;
          },
          this))
{
    // The first load starts with construction, so the owner need not ask for it.
    refresh();
}

// Uses the same names as the request's filters, without the paging values.
QVariantMap ProjectLocationsState::query() const
{
    return {{u"search"_s, m_search},
            {u"active"_s, m_active},
            {u"city"_s, m_city},
            {u"province"_s, m_province}};
}

bool ProjectLocationsState::canCreate() const
{
    return m_api.can(u"operational:location:create"_s);
}

// The text is trimmed but not compared with the former one, so setting the same search again
// reloads the list. The other setters do not compare either.
void ProjectLocationsState::setSearch(const QString &text)
{
    m_search = text.trimmed();
    refresh();
}

void ProjectLocationsState::setActive(const QString &value)
{
    m_active = value;
    refresh();
}

void ProjectLocationsState::setCity(const QString &value)
{
    m_city = value;
    refresh();
}

void ProjectLocationsState::setProvince(const QString &value)
{
    m_province = value;
    refresh();
}

void ProjectLocationsState::refresh()
{
    // Sent before the reload starts, so views bound to the filters show the new choice while the
    // list is still loading.
    Q_EMIT filterChanged();
    core::detach(m_list->refresh(), lcCenter(), "project locations refresh");
}

QVariantList ProjectLocationsState::activeOptions()
{
    return {QVariantMap{{u"value"_s, u"true"_s}, {u"label"_s, u"Aktif"_s}},
            QVariantMap{{u"value"_s, u"false"_s}, {u"label"_s, u"Nonaktif"_s}}};
}

QVariantMap ProjectLocationsState::card(const QVariantMap &row)
{
    return ops::locationCard(core::fromVariant(row));
}

// With nothing to choose from it sends a toast and returns an empty map, so the caller has to
// check the result before showing a sheet.
QVariantMap ProjectLocationsState::filterSheet(bool city)
{
    QStringList values = (city ? m_cities : m_provinces).values();
    // Plain code-unit order: two spellings that differ in case stay two options.
    std::sort(values.begin(), values.end());
    if (values.isEmpty()) {
        Q_EMIT toast(city ? u"Belum ada data kota."_s : u"Belum ada data provinsi."_s, true);
        return {};
    }
    const QString current = city ? m_city : m_province;
    // The first row's empty id clears the filter when it is passed to setCity or setProvince. With
    // "Bandung" set and Bandung and Jakarta known, the rows are "Semua kota", Bandung (selected)
    // and Jakarta.
    QVariantList rows{QVariantMap{{u"id"_s, QString()},
                                  {u"label"_s, city ? u"Semua kota"_s : u"Semua provinsi"_s},
                                  {u"selected"_s, current.isEmpty()}}};
    for (const QString &value : values)
        rows.append(
            QVariantMap{{u"id"_s, value}, {u"label"_s, value}, {u"selected"_s, value == current}});
    return {{u"title"_s, city ? u"Filter kota"_s : u"Filter provinsi"_s}, {u"rows"_s, rows}};
}

void ProjectLocationsState::openMap(const QVariantMap &row, bool navigate)
{
    const QUrl url = ops::webMapUrl(ops::mapQuery(core::fromVariant(row)), navigate);
    // FullyEncoded keeps the escapes of the query; a decoded form could let a "&" in an address
    // split it into two parameters.
    if (url.isValid())
        (void)core::openExternal(url.toString(QUrl::FullyEncoded));
}

void ProjectLocationsState::create()
{
    // One form exists at a time: the former one is deleted along with its connection, so a pointer
    // from an earlier formRequested must no longer be used.
    delete m_form;
    m_form = new LocationFormState(m_api, {}, this);
    QPointer<ProjectLocationsState> self(this);
    connect(m_form, &LocationFormState::saved, this, [self](const QVariantMap &answer) {
        if (!self)
            return;
        // Reloads the model directly instead of through refresh(), since the filters have not
        // changed and filterChanged would be untrue.
        core::detach(self->m_list->refresh(), lcCenter(), "project locations refresh");
        const Json location = CenterApi::map(core::fromVariant(answer.value(u"location"_s)));
        const QString id = fmt::s(location.value("id", Json()));
        // An answer without an id still reloads the list, but no page is opened.
        if (!id.isEmpty())
            Q_EMIT self->openRequested(id);
    });
    // Sent last, once saved is connected, so a save made from the shown form cannot be missed.
    Q_EMIT formRequested(m_form);
}

} // namespace velto::center

#include "moc_project_locations_state.cpp"
