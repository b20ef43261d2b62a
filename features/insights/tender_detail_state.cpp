/*
 * Keeps one tender's record and the user's rights on it, and turns them into the maps and lists
 * the page binds to. Setting an id clears the page and starts loadTask, which stores record and
 * rights together and then signals. The card getters build from the record on first read and reuse
 * the result until emitChanged empties the cache. Edits pass through act, which refuses them while
 * another runs and hands them on together with the reload. The AI analysis has its own flag and
 * patches the record in place. The last part builds the new-tender form and its request body.
 */
#include "features/insights/tender_detail_state.h"

#include "core/async.h"
#include "core/format/people_match.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/ui/external_links.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/crm/crm_records.h"
#include "features/center/search/search_picker_state.h"
#include "features/insights/insights_api.h"
#include "features/insights/insights_ui.h"
#include "features/insights/latest_load.h"
#include "features/insights/tender_detail_cards.h"
#include "features/insights/tender_records.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

TenderDetailState::TenderDetailState(QObject *parent)
    : TenderDetailState(InsightsApi::instance(), parent)
{}

TenderDetailState::TenderDetailState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_can(Json::object())
{}

TenderDetailState::~TenderDetailState() = default;

void TenderDetailState::setTenderId(const QString &id)
{
    // Setting the same id again neither clears nor reloads; load() is the way to refresh the
    // tender on show.
    if (id == m_id)
        return;
    m_id = id;
    // Record, rights and error belong to the old id, so all three go before the signal. The page
    // then shows no card of the previous tender while the new one loads.
    m_tender.reset();
    m_can = Json::object();
    m_error = nullptr;
    emitChanged();
    // With an empty id load() does nothing, so setting one just leaves the page cleared.
    load();
}

namespace {

// The value in slot, made by make when the slot is empty.
template <class T, class Make>
T cached(std::optional<T> &slot, Make make)
{
    // A stored empty map or list counts as filled, so a card with nothing to show is not built
    // again on each read either.
    if (!slot)
        slot = make();
    return *slot;
}

} // namespace

void TenderDetailState::emitChanged()
{
    // The cache must be emptied before the signal: bindings read the getters again while it is
    // being emitted and would otherwise get the old cards.
    m_views = {};
    Q_EMIT changed();
}

QVariantMap TenderDetailState::failure() const
{
    // An error is reported only when there is no record. If a reload fails while a tender is on
    // show, the record stays and this map is empty.
    return !m_tender && m_error ? center::failureMap(m_error) : QVariantMap();
}

bool TenderDetailState::canEdit() const
{
    return flag(m_can, "edit");
}

QVariantMap TenderDetailState::header() const
{
    return cached(m_views.header, [this]() -> QVariantMap {
        // The time is taken when the card is built, so the cached header keeps that moment until
        // the next emitChanged.
        return m_tender ? tenderHeader(*m_tender, QDateTime::currentDateTime()) : QVariantMap();
    });
}

QVariantList TenderDetailState::statuses() const
{
    return cached(m_views.statuses, [this]() -> QVariantList {
        return m_tender ? tenderStatusChips(*m_tender) : QVariantList();
    });
}

QString TenderDetailState::assignedName() const
{
    return m_tender ? trimmedAt(*m_tender, "assigned_name") : QString();
}

QString TenderDetailState::notes() const
{
    return m_tender ? trimmedAt(*m_tender, "notes") : QString();
}

QVariantList TenderDetailState::phases() const
{
    return cached(m_views.phases, [this]() -> QVariantList {
        return m_tender ? tenderPhases(*m_tender) : QVariantList();
    });
}

QVariantMap TenderDetailState::opportunity() const
{
    return cached(m_views.opportunity, [this]() -> QVariantMap {
        return m_tender ? tenderOpportunity(*m_tender) : QVariantMap();
    });
}

QVariantMap TenderDetailState::analysis() const
{
    return cached(m_views.analysis, [this]() -> QVariantMap {
        // Without a record the builder still runs, on a null value, so the map's form is decided
        // by tenderAnalysis and not here.
        return tenderAnalysis(m_tender ? core::memberOf(*m_tender, "decision") : Json());
    });
}

