/*
 * Works out all the chip shows and does from two sources, the project held by the detail state and
 * the user's permissions, and keeps no copy of the location itself. The changed signal, passed on
 * from the detail state, makes QML read the values again. A tap is resolved by tapAction; an id
 * picked afterwards goes to choose, which hands a different one to save. save writes to the server
 * and, on success, reloads the detail state instead of altering the project locally.
 */
#include "features/center/operational/project_location_link.h"

#include "core/api_path.h"
#include "core/async.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/operational/location_detail_state.h"
#include "features/center/operational/project_detail_state.h"
#include "features/center/operational/project_records.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace ops = velto::center::operational;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

ProjectLocationLink::ProjectLocationLink(QObject *parent)
    : ProjectLocationLink(CenterApi::instance(), parent)
{}

ProjectLocationLink::ProjectLocationLink(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

void ProjectLocationLink::setDetail(ProjectDetailState *detail)
{
    // Setting the same detail again must stop here, or a second connection would be added and each
    // change would be signalled twice.
    if (detail == m_detail)
        return;
    // Cuts every connection from the former detail to this object, so that changes of a project no
    // longer shown do not refresh the chip.
    if (m_detail)
        disconnect(m_detail, nullptr, this, nullptr);
    m_detail = detail;
    if (m_detail)
        // Queued: the chip reads the project while the page is still answering its change.
        connect(m_detail, &ProjectDetailState::changed, this, &ProjectLocationLink::changed,
                Qt::QueuedConnection);
    // Sent at once, besides the queued connection, because the new detail may already hold a
    // project. With a null detail the chip now reads as unlinked.
    Q_EMIT changed();
}

// fromUtf16 gets no length and reads up to the terminating zero, so pass a u"" literal or another
// zero-terminated text.
bool ProjectLocationLink::can(const char16_t *permission) const
{
    return m_api.can(QString::fromUtf16(permission));
}

QString ProjectLocationLink::locationId() const
{
    return m_detail ? fmt::s(m_detail->project().value("location_id", Json())) : QString();
}

QString ProjectLocationLink::label() const
{
    if (!linked())
        return u"Atur lokasi"_s;
    // m_detail needs no check here: linked() is true only for a non-empty location id, and that
    // takes a detail.
    const QString name = fmt::s(m_detail->project().value("location_name", Json()));
    return name.isEmpty() ? u"Lokasi projek"_s : name;
}

// A linked location is shown even to a user who may not edit; without one the chip appears only to
// those who could set it.
bool ProjectLocationLink::shown() const
{
    return linked() || can(u"operational:project:edit");
}

bool ProjectLocationLink::tappable() const
{
    return !tapAction().isEmpty();
}

// The order of the cases matters: a linked location with edit rights gives "menu" even if the user
// may also view it, and view rights alone give "open". A linked location with neither right gives
// "", so the chip is shown but not tappable.
QString ProjectLocationLink::tapAction() const
{
    const bool edit = can(u"operational:project:edit");
    if (linked() && edit)
        return u"menu"_s;
    if (linked() && can(u"operational:location:view"))
        return u"open"_s;
    if (!linked() && edit)
        return u"pick"_s;
    return {};
}

// Only the first row depends on a permission here. The other two rely on tapAction, which answers
// "menu" only when the user may edit.
QVariantList ProjectLocationLink::menu() const
{
    QVariantList rows;
    if (can(u"operational:location:view"))
        rows.append(QVariantMap{{u"id"_s, u"open"_s},
                                {u"label"_s, u"Lihat lokasi"_s},
                                {u"subtitle"_s, u"Peta, navigasi & projek lain di lokasi ini"_s},
                                {u"icon"_s, u"map"_s}});
    rows.append(QVariantMap{
        {u"id"_s, u"pick"_s}, {u"label"_s, u"Ganti lokasi"_s}, {u"icon"_s, u"edit_location"_s}});
    rows.append(QVariantMap{{u"id"_s, u"unlink"_s},
                            {u"label"_s, u"Lepas lokasi"_s},
                            {u"icon"_s, u"location_off"_s},
                            {u"danger"_s, true}});
    return rows;
}

QString ProjectLocationLink::unlinkMessage() const
{
    const QString name =
        m_detail ? fmt::s(m_detail->project().value("location_name", Json())) : QString();
    return u"Projek ini tidak lagi terhubung ke \""_s + (name.isEmpty() ? u"lokasi"_s : name) +
           u"\"."_s;
}

SearchPickerState *ProjectLocationLink::picker()
{
    // Each call replaces the picker, so a pointer from an earlier call is dead after this. The new
    // one reads linked() now, and a later change of the link does not reach it.
    delete m_picker;
    m_picker = new SearchPickerState(pickProjectLocation(m_api, linked()), this);
    return m_picker;
}

// With no location linked, the empty id equals locationId() too, so unlinking twice sends nothing.
// save makes no such comparison and sends whatever it is given.
void ProjectLocationLink::choose(const QString &id)
{
    if (id != locationId())
        save(id);
}

void ProjectLocationLink::save(const QString &id)
{
    if (!m_detail)
        return;
    const QString target = u"/operational/projects/"_s + core::pathSegment(m_detail->projectId());
    // The request can outlast the page, so the coroutine holds guarded pointers and tests them
    // before use.
    QPointer<ProjectLocationLink> self(this);
    QPointer<ProjectDetailState> detail(m_detail);
    QPointer<CenterApi> api(&m_api);
    const QString success = id.isEmpty() ? u"Lokasi dilepas"_s : u"Lokasi projek diatur"_s;
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would live in run, which is gone once save returns.
    auto run = [](QPointer<ProjectLocationLink> self, QPointer<ProjectDetailState> detail,
                  QPointer<CenterApi> api, QString target, QString success,
                  QString id) -> QCoro::Task<> {
        Toast toast = [self](const QString &message, bool bad) {
            if (self)
                Q_EMIT self->toast(message, bad);
        };
        // Named: the temporaries of an awaited call are destroyed twice by this compiler's
        // coroutines.
        std::function<QCoro::Task<>()> action = [api, target, id, detail]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            // The body is built when the action runs, from the project as it stands then, so the
            // PUT carries the other editable fields along with the location.
            Json body =
                detail ? ops::projectBody(ops::editableProject(detail->project())) : Json::object();
            // Set after projectBody so that the chosen id replaces any location the body already
            // has.
            body["location_id"] = id.toStdString();
            co_await client.put(target, std::move(body));
        };
        QPointer<QObject> screen(self.data());
        std::optional<QString> message = success;
        const bool ok = co_await runAction(screen, std::move(action), std::move(message), toast);
        // After a failure the detail is not reloaded, and the chip keeps showing the former
        // location.
        if (ok && detail)
            detail->reload();
    };
    core::detach(run(self, detail, api, target, success, id), lcCenter(), "project location");
}

} // namespace velto::center

#include "moc_project_location_link.cpp"
