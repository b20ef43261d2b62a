#pragma once

#include "core/json.h"
#include "core/load_slot.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

class ReauthSheetState;

// What a user's signatures rest on for one document family: the default signature image and the
// six-digit signing PIN, loaded, redrawn, set and changed.
class SignatureProfileState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The family's base: "/letters" or "/me/documents". Set once by the view.
    Q_PROPERTY(QString base READ base WRITE setBase NOTIFY changed)
    // Off: the profile is not requested and reads as empty (a user who may not sign).
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The profile is there (or not wanted): the cards show.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The failure of the last load (empty map when none), for the error panel.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // A default signature is stored (only a real true counts).
    Q_PROPERTY(bool hasSignature READ hasSignature NOTIFY changed)
    // A PIN is set: "Ganti PIN" in place of "Buat PIN".
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY changed)
    // "Terkunci s/d <date and time>" while confirmations are locked, else empty.
    Q_PROPERTY(QString lockText READ lockText NOTIFY changed)
    // "SHA-256 <short hash>" of the stored signature, else empty.
    Q_PROPERTY(QString hashLine READ hashLine NOTIFY changed)
    // The stored signature's address with its version stamp, empty without a signature.
    Q_PROPERTY(QString imagePath READ imagePath NOTIFY changed)
    // A save or a PIN change runs.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit SignatureProfileState(QObject *parent = nullptr);
    explicit SignatureProfileState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString base() const { return m_base; }
    void setBase(const QString &base);
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] bool isLoaded() const { return m_profile.has_value(); }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] bool hasSignature() const;
    [[nodiscard]] bool hasPin() const;
    [[nodiscard]] QString lockText() const;
    [[nodiscard]] QString hashLine() const;
    [[nodiscard]] QString imagePath() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }

    Q_INVOKABLE void reload();
    // A drawing came back from the pad (empty bytes: the pad was left, nothing happens).
    Q_INVOKABLE void saveSignature(const QByteArray &png);
    // The PIN dialog's verdict on its text: empty when it holds exactly six digits.
    Q_INVOKABLE [[nodiscard]] static QString pinEntryError(const QString &text);
    // Both PIN entries were given: sets the first PIN, or changes it after the old PIN or the
    // password (asked on the sheet sent by reauthRequested).
    Q_INVOKABLE void setPin(const QString &first, const QString &second);

    // --- for the tests
    QCoro::Task<> load();
    QCoro::Task<> runSave(QByteArray png);
    QCoro::Task<> runSetPin(QString pin);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // Haptic feedback as the design names it: "heavy".
    void haptic(const QString &kind);
    void reauthRequested(velto::center::letters::ReauthSheetState *sheet);

private:
    [[nodiscard]] bool forLetters() const;
    [[nodiscard]] bool flag(const char *key) const;
    // The old PIN or the password on the sheet, then the change; true when it went through.
    QCoro::Task<bool> changePin(QString path, QString pin);

    CenterApi &m_api;
    QString m_base = QStringLiteral("/me/documents");
    bool m_active = true;
    core::LoadSlot m_load{false};
    bool m_busy = false;
    std::optional<core::Json> m_profile;
    // The image's version stamp: a new one after each saved signature defeats image caches.
    qint64 m_stamp = 0;
};

} // namespace velto::center::letters
