/*
 * Backs the CRM client page and its full activity list. The first state loads one JSON record and
 * derives the header, profile, contacts, activities and leads from it on each read, so replacing
 * that record and emitting changed updates them all. Deletes, lead links and contact promotion run
 * through act() and runAct(), which report by toast and then either reload the record or ask the
 * page to close; forms and the activity sheet report back by signals and slots. The second state
 * pages through the activities with a PagedListModel and starts over when the client or kind
 * changes or a row is deleted. Coroutines check a QPointer after each wait, since the user may
 * leave meanwhile.
 */
#include "features/center/crm/crm_client_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/crm/activity_sheet_state.h"
#include "features/center/crm/crm_records.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/lead_records.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>
#include <QSet>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCrm)

namespace velto::center::crm {
namespace {

// A flag that is missing, null or not a boolean counts as not primary; testing the type first
// keeps get<bool>() from throwing.
bool isPrimary(const Json &contact)
{
    const Json &flag = core::memberOf(contact, "is_primary");
    return flag.is_boolean() && flag.get<bool>();
}

// Shared by both states, so the kinds on the client page and the filter of the full list come from
// the same chips.
QVariantList kindRows()
{
    QVariantList out;
    for (const auto &[value, label] : activityChips())
        out.append(QVariantMap{{u"value"_s, value},
                               {u"label"_s, label},
                               {u"icon"_s, activityIcon(value)},
                               {u"color"_s, activityColor(value)}});
    return out;
}

} // namespace

CrmClientDetailState::CrmClientDetailState(QObject *parent)
    : CrmClientDetailState(CenterApi::instance(), parent)
{}

// The record starts as an empty object rather than a null pointer, so the getters can dereference
// m_detail before the first load. The api is used by reference throughout and has to outlive this
// state.
CrmClientDetailState::CrmClientDetailState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_detail(std::make_unique<Json>(Json::object()))
{}

// Json is a complete type here, which deleting it through the unique_ptr requires.
CrmClientDetailState::~CrmClientDetailState() = default;

// The id must be stored before reload(), as path() reads it. Setting the same id again does not
// fetch; reload() is the way to do that.
void CrmClientDetailState::setClientId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    reload();
}

