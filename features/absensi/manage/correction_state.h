#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi::manage {

// The correction of one employee's day: the kind, the two times and a required reason. The sheet
// stays open with what was typed until the server has taken the correction.
class CorrectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The five kinds as chips: {key, label, tone, selected}.
    Q_PROPERTY(QVariantList kinds READ kinds NOTIFY changed)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    // The time fields apply (not for "izin", "sakit" and "cuti").
    Q_PROPERTY(bool showTimes READ showTimes NOTIFY changed)
    Q_PROPERTY(QString clockIn READ clockIn WRITE setClockIn NOTIFY changed)
    Q_PROPERTY(QString clockOut READ clockOut WRITE setClockOut NOTIFY changed)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY changed)
    // "<name> · <day>".
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // Under the reason field when it was left empty ("" otherwise).
    Q_PROPERTY(QString reasonError READ reasonError NOTIFY changed)
    // The server's refusal of the last save ("" otherwise), shown in the sheet.
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit CorrectionState(QObject *parent = nullptr);
    ~CorrectionState() override;

    [[nodiscard]] QVariantList kinds() const;
    [[nodiscard]] QString kind() const { return m_kind; }
    [[nodiscard]] bool showTimes() const;
    [[nodiscard]] QString clockIn() const { return m_clockIn; }
    [[nodiscard]] QString clockOut() const { return m_clockOut; }
    [[nodiscard]] QString reason() const { return m_reason; }
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString reasonError() const { return m_reasonError; }
    [[nodiscard]] QString failure() const { return m_failure; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    void setKind(const QString &kind);
    void setClockIn(const QString &text);
    void setClockOut(const QString &text);
    void setReason(const QString &text);

    // Prepares the sheet for a record: the day ("yyyy-MM-dd"), its times and status as the server
    // gave them, the employee, and the shift's start (the today tab's, else null).
    Q_INVOKABLE void prepare(const QString &day, const QVariant &clockIn, const QVariant &clockOut,
                             const QVariant &kind, const QString &name, const QString &code,
                             const QVariant &jadwalMasuk);
    // Where the time picker starts for a field's text ("HH:mm"; 08:00 without a time).
    Q_INVOKABLE static QString pickerStart(const QString &field);
    // A picked time as the field writes it ("HH:mm").
    Q_INVOKABLE static QString timeText(int hour, int minute);
    // "Simpan koreksi": checks the reason, then sends the correction.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();
    // The server took the correction; message is the toast.
    void saved(const QString &message);
    // The server refused it; the sheet stays as it was.
    void refused(const QString &message);

private:
    QCoro::Task<> send();

    QString m_day;
    QString m_name;
    QString m_code;
    QString m_kind = QStringLiteral("hadir");
    QString m_clockIn;
    QString m_clockOut;
    QString m_reason;
    QString m_reasonError;
    QString m_failure;
    bool m_busy = false;
};

} // namespace velto::absensi::manage
