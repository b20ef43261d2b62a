#include "features/center/operational/link_projects_state.h"

#include "core/async.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {
namespace {

QString linkField(const Json &record, const char *key)
{
    return fmt::s(record.is_object() && record.contains(key) ? record[key] : Json());
}

} // namespace

LinkProjectsState::LinkProjectsState(CenterApi &api, QStringList linked, QString locationId,
                                     QObject *parent)
    : QObject(parent), m_api(api), m_linked(std::move(linked)), m_locationId(std::move(locationId))
{
    search({});
}

QString LinkProjectsState::placeholder() const
{
    if (!m_failure.isEmpty())
        return u"error"_s;
    if (!m_rows)
        return u"skeleton"_s;
    return m_rows->empty() ? u"empty"_s : QString();
}

QVariantList LinkProjectsState::rows() const
{
    QVariantList out;
    if (!m_rows)
        return out;
    for (const Json &project : *m_rows) {
        const QString id = linkField(project, "id");
        const QString at = linkField(project, "location_id");
        const bool linked = m_linked.contains(id);
        QString subtitle;
        QString tone = u"muted"_s;
        if (linked) {
            subtitle = u"Sudah tertaut ke lokasi ini"_s;
        } else if (!at.isEmpty() && at != m_locationId) {
            const QString place = linkField(project, "location_name");
            subtitle = u"Saat ini di "_s + (place.isEmpty() ? u"lokasi lain"_s : place) +
                       u" — akan dipindah"_s;
            tone = u"warn"_s;
        } else {
            subtitle = fmt::statusLabel(linkField(project, "status"));
        }
        out.append(QVariantMap{{u"id"_s, id},
                               {u"name"_s, linkField(project, "name")},
                               {u"subtitle"_s, subtitle},
                               {u"subtitleTone"_s, tone},
                               {u"linked"_s, linked},
                               {u"checked"_s, linked || m_picked.contains(id)},
                               {u"priority"_s, linkField(project, "priority")}});
    }
    return out;
}

QString LinkProjectsState::subtitle() const
{
    return m_picked.isEmpty() ? u"Pilih satu atau beberapa projek"_s
                              : QString::number(m_picked.size()) + u" dipilih"_s;
}

QString LinkProjectsState::buttonText() const
{
    return m_picked.isEmpty() ? u"Pilih projek"_s
                              : u"Tautkan "_s + QString::number(m_picked.size()) + u" projek"_s;
}

void LinkProjectsState::search(const QString &query)
{
    core::detach(run(query.trimmed()), lcCenter(), "link projects search");
}

void LinkProjectsState::retry()
{
    search(m_query);
}

void LinkProjectsState::toggle(const QString &projectId)
{
    // A project already linked here stays ticked and is never sent again.
    if (m_linked.contains(projectId))
        return;
    if (!m_picked.removeOne(projectId))
        m_picked.append(projectId);
    Q_EMIT changed();
}

void LinkProjectsState::clear()
{
    m_picked.clear();
    Q_EMIT changed();
}

QCoro::Task<> LinkProjectsState::run(QString query)
{
    m_query = query;
    const quint64 sequence = ++m_sequence;
    QPointer<LinkProjectsState> self(this);
    std::exception_ptr failure;
    CenterPage page;
    try {
        CenterQuery q;
        q.emplace_back(u"search"_s, query.toStdString());
        q.emplace_back(u"page"_s, 1);
        q.emplace_back(u"per_page"_s, 50);
        page = co_await m_api.page(u"/operational/projects"_s, std::move(q));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || sequence != m_sequence)
        co_return;
    if (failure) {
        m_failure = failureMap(failure);
    } else {
        m_failure.clear();
        m_rows = std::make_unique<std::vector<Json>>(std::move(page.rows));
    }
    Q_EMIT changed();
}

} // namespace velto::center

#include "moc_link_projects_state.cpp"
