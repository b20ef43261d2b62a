#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <vector>

namespace velto::center {
class FormPageState;
}

namespace velto::center::marketing {

// What the pages of one lead and one campaign share: the record and its activity history loaded
// together (an earlier load's answer is dropped), the phase and failure of that load, the changes
// made from the page (each reloads it, a deletion closes it) and whether any succeeded.
class RecordDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the lead and campaign pages")
    // "skeleton", "error" or "ready", and the failure panel of a failed load.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // True once any change succeeded during the visit.
    Q_PROPERTY(bool changedFlag READ changedFlag NOTIFY changed)

public:
    ~RecordDetailState() override;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool changedFlag() const { return m_changed; }

    // Pull-to-refresh: the content stays while it reloads.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);
    // The record is gone: the page closes with true.
    void closeRequested();

protected:
    // what names the record in the log.
    RecordDetailState(CenterApi &api, const char *what, QObject *parent);

    // The record's Center path; its history is under "<path>/activities".
    [[nodiscard]] virtual QString recordPath() const = 0;
    // Whether a failed history fails the page (otherwise the page shows without it).
    [[nodiscard]] virtual bool historyRequired() const = 0;
    // Takes the answers of a successful load.
    virtual void take(core::Json record, std::vector<core::Json> activities) = 0;

    // Sets the id the page shows and loads it afresh.
    void setRecordId(QString &field, const QString &id);
    // A change from the page: one at a time; its toast ("" for none); then a reload, or with
    // close the page closes.
    void act(std::function<QCoro::Task<core::Json>()> request, QString done, bool close = false);
    // Shows a form; the page reloads after it saved.
    void openForm(FormPageState *form);
    // A change is under way.
    [[nodiscard]] bool isBusy() const { return m_busy; }

    CenterApi &m_api;
    bool m_loaded = false;

private:
    void reload();
    QCoro::Task<> load(bool fresh);
    QCoro::Task<> runAct(std::function<QCoro::Task<core::Json>()> request, QString done,
                         bool close);

    const char *m_what;
    QVariantMap m_failure;
    bool m_changed = false;
    bool m_busy = false;
    quint64 m_generation = 0;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::marketing