QVariantList TenderDetailState::packageRows() const
{
    return cached(m_views.packageRows, [this]() -> QVariantList {
        return m_tender ? tenderPackageRows(*m_tender) : QVariantList();
    });
}

QVariantList TenderDetailState::schedule() const
{
    return cached(m_views.schedule, [this]() -> QVariantList {
        return m_tender ? tenderSchedule(*m_tender) : QVariantList();
    });
}

QVariantMap TenderDetailState::scoreCard() const
{
    return cached(m_views.scoreCard, [this]() -> QVariantMap {
        return m_tender ? tenderScoreCard(*m_tender) : QVariantMap();
    });
}

QVariantList TenderDetailState::candidates() const
{
    return cached(m_views.candidates, [this]() -> QVariantList {
        // This view depends on the rights as well as the record. Caching it works because m_can
        // changes only where emitChanged follows.
        return m_tender && canEdit() ? tenderCandidates(*m_tender) : QVariantList();
    });
}

QString TenderDetailState::candidatesIntro() const
{
    if (!m_tender)
        return {};
    // A record without a kode_tender is treated as a plan, one with it as a published tender.
    return trimmedAt(*m_tender, "kode_tender").isEmpty()
               ? u"Rencana ini mungkin sudah tayang di SPSE sebagai paket berikut."_s
               : u"Tender ini mungkin berasal dari rencana SiRUP berikut."_s;
}

QVariantList TenderDetailState::links() const
{
    return cached(m_views.links, [this]() -> QVariantList {
        return m_tender ? tenderLinks(*m_tender, canEdit()) : QVariantList();
    });
}

QVariantList TenderDetailState::events() const
{
    return cached(m_views.events, [this]() -> QVariantList {
        return m_tender ? InsightsUi::timeline(core::toVariant(core::memberOf(*m_tender, "events")))
                        : QVariantList();
    });
}

QVariantMap TenderDetailState::result() const
{
    return cached(m_views.result, [this]() -> QVariantMap {
        if (!m_tender)
            return {};
        const Json attrs = center::CenterApi::map(core::memberOf(*m_tender, "attrs"));
        // A missing count must become an empty text for the prompt, so null is tested before the
        // value is turned into text.
        const Json &bidders = core::memberOf(attrs, "bidder_count");
        return {{u"winner"_s, core::memberText(attrs, "winner", QString())},
                {u"bidders"_s, bidders.is_null() ? QString() : core::textOf(bidders)}};
    });
}

void TenderDetailState::load()
{
    if (!m_id.isEmpty())
        core::detach(loadTask(), lcInsights(), "tender");
}

QCoro::Task<> TenderDetailState::loadTask()
{
    // The page may be destroyed while a request is pending. After a co_await members are reached
    // only through self, once it is tested; the facade and the id are taken as locals beforehand.
    QPointer<TenderDetailState> self(this);
    InsightsApi &api = m_api;
    const QString id = m_id;
    m_error = nullptr;
    try {
        Json tender = co_await api.tender(id);
        Json can = center::CenterApi::map(core::memberOf(tender, "can"));
        // An empty rights object is taken as "not sent", which leads to the second request below.
        if (can.empty()) {
            // Older answers carry no rights with the record: the list's hold for every tender.
            try {
                TenderQuery query;
                query.status = u"all"_s;
                query.perPage = 1;
                // A failure of this request is swallowed: can stays empty and the tender is still
                // shown, just without rights. Letting it through would turn a loaded record into a
                // failed page.
                const Json list = co_await api.tenders(std::move(query));
                can = center::CenterApi::map(core::memberOf(list, "can"));
            } catch (...) {
            }
        }
        // The id may have changed during the wait. If A was requested and the page moved on to B,
        // A's late answer is dropped here, and B's own load fills the page.
        if (!self || self->m_id != id)
            co_return;
        self->m_tender = std::move(tender);
        self->m_can = std::move(can);
    } catch (...) {
        // The same test for a late failure, so that an error for A is not shown on B's page.
        if (!self || self->m_id != id)
            co_return;
        self->m_error = std::current_exception();
    }
    // Reached after success and after failure, and self has been tested on both paths.
    self->emitChanged();
}

