#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"
#include "features/center/marketing/record_detail_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>

namespace velto::center {
class FormPageState;
}

namespace velto::center::marketing {

// One lead: its contact shortcuts, the stage chips that move it, its details and its activity
// history with "Follow up". Leaving hands back whether anything changed.
// Not final: QML derives from the types it creates.
class LeadDetailState : public velto::center::marketing::RecordDetailState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString leadId READ leadId WRITE setLeadId NOTIFY changed)
    // {name, company, initials}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // [{label, glyph, color, link}]: "Telepon", "WhatsApp", "Email" when they can be reached.
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY changed)
    Q_PROPERTY(QString stage READ stage NOTIFY changed)
    Q_PROPERTY(QVariantList stageOptions READ stageOptions CONSTANT)
    // [{label, value, copy}] of the "Detail" card.
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
    // [{glyph, color, title, subtitle, meta}] in the server's order.
    Q_PROPERTY(QVariantList activities READ activities NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(bool canDelete READ canDelete CONSTANT)

public:
    explicit LeadDetailState(QObject *parent = nullptr);
    LeadDetailState(CenterApi &api, QObject *parent = nullptr);
    ~LeadDetailState() override;

    [[nodiscard]] QString leadId() const { return m_leadId; }
    void setLeadId(const QString &id);
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QVariantList shortcuts() const;
    [[nodiscard]] QString stage() const;
    [[nodiscard]] QVariantList stageOptions() const;
    [[nodiscard]] QVariantList details() const;
    [[nodiscard]] QVariantList activities() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canDelete() const;

    // The shortcuts of a lead, public for the tests.
    [[nodiscard]] static QVariantList shortcutsOf(const core::Json &lead);

    // A stage chip: moves the lead unless it is already there or the user may not edit.
    Q_INVOKABLE void setStage(const QString &stage);
    // "Follow up" saved with the typed text.
    Q_INVOKABLE void followUp(const QString &text);
    // "Ubah": the lead form over the loaded lead.
    Q_INVOKABLE void edit();
    // "Hapus" confirmed.
    Q_INVOKABLE void remove();
    // A shortcut's link through the system's handler.
    Q_INVOKABLE static void openLink(const QString &link);

protected:
    [[nodiscard]] QString recordPath() const override;
    [[nodiscard]] bool historyRequired() const override;
    void take(core::Json record, std::vector<core::Json> activities) override;

private:
    QString m_leadId;
    core::Json m_lead;
    core::Json m_activities;
};

} // namespace velto::center::marketing