// The loaded flag is tested first, so a failure can only show before the first successful load.
// With neither a record nor a failure the page is still loading.
QString CrmClientDetailState::phase() const
{
    if (m_loaded)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

// The id is escaped as one path segment, while tail is appended as it is; callers must therefore
// escape the ids they put into it, as deleteActivity() does.
QString CrmClientDetailState::path(const QString &tail) const
{
    return u"/crm/clients/"_s + core::pathSegment(m_id) + tail;
}

void CrmClientDetailState::reload()
{
    if (!m_id.isEmpty())
        core::detach(load(), lcCrm(), "crm client");
}

void CrmClientDetailState::onBlocked()
{
    m_blocked = true;
    Q_EMIT changed();
}

QCoro::Task<> CrmClientDetailState::load()
{
    // Guards both the blocked callback and the code after the wait, either of which may run when
    // the page is already gone.
    QPointer<CrmClientDetailState> self(this);
    try {
        auto request = m_api.obj(path());
        std::function<void()> blocked = [self] {
            if (self)
                self->onBlocked();
        };
        auto guarded = guard(std::move(request), std::move(blocked));
        Json fresh = co_await std::move(guarded);
        // This check has to precede the write to m_detail, which belongs to the state and goes
        // with it.
        if (!self)
            co_return;
        *m_detail = std::move(fresh);
        m_loaded = true;
        m_failure.clear();
    } catch (...) {
        if (!self)
            co_return;
        // A detail already on screen stays; only a page without one shows the failure.
        if (!m_loaded)
            m_failure = failureMap(std::current_exception());
    }
    // Reached after success and failure alike, so the page also hears of a failed first load.
    Q_EMIT changed();
}

// Missing values turn into something showable: no last activity leaves "active" empty, and no
// owner gives "Belum ada penanggung jawab" instead of the "PJ: " prefix with nothing after it.
QVariantMap CrmClientDetailState::header() const
{
    const Json client = CenterApi::map(core::memberOf(*m_detail, "client"));
    const QString type = str(client, "client_type");
    const QString last = str(client, "last_activity_at");
    const QString owner = str(client, "owner_name");
    QStringList tags;
    for (const QString &tag : tagsOf(core::memberOf(client, "tags")))
        tags.append(u"#"_s + tag);
    return {{u"name"_s, str(client, "name")},
            {u"typeLabel"_s, clientTypeLabel(type).toUpper()},
            {u"typeIcon"_s, clientTypeIcon(type)},
            {u"active"_s, last.isEmpty() ? QString() : u"Aktif "_s + ago(last)},
            {u"place"_s, joined({str(client, "sector"), str(client, "city")})},
            {u"owner"_s, owner.isEmpty() ? u"Belum ada penanggung jawab"_s : u"PJ: "_s + owner},
            {u"ownerInitials"_s, fmt::initialsOf(owner)},
            {u"website"_s,
             str(client, "website").isEmpty() ? QString() : webUrl(str(client, "website"))},
            {u"tags"_s, tags}};
}

// The date added does not justify a section by itself: with no address, website or notes the list
// is empty. A client with just a website gets two rows, "Situs web" and "Ditambahkan".
QVariantList CrmClientDetailState::profile() const
{
    const Json client = CenterApi::map(core::memberOf(*m_detail, "client"));
    const QString address = str(client, "address");
    const QString notes = str(client, "notes");
    const QString website = str(client, "website");
    if (address.isEmpty() && notes.isEmpty() && website.isEmpty())
        return {};
    QVariantList rows;
    if (!address.isEmpty())
        rows.append(QVariantMap{{u"label"_s, u"Alamat"_s},
                                {u"value"_s, address},
                                {u"copyable"_s, true},
                                {u"link"_s, QString()}});
    if (!website.isEmpty())
        rows.append(QVariantMap{{u"label"_s, u"Situs web"_s},
                                {u"value"_s, website},
                                {u"copyable"_s, false},
                                {u"link"_s, webUrl(website)}});
    if (!notes.isEmpty())
        rows.append(QVariantMap{{u"label"_s, u"Catatan"_s},
                                {u"value"_s, notes},
                                {u"copyable"_s, false},
                                {u"link"_s, QString()}});
    rows.append(QVariantMap{{u"label"_s, u"Ditambahkan"_s},
                            {u"value"_s, fmt::fmtDay(str(client, "created_at"))},
                            {u"copyable"_s, false},
                            {u"link"_s, QString()}});
    return rows;
}

// Puts primary contacts first and otherwise keeps the record's order: A, B (primary), C becomes B,
// A, C. The sort must stay stable for that, and the comparison must stay false for two primary
// contacts, as std::stable_sort needs a strict ordering. It works on a copy, so m_detail is not
// reordered.
std::vector<Json> CrmClientDetailState::sortedContacts() const
{
    std::vector<Json> rows = CenterApi::rows(core::memberOf(*m_detail, "contacts"));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json &a, const Json &b) { return isPrimary(a) && !isPrimary(b); });
    return rows;
}

QVariantList CrmClientDetailState::contacts() const
{
    QVariantList out;
    for (const Json &row : sortedContacts())
        out.append(contactCard(row, false));
    return out;
}

QVariantList CrmClientDetailState::activities() const
{
    QVariantList out;
    for (const Json &row : CenterApi::rows(core::memberOf(*m_detail, "activities")))
        out.append(activityTile(row, false));
    return out;
}

QVariantList CrmClientDetailState::leads() const
{
    QVariantList out;
    for (const Json &row : CenterApi::rows(core::memberOf(*m_detail, "leads"))) {
        const QString stage = str(row, "pipeline_status");
        // An estimate that can't be read as a number becomes 0, and anything not above 0 shows as
        // an empty text rather than as an amount.
        const double value = fmt::number(core::memberOf(row, "estimated_value")).value_or(0);
        out.append(QVariantMap{{u"id"_s, str(row, "id")},
                               {u"name"_s, str(row, "name")},
                               {u"subtitle"_s, joined({str(row, "company_name"),
                                                       str(row, "created_at").isEmpty()
                                                           ? QString()
                                                           : fmt::fmtDay(str(row, "created_at"))})},
                               {u"stage"_s, labelFor(marketing::leadStatusOptions(), stage)},
                               {u"color"_s, marketing::leadStatusColor(stage)},
                               {u"value"_s, value > 0 ? fmt::compactIdr(value) : QString()}});
    }
    return out;
}

QVariantList CrmClientDetailState::kindOptions() const
{
    return kindRows();
}

bool CrmClientDetailState::canCreate() const
{
    return m_api.can(u"marketing:crm:create"_s);
}

bool CrmClientDetailState::canEdit() const
{
    return m_api.can(u"marketing:crm:edit"_s);
}

bool CrmClientDetailState::canDelete() const
{
    return m_api.can(u"marketing:crm:delete"_s);
}