void TenderDetailState::analyze()
{
    // Only one analysis runs at a time. m_busy is not consulted, so an edit and an analysis can
    // overlap.
    if (!m_analysing && m_tender)
        core::detach(analyzeTask(), lcInsights(), "tender analysis");
}

QCoro::Task<> TenderDetailState::analyzeTask()
{
    QPointer<TenderDetailState> self(this);
    m_analysing = true;
    m_analysisError.clear();
    // Signalled before the request, so that the page shows the running state and loses the
    // previous error at once.
    emitChanged();
    InsightsApi &api = m_api;
    const QString id = m_id;
    try {
        Json decision = co_await api.tenderSummary(id);
        if (!self)
            co_return;
        // The answer is written only into the record it was asked for. A reload of the same tender
        // in between does no harm, because the decision goes into whatever record is held now.
        if (self->m_tender && self->m_id == id) {
            (*self->m_tender)["decision"] = std::move(decision);
            // Emptied before the toast, so that a handler reading the analysis card already gets
            // the new decision.
            self->m_views = {};
            Q_EMIT self->toast(u"Analisis AI selesai"_s, false);
        }
    } catch (...) {
        if (!self)
            co_return;
        self->m_analysisError = center::errorText(std::current_exception());
    }
    // The flag is cleared on both outcomes, and also when the page has moved to another tender;
    // otherwise analyze() would stay blocked.
    self->m_analysing = false;
    self->emitChanged();
}

void TenderDetailState::act(std::function<QCoro::Task<Json>()> run, const QString &message)
{
    // A change asked for while another runs, before the record is there or without the edit right
    // is dropped silently, not queued.
    if (m_busy || !m_tender || !canEdit())
        return;
    // The shared helper gets pointers to the busy flag and to the reload, so every edit in this
    // class takes the same route. The message is the text for the finished change.
    core::detach(changeThenReload(QPointer<TenderDetailState>(this), &TenderDetailState::m_busy,
                                  &TenderDetailState::loadTask, std::move(run), message),
                 lcInsights(), "tender change");
}

void TenderDetailState::chooseStatus(const QString &key)
{
    // Tapping the status the record already has sends nothing.
    if (!m_tender || m_busy || key == core::memberText(*m_tender, "status", QString()))
        return;
    // This status needs a reason first: only the signal goes out here, and the request waits for a
    // setStatus call that carries the note.
    if (key == u"lewat"_s) {
        Q_EMIT reasonRequested(key);
        return;
    }
    setStatus(key, QString());
}

void TenderDetailState::setStatus(const QString &key, const QString &note)
{
    // The function handed to act captures the facade and copies of the values, not this. The
    // request therefore goes to the tender that was open at the call, even if the id changes
    // afterwards. The other edits below follow the same pattern.
    InsightsApi *api = &m_api;
    const QString id = m_id;
    const QString trimmed = note.trimmed();
    act([api, id, key, trimmed] { return api->setTenderStatus(id, key, trimmed); },
        u"Status: "_s + tenderStatusLabel(key));
}

void TenderDetailState::saveNotes(const QString &notes)
{
    InsightsApi *api = &m_api;
    const QString id = m_id;
    // The key stays in the body when the text is empty, so clearing the field sends an empty note
    // instead of leaving the notes out.
    Json body{{"notes", core::utf8(notes.trimmed())}};
    act([api, id, body] { return api->updateTender(id, body); }, u"Catatan disimpan"_s);
}

void TenderDetailState::recordResult(const QString &winner, const QString &bidders)
{
    InsightsApi *api = &m_api;
    const QString id = m_id;
    Json body{{"winner", core::utf8(winner.trimmed())}};
    bool whole = false;
    // The flag tells a typed number from other text: "12" is sent as 12, while "" or "12,5" leaves
    // bidder_count out of the body. The winner is sent in either case.
    const qlonglong count = bidders.trimmed().toLongLong(&whole);
    if (whole)
        body["bidder_count"] = count;
    act([api, id, body] { return api->updateTender(id, body); }, u"Hasil pemilihan dicatat"_s);
}

