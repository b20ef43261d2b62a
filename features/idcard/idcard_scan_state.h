#pragma once

#include "features/idcard/idcard_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::idcard {

// Checking an ID card with the camera: the first readable code of a detection is sent to the
// server once (the same code again only after "Pindai lagi"), and its verdict is shown with the
// holder's name, photo, job and unit or project. Codes seen while a check runs or a verdict is
// shown are dropped.
class IdCardScanState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A verification call runs.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The verdict shown: {result, title, role, glyph, person, typeLabel, name, position, place,
    // photoUrl, note}; empty while waiting for a code.
    Q_PROPERTY(QVariantMap result READ result NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // The torch was last switched on from this screen.
    Q_PROPERTY(bool torch READ torch NOTIFY changed)

public:
    explicit IdCardScanState(QObject *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QVariantMap result() const;
    [[nodiscard]] bool hasResult() const { return m_result.has_value(); }
    [[nodiscard]] bool torch() const { return m_torch; }

    // One detection's codes, in the order the scanner found them.
    Q_INVOKABLE void detect(const QStringList &codes);
    // "Pindai lagi": the next code (even the same one) is checked.
    Q_INVOKABLE void again();
    Q_INVOKABLE void toggleTorch();

    // The verdict as the panel shows it.
    [[nodiscard]] static QVariantMap panelOf(const IdScanResult &result);

Q_SIGNALS:
    void changed();
    // A code is being checked (a medium tap) / the verdict arrived (a heavy one).
    void checking();
    void answered();

private:
    QCoro::Task<> verify(QString value);

    bool m_busy = false;
    bool m_torch = false;
    std::optional<IdScanResult> m_result;
    std::optional<QString> m_last;
};

} // namespace velto::idcard
