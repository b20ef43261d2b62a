#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

#include <QCoroTask>

namespace velto::core {
class ClockTimer;
}

namespace velto::personal {

// One masked value with its audited reveal: masked → confirming → fetching → revealed, and
// masked again after 30 seconds, on a press, when the app locks and at sign-out. The revealed
// value lives only here, never in a log or anywhere else. An employee's value is revealed by its
// field key; with versionId set the HR reveal runs, which first asks for a reason.
class MaskedValueState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString display READ display WRITE setDisplay NOTIFY changed)
    Q_PROPERTY(QString fieldKey READ fieldKey WRITE setFieldKey NOTIFY changed)
    Q_PROPERTY(QString versionId READ versionId WRITE setVersionId NOTIFY changed)
    // The text shown: the revealed value while one is shown, else display.
    Q_PROPERTY(QString shownText READ shownText NOTIFY changed)
    Q_PROPERTY(bool revealed READ isRevealed NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    static constexpr int kShownMs = 30'000;
    // HR's reason for a reveal: at least this many characters once trimmed.
    static constexpr int kShortestReason = 5;

    explicit MaskedValueState(QObject *parent = nullptr);
    ~MaskedValueState() override;

    [[nodiscard]] QString display() const { return m_display; }
    void setDisplay(const QString &display);
    [[nodiscard]] QString fieldKey() const { return m_fieldKey; }
    void setFieldKey(const QString &key);
    [[nodiscard]] QString versionId() const { return m_versionId; }
    void setVersionId(const QString &id);
    [[nodiscard]] QString shownText() const { return m_revealed.value_or(m_display); }
    [[nodiscard]] bool isRevealed() const { return m_revealed.has_value(); }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    // The confirmation (or the device prompt) is open.
    [[nodiscard]] bool isConfirming() const { return m_confirming; }

    // The eye: masks a shown value at once, else starts a reveal.
    Q_INVOKABLE void toggle();
    // The confirmation dialog's answer ("Tampilkan" gives true).
    Q_INVOKABLE void answerConfirm(bool confirmed);
    // The HR reason dialog's answer: the trimmed reason, or empty when it was cancelled.
    Q_INVOKABLE void answerReason(const QString &reason);
    // Hides a shown value.
    Q_INVOKABLE void mask();

Q_SIGNALS:
    void changed();
    // The view opens the confirmation dialog and answers through answerConfirm().
    void confirmRequested();
    // The view opens the reason dialog and answers through answerReason().
    void reasonRequested();
    void confirmAnswered(bool confirmed);
    void reasonAnswered(const QString &reason);

private:
    QCoro::Task<> reveal();
    // "biometric", "confirm", or nothing when the user did not confirm.
    QCoro::Task<std::optional<QString>> confirmReveal();
    QCoro::Task<QString> fetch(QString method);
    void forgetShown();

    QString m_display;
    QString m_fieldKey;
    QString m_versionId;
    std::optional<QString> m_revealed;
    bool m_busy = false;
    bool m_confirming = false;
    // Counts the values this row has stood for; an answer for an earlier one is dropped.
    quint64 m_generation = 0;
    std::unique_ptr<core::ClockTimer> m_timer;
};

} // namespace velto::personal
