#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace velto::insights {

class InsightsApi;

// The radar's sources with their health, the sources the crawler cannot use, the keyword
// profile behind the match score, and for a source manager the switches, the re-check and a
// radar run followed every 3 seconds until it ends.
// Not final: QML derives from the types it creates.
class TenderSourcesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool manage READ manage NOTIFY changed)
    Q_PROPERTY(bool running READ isRunning NOTIFY changed)
    Q_PROPERTY(bool starting READ isStarting NOTIFY changed)
    Q_PROPERTY(bool polling READ isPolling NOTIFY changed)
    // The cards: [{key, title, statusLabel, statusTone, detail, checkLine, error, notes, reason,
    // enabled, busy, switchLabel}].
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)
    Q_PROPERTY(QVariantList unavailable READ unavailable NOTIFY changed)
    // The keyword profile: {chips: [text], updated}; empty without keywords.
    Q_PROPERTY(QVariantMap profile READ profile NOTIFY changed)
    // The last run: {line, summary, stats: [{label, value, tone}], error}; empty without one.
    Q_PROPERTY(QVariantMap lastRun READ lastRun NOTIFY changed)

public:
    explicit TenderSourcesState(QObject *parent = nullptr);
    TenderSourcesState(InsightsApi &api, QObject *parent = nullptr);
    ~TenderSourcesState() override;

    [[nodiscard]] bool hasAnswer() const { return m_answer.has_value(); }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] bool manage() const;
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] bool isStarting() const { return m_starting; }
    [[nodiscard]] bool isPolling() const { return m_timer != nullptr; }
    [[nodiscard]] QVariantList sources() const;
    [[nodiscard]] QVariantList unavailable() const;
    [[nodiscard]] QVariantMap profile() const;
    [[nodiscard]] QVariantMap lastRun() const;

    // Poll interval (tests shorten it).
    void setPollInterval(std::chrono::milliseconds interval) { m_interval = interval; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void toggle(const QString &key, bool on);
    Q_INVOKABLE void check(const QString &key);
    Q_INVOKABLE void start();

    // The label and palette name of a source's health.
    [[nodiscard]] static std::pair<QString, QString> statusStyle(const QString &status);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> loadRun();
    QCoro::Task<> loadProfile();
    QCoro::Task<> toggleTask(QString key, bool on);
    QCoro::Task<> checkTask(QString key);
    QCoro::Task<> startTask();
    void ensureTimer();
    [[nodiscard]] core::Json *record(const QString &key);
    [[nodiscard]] QVariantMap card(const core::Json &source, bool unavailable) const;

    InsightsApi &m_api;
    std::optional<core::Json> m_answer;
    std::exception_ptr m_error;
    std::optional<core::Json> m_run;
    std::optional<core::Json> m_profile;
    bool m_starting = false;
    QSet<QString> m_toggling;
    QSet<QString> m_checking;
    std::unique_ptr<QTimer> m_timer;
    std::chrono::milliseconds m_interval{3000};
};

} // namespace velto::insights
