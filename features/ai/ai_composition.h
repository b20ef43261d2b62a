#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::core {
class VovOda;
}

namespace velto::ai {

// A team-composition proposal in an answer: the slots of the package with the people picked for
// them, a swap of a pick for one of the proposed alternatives (applied by the server at once),
// and the two messages that agree to it or ask to change it.
class AiCompositionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The composition map as the answer carries it.
    Q_PROPERTY(QVariantMap data READ data WRITE setData NOTIFY changed)
    // The package's name; empty when none.
    Q_PROPERTY(QString paket READ paket NOTIFY changed)
    // The documents have been produced: the card only shows.
    Q_PROPERTY(bool generated READ isGenerated NOTIFY changed)
    // The slots: {line, shortfall, picks: [{name, meta, warning, unavailable}]}.
    Q_PROPERTY(QVariantList slots READ slotRows NOTIFY changed)
    // A swap is on its way: every button waits.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The messages "Setuju" and "Ubah" send.
    Q_PROPERTY(QString agreeText READ agreeText NOTIFY changed)
    Q_PROPERTY(QString changeText READ changeText NOTIFY changed)

public:
    explicit AiCompositionState(QObject *parent = nullptr);
    AiCompositionState(core::VovOda &client, QObject *parent = nullptr);

    [[nodiscard]] QVariantMap data() const;
    void setData(const QVariantMap &data);
    [[nodiscard]] QString paket() const;
    [[nodiscard]] bool isGenerated() const;
    [[nodiscard]] QVariantList slotRows() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString agreeText() const;
    [[nodiscard]] QString changeText() const;
    [[nodiscard]] const core::Json &composition() const { return m_data; }

    // The alternatives of a slot for the swap sheet: {number, name, subtitle}; none shows the
    // toast that there are none.
    Q_INVOKABLE QVariantList alternatives(int slot);
    // Swaps the pick of a slot for the alternative at its position.
    Q_INVOKABLE void swap(int slot, int pick, int alternative);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> swapPick(int slot, int pick, int alternative);

    core::VovOda &m_client;
    core::Json m_data = core::Json::object();
    QVariantMap m_host;
    bool m_busy = false;
};

} // namespace velto::ai
