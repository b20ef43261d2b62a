/*
 * Holds the record of one location and its linked projects, and turns them into display maps for
 * QML. Setting an id starts a load, whose answer goes through apply(); a saved form and a
 * successful link feed their answers into the same method, so these paths replace the record and
 * the project list together. Unlinking reloads instead, and deleting asks the page to close. The
 * network work runs in detached coroutines, which watch this object through a QPointer because the
 * page can go away while a request is pending. Nearly every property shares the one changed
 * signal.
 */
#include "features/center/operational/location_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_variant.h"
#include "core/ui/external_links.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/operational/link_projects_state.h"
#include "features/center/operational/location_form_state.h"
#include "features/center/operational/project_locations.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace ops = velto::center::operational;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {
namespace {

// Reads one key as text. The contains() check has to come first: operator[] on a const Json has
// undefined behaviour for a missing key. A missing key or a record that is not an object hands
// fmt::s a null Json instead.
QString detailField(const Json &record, const char *key)
{
    return fmt::s(record.is_object() && record.contains(key) ? record[key] : Json());
}

} // namespace

LocationDetailState::LocationDetailState(QObject *parent)
    : LocationDetailState(CenterApi::instance(), parent)
{}

LocationDetailState::LocationDetailState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    // Permissions are asked of the api on each read and not stored here, so a session change must
    // re-announce the properties; canEdit, canDelete and the empty text in view() depend on it.
    connect(&m_api, &CenterApi::sessionChanged, this, &LocationDetailState::changed);
}

// Defined here, where nlohmann/json.hpp is included, so that the unique_ptr to the record destroys
// a complete type.
LocationDetailState::~LocationDetailState() = default;

void LocationDetailState::setLocationId(const QString &id)
{
    // Setting the same id again does not trigger another request; reload() is the way to refresh
    // it.
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT locationIdChanged();
    reload();
}

QString LocationDetailState::path() const
{
    // The id is encoded as a single path segment. load(), unlink(), remove() and link() all build
    // on this path.
    return u"/operational/project-locations/"_s + core::pathSegment(m_id);
}

// A held record wins over any failure. Without one, m_failedOnce keeps the answer at "failed"
// during a retry, when load() has already emptied m_failure.
QString LocationDetailState::phase() const
{
    if (m_location)
        return u"ready"_s;
    return m_failedOnce || !m_failure.isEmpty() ? u"failed"_s : u"loading"_s;
}

QVariantMap LocationDetailState::failure() const
{
    // With nothing stored, the fallback below is returned in the loading and ready phases too, so
    // phase() and not this map tells whether a load failed.
    if (!m_failure.isEmpty())
        return m_failure;
    // A retry clears the error first: the view says what is missing meanwhile.
    return failureMap(std::make_exception_ptr(std::runtime_error("Lokasi tidak ditemukan")));
}

bool LocationDetailState::canEdit() const
{
    return m_api.can(u"operational:location:edit"_s);
}

bool LocationDetailState::canDelete() const
{
    return m_api.can(u"operational:location:delete"_s);
}

// Expects an object, since value() throws on any other Json type. Setting m_location is what moves
// phase() to "ready", and both members are replaced before the single changed signal, so a
// listener does not see a new record beside the old projects.
void LocationDetailState::apply(const Json &answer)
{
    m_location = std::make_unique<Json>(CenterApi::map(answer.value("location", Json())));
    m_projects = CenterApi::rows(answer.value("projects", Json()));
    Q_EMIT changed();
}

// Fetches the record and applies it. The exception is stored rather than handled in the catch
// block, so that success and failure both pass the check that this object still exists before any
// member is touched.
QCoro::Task<> LocationDetailState::load()
{
    m_failure.clear();
    Q_EMIT changed();
    QPointer<LocationDetailState> self(this);
    std::exception_ptr failure;
    Json answer;
    try {
        answer = co_await m_api.obj(path());
    } catch (...) {
        failure = std::current_exception();
    }
    // The object may have been destroyed during the await; from here on members are reachable only
    // because this check passed.
    if (!self)
        co_return;
    m_loading = false;
    if (failure) {
        // With the location shown, a failed reload leaves it as it was.
        if (!m_location) {
            m_failure = failureMap(failure);
            m_failedOnce = true;
        }
        Q_EMIT changed();
        co_return;
    }
    apply(answer);
}

