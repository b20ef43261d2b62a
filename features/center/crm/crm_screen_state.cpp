/*
 * Holds what the CRM's three tabs show and turns filter changes into new requests. Clients and
 * activities page through their PagedListModel, whose loaders read the filter members at the
 * moment a page is asked for; contacts come as one list that loadContacts keeps itself. The
 * setters therefore store the new value before they start a detached reload. The m_shown set
 * records which tabs were opened, so refreshAll leaves the others alone. Pickers, forms and
 * activity sheets are children of the screen, and a new one replaces the one before it.
 */
#include "features/center/crm/crm_screen_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/crm/activity_sheet_state.h"
#include "features/center/crm/crm_records.h"
#include "features/center/form/form_page_state.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_LOGGING_CATEGORY(lcCrm, "velto.center.crm")

namespace velto::center::crm {
namespace {

QVariantList optionRows(const Options &options)
{
    QVariantList out;
    for (const auto &[value, label] : options)
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

} // namespace

CrmScreenState::CrmScreenState(QObject *parent) : CrmScreenState(CenterApi::instance(), parent) {}

CrmScreenState::CrmScreenState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    QPointer<CrmScreenState> self(this);
    // The loader reaches the screen only through the QPointer, since a request may finish after
    // the screen is destroyed; the page is then still returned, but no tags are noted and no block
    // is reported. The api is held by reference and so must outlive the loads.
    m_clients = new PagedListModel(
        [self, &api](int page) -> QCoro::Task<CenterPage> {
            CenterQuery query = self ? self->query() : CenterQuery{};
            // Paging is added here and not in query(), so the export, which also reads query(),
            // carries the filters without a page.
            query.emplace_back(u"page"_s, Json(page));
            query.emplace_back(u"per_page"_s, Json(20));
            auto request = api.page(u"/crm/clients"_s, std::move(query));
            std::function<void()> blocked = [self] {
                if (self)
                    self->onBlocked();
            };
            auto guarded = guardPage(std::move(request), std::move(blocked));
            CenterPage result = co_await std::move(guarded);
            if (self)
                self->noteTags(result.rows);
            co_return result;
        },
        this);
    m_activities = new PagedListModel(
        [self, &api](int page) -> QCoro::Task<CenterPage> {
            CenterQuery query;
            query.emplace_back(u"page"_s, Json(page));
            query.emplace_back(u"per_page"_s, Json(30));
            if (self) {
                query.emplace_back(u"type"_s, Json(core::utf8(self->m_kind)));
                query.emplace_back(u"client_id"_s, Json(core::utf8(self->m_clientId)));
                if (self->m_activityMine)
                    query.emplace_back(u"mine"_s, Json("true"));
            }
            auto request = api.page(u"/crm/activities"_s, std::move(query));
            std::function<void()> blocked = [self] {
                if (self)
                    self->onBlocked();
            };
            auto guarded = guardPage(std::move(request), std::move(blocked));
            CenterPage result = co_await std::move(guarded);
            co_return result;
        },
        this);
}

CrmScreenState::~CrmScreenState() = default;

// The tab is loaded even when the number doesn't change: m_tab starts at 0, so a first setTab(0)
// emits nothing but must still load the clients. Clamping turns -1 into 0 and 7 into 2.
void CrmScreenState::setTab(int tab)
{
    tab = std::clamp(tab, 0, 2);
    if (tab != m_tab) {
        m_tab = tab;
        Q_EMIT tabChanged();
    }
    showTab(tab);
}

void CrmScreenState::showTab(int tab)
{
    if (m_shown.contains(tab))
        return;
    // Marked before the load starts and not undone if it fails, so showing the tab again doesn't
    // ask a second time; refreshAll or a filter change does.
    m_shown.insert(tab);
    if (tab == 0)
        core::detach(reloadClients(), lcCrm(), "crm clients");
    else if (tab == 1)
        refreshContacts();
    else
        core::detach(reloadActivities(), lcCrm(), "crm activities");
}

QCoro::Task<> CrmScreenState::reloadClients()
{
    co_await m_clients->refresh();
}

QCoro::Task<> CrmScreenState::reloadActivities()
{
    co_await m_activities->refresh();
}

bool CrmScreenState::canCreate() const
{
    return m_api.can(u"marketing:crm:create"_s);
}

QVariantList CrmScreenState::typeOptions() const
{
    return optionRows(clientTypes());
}

QVariantList CrmScreenState::kindOptions() const
{
    return optionRows(activityChips());
}

QString CrmScreenState::tagChip() const
{
    return m_tag.isEmpty() ? u"Tag"_s : u"#"_s + m_tag;
}

// Counts the clients' filters only, and so picks between the "nothing matches" and "nothing yet"
// texts of the empty list.
bool CrmScreenState::filtered() const
{
    return !m_search.isEmpty() || !m_type.isEmpty() || !m_tag.isEmpty() || m_mine;
}

QString CrmScreenState::clientsEmptyTitle() const
{
    return filtered() ? u"Tidak ada klien yang cocok"_s : u"Belum ada klien"_s;
}

QString CrmScreenState::clientsEmptyMessage() const
{
    return filtered() ? u"Ubah kata kunci atau filter."_s
                      : u"Tambahkan instansi atau perusahaan yang ditangani tim marketing."_s;
}

QString CrmScreenState::clientChip() const
{
    return m_clientId.isEmpty() ? u"Klien"_s : m_clientName;
}

CenterQuery CrmScreenState::query() const
{
    CenterQuery query;
    query.emplace_back(u"search"_s, Json(core::utf8(m_search)));
    query.emplace_back(u"type"_s, Json(core::utf8(m_type)));
    query.emplace_back(u"tag"_s, Json(core::utf8(m_tag)));
    // Sent as the text "true", not a boolean, because exportRequest copies only string values and
    // would otherwise lose this filter.
    if (m_mine)
        query.emplace_back(u"mine"_s, Json("true"));
    return query;
}

QStringList CrmScreenState::knownTags() const
{
    return m_knownTags;
}

// Tags are gathered from the client pages as they arrive and are not dropped again, so the choices
// grow as more pages load. Comparison is exact: with "vip" known, rows tagged "vip" and "VIP" add
// one entry. The signal goes out once per page, and not at all when nothing new came.
void CrmScreenState::noteTags(const std::vector<Json> &rows)
{
    bool grew = false;
    for (const Json &row : rows)
        for (const QString &tag : tagsOf(core::memberOf(row, "tags")))
            if (!m_knownTags.contains(tag)) {
                m_knownTags.append(tag);
                grew = true;
            }
    if (grew)
        Q_EMIT filtersChanged();
}

QVariantMap CrmScreenState::clientCard(const QVariantMap &row)
{
    return crm::clientCard(core::fromVariant(row));
}

QVariantMap CrmScreenState::activityTile(const QVariantMap &row)
{
    return crm::activityTile(core::fromVariant(row), true);
}

void CrmScreenState::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT filtersChanged();
    core::detach(reloadClients(), lcCrm(), "crm clients");
}