// Called with whether the closed page changed something; without a change the record is not
// fetched again.
void CrmClientDetailState::pageClosed(bool changed)
{
    if (changed)
        mark();
}

// Records that the client was changed and fetches it anew. The signal goes out at once for the
// flag, and load() emits it again when the new record is in.
void CrmClientDetailState::mark()
{
    m_changed = true;
    Q_EMIT changed();
    reload();
}

// Starts a write without waiting for it. The request comes as a function, so it is first called
// inside runAct(), where a throw on creating it ends in the same error toast as a failed answer.
void CrmClientDetailState::act(std::function<QCoro::Task<Json>()> request, QString done, bool close)
{
    core::detach(runAct(std::move(request), std::move(done), close), lcCrm(), "crm action");
}

QCoro::Task<> CrmClientDetailState::runAct(std::function<QCoro::Task<Json>()> request, QString done,
                                           bool close)
{
    // The function and the texts are by-value parameters and so live in the coroutine frame across
    // the wait; the state itself does not, hence the QPointer.
    QPointer<CrmClientDetailState> self(this);
    try {
        auto sent = request();
        auto guarded = guard(std::move(sent));
        co_await std::move(guarded);
    } catch (...) {
        // A failed write leaves the record and m_changed untouched and does not close the page,
        // even when close was asked for.
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT toast(done, false);
    // After the client itself is deleted there is no record to fetch, so this branch sets the flag
    // directly and skips mark(), whose reload would ask for the deleted client.
    if (close) {
        m_changed = true;
        Q_EMIT closeRequested();
        co_return;
    }
    mark();
}

void CrmClientDetailState::edit()
{
    const Json client = CenterApi::map(core::memberOf(*m_detail, "client"));
    // One form is kept at a time; deleting the former one also drops its finished connection, so
    // it can no longer report here.
    delete m_form;
    auto *form = new FormPageState(clientFormSpec(m_api, client), clientFormInitial(client), this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &result) {
        Q_EMIT toast(u"Klien diperbarui"_s, false);
        m_changed = true;
        // An answer holding "client" is taken as the whole new record, lists included, and spares
        // a request. Any other answer, such as an empty one, leads to a reload.
        const Json answer = core::fromVariant(result);
        if (answer.is_object() && answer.contains("client")) {
            *m_detail = answer;
            Q_EMIT changed();
        } else {
            mark();
        }
    });
    Q_EMIT formRequested(form);
}

QVariantMap CrmClientDetailState::deleteQuestion() const
{
    const QString name = str(CenterApi::map(core::memberOf(*m_detail, "client")), "name");
    return {
        {u"title"_s, u"Hapus klien?"_s},
        {u"message"_s, u"\""_s + name +
                           u"\" beserta kontak dan riwayat aktivitasnya akan dihapus. Lead yang "
                           u"tertaut tidak ikut terhapus."_s}};
}

void CrmClientDetailState::remove()
{
    // The closure holds a guarded pointer and the finished path instead of this, so calling it
    // does not depend on the page. If the api object is gone, the shared instance is used.
    QPointer<CenterApi> api(&m_api);
    const QString target = path();
    // The last argument asks the page to close once the delete has succeeded.
    act([api, target] { return (api ? *api : CenterApi::instance()).del(target); },
        u"Klien dihapus"_s, true);
}

// The sheet receives the contacts as sorted now, primary first, and posts on its own;
// activitySaved() is the step that brings the new entry into this record.
void CrmClientDetailState::addActivity(const QString &kind)
{
    delete m_sheet;
    m_sheet = new ActivitySheetState(m_api, m_id, kind, sortedContacts(), this);
    Q_EMIT activityRequested(m_sheet);
}

void CrmClientDetailState::activitySaved()
{
    Q_EMIT toast(u"Aktivitas dicatat"_s, false);
    mark();
}

void CrmClientDetailState::deleteActivity(const QString &activityId)
{
    if (activityId.isEmpty())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/activities/"_s + core::pathSegment(activityId));
    act([api, target] { return (api ? *api : CenterApi::instance()).del(target); },
        u"Aktivitas dihapus"_s);
}

// Returns a copy, so the result stays valid when a reload replaces the record. An empty id finds
// nothing, even if a contact has no id.
std::optional<Json> CrmClientDetailState::contactById(const QString &contactId) const
{
    for (const Json &contact : sortedContacts())
        if (!contactId.isEmpty() && str(contact, "id") == contactId)
            return contact;
    return std::nullopt;
}