void LocationDetailState::reload()
{
    // With no id there is no record to ask for, so clearing the id sends nothing.
    if (!m_id.isEmpty())
        core::detach(load(), lcCenter(), "project location load");
}

// Builds the texts of the page anew on each read. It is empty until a record is held, so QML must
// cope with missing keys while loading or failed.
QVariantMap LocationDetailState::view() const
{
    if (!m_location)
        return {};
    const Json &l = *m_location;
    const auto point = ops::locationCoords(l);
    // A radius that does not read as a number is shown as 0.
    const auto radius = fmt::number(l.value("radius_meters", Json())).value_or(0);
    const bool edit = canEdit();
    return {
        {u"name"_s, detailField(l, "name")},
        {u"institution"_s, detailField(l, "institution")},
        {u"address"_s, detailField(l, "address")},
        {u"place"_s, ops::locationPlace(l)},
        {u"active"_s, ops::locationActive(l)},
        {u"radius"_s, u"Radius "_s + fmt::numFmt(radius) + u" m"_s},
        {u"point"_s, point.has_value()},
        {u"pointText"_s,
         point ? ops::coordText(point->first, point->second) : u"Koordinat belum diatur"_s},
        {u"notes"_s, detailField(l, "notes")},
        {u"created"_s, fmt::fmtDateTime(detailField(l, "created_at"))},
        {u"updated"_s, fmt::fmtDateTime(detailField(l, "updated_at"))},
        {u"projectsTitle"_s, u"Projek di lokasi ini · "_s + QString::number(m_projects.size())},
        {u"emptyText"_s,
         edit
             ? u"Belum ada projek. Ketuk \"Tautkan\" untuk menghubungkan projek yang berlokasi di sini."_s
             : u"Belum ada projek di lokasi ini."_s},
    };
}

// Keeps the order of m_projects. A project without a deadline gets "Tanpa tenggat", any other
// "Tenggat " followed by the formatted day.
QVariantList LocationDetailState::projects() const
{
    QVariantList out;
    for (const Json &p : m_projects) {
        const QString deadline = detailField(p, "deadline");
        out.append(QVariantMap{{u"id"_s, detailField(p, "id")},
                               {u"name"_s, detailField(p, "name")},
                               {u"status"_s, detailField(p, "status")},
                               {u"priority"_s, detailField(p, "priority")},
                               {u"deadline"_s, deadline.isEmpty()
                                                   ? u"Tanpa tenggat"_s
                                                   : u"Tenggat "_s + fmt::fmtDay(deadline)}});
    }
    return out;
}

void LocationDetailState::openMap(bool navigate) const
{
    if (!m_location)
        return;
    // The navigate flag only changes the url that webMapUrl builds. An invalid url is dropped
    // without a message.
    const QUrl url = ops::webMapUrl(ops::mapQuery(*m_location), navigate);
    if (url.isValid())
        (void)core::openExternal(url.toString(QUrl::FullyEncoded));
}

void LocationDetailState::copyCoords()
{
    // Without a record or without a usable point nothing is copied and no toast appears.
    const auto point = m_location ? ops::locationCoords(*m_location) : std::nullopt;
    if (!point)
        return;
    // The two numbers are joined by a bare comma, so latitude -6.2 and longitude 106.8 should read
    // as one pair with the latitude first.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(ops::shortestNumber(point->first) + u',' +
                           ops::shortestNumber(point->second));
    Q_EMIT toast(u"Koordinat disalin"_s, false);
}

