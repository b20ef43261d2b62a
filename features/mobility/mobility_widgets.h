#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::mobility {

// A coloured label: the text and its tone ("neutral", "ok", "warn", "bad", "info", "kraft").
struct StatusPill
{
    QString label;
    QString tone;

    [[nodiscard]] QVariantMap toVariant() const;
    friend bool operator==(const StatusPill &, const StatusPill &) = default;
};

// A member of an object, null when either is missing.
[[nodiscard]] const core::Json &fieldValue(const core::Json &object, const char *key);
// The text of a member when it is present and not empty (numbers by their digits), else fallback.
[[nodiscard]] QString fieldText(const core::Json &object, const char *key,
                                const QString &fallback = {});
[[nodiscard]] std::optional<double> fieldNumber(const core::Json &object, const char *key);
// True only for a member that is the boolean true.
[[nodiscard]] bool fieldFlag(const core::Json &object, const char *key);

// A trip's state: claimed, auto-paused, running, paused, finished, cancelled or its raw status.
[[nodiscard]] StatusPill tripStatusPill(const core::Json &trip);
// A claim's state; a status the program does not know is shown as it came.
[[nodiscard]] StatusPill claimStatusPill(const QString &status);

// What one row of a trip list shows: {id, glyph, title, subtitle, distance, cost ("" for none),
// pill {label, tone}}.
[[nodiscard]] QVariantMap tripTileView(const core::Json &trip);
// What one row of a claim list shows: {id, title, subtitle, amount, pill}; the claimant's name
// leads the subtitle only with showOwner.
[[nodiscard]] QVariantMap claimTileView(const core::Json &claim, bool showOwner);

// The location-privacy notice: read fresh each time it opens, then accepted, or (read-only and
// already accepted) withdrawn while no trip is being recorded on this device.
class PrivacySheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QStringList points READ points NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    // The sheet's one button withdraws (outlined) instead of accepting (filled).
    Q_PROPERTY(bool offersWithdraw READ offersWithdraw NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList points() const;
    [[nodiscard]] QString versionLine() const;
    [[nodiscard]] bool offersWithdraw() const { return m_readOnly && m_accepted; }

    // Fetches the notice; ready() follows, or a bad toast and finished(false).
    Q_INVOKABLE void open(bool readOnly);
    // What the sheet closed with: 1 for its button's true, 0 for its false, -1 dismissed.
    Q_INVOKABLE void answer(int result);

Q_SIGNALS:
    void changed();
    void ready();
    void toast(const QString &text, bool bad);
    // True only when the notice was accepted and the acceptance stored.
    void finished(bool accepted);

private:
    core::Json m_notice = core::Json::object();
    bool m_accepted = false;
    bool m_readOnly = false;
};

} // namespace velto::mobility
