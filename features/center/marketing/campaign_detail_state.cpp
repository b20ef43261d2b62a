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
    return {{u"label"_s, label}, {u"value"_s, value.isEmpty() ? u"—"_s : value}};
}

} // namespace

CampaignDetailState::CampaignDetailState(QObject *parent)
    : CampaignDetailState(CenterApi::instance(), parent)
{}

CampaignDetailState::CampaignDetailState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

CampaignDetailState::~CampaignDetailState() = default;

void CampaignDetailState::setCampaignId(const QString &id)
{
    if (id == m_campaignId)
        return;
    m_campaignId = id;
    Q_EMIT changed();
    core::detach(load(true), lcMarketing(), "campaign load");
}

QString CampaignDetailState::phase() const
{
    if (m_loaded)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"skeleton"_s : u"error"_s;
}

QVariantMap CampaignDetailState::header() const
{
    const QString status = detailField(m_campaign, "status");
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

void CampaignDetailState::refresh()
{
    core::detach(load(false), lcMarketing(), "campaign load");
}

void CampaignDetailState::reload()
{
    m_changed = true;
    core::detach(load(true), lcMarketing(), "campaign load");
}

QCoro::Task<> CampaignDetailState::load(bool fresh)
{
    QPointer<CampaignDetailState> self(this);
    const quint64 generation = ++m_generation;
    if (fresh) {
        m_loaded = false;
        m_failure.clear();
        Q_EMIT changed();
    }
    const QString path = u"/marketing/campaigns/"_s + core::pathSegment(m_campaignId);
    // Both requests run together; a failure of the history only leaves it out.
    auto campaignRequest = m_api.obj(path);
    auto activityRequest = m_api.list(path + u"/activities"_s);
    std::exception_ptr failure;
    Json answer;
    std::vector<Json> activities;
    try {
        answer = co_await std::move(campaignRequest);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        activities = co_await std::move(activityRequest);
    } catch (...) {
        activities.clear();
    }
    if (!self || generation != self->m_generation)
        co_return;
    if (failure) {
        if (m_loaded)
            co_return;
        m_failure = failureMap(failure);
    } else {
        m_campaign = CenterApi::map(core::memberOf(answer, "campaign"));
        m_attachments = Json::array();
        for (Json &row : CenterApi::rows(core::memberOf(answer, "attachments")))
            m_attachments.push_back(std::move(row));
        m_activities = Json::array();
        for (Json &row : activities)
            m_activities.push_back(std::move(row));
        m_loaded = true;
        m_failure.clear();
    }
    Q_EMIT changed();
}

void CampaignDetailState::act(std::function<QCoro::Task<Json>()> request, QString done, bool close)
{
    if (m_busy)
        return;
    core::detach(runAct(std::move(request), std::move(done), close), lcMarketing(),
                 "campaign action");
}

QCoro::Task<> CampaignDetailState::runAct(std::function<QCoro::Task<Json>()> request, QString done,
                                          bool close)
{
    QPointer<CampaignDetailState> self(this);
    m_busy = true;
    try {
        co_await request();
    } catch (...) {
        if (self) {
            self->m_busy = false;
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        }
        co_return;
    }
    if (!self)
        co_return;
    m_busy = false;
    if (!done.isEmpty())
        Q_EMIT toast(done, false);
    if (close) {
        m_changed = true;
        Q_EMIT closeRequested();
        co_return;
    }
    reload();
}

void CampaignDetailState::edit()
{
    if (!m_loaded || !canEdit())
        return;
    QPointer<CampaignDetailState> self(this);
    auto toast = [self](const QString &message) {
        if (self)
            Q_EMIT self->toast(message, true);
    };
    delete m_form;
    auto *form = new FormPageState(
        campaignFormSpec(m_api, m_campaign, toast),
        campaignFormInitial(m_campaign, core::Clock::instance().now().toLocalTime().date()), this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &) { reload(); });
    Q_EMIT formRequested(form);
}

void CampaignDetailState::remove()
{
    if (!canDelete())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/marketing/campaigns/"_s + core::pathSegment(m_campaignId);
    act([api, target] { return (api ? *api : CenterApi::instance()).del(target); },
        u"Kampanye dihapus"_s, true);
}

void CampaignDetailState::upload(const QString &source)
{
    if (canEdit() && !m_busy)
        core::detach(runUpload(source), lcMarketing(), "campaign upload");
}

QCoro::Task<> CampaignDetailState::runUpload(QString source)
{
    QPointer<CampaignDetailState> self(this);
    core::ImagePickRequest image;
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
            core::FilePickRequest request;
            request.multiple = true;
            paths = co_await picker.pickFiles(std::move(request));
        }
    } catch (const core::PickerUnavailableError &error) {
        if (self)
            Q_EMIT self->toast(error.message(), true);
        co_return;
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self || paths.isEmpty())
        co_return;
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
    if (!canDelete() || id.isEmpty())
        return;
    QPointer<CenterApi> api(&m_api);
    const QString target = u"/marketing/campaigns/"_s + core::pathSegment(m_campaignId) +
                           u"/attachments/"_s + core::pathSegment(id);
    act([api, target] { return (api ? *api : CenterApi::instance()).del(target); }, QString());
}

} // namespace velto::center::marketing

#include "moc_campaign_detail_state.cpp"
