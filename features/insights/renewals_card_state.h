#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <vector>

namespace velto::insights {

class InsightsApi;

// The home card of obligations due within 90 days or overdue; a failed load hides it quietly.
// Not final: QML derives from the types it creates.
class RenewalsCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The card shows: there are items.
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    // "5 item dalam 90 hari" or "5 item · 2 sudah lewat".
    Q_PROPERTY(QString line READ line NOTIFY changed)
    // The first three items: [{id, icon, title, due, days, tone}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit RenewalsCardState(QObject *parent = nullptr);
    RenewalsCardState(InsightsApi &api, QObject *parent = nullptr);
    ~RenewalsCardState() override;

    [[nodiscard]] bool isShown() const { return !m_items.empty(); }
    [[nodiscard]] QString line() const;
    [[nodiscard]] QVariantList rows() const;

    // The first load, once per card.
    Q_INVOKABLE void start();
    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadTask();

    InsightsApi &m_api;
    std::vector<core::Json> m_items;
    qint64 m_overdue = 0;
    bool m_started = false;
};

} // namespace velto::insights