center::SearchPickerState *TenderDetailState::assignPicker()
{
    auto spec = std::make_shared<center::PickerSpec>();
    spec->title = u"Tugaskan ke"_s;
    InsightsApi *api = &m_api;
    spec->search = [api](QString query) -> QCoro::Task<std::vector<center::PickItem>> {
        // The people are fetched anew for each search and filtered here by name and email; the
        // query itself is not sent.
        const std::vector<Json> rows = co_await api->tenderAssignees();
        const std::vector<Json> found = core::searchPeopleList(
            rows, query, [](const Json &r) { return textAt(r, "name"); },
            [](const Json &r) { return QStringList{textAt(r, "email")}; });
        std::vector<center::PickItem> items;
        for (const Json &r : found) {
            center::PickItem item;
            item.id = textAt(r, "id");
            // A person without a name is listed by email, which then appears as both name and
            // subtitle.
            item.name = textAt(r, "name").isEmpty() ? textAt(r, "email") : textAt(r, "name");
            if (const QString email = trimmedAt(r, "email"); !email.isEmpty())
                item.subtitle = email;
            item.raw = core::toVariant(r).toMap();
            items.push_back(std::move(item));
        }
        co_return items;
    };
    // Both pickers share m_picker, so opening one destroys the one before it, and a pointer
    // returned earlier must not be used again. Deleting a null pointer on first use is harmless.
    delete m_picker;
    m_picker = new center::SearchPickerState(std::move(spec), this);
    return m_picker;
}

void TenderDetailState::assign(const QVariantMap &item)
{
    const center::PickItem picked = center::SearchPickerState::fromMap(item);
    // An item without an id names nobody, so nothing is sent.
    if (picked.id.isEmpty())
        return;
    InsightsApi *api = &m_api;
    const QString id = m_id;
    const Json user = core::utf8(picked.id);
    act([api, id, user] { return api->assignTender(id, user); }, u"Ditugaskan ke "_s + picked.name);
}

center::SearchPickerState *TenderDetailState::linkPicker()
{
    auto spec = std::make_shared<center::PickerSpec>();
    spec->title = u"Tautkan ke paket"_s;
    InsightsApi *api = &m_api;
    const QString id = m_id;
    // The candidates are copied out of the record when the picker is opened, so a reload meanwhile
    // does not change what it lists for short texts.
    std::vector<Json> own =
        m_tender ? center::CenterApi::rows(core::memberOf(*m_tender, "link_candidates"))
                 : std::vector<Json>();
    spec->search = [api, id, own = std::move(own)](
                       QString query) -> QCoro::Task<std::vector<center::PickItem>> {
        const QString q = query.trimmed();
        std::vector<Json> found = own;
        // A short text would match almost anything: the record's own candidates stand.
        if (q.size() > 2)
            found = co_await api->tenderLinkCandidates(id, q);
        std::vector<center::PickItem> items;
        for (const Json &c : found) {
            center::PickItem item;
            item.id = textAt(c, "id");
            item.name = textAt(c, "title");
            item.subtitle = candidateMeta(c);
            item.raw = core::toVariant(c).toMap();
            items.push_back(std::move(item));
        }
        co_return items;
    };
    delete m_picker;
    m_picker = new center::SearchPickerState(std::move(spec), this);
    return m_picker;
}

QString TenderDetailState::linkConfirmText(const QString &title) const
{
    // The qualified name is needed: plain linkConfirmText would find this member first and call
    // itself without end.
    return velto::insights::linkConfirmText(title);
}

void TenderDetailState::link(const QString &otherId)
{
    if (otherId.isEmpty())
        return;
    InsightsApi *api = &m_api;
    const QString id = m_id;
    const Json other = core::utf8(otherId);
    act([api, id, other] { return api->linkTender(id, other); }, u"Paket ditautkan"_s);
}

void TenderDetailState::unlink(const QString &identity)
{
    InsightsApi *api = &m_api;
    const QString id = m_id;
    const Json value = core::utf8(identity);
    act([api, id, value] { return api->unlinkTender(id, value); }, u"Tautan dilepas"_s);
}

bool TenderDetailState::openLink(const QString &url)
{
    // The result tells whether the address was accepted as a web address. Whether it really opened
    // is not reported, as the outcome of the call below is discarded.
    if (!isWebAddress(url))
        return false;
    (void)core::openExternal(url.trimmed());
    return true;
}