void CrmScreenState::setType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    Q_EMIT filtersChanged();
    core::detach(reloadClients(), lcCrm(), "crm clients");
}

void CrmScreenState::toggleMine()
{
    m_mine = !m_mine;
    Q_EMIT filtersChanged();
    core::detach(reloadClients(), lcCrm(), "crm clients");
}

QVariantMap CrmScreenState::tagChoices() const
{
    QStringList candidates = m_knownTags;
    // The active tag may be one that no loaded row carries, so it is added to keep the current
    // choice visible in the sheet.
    if (!m_tag.isEmpty() && !candidates.contains(m_tag))
        candidates.append(m_tag);
    if (candidates.isEmpty())
        return {{u"prompt"_s, true}};
    std::sort(candidates.begin(), candidates.end(),
              [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    // The first row has an empty id; passing it to setTag clears the filter.
    QVariantList rows{QVariantMap{
        {u"id"_s, QString()}, {u"label"_s, u"Semua tag"_s}, {u"selected"_s, m_tag.isEmpty()}}};
    for (const QString &tag : candidates)
        rows.append(
            QVariantMap{{u"id"_s, tag}, {u"label"_s, u"#"_s + tag}, {u"selected"_s, tag == m_tag}});
    return {{u"prompt"_s, false}, {u"title"_s, u"Filter tag"_s}, {u"rows"_s, rows}};
}

void CrmScreenState::setTag(const QString &tag)
{
    m_tag = tag.trimmed();
    Q_EMIT filtersChanged();
    core::detach(reloadClients(), lcCrm(), "crm clients");
}

void CrmScreenState::resetFilters()
{
    m_type.clear();
    m_tag.clear();
    m_mine = false;
    Q_EMIT filtersChanged();
    core::detach(reloadClients(), lcCrm(), "crm clients");
}

// An unset m_contactRows means no request has succeeded yet, while an empty vector means the
// answer held no contacts. Once rows exist, a later failure doesn't change the phase: the old rows
// stay and only contactsFailure is filled.
QString CrmScreenState::contactsPhase() const
{
    if (!m_contactRows)
        return m_contactsFailure.isEmpty() ? u"skeleton"_s : u"error"_s;
    return m_contactRows->empty() ? u"empty"_s : u"rows"_s;
}

QVariantList CrmScreenState::contacts() const
{
    QVariantList out;
    if (m_contactRows)
        for (const Json &row : *m_contactRows)
            out.append(contactCard(row, true));
    return out;
}

QString CrmScreenState::contactsEmptyTitle() const
{
    return m_contactSearch.isEmpty() ? u"Belum ada kontak"_s : u"Kontak tidak ditemukan"_s;
}

QString CrmScreenState::contactsEmptyMessage() const
{
    return m_contactSearch.isEmpty() ? u"Kontak ditambahkan dari halaman detail klien."_s
                                     : u"Coba kata kunci lain."_s;
}

void CrmScreenState::setContactSearch(const QString &text)
{
    if (text == m_contactSearch)
        return;
    m_contactSearch = text;
    refreshContacts();
}

void CrmScreenState::refreshContacts()
{
    core::detach(loadContacts(), lcCrm(), "crm contacts");
}

// Each call takes the next generation number, and an answer is used only if its number is still
// the current one. Typing "a" and then "ab" starts, say, loads 1 and 2; if 1 answers last, 1 != 2
// and it is dropped, so a slow answer can't overwrite a newer one. Failures are dropped by the
// same test.
QCoro::Task<> CrmScreenState::loadContacts()
{
    QPointer<CrmScreenState> self(this);
    const int generation = ++m_contactsGeneration;
    if (!m_contactsFailure.isEmpty()) {
        // With no rows yet the skeleton shows again while the new request runs.
        m_contactsFailure.clear();
        Q_EMIT contactsChanged();
    }
    CenterQuery query;
    query.emplace_back(u"search"_s, Json(core::utf8(m_contactSearch)));
    try {
        auto request = m_api.list(u"/crm/contacts"_s, std::move(query));
        std::function<void()> blocked = [self] {
            if (self)
                self->onBlocked();
        };
        auto guarded = guardList(std::move(request), std::move(blocked));
        std::vector<Json> rows = co_await std::move(guarded);
        if (!self || generation != self->m_contactsGeneration)
            co_return;
        m_contactRows = std::move(rows);
    } catch (...) {
        if (!self || generation != self->m_contactsGeneration)
            co_return;
        m_contactsFailure = failureMap(std::current_exception());
    }
    Q_EMIT contactsChanged();
}

void CrmScreenState::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT filtersChanged();
    core::detach(reloadActivities(), lcCrm(), "crm activities");
}

void CrmScreenState::toggleActivityMine()
{
    m_activityMine = !m_activityMine;
    Q_EMIT filtersChanged();
    core::detach(reloadActivities(), lcCrm(), "crm activities");
}

// The picker belongs to this screen and shares m_picker with logPicker, so opening either one
// destroys the other's. The QPointer is null once its picker is gone, which makes the delete do
// nothing in that case.
SearchPickerState *CrmScreenState::clientFilterPicker()
{
    delete m_picker;
    m_picker = new SearchPickerState(clientPicker(m_api, true), this);
    return m_picker;
}

void CrmScreenState::chooseClient(const QVariantMap &item)
{
    const PickItem picked = SearchPickerState::fromMap(item);
    m_clientId = picked.id;
    // An item without an id clears the filter, and the name goes with it so that no old name is
    // left beside an empty id.
    m_clientName = picked.id.isEmpty() ? QString() : picked.name;
    Q_EMIT filtersChanged();
    core::detach(reloadActivities(), lcCrm(), "crm activities");
}

void CrmScreenState::refreshAll()
{
    if (m_shown.contains(0))
        core::detach(reloadClients(), lcCrm(), "crm clients");
    if (m_shown.contains(1))
        refreshContacts();
    if (m_shown.contains(2))
        core::detach(reloadActivities(), lcCrm(), "crm activities");
}

// Built from query(), so the export follows the same filters as the client list. With search
// "dinas" and mine on, the filter holds search, type, tag and mine, the unset ones as empty
// strings.
QVariantMap CrmScreenState::exportRequest() const
{
    QVariantMap filter;
    for (const auto &[key, value] : query())
        if (value.is_string())
            filter.insert(key, QString::fromStdString(value.get<std::string>()));
    return {{u"path"_s, u"/crm/clients/export"_s},
            {u"baseName"_s, u"crm-klien"_s},
            {u"formats"_s, QStringList{u"xlsx"_s}},
            {u"filter"_s, filter}};
}

void CrmScreenState::createClient()
{
    delete m_form;
    auto *form = new FormPageState(clientFormSpec(m_api, Json::object()),
                                   clientFormInitial(Json::object()), this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &result) {
        Q_EMIT toast(u"Klien ditambahkan"_s, false);
        refreshAll();
        const Json answer = core::fromVariant(result);
        const QString id =
            fmt::s(core::memberOf(CenterApi::map(core::memberOf(answer, "client")), "id"));
        // The detail opens only if the answer names the new client; without an id the toast and
        // the reload still happen.
        if (!id.isEmpty())
            Q_EMIT detailRequested(id);
    });
    Q_EMIT formRequested(form);
}