void CrmClientDetailState::addContact()
{
    // Contact forms share m_form with the client form, so opening one discards whichever was open
    // before.
    delete m_form;
    auto *form =
        new FormPageState(contactFormSpec(m_api, m_id, Json::object()), Json::object(), this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this] {
        Q_EMIT toast(u"Kontak ditambahkan"_s, false);
        mark();
    });
    Q_EMIT formRequested(form);
}

// Built from the record and the user's rights at the time of the call. With both rights, a primary
// contact gets edit and delete, and another contact also gets the promotion between them; an
// unknown contact gets no menu.
QVariantList CrmClientDetailState::contactMenu(const QString &contactId) const
{
    const std::optional<Json> contact = contactById(contactId);
    if (!contact)
        return {};
    QVariantList out;
    if (canEdit())
        out.append(QVariantMap{
            {u"id"_s, u"edit"_s}, {u"label"_s, u"Ubah kontak"_s}, {u"icon"_s, u"edit"_s}});
    if (canEdit() && !isPrimary(*contact))
        out.append(QVariantMap{{u"id"_s, u"primary"_s},
                               {u"label"_s, u"Jadikan kontak utama"_s},
                               {u"icon"_s, u"star_outline"_s},
                               {u"color"_s, core::VeltoColors::warn()}});
    if (canDelete())
        out.append(QVariantMap{{u"id"_s, u"delete"_s},
                               {u"label"_s, u"Hapus kontak"_s},
                               {u"icon"_s, u"delete"_s},
                               {u"danger"_s, true}});
    return out;
}

void CrmClientDetailState::contactAction(const QString &contactId, const QString &action)
{
    const QString target = path(u"/contacts/"_s + core::pathSegment(contactId));
    QPointer<CenterApi> api(&m_api);
    if (contactId.isEmpty())
        return;
    // Deleting needs just the id, so it is handled before the lookup and still goes out when the
    // loaded record no longer holds the contact.
    if (action == u"delete"_s) {
        act([api, target] { return (api ? *api : CenterApi::instance()).del(target); },
            u"Kontak dihapus"_s);
        return;
    }
    // Editing and promoting start from the contact as the record holds it now; one that is gone
    // since the menu opened is left alone.
    const std::optional<Json> found = contactById(contactId);
    if (!found)
        return;
    const Json contact = *found;
    if (action == u"edit"_s) {
        delete m_form;
        auto *form = new FormPageState(contactFormSpec(m_api, m_id, contact), contact, this);
        m_form = form;
        connect(form, &FormPageState::finished, this, [this] {
            Q_EMIT toast(u"Kontak diperbarui"_s, false);
            mark();
        });
        Q_EMIT formRequested(form);
    } else if (action == u"primary"_s) {
        // Promotion is a PUT to the contact's own path, with a body made from the copy found
        // above, so a reload in the meantime does not alter what is sent.
        const Json body = contactBody(contact);
        act([api, target, body] { return (api ? *api : CenterApi::instance()).put(target, body); },
            str(contact, "name") + u" jadi kontak utama"_s);
    }
}

void CrmClientDetailState::deleteContact(const QString &contactId)
{
    contactAction(contactId, u"delete"_s);
}

// Builds a picker that searches leads and hides those already linked. The picker belongs to this
// state and is replaced on each call, so a pointer from an earlier call must not be kept.
SearchPickerState *CrmClientDetailState::linkPicker()
{
    // The linked ids are gathered once, when the picker is made, and copied into the search; a set
    // gives a quick lookup for each row found.
    QSet<QString> linked;
    for (const Json &lead : CenterApi::rows(core::memberOf(*m_detail, "leads")))
        linked.insert(str(lead, "id"));
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Tautkan lead"_s;
    QPointer<CenterApi> client(&m_api);
    spec->search = [client, linked](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &api = client ? *client : CenterApi::instance();
        CenterQuery search;
        search.emplace_back(u"search"_s, Json(core::utf8(query)));
        search.emplace_back(u"page"_s, Json(1));
        // Each search asks for page 1 alone and filters afterwards, so fewer rows than 30 can
        // appear: 30 hits with 4 already linked give 26 items.
        search.emplace_back(u"per_page"_s, Json(30));
        const CenterPage page = co_await api.page(u"/marketing/leads"_s, std::move(search));
        std::vector<PickItem> out;
        for (const Json &row : page.rows) {
            const QString id = str(row, "id");
            if (linked.contains(id))
                continue;
            PickItem item;
            item.id = id;
            item.name = str(row, "name");
            const QString stage = str(row, "pipeline_status");
            item.subtitle = joined(
                {str(row, "company_name"),
                 stage.isEmpty() ? QString() : labelFor(marketing::leadStatusOptions(), stage)});
            // The full row travels with the item as a QVariantMap, next to the few fields picked
            // out for display.
            item.raw = core::toVariant(row).toMap();
            out.push_back(std::move(item));
        }
        co_return out;
    };
    delete m_picker;
    m_picker = new SearchPickerState(spec, this);
    return m_picker;
}