// The question to show before unlink(). It looks the name up in the loaded list, and an id that is
// not there gives an empty string.
QString LocationDetailState::unlinkMessage(const QString &projectId) const
{
    for (const Json &p : m_projects)
        if (detailField(p, "id") == projectId)
            return u"\""_s + detailField(p, "name") +
                   u"\" tidak lagi terhubung ke lokasi ini. Projeknya sendiri tidak dihapus."_s;
    return {};
}

void LocationDetailState::unlink(const QString &projectId)
{
    QPointer<LocationDetailState> self(this);
    QPointer<CenterApi> api(&m_api);
    // Built before the coroutine starts, so the request keeps its target even if the id changes or
    // this object goes away meanwhile.
    const QString target = path() + u"/projects/"_s + core::pathSegment(projectId);
    // The lambda captures nothing and takes its state by value: parameters are copied into the
    // coroutine frame, while captures would live in the closure, which is gone once unlink()
    // returns.
    auto run = [](QPointer<LocationDetailState> self, QPointer<CenterApi> api,
                  QString target) -> QCoro::Task<> {
        Toast toast = [self](const QString &message, bool bad) {
            if (self)
                Q_EMIT self->toast(message, bad);
        };
        // A named action: the temporaries of an awaited call are destroyed twice by this
        // compiler's coroutines.
        std::function<QCoro::Task<>()> action = [api, target]() -> QCoro::Task<> {
            // The request does not depend on this screen. If the api it was started with has been
            // destroyed, the shared instance is used.
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.del(target);
        };
        QPointer<QObject> screen(self.data());
        std::optional<QString> success = u"Projek dilepas"_s;
        const bool ok = co_await runAction(screen, std::move(action), std::move(success), toast);
        // The project list is not edited locally; a successful unlink fetches it again, so the
        // page shows the server's state.
        if (ok && self)
            self->reload();
    };
    core::detach(run(self, api, target), lcCenter(), "project location unlink");
}

// The second sentence is added only when projects are linked. For a location named "Gudang" with 3
// projects the text is: Lokasi "Gudang" akan dihapus. 3 projek yang tertaut akan dilepas dari
// lokasi ini.
QString LocationDetailState::deleteMessage() const
{
    QString message = u"Lokasi \""_s + (m_location ? detailField(*m_location, "name") : QString()) +
                      u"\" akan dihapus."_s;
    if (!m_projects.empty())
        message += u" "_s + QString::number(m_projects.size()) +
                   u" projek yang tertaut akan dilepas dari lokasi ini."_s;
    return message;
}

// Works like unlink(), with state passed as parameters so that it survives the return of this
// method.
void LocationDetailState::remove()
{
    QPointer<LocationDetailState> self(this);
    QPointer<CenterApi> api(&m_api);
    const QString target = path();
    auto run = [](QPointer<LocationDetailState> self, QPointer<CenterApi> api,
                  QString target) -> QCoro::Task<> {
        Toast toast = [self](const QString &message, bool bad) {
            if (self)
                Q_EMIT self->toast(message, bad);
        };
        // A named action: the temporaries of an awaited call are destroyed twice by this
        // compiler's coroutines.
        std::function<QCoro::Task<>()> action = [api, target]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.del(target);
        };
        QPointer<QObject> screen(self.data());
        std::optional<QString> success = u"Lokasi dihapus"_s;
        const bool ok = co_await runAction(screen, std::move(action), std::move(success), toast);
        // There is no record left to reload after a delete, so the page is asked to close. On
        // failure it stays open with its data.
        if (ok && self)
            Q_EMIT self->closeRequested();
    };
    core::detach(run(self, api, target), lcCenter(), "project location delete");
}

void LocationDetailState::edit()
{
    if (!m_location)
        return;
    // At most one form exists at a time. m_form is a QPointer, so it reads as null if the form is
    // already gone, and deleting null does nothing.
    delete m_form;
    m_form = new LocationFormState(m_api, *m_location, this);
    QPointer<LocationDetailState> self(this);
    // Connected before the form is handed out, so no save is missed. The answer comes back as a
    // variant map and must have the shape apply() reads, with "location" and "projects".
    connect(m_form, &LocationFormState::saved, this, [self](const QVariantMap &answer) {
        if (self)
            self->apply(core::fromVariant(answer));
    });
    Q_EMIT formRequested(m_form);
}