SearchPickerState *CrmScreenState::logPicker()
{
    delete m_picker;
    m_picker = new SearchPickerState(clientPicker(m_api, false), this);
    return m_picker;
}

void CrmScreenState::logFor(const QVariantMap &item)
{
    const QString id = core::variantText(item, u"id"_s);
    if (!id.isEmpty())
        core::detach(openSheet(id), lcCrm(), "crm log activity");
}

// The id is taken by value because the coroutine goes on after logFor has returned and its string
// is gone.
QCoro::Task<> CrmScreenState::openSheet(QString clientId)
{
    QPointer<CrmScreenState> self(this);
    std::vector<Json> contacts;
    try {
        auto request =
            m_api.list(u"/crm/clients/"_s + core::pathSegment(clientId) + u"/contacts"_s);
        // No blocked callback is passed, so a refusal of this list is not reported to onBlocked.
        auto guarded = guardList(std::move(request));
        contacts = co_await std::move(guarded);
    } catch (...) {
        // The sheet still opens, without contact chips.
    }
    if (!self)
        co_return;
    delete m_sheet;
    m_sheet = new ActivitySheetState(m_api, clientId, u"call"_s, std::move(contacts), this);
    Q_EMIT activityRequested(m_sheet);
}

void CrmScreenState::activityLogged()
{
    Q_EMIT toast(u"Aktivitas dicatat"_s, false);
    refreshAll();
}

// More than one list can be refused; only the first refusal sets the flag and signals. Nothing
// here sets it back, so the screen stays blocked for its lifetime.
void CrmScreenState::onBlocked()
{
    if (m_blocked)
        return;
    m_blocked = true;
    Q_EMIT blockedChanged();
}

} // namespace velto::center::crm

#include "moc_crm_screen_state.cpp"
