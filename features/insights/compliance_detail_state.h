#pragma once

#include "core/json.h"
#include "features/insights/latest_load.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <functional>
#include <optional>

namespace velto::center {
class FormPageState;
}

namespace velto::insights {

class InsightsApi;

// One compliance item with the actions that move it through its life, its edit form and the
// renewal; every change reloads the item from the server.
// Not final: QML derives from the types it creates.
class ComplianceDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The item to show; set by the view.
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY changed)
    Q_PROPERTY(bool hasItem READ hasItem NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool manage READ manage NOTIFY changed)
    // The header: {icon, tone, kindLabel, statusLabel, statusTone, title, due, chip, chipTone,
    // amountHidden, amount}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // The action row by status: [{key, label, icon, filled, tone}].
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    // The "Rincian" rows: [{label, value, copyable}].
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString excerpt READ excerpt NOTIFY changed)
    Q_PROPERTY(QStringList sourceIds READ sourceIds NOTIFY changed)
    // The history as the timeline draws it.
    Q_PROPERTY(QVariantList events READ events NOTIFY changed)
    // The renewal dialog's texts: {oldDue, reference, startDay}.
    Q_PROPERTY(QVariantMap renewal READ renewal NOTIFY changed)

public:
    explicit ComplianceDetailState(QObject *parent = nullptr);
    ComplianceDetailState(InsightsApi &api, QObject *parent = nullptr);
    ~ComplianceDetailState() override;

    [[nodiscard]] QString itemId() const { return m_id; }
    void setItemId(const QString &id);
    [[nodiscard]] bool hasItem() const { return m_item.has_value(); }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool manage() const;
    [[nodiscard]] bool finance() const;
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QVariantList actions() const;
    [[nodiscard]] QVariantList details() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QString excerpt() const;
    [[nodiscard]] QStringList sourceIds() const;
    [[nodiscard]] QVariantList events() const;
    [[nodiscard]] QVariantMap renewal() const;

    Q_INVOKABLE void load();
    // "confirm" and "reactivate" act at once; "done" and "dismiss" after their prompt, with
    // its text.
    Q_INVOKABLE void act(const QString &action, const QString &text = {});
    // The renewal dialog's result: the new due day ("yyyy-MM-dd"), reference and note.
    Q_INVOKABLE void renew(const QString &day, const QString &reference, const QString &note);
    // Opens the item form: to save, or (confirmAfter) to save and confirm.
    Q_INVOKABLE void edit(bool confirmAfter = false);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The screen is replaced by another location (the renewed item's successor).
    void replaceRequested(const QString &location);
    void formRequested(velto::center::FormPageState *form);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> renewTask(QString day, QString reference, QString note);

    InsightsApi &m_api;
    QString m_id;
    std::optional<core::Json> m_item;
    core::Json m_can;
    LoadSlot m_load;
    bool m_busy = false;
    QPointer<center::FormPageState> m_form;
};

} // namespace velto::insights