// Replaces any earlier sheet with a new one, given the ids linked at this moment. Passing this as
// parent frees the sheet with the page and keeps the QML engine from taking ownership of the
// returned pointer.
LinkProjectsState *LocationDetailState::linkPicker()
{
    QStringList linked;
    for (const Json &p : m_projects)
        linked << detailField(p, "id");
    delete m_linker;
    m_linker = new LinkProjectsState(m_api, linked, m_id, this);
    return m_linker;
}

void LocationDetailState::link(const QStringList &projectIds)
{
    if (projectIds.isEmpty())
        return;
    QPointer<LocationDetailState> self(this);
    QPointer<CenterApi> api(&m_api);
    const QString target = path() + u"/projects"_s;
    const QString message = QString::number(projectIds.size()) + u" projek ditautkan"_s;
    auto run = [](QPointer<LocationDetailState> self, QPointer<CenterApi> api, QString target,
                  QStringList ids, QString message) -> QCoro::Task<> {
        Toast toast = [self](const QString &text, bool bad) {
            if (self)
                Q_EMIT self->toast(text, bad);
        };
        // Carries the response out of the action, which itself returns nothing. It is shared
        // because both the action and this coroutine hold it.
        auto answer = std::make_shared<Json>();
        // A named action: the temporaries of an awaited call are destroyed twice by this
        // compiler's coroutines.
        std::function<QCoro::Task<>()> action = [api, target, ids, answer]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            Json body = Json::object();
            body["project_ids"] = Json::array();
            for (const QString &id : ids)
                body["project_ids"].push_back(id.toStdString());
            *answer = co_await client.post(target, std::move(body));
        };
        QPointer<QObject> screen(self.data());
        std::optional<QString> success = message;
        co_await runAction(screen, std::move(action), std::move(success), toast);
        // The Json stays null if the post throws, so a failed link leaves the page as it was.
        // After a success the response already holds the new list and no reload is needed.
        if (self && answer->is_object())
            self->apply(*answer);
    };
    core::detach(run(self, api, target, projectIds, message), lcCenter(), "project location link");
}

// Builds a picker whose search runs on the server. The spec may outlive the api it was made with,
// so the closure holds a QPointer and falls back to the shared instance.
std::shared_ptr<const PickerSpec> pickProjectLocation(CenterApi &api, bool allowClear)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Pilih lokasi projek"_s;
    spec->allowClear = allowClear;
    QPointer<CenterApi> client(&api);
    spec->search = [client](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &center = client ? *client : CenterApi::instance();
        CenterQuery q;
        q.emplace_back(u"search"_s, query.trimmed().toStdString());
        // Only the first page is requested, so at most 50 rows are asked for; a longer list has to
        // be narrowed by the search text.
        q.emplace_back(u"page"_s, 1);
        q.emplace_back(u"per_page"_s, 50);
        q.emplace_back(u"active"_s, "true");
        const CenterPage page =
            co_await center.page(u"/operational/project-locations"_s, std::move(q));
        std::vector<PickItem> items;
        for (const Json &row : page.rows) {
            PickItem item;
            item.id = detailField(row, "id");
            item.name = detailField(row, "name");
            QStringList parts;
            // Empty parts are skipped before joining, so a row with only a city shows the city
            // alone, without a stray separator.
            for (const char *key : {"institution", "city"})
                if (const QString part = detailField(row, key); !part.isEmpty())
                    parts << part;
            item.subtitle = parts.join(u" · "_s);
            // The whole row travels with the item, so whoever picks it can read more than the name
            // and subtitle.
            item.raw = core::toVariant(row).toMap();
            items.push_back(std::move(item));
        }
        co_return items;
    };
    return spec;
}

} // namespace velto::center

#include "moc_location_detail_state.cpp"
