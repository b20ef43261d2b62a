#pragma once

#include "features/assessment/asm_models.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velto::assessment {

// The assessment landing page as far as taking tests needs it: the running attempt to resume,
// the tests of every track as tiles, and the latest attempts.
class HubState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The failure of the last load (empty when none).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The running attempt: title, subtitle and location; empty when none.
    Q_PROPERTY(QVariantMap active READ active NOTIFY changed)
    // One tile per test, in track order (see tileOf).
    Q_PROPERTY(QVariantList tests READ tests NOTIFY changed)
    // The latest attempts as rows (see rowOf).
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
public:
    explicit HubState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_hub.has_value(); }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantMap active() const;
    [[nodiscard]] QVariantList tests() const;
    [[nodiscard]] QVariantList history() const;

    Q_INVOKABLE void load();

    // A test as its tile shows it: mode, title, meta line, quota line and best score.
    [[nodiscard]] static QVariantMap tileOf(const BlueprintCard &card);
    // An attempt as its row shows it: score, title, meta, status and where it leads.
    [[nodiscard]] static QVariantMap rowOf(const AttemptSummary &attempt);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    std::optional<AssessmentHub> m_hub;
    QString m_error;
};

// Every attempt of the user, newest first, as rows of the history page.
class HistoryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The failure of the last load (empty when none).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // One row per attempt (see HubState::rowOf).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit HistoryState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_rows.has_value(); }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantList rows() const { return m_rows.value_or(QVariantList()); }

    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    std::optional<QVariantList> m_rows;
    QString m_error;
};

} // namespace velto::assessment