// --- New tender

namespace {

// The list answer carries the rights; one row is enough to read them.
QCoro::Task<Json> tenderRights(InsightsApi &api)
{
    TenderQuery query;
    query.status = u"all"_s;
    query.perPage = 1;
    // Unlike the rights request in loadTask, a failure here is not caught but passes to the caller
    // awaiting the rights.
    const Json answer = co_await api.tenders(std::move(query));
    co_return center::CenterApi::map(core::memberOf(answer, "can"));
}

center::FormPageState *tenderForm(InsightsApi &api, const Json & /*can*/, QObject *parent)
{
    center::FormPageState::Spec spec;
    spec.title = u"Tambah tender"_s;
    spec.subtitle = u"Skor kecocokan dihitung otomatis"_s;
    spec.submitLabel = u"Simpan tender"_s;
    spec.fields = tenderFields(api.center());
    // The submit function outlives this call, so it holds a pointer to the facade, which must live
    // as long as the form.
    InsightsApi *facade = &api;
    spec.onSubmit = [facade](Json values) -> QCoro::Task<Json> {
        Json body = tenderBody(values);
        co_return co_await facade->createTender(std::move(body));
    };
    return new center::FormPageState(std::move(spec), Json::object(), parent);
}

} // namespace

TenderNewState::TenderNewState(QObject *parent) : TenderNewState(InsightsApi::instance(), parent) {}

// The base class gets its three parts here: how to read the rights, the name of the right and how
// to build the form.
TenderNewState::TenderNewState(InsightsApi &api, QObject *parent)
    : RightsFormState(api, tenderRights, u"create"_s, tenderForm, parent)
{}

std::vector<center::FF> tenderFields(center::CenterApi &api)
{
    using center::FF;
    using center::field;
    using center::FT;
    FF title = field(u"title"_s, u"Judul paket"_s, FT::Text);
    title.required = true;
    FF url = field(u"url"_s, u"Tautan pengumuman"_s, FT::Text);
    url.hint = u"https://…"_s;
    FF method = field(u"method"_s, u"Metode pemilihan"_s, FT::Text);
    method.hint = u"mis. Tender, Seleksi, Tender Cepat, Pengadaan Langsung, Penunjukan Langsung, "
                  u"E-Purchasing"_s;
    FF requirements = field(u"requirements"_s, u"Persyaratan khusus"_s, FT::Multiline);
    requirements.hint = u"Cuplikan KAK/LDP, mis. merek, surat dukungan pabrikan"_s;
    FF winner = field(u"winner"_s, u"Pemenang"_s, FT::Text);
    winner.hint = u"Isi bila hasil pemilihan sudah diumumkan"_s;
    FF client = field(u"client_id"_s, u"Klien CRM"_s, FT::Pick);
    client.onPick = center::crm::clientPicker(api, true);
    // The picked client's name is kept under this key beside client_id. It is for display, and
    // tenderBody removes it again.
    client.labelKey = u"client_name"_s;
    return {title,
            field(u"agency"_s, u"Instansi"_s, FT::Text),
            url,
            field(u"hps"_s, u"HPS"_s, FT::Money),
            field(u"pagu"_s, u"Pagu"_s, FT::Money),
            field(u"deadline_at"_s, u"Batas akhir penawaran"_s, FT::Datetime),
            field(u"fiscal_year"_s, u"Tahun anggaran"_s, FT::Integer),
            method,
            requirements,
            winner,
            field(u"bidder_count"_s, u"Jumlah penawar"_s, FT::Integer),
            field(u"location"_s, u"Lokasi"_s, FT::Text),
            client,
            field(u"notes"_s, u"Catatan"_s, FT::Multiline)};
}

Json tenderBody(const Json &values)
{
    Json body = center::CenterApi::map(values);
    // Erasing by key needs a JSON object, hence the map() step before it. A form without a picked
    // client has no such key, and erasing it then does nothing.
    body.erase("client_name");
    return InsightsApi::clean(body);
}

} // namespace velto::insights

#include "moc_tender_detail_state.cpp"
