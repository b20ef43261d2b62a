#pragma once

#include "core/json.h"
#include "features/center/form/form_page_state.h"
#include "features/insights/rights_form_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
}

namespace velto::insights {

class InsightsApi;

// One tender: its record as the tiles read it, and the AI go/no-go analysis asked for on demand.
// Not final: QML derives from the types it creates.
class TenderDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tenderId READ tenderId WRITE setTenderId NOTIFY changed)
    Q_PROPERTY(bool hasTender READ hasTender NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The tile of the tender with the source codes: see tenderTile.
    Q_PROPERTY(QVariantMap tile READ tile NOTIFY changed)
    Q_PROPERTY(bool analysing READ isAnalysing NOTIFY changed)
    Q_PROPERTY(QString analysisError READ analysisError NOTIFY changed)
    // The analysis: {verdict, summary, risks: [text]}; empty before one.
    Q_PROPERTY(QVariantMap decision READ decision NOTIFY changed)

public:
    explicit TenderDetailState(QObject *parent = nullptr);
    TenderDetailState(InsightsApi &api, QObject *parent = nullptr);
    ~TenderDetailState() override;

    [[nodiscard]] QString tenderId() const { return m_id; }
    void setTenderId(const QString &id);
    [[nodiscard]] bool hasTender() const { return m_tender.has_value(); }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QVariantMap tile() const;
    [[nodiscard]] bool isAnalysing() const { return m_analysing; }
    [[nodiscard]] QString analysisError() const { return m_analysisError; }
    [[nodiscard]] QVariantMap decision() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void analyze();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> analyzeTask();

    InsightsApi &m_api;
    QString m_id;
    std::optional<core::Json> m_tender;
    std::exception_ptr m_error;
    bool m_analysing = false;
    QString m_analysisError;
};

// The new-tender page: the form for a user who may create tenders.
// Not final: QML derives from the types it creates.
class TenderNewState : public velto::insights::RightsFormState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TenderNewState(QObject *parent = nullptr);
    TenderNewState(InsightsApi &api, QObject *parent = nullptr);
};

// The fields of the new-tender form and its body (ids only, empty values left out).
[[nodiscard]] std::vector<center::FF> tenderFields(center::CenterApi &api);
[[nodiscard]] core::Json tenderBody(const core::Json &values);

} // namespace velto::insights
