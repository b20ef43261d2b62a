#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <exception>
#include <functional>
#include <optional>

namespace velto::center::letters {

// The confirmation sheet that asks for the six-digit signing PIN or the account password right
// before a request and runs the caller's action with it. The action answers nothing (done), a
// text (wrong secret: shown, the sheet stays) or throws (the sheet closes with that error).
class ReauthSheetState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A flow that needs a confirmation makes its sheet")
    Q_PROPERTY(QString title READ title CONSTANT)
    // The caller's subtitle, else the current mode's own line.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool hasPin READ hasPin CONSTANT)
    Q_PROPERTY(bool pinMode READ pinMode NOTIFY changed)
    // How many digits are typed (the digits themselves never reach the view).
    Q_PROPERTY(int typed READ typed NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY changed)
    // The user asked the system for less motion: no shake.
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY changed)

public:
    using Action = std::function<QCoro::Task<std::optional<QString>>(
        std::optional<QString> pin, std::optional<QString> password)>;

    ReauthSheetState(bool hasPin, QString title, std::optional<QString> subtitle, Action action,
                     QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool hasPin() const { return m_hasPin; }
    [[nodiscard]] bool pinMode() const { return m_pinMode; }
    [[nodiscard]] int typed() const { return static_cast<int>(m_pin.size()); }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool passwordHidden() const { return m_passwordHidden; }
    [[nodiscard]] bool reducedMotion() const { return m_reduced; }
    void setReducedMotion(bool reduced);

    // A keypad key: a digit or "<" (delete). The sixth digit sends at once.
    Q_INVOKABLE void key(const QString &k);
    // The long press on delete: empties the typed PIN (also while busy).
    Q_INVOKABLE void clearPin();
    Q_INVOKABLE void usePassword();
    Q_INVOKABLE void usePin();
    Q_INVOKABLE void togglePasswordHidden();
    // "Konfirmasi": an empty password shows "Kata sandi wajib diisi".
    Q_INVOKABLE void confirmPassword(const QString &password);
    // The keyboard's done action: an empty password does nothing.
    Q_INVOKABLE void submitPassword(const QString &password);
    // The sheet went away without a result.
    Q_INVOKABLE void dismiss();

    // The outcome once closed: ok, or the error the action raised (null when dismissed).
    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] std::exception_ptr raised() const { return m_raised; }
    [[nodiscard]] bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void changed();
    // A try failed: the dots shake (not sent when motion is reduced).
    void shake();
    // Haptic feedback as the design names it: "selection", "medium" or "heavy".
    void haptic(const QString &kind);
    // The sheet is to close; the outcome is in ok() and raised().
    void closed();

private:
    QCoro::Task<> go(std::optional<QString> pin, std::optional<QString> password);
    void close(bool ok, std::exception_ptr error);

    bool m_hasPin;
    QString m_title;
    std::optional<QString> m_subtitle;
    Action m_action;
    bool m_pinMode;
    QString m_pin;
    bool m_busy = false;
    QString m_error;
    bool m_passwordHidden = true;
    bool m_reduced = false;
    bool m_closed = false;
    bool m_ok = false;
    std::exception_ptr m_raised;
};

} // namespace velto::center::letters
