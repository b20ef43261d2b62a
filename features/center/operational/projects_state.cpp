/*
 * Holds the filters of the projects list and reloads it whenever one is set. Each setter stores
 * its value, announces the change and calls refresh, and the page loader then reads the stored
 * filters for its request. The creation form runs beside this: create builds it and hands it out
 * through a signal, and its finished signal reloads the list and asks for the new project to be
 * opened.
 */
#include "features/center/operational/projects_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/project_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {
namespace {

QVariantList optionList(const std::vector<std::pair<QString, QString>> &options)
{
    QVariantList out;
    for (const auto &[value, label] : options)
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

} // namespace

ProjectsState::ProjectsState(QObject *parent) : ProjectsState(CenterApi::instance(), parent) {}

// The loader captures this and reads the filters when a page is requested, so setters need not
// pass them on to the model.
ProjectsState::ProjectsState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api),
      m_list(new PagedListModel(
          [this](int page) -> QCoro::Task<CenterPage> {
              return m_api.page(u"/operational/projects"_s,
                                {{u"search"_s, m_search.toStdString()},
                                 {u"status"_s, m_status.toStdString()},
                                 {u"priority"_s, m_priority.toStdString()},
                                 {u"page"_s, page},
                                 {u"per_page"_s, kPerPage}});
          },
          this))
{
    // Started in the body because the filter members are declared after m_list and do not exist
    // yet while it is being built.
    refresh();
}

QVariantMap ProjectsState::query() const
{
    return {{u"search"_s, m_search}, {u"status"_s, m_status}, {u"priority"_s, m_priority}};
}

QVariantList ProjectsState::statusOptions()
{
    return optionList(operational::projectStatuses());
}

QVariantList ProjectsState::priorityOptions()
{
    return optionList(operational::priorities());
}

bool ProjectsState::canCreate() const
{
    return m_api.can(u"operational:project:create"_s);
}

void ProjectsState::setSearch(const QString &text)
{
    // Stored before the signal and the reload, since both the readers of query and the page loader
    // take the value from the member.
    m_search = text;
    Q_EMIT filterChanged();
    refresh();
}

void ProjectsState::setStatus(const QString &value)
{
    m_status = value;
    Q_EMIT filterChanged();
    refresh();
}

void ProjectsState::setPriority(const QString &value)
{
    m_priority = value;
    Q_EMIT filterChanged();
    refresh();
}

void ProjectsState::refresh()
{
    core::detach(m_list->refresh(), lcCenter(), "projects");
}

// Reads the clock on each call, so a card's overdue mark is as of the moment it was asked for.
QVariantMap ProjectsState::card(const QVariantMap &row)
{
    return operational::projectCard(core::fromVariant(row), core::Clock::instance().now());
}

void ProjectsState::create()
{
    FormPageState::Spec spec;
    spec.title = u"Proyek baru"_s;
    spec.fields = operational::projectFields(false);
    spec.submitLabel = u"Buat proyek"_s;
    QPointer<CenterApi> api(&m_api);
    // The values are taken by copy, so they live in the coroutine while the request is pending. It
    // uses neither this nor the form, and falls back to the shared instance if the given api is
    // gone.
    spec.onSubmit = [api](Json values) -> QCoro::Task<Json> {
        CenterApi &client = api ? *api : CenterApi::instance();
        const QString path = u"/operational/projects"_s;
        Json answer = co_await client.post(path, operational::projectBody(values));
        co_return CenterApi::map(answer);
    };
    // At most one form exists at a time. The QPointer turns null if the form was destroyed
    // elsewhere, and deleting null does nothing.
    delete m_form;
    // The starting values must be among those of projectStatuses and priorities, which are the
    // options of these two required fields.
    auto *form = new FormPageState(std::move(spec),
                                   Json{{"status", "active"}, {"priority", "medium"}}, this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &result) {
        refresh();
        const Json answer = core::fromVariant(result);
        const QString id =
            core::memberText(CenterApi::map(core::memberOf(answer, "project")), "id", QString());
        // An answer without a project id still reloads the list, but no page is opened.
        if (!id.isEmpty())
            Q_EMIT openRequested(id);
    });
    Q_EMIT formRequested(form);
}

} // namespace velto::center

#include "moc_projects_state.cpp"
