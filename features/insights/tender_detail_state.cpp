#include "features/insights/tender_detail_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/crm/crm_records.h"
#include "features/insights/insights_api.h"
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
    : QObject(parent), m_api(api)
{}

TenderDetailState::~TenderDetailState() = default;

void TenderDetailState::setTenderId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    m_tender.reset();
    Q_EMIT changed();
    load();
}

QVariantMap TenderDetailState::failure() const
{
    return !m_tender && m_error ? center::failureMap(m_error) : QVariantMap();
}

QVariantMap TenderDetailState::tile() const
{
    if (!m_tender)
        return {};
    QVariantMap out = tenderTile(*m_tender, QDateTime::currentDateTime());
    // The page names each source with its package code.
    QVariantList badges;
    const std::vector<Json> sources = tenderBadges(*m_tender);
    const QVariantList shown = out.value(u"badges"_s).toList();
    for (size_t i = 0; i < sources.size() && i < static_cast<size_t>(shown.size()); ++i) {
        QVariantMap badge = shown[static_cast<qsizetype>(i)].toMap();
        const QString code = trimmedAt(sources[i], "code");
        if (!code.isEmpty()) {
            badge[u"text"_s] = badge.value(u"text"_s).toString() + u" · "_s + code;
            badge[u"label"_s] = badge.value(u"label"_s).toString() + u", kode "_s + code;
        }
        badges.append(badge);
    }
    out[u"badges"_s] = badges;
    return out;
}

QVariantMap TenderDetailState::decision() const
{
    if (!m_tender)
        return {};
    const Json decision = center::CenterApi::map(core::memberOf(*m_tender, "decision"));
    if (decision.empty())
        return {};
    QVariantList risks;
    const Json &list = core::memberOf(decision, "risks");
    if (list.is_array())
        for (const Json &risk : list)
            risks.append(core::textOf(risk));
    const QString verdict = textAt(decision, "verdict");
    return {{u"verdict"_s, verdict == u"go"_s      ? u"Layak diikuti"_s
                           : verdict == u"no_go"_s ? u"Tidak disarankan"_s
                                                   : verdict},
            {u"summary"_s, textAt(decision, "summary")},
            {u"risks"_s, risks}};
}

void TenderDetailState::load()
{
    if (!m_id.isEmpty())
        core::detach(loadTask(), lcInsights(), "tender");
}

QCoro::Task<> TenderDetailState::loadTask()
{
    QPointer<TenderDetailState> self(this);
    InsightsApi &api = m_api;
    const QString id = m_id;
    m_error = nullptr;
    try {
        Json tender = co_await api.tender(id);
        if (!self)
            co_return;
        self->m_tender = std::move(tender);
    } catch (...) {
        if (!self)
            co_return;
        self->m_error = std::current_exception();
    }
    Q_EMIT self->changed();
}

void TenderDetailState::analyze()
{
    if (!m_analysing && m_tender)
        core::detach(analyzeTask(), lcInsights(), "tender analysis");
}

QCoro::Task<> TenderDetailState::analyzeTask()
{
    QPointer<TenderDetailState> self(this);
    m_analysing = true;
    m_analysisError.clear();
    Q_EMIT changed();
    InsightsApi &api = m_api;
    const QString id = m_id;
    try {
        Json decision = co_await api.tenderSummary(id);
        if (!self)
            co_return;
        (*self->m_tender)["decision"] = std::move(decision);
    } catch (...) {
        if (!self)
            co_return;
        self->m_analysisError = center::errorText(std::current_exception());
    }
    self->m_analysing = false;
    Q_EMIT self->changed();
}

// --- New tender

namespace {

// The list answer carries the rights; one row is enough to read them.
QCoro::Task<Json> tenderRights(InsightsApi &api)
{
    TenderQuery query;
    query.status = u"all"_s;
    query.perPage = 1;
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
    InsightsApi *facade = &api;
    spec.onSubmit = [facade](Json values) -> QCoro::Task<Json> {
        Json body = tenderBody(values);
        co_return co_await facade->createTender(std::move(body));
    };
    return new center::FormPageState(std::move(spec), Json::object(), parent);
}

} // namespace

TenderNewState::TenderNewState(QObject *parent) : TenderNewState(InsightsApi::instance(), parent) {}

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
    body.erase("client_name");
    return InsightsApi::clean(body);
}

} // namespace velto::insights

#include "moc_tender_detail_state.cpp"
