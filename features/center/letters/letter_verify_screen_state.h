#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

namespace velto::center::letters {

// The verification scanner: codes seen by the camera or typed by hand become one result screen at
// a time; texts that hold no verification code are told apart by their toasts.
class LetterVerifyScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A result opened from a code is showing: further detections are dropped.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The torch is believed on (the camera is not asked).
    Q_PROPERTY(bool torch READ torch NOTIFY changed)
    // The note under the buttons, naming the public service's host.
    Q_PROPERTY(QString serviceNote READ serviceNote CONSTANT)

public:
    explicit LetterVerifyScreenState(QObject *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool torch() const { return m_torch; }
    [[nodiscard]] static QString serviceNote();

    // The texts of the codes in one camera detection, in order.
    Q_INVOKABLE void detected(const QStringList &codes);
    // A typed answer of "Ketik kode" (an empty one does nothing).
    Q_INVOKABLE void typed(const QString &text);
    // The result opened from a code was closed.
    Q_INVOKABLE void resultClosed();
    Q_INVOKABLE void toggleTorch();
    // "Periksa PDF": a PDF picked from the device opens its result.
    Q_INVOKABLE void pickPdf();

Q_SIGNALS:
    void changed();
    // Stop the camera and show the result for code.
    void openCode(const QString &code);
    // Stop the camera and show the result for the picked file.
    void openFile(const QString &path);
    void toast(const QString &message, bool bad);

private:
    void open(const QString &code);
    QCoro::Task<> pick();

    bool m_busy = false;
    bool m_torch = false;
};

} // namespace velto::center::letters
