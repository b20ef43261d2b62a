/*
 * Keeps one campaign's record, attachments and history as JSON and turns them into display rows
 * each time a property is read, so nothing formatted is cached. The base class takes the path from
 * recordPath and delivers the answer to take, which replaces all three stored values together.
 * Editing opens the campaign form; removing, uploading and deleting an attachment each build a
 * request and pass it to the base's act. Each action checks its right itself, so it does not
 * depend on the page having hidden a button.
 */
#include "features/center/marketing/campaign_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/campaign_records.h"
#include "features/center/marketing/lead_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcMarketing)

namespace velto::center::marketing {
namespace {

QString detailField(const Json &row, const char *key)
{
    return fmt::s(core::memberOf(row, key));
}

QVariantMap detailRow(const QString &label, const QString &value)
{
    // An empty value shows as a dash, so a card keeps its row when, for example, a campaign has no
    // PIC.
    return {{u"label"_s, label}, {u"value"_s, value.isEmpty() ? u"—"_s : value}};
}

} // namespace

CampaignDetailState::CampaignDetailState(QObject *parent)
    : CampaignDetailState(CenterApi::instance(), parent)
{}

CampaignDetailState::CampaignDetailState(CenterApi &api, QObject *parent)
    : RecordDetailState(api, "campaign", parent)
{}

CampaignDetailState::~CampaignDetailState() = default;

void CampaignDetailState::setCampaignId(const QString &id)
{
    // No other method of this class assigns m_campaignId, and the record path and the delete and
    // upload targets are all built from it.
    setRecordId(m_campaignId, id);
}

QString CampaignDetailState::recordPath() const
{
    return u"/marketing/campaigns/"_s + core::pathSegment(m_campaignId);
}

// A failure of the history only leaves it out.
bool CampaignDetailState::historyRequired() const
{
    return false;
}

void CampaignDetailState::take(Json record, std::vector<Json> activities)
{
    m_campaign = CenterApi::map(core::memberOf(record, "campaign"));
    // Both arrays start empty at each delivery, so a reload replaces the earlier rows instead of
    // adding to them.
    m_attachments = Json::array();
    for (Json &row : CenterApi::rows(core::memberOf(record, "attachments")))
        m_attachments.push_back(std::move(row));
    m_activities = Json::array();
    for (Json &row : activities)
        m_activities.push_back(std::move(row));
}

QVariantMap CampaignDetailState::header() const
{
    const QString status = detailField(m_campaign, "status");
    // A missing currency reaches fmt::money as no currency at all rather than as an empty code.
    // The amount is passed on as an optional too, so here a missing budget is not turned into 0 as
    // it is in the list row.
    const QString currency = detailField(m_campaign, "budget_currency");
    return {{u"name"_s, detailField(m_campaign, "name")},
            {u"channel"_s, labelFor(channelOptions(), detailField(m_campaign, "channel"))},
            {u"channelTone"_s,
             core::VeltoColors::pick(QColor::fromRgba(0xFFB98A55), QColor::fromRgba(0xFFD6AE7B))},
            {u"status"_s, status},
            {u"statusLabel"_s, labelFor(campaignStatusOptions(), status)},
            {u"column"_s, detailField(m_campaign, "column_name")},
            {u"budget"_s,
             fmt::money(fmt::number(core::memberOf(m_campaign, "budget_amount")),
                        currency.isEmpty() ? std::nullopt : std::optional<QString>(currency))},
            {u"period"_s, u"anggaran · "_s + fmt::fmtDay(detailField(m_campaign, "start_date")) +
                              u" – "_s + fmt::fmtDay(detailField(m_campaign, "end_date"))},
            {u"brief"_s, detailField(m_campaign, "brief_text")}};
}

QVariantList CampaignDetailState::details() const
{
    return {detailRow(u"PIC"_s, detailField(m_campaign, "pic_employee_name")),
            detailRow(u"Deskripsi"_s, detailField(m_campaign, "description")),
            detailRow(u"Dibuat"_s, fmt::fmtDateTime(detailField(m_campaign, "created_at")))};
}

QVariantList CampaignDetailState::attachments() const
{
    QVariantList out;
    for (const Json &attachment : CenterApi::rows(m_attachments))
        out.append(attachmentRow(attachment, m_campaignId));
    return out;
}

QVariantList CampaignDetailState::activities() const
{
    QVariantList out;
    for (const Json &activity : CenterApi::rows(m_activities)) {
        // An entry without a description falls back to its action, so the history row still has a
        // title.
        QString title = detailField(activity, "description");
        if (title.isEmpty())
            title = detailField(activity, "action");
        out.append(
            QVariantMap{{u"title"_s, title},
                        {u"subtitle"_s, detailField(activity, "actor_name")},
                        {u"meta"_s, core::formatDate(detailField(activity, "created_at"), true)}});
    }
    return out;
}

bool CampaignDetailState::canEdit() const
{
    return m_api.can(u"marketing:campaign:edit"_s);
}

bool CampaignDetailState::canDelete() const
{
    return m_api.can(u"marketing:campaign:delete"_s);
}

void CampaignDetailState::edit()
{
    // The form decides between creating and editing by the campaign's id. Before the record has
    // loaded that id is empty, and the form would open as a new campaign and POST on saving.
    if (!m_loaded || !canEdit())
        return;
    // The guarded pointer turns null when this page is destroyed, so a message that arrives later
    // is dropped instead of reaching a dead object.
    QPointer<CampaignDetailState> self(this);
    auto toast = [self](const QString &message) {
        if (self)
            Q_EMIT self->toast(message, true);
    };
    openForm(new FormPageState(
        campaignFormSpec(m_api, m_campaign, toast),
        campaignFormInitial(m_campaign, core::Clock::instance().now().toLocalTime().date()), this));
}

void CampaignDetailState::remove()
{
    if (!canDelete())
        return;
    QPointer<CenterApi> api(&m_api);
    // The path is built now and captured by value, so the request keeps its target even if
    // campaignId changes before it runs.
    const QString target = u"/marketing/campaigns/"_s + core::pathSegment(m_campaignId);
    act([api, target] { return (api ? *api : CenterApi::instance()).del(target); },
        u"Kampanye dihapus"_s, true);
}

void CampaignDetailState::upload(const QString &source)
{
    if (canEdit() && !isBusy())
        core::detach(runUpload(source), lcMarketing(), "campaign upload");
}

QCoro::Task<> CampaignDetailState::runUpload(QString source)
{
    // The page may be closed while a picker is open. After each co_await, self has to be checked
    // before any member is touched, because this coroutine does not keep the object alive.
    QPointer<CampaignDetailState> self(this);
    core::ImagePickRequest image;
    // The width and quality settings apply to the camera and the gallery; files chosen through
    // pickFiles are requested without them.
    image.maxWidth = 2400;
    image.quality = 88;
    QStringList paths;
    try {
        core::FilePicker &picker = core::FilePicker::instance();
        if (source == u"camera"_s) {
            image.source = core::ImageSource::Camera;
            if (const std::optional<QString> photo = co_await picker.pickImage(image))
                paths.append(*photo);
        } else if (source == u"gallery"_s) {
            paths = co_await picker.pickImages(image, 50);
        } else {
            // Any source other than "camera" and "gallery" ends up here, not just "file".
            core::FilePickRequest request;
            request.multiple = true;
            paths = co_await picker.pickFiles(std::move(request));
        }
    } catch (const core::PickerUnavailableError &error) {
        // This handler stands before the general one so that an unavailable picker shows its own
        // message instead of the text errorText derives.
        if (self)
            Q_EMIT self->toast(error.message(), true);
        co_return;
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    // A cancelled camera leaves paths empty, and so does an empty selection; neither sends a
    // request or shows a message.
    if (!self || paths.isEmpty())
        co_return;
    // Each file is added under the same form field name, "files": three picked paths give three
    // pairs in a single upload.
    std::vector<std::pair<QString, QString>> files;
    for (const QString &path : std::as_const(paths))
        files.emplace_back(u"files"_s, path);
    QPointer<CenterApi> api(&m_api);
    const QString target =
        u"/marketing/campaigns/"_s + core::pathSegment(m_campaignId) + u"/attachments"_s;
    act([api, target, files] { return (api ? *api : CenterApi::instance()).upload(target, files); },
        u"Lampiran diunggah"_s);
}

void CampaignDetailState::deleteAttachment(const QString &id)
{
    // Removing an attachment asks for the right to delete the campaign, while adding one asks for
    // the right to edit it. The empty id is refused because the path would otherwise end in
    // "/attachments/" and name no attachment.
    if (!canDelete() || id.isEmpty())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/marketing/campaigns/"_s + core::pathSegment(m_campaignId) +
                           u"/attachments/"_s + core::pathSegment(id);
    act([api, target] { return (api ? *api : CenterApi::instance()).del(target); }, QString());
}

} // namespace velto::center::marketing

#include "moc_campaign_detail_state.cpp"
