#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"
#include "features/center/marketing/record_detail_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>

namespace velto::center {
class FormPageState;
}

namespace velto::center::marketing {

// One campaign: its header, details, brief, attachments (uploaded, opened, deleted) and activity
// history. Leaving hands back whether anything changed.
// Not final: QML derives from the types it creates.
class CampaignDetailState : public velto::center::marketing::RecordDetailState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString campaignId READ campaignId WRITE setCampaignId NOTIFY changed)
    // {name, channel, channelTone, status, statusLabel, column, budget, period, brief}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // [{label, value}] of the "Detail" card.
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
    // [{id, glyph, title, subtitle, path, fileName, mime}].
    Q_PROPERTY(QVariantList attachments READ attachments NOTIFY changed)
    // [{title, subtitle, meta}].
    Q_PROPERTY(QVariantList activities READ activities NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(bool canDelete READ canDelete CONSTANT)

public:
    explicit CampaignDetailState(QObject *parent = nullptr);
    CampaignDetailState(CenterApi &api, QObject *parent = nullptr);
    ~CampaignDetailState() override;

    [[nodiscard]] QString campaignId() const { return m_campaignId; }
    void setCampaignId(const QString &id);
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QVariantList details() const;
    [[nodiscard]] QVariantList attachments() const;
    [[nodiscard]] QVariantList activities() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canDelete() const;

    Q_INVOKABLE void edit();
    Q_INVOKABLE void remove();
    // "Ambil foto" ("camera"), "Dari galeri" ("gallery") or "Berkas" ("file"): the picked files
    // go up in one request.
    Q_INVOKABLE void upload(const QString &source);
    Q_INVOKABLE void deleteAttachment(const QString &id);

protected:
    [[nodiscard]] QString recordPath() const override;
    [[nodiscard]] bool historyRequired() const override;
    void take(core::Json record, std::vector<core::Json> activities) override;

private:
    QCoro::Task<> runUpload(QString source);

    QString m_campaignId;
    core::Json m_campaign;
    core::Json m_attachments;
    core::Json m_activities;
};

} // namespace velto::center::marketing
