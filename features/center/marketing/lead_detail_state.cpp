/*
 * Presents one lead from two stored JSON values, the record and its activity rows, which take()
 * replaces together. The getters keep no derived state: each read works its labels, colours and
 * links out of that JSON again. Changes travel the other way, as a request closure and a success
 * text handed to act(), and none of them edits the stored lead itself. Each closure holds a
 * guarded pointer to the API client and falls back to the shared instance once that client is
 * gone.
 */
#include "features/center/marketing/lead_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/lead_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;

Q_DECLARE_LOGGING_CATEGORY(lcMarketing)

namespace velto::center::marketing {
namespace {

QString detailText(const Json &row, const char *key)
{
    return fmt::s(core::memberOf(row, key));
}

// An empty value shows as a dash and loses its copy flag even when the caller asked for one, so
// the dash is never offered for copying.
QVariantMap infoRow(const QString &label, const QString &value, bool copy = false)
{
    return {{u"label"_s, label},
            {u"value"_s, value.isEmpty() ? u"—"_s : value},
            {u"copy"_s, copy && !value.isEmpty()}};
}

} // namespace

LeadDetailState::LeadDetailState(QObject *parent) : LeadDetailState(CenterApi::instance(), parent)
{}

LeadDetailState::LeadDetailState(CenterApi &api, QObject *parent)
    : RecordDetailState(api, "lead", parent)
{}

LeadDetailState::~LeadDetailState() = default;

void LeadDetailState::setLeadId(const QString &id)
{
    // The field goes along with the new id because nothing else in this class assigns m_leadId.
    setRecordId(m_leadId, id);
}

QString LeadDetailState::recordPath() const
{
    return u"/marketing/leads/"_s + core::pathSegment(m_leadId);
}

bool LeadDetailState::historyRequired() const
{
    return true;
}

void LeadDetailState::take(Json record, std::vector<Json> activities)
{
    m_lead = std::move(record);
    // Starting from a fresh array keeps the rows of an earlier load from staying in front of the
    // new ones. The rows are moved over in the order received.
    m_activities = Json::array();
    for (Json &row : activities)
        m_activities.push_back(std::move(row));
}

QVariantMap LeadDetailState::header() const
{
    const QString name = detailText(m_lead, "name");
    return {{u"name"_s, name},
            {u"company"_s, detailText(m_lead, "company_name")},
            {u"initials"_s, fmt::initialsOf(name)}};
}

// Works on the lead passed in and not on m_lead, so it needs no loaded state. Phone and email are
// judged separately, and a lead with neither gives an empty list.
QVariantList LeadDetailState::shortcutsOf(const Json &lead)
{
    QVariantList out;
    // A phone text without any digit or plus comes out empty here and gets neither phone shortcut.
    // With "0812 345" the call link is tel:0812345, while the WhatsApp link ends in 62812345,
    // since leadWaNumber swaps the leading zero for the country code.
    const QString dial = dialNumber(detailText(lead, "phone"));
    if (!dial.isEmpty()) {
        out.append(QVariantMap{{u"label"_s, u"Telepon"_s},
                               {u"glyph"_s, u"call"_s},
                               {u"color"_s, VeltoColors::info()},
                               {u"link"_s, u"tel:"_s + dial}});
        out.append(QVariantMap{{u"label"_s, u"WhatsApp"_s},
                               {u"glyph"_s, u"chat"_s},
                               {u"color"_s, QColor::fromRgba(0xFF25D366)},
                               {u"link"_s, u"https://wa.me/"_s + leadWaNumber(dial)}});
    }
    const QString email = detailText(lead, "email");
    if (!email.isEmpty())
        out.append(QVariantMap{{u"label"_s, u"Email"_s},
                               {u"glyph"_s, u"mail"_s},
                               {u"color"_s, VeltoColors::pick(QColor::fromRgba(0xFF85602F),
                                                              QColor::fromRgba(0xFFE6C597))},
                               {u"link"_s, u"mailto:"_s + email}});
    return out;
}

QVariantList LeadDetailState::shortcuts() const
{
    return shortcutsOf(m_lead);
}

QString LeadDetailState::stage() const
{
    return detailText(m_lead, "pipeline_status");
}

QVariantList LeadDetailState::stageOptions() const
{
    return optionRows(leadStatusOptions());
}

QVariantList LeadDetailState::details() const
{
    QString created = fmt::fmtDateTime(detailText(m_lead, "created_at"));
    if (const QString by = detailText(m_lead, "created_by_name"); !by.isEmpty())
        created += u" oleh "_s + by;
    // A missing or unreadable estimate is formatted as 0, so it does not fall back to the dash the
    // way the empty texts below it do.
    QVariantList out{
        infoRow(u"Estimasi nilai"_s,
                fmt::idr(fmt::number(core::memberOf(m_lead, "estimated_value")).value_or(0))),
        infoRow(u"Sumber"_s, labelFor(leadSourceOptions(), detailText(m_lead, "source_channel"))),
        infoRow(u"Kampanye"_s, detailText(m_lead, "campaign_name")),
        infoRow(u"Ditangani"_s, detailText(m_lead, "assigned_to_name")),
        infoRow(u"Telepon"_s, detailText(m_lead, "phone"), true),
        infoRow(u"Email"_s, detailText(m_lead, "email"), true),
        infoRow(u"Dibuat"_s, created)};
    // Notes get a row just when there are some; the rows above stay in place and show a dash when
    // empty.
    if (const QString notes = detailText(m_lead, "notes"); !notes.isEmpty())
        out.append(infoRow(u"Catatan"_s, notes));
    return out;
}

QVariantList LeadDetailState::activities() const
{
    QVariantList out;
    for (const Json &activity : CenterApi::rows(m_activities)) {
        const QString kind = detailText(activity, "activity_type");
        // A stage change takes the colour of the stage it led to, matching that stage's colour on
        // the board; other kinds share one colour.
        const bool stageChange = kind == u"status_change"_s;
        out.append(QVariantMap{
            {u"glyph"_s, stageChange ? u"swap_horiz"_s : u"chat_bubble"_s},
            {u"color"_s, stageChange ? leadStatusColor(detailText(activity, "new_status"))
                                     : VeltoColors::info()},
            {u"title"_s, leadActivityLabel(kind)},
            {u"subtitle"_s, detailText(activity, "description")},
            {u"meta"_s, detailText(activity, "created_by_name") + u" · "_s +
                            core::formatDate(detailText(activity, "created_at"), true)}});
    }
    return out;
}

bool LeadDetailState::canEdit() const
{
    return m_api.can(u"marketing:leads:edit"_s);
}

bool LeadDetailState::canDelete() const
{
    return m_api.can(u"marketing:leads:delete"_s);
}

void LeadDetailState::setStage(const QString &stage)
{
    // Before loading, the current stage is not known, so the comparison with it would mean
    // nothing. Choosing the stage the lead already has sends no request.
    if (!canEdit() || !m_loaded || stage == this->stage())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/marketing/leads/"_s + core::pathSegment(m_leadId) + u"/status"_s;
    Json body = Json::object();
    body["pipeline_status"] = core::utf8(stage);
    // The closure captures copies of the target and body, so it reads nothing from this object
    // when it runs and a later change of m_leadId cannot redirect it.
    act([api, target, body] { return (api ? *api : CenterApi::instance()).patch(target, body); },
        u"Tahap diperbarui"_s);
}

void LeadDetailState::followUp(const QString &text)
{
    // Trimming comes before the check, so a text of nothing but spaces is dropped and not logged
    // as an activity.
    const QString description = text.trimmed();
    if (!canEdit() || description.isEmpty())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/marketing/leads/"_s + core::pathSegment(m_leadId) + u"/activities"_s;
    Json body = Json::object();
    body["activity_type"] = "follow_up";
    body["description"] = core::utf8(description);
    act([api, target, body] { return (api ? *api : CenterApi::instance()).post(target, body); },
        u"Aktivitas dicatat"_s);
}

void LeadDetailState::edit()
{
    if (!m_loaded)
        return;
    // The form is built from the loaded lead: its id makes leadFormSpec choose the update request,
    // and its values fill the fields. Opening it before loading would give a form for a new lead.
    openForm(new FormPageState(leadFormSpec(m_api, m_lead), leadFormInitial(m_lead), this));
}

void LeadDetailState::remove()
{
    if (!canDelete())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/marketing/leads/"_s + core::pathSegment(m_leadId);
    act([api, target] { return (api ? *api : CenterApi::instance()).del(target); },
        u"Lead dihapus"_s, true);
}

void LeadDetailState::openLink(const QString &link)
{
    (void)core::openExternal(link);
}

} // namespace velto::center::marketing

#include "moc_lead_detail_state.cpp"