// Takes the picked item and sends its id in the body, whereas unlink() puts the id in the path. An
// item without an id sends nothing.
void CrmClientDetailState::link(const QVariantMap &item)
{
    const QString leadId = core::variantText(item, u"id"_s);
    if (leadId.isEmpty())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/leads"_s);
    Json body = Json::object();
    body["lead_id"] = core::utf8(leadId);
    act([api, target, body] { return (api ? *api : CenterApi::instance()).post(target, body); },
        u"Lead ditautkan"_s);
}

void CrmClientDetailState::unlink(const QString &leadId)
{
    if (leadId.isEmpty())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/leads/"_s + core::pathSegment(leadId));
    act([api, target] { return (api ? *api : CenterApi::instance()).del(target); },
        u"Lead dilepas"_s);
}

ClientActivitiesState::ClientActivitiesState(QObject *parent)
    : ClientActivitiesState(CenterApi::instance(), parent)
{}

ClientActivitiesState::ClientActivitiesState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    // The fetch function reads the client and kind through this pointer on each call, so the same
    // model serves every later filter; a change needs just a refresh, not a new model.
    QPointer<ClientActivitiesState> self(this);
    m_list = new PagedListModel(
        [self, &api](int page) -> QCoro::Task<CenterPage> {
            // Both values are read before the wait, so one request can't mix an old client with a
            // new kind.
            const QString id = self ? self->m_id : QString();
            CenterQuery query;
            query.emplace_back(u"page"_s, Json(page));
            query.emplace_back(u"per_page"_s, Json(30));
            query.emplace_back(u"type"_s, Json(core::utf8(self ? self->m_kind : QString())));
            auto request = api.page(u"/crm/clients/"_s + core::pathSegment(id) + u"/activities"_s,
                                    std::move(query));
            auto guarded = guardPage(std::move(request));
            CenterPage result = co_await std::move(guarded);
            co_return result;
        },
        this);
}

// A kind set before the client is kept and used by this first fetch, because refresh() does
// nothing while the id is empty.
void ClientActivitiesState::setClientId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    refresh();
}

QVariantList ClientActivitiesState::kindOptions() const
{
    return kindRows();
}

bool ClientActivitiesState::canDelete() const
{
    return m_api.can(u"marketing:crm:delete"_s);
}

// The row comes in as a QVariantMap and is turned back into Json, so the full list and the client
// page draw their tiles with the same function.
QVariantMap ClientActivitiesState::tile(const QVariantMap &row)
{
    return activityTile(core::fromVariant(row), false);
}

// An empty kind is accepted here, unlike in the activity sheet, and is sent as an empty type.
// Changing the kind starts again at page 1, since the pages loaded so far belong to the former
// filter.
void ClientActivitiesState::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT changed();
    refresh();
}

void ClientActivitiesState::refresh()
{
    if (!m_id.isEmpty())
        core::detach(m_list->refresh(), lcCrm(), "crm client activities");
}

void ClientActivitiesState::deleteActivity(const QString &id)
{
    core::detach(runDelete(id), lcCrm(), "crm activity delete");
}

// The id is taken by value because the coroutine outlives the call that started it.
QCoro::Task<> ClientActivitiesState::runDelete(QString id)
{
    QPointer<ClientActivitiesState> self(this);
    try {
        // The path is put together before the wait, so switching to another client meanwhile does
        // not redirect the delete.
        auto request = m_api.del(u"/crm/clients/"_s + core::pathSegment(m_id) + u"/activities/"_s +
                                 core::pathSegment(id));
        auto guarded = guard(std::move(request));
        co_await std::move(guarded);
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT toast(u"Aktivitas dihapus"_s, false);
    // Set only after the server has accepted the delete. The list is then fetched afresh from page
    // 1 instead of dropping one row, as the later rows move up across the page borders: with 30
    // per page, row 31 becomes row 30.
    m_changed = true;
    Q_EMIT changed();
    refresh();
}

} // namespace velto::center::crm

#include "moc_crm_client_detail_state.cpp"
