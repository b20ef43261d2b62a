#pragma once

#include "core/features/feature_set.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velto::core {

class ClockTimer;
class VovOda;

// Keeps the signed-in user's feature set: loads "/me/features" (showing the cached copy of the
// last answer first), polls "/me/features/version" every 90 s while in the foreground and
// reloads when any request is refused with "feature_disabled".
class FeaturesController final : public QObject
{
    Q_OBJECT
public:
    // Reloads the signed-in account from "/me"; installed by the sign-in controller.
    using AccountReloader = std::function<QCoro::Task<>()>;

    // A controller over api (null: the process client).
    explicit FeaturesController(VovOda *api = nullptr, QObject *parent = nullptr);
    ~FeaturesController() override;

    // The process controller; the session scope clears it at sign-out.
    static FeaturesController &instance();

    [[nodiscard]] const FeatureSet &featureSet() const { return m_state; }
    [[nodiscard]] bool has(const QString &key) const { return m_state.has(key); }
    [[nodiscard]] const std::optional<QString> &userId() const { return m_userId; }

    // The signed-in user's id ("sub"), or nothing when signed out; the sign-in controller calls
    // it on sign-in, sign-out and a change of account. A new id starts over: the loading set,
    // then the cached set, then the server's answer.
    void setUserId(std::optional<QString> userId);
    void setAccountReloader(AccountReloader reloader) { m_reloadAccount = std::move(reloader); }

    // Reloads the set from the server (with fresh=1 when fresh, at most every 30 s); a call while
    // a reload runs joins it. Never throws.
    QCoro::Task<> refresh(bool fresh = false);

    static constexpr auto kPollInterval = std::chrono::seconds(90);

Q_SIGNALS:
    void featureSetChanged();
    void refreshFinished();

private:
    QCoro::Task<> reload(bool fresh);
    QCoro::Task<> checkFlags();
    void loadCache(const QString &user);
    void setState(FeatureSet state);
    [[nodiscard]] FeatureSet parse(const Json &answer, bool loading) const;
    [[nodiscard]] VovOda &api() const;

    VovOda *m_api;
    std::optional<QString> m_userId;
    bool m_built = false;
    quint64 m_generation = 0;
    std::optional<qint64> m_lastFreshMs;
    bool m_refreshing = false;
    std::unique_ptr<ClockTimer> m_pollTimer;
    FeatureSet m_state;
    AccountReloader m_reloadAccount;
};

} // namespace velto::core
