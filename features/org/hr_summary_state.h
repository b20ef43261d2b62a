#pragma once

#include "features/org/org_models.h"

#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::org {

// What the HR summary shows of one answer: {tiles, composition, divisions, projects, ending,
// attendance, leave, footnote}; each bar row is {name, count, fraction}.
[[nodiscard]] QVariantMap hrSummaryBody(const HrSummary &summary);

// "Ringkasan SDM": head counts from the shared summary, which outlives the page.
class HrSummaryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(QVariantMap body READ body NOTIFY changed)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)

public:
    enum class Phase { Loading, Failed, Ready };
    Q_ENUM(Phase)

    explicit HrSummaryState(QObject *parent = nullptr);

    [[nodiscard]] Phase phase() const;
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QVariantMap body() const { return m_body; }
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();

private:
    void rebuild();

    QVariantMap m_body;
    bool m_refreshing = false;
};

} // namespace velto::org
