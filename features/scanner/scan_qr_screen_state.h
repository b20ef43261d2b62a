#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::scanner {

enum class ScanCodeFormat { qr, dataMatrix, pdf417, aztec, ean13, ean8, code128, code39, other };

// One code read: its format (other when the reader did not say) and its text.
struct ScanCode
{
    ScanCodeFormat format = ScanCodeFormat::other;
    std::optional<QString> value;
};

// The name a row shows for a code's format.
[[nodiscard]] QString scanCodeFormatLabel(ScanCodeFormat format);
// Whether a value is a web address the row may open.
[[nodiscard]] bool scanCodeIsLink(const QString &value);
// Every code in a picture file with its format; empty when it holds none or cannot be read.
[[nodiscard]] std::vector<ScanCode> readScanCodesFromFile(const QString &path);

// The codes read during one visit of the code scanner, newest first, each once.
class ScanQrScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {value, format, isQr, isLink}
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed)

public:
    explicit ScanQrScreenState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList results() const;
    [[nodiscard]] bool torchOn() const { return m_torch; }

    // Codes of one capture; true when at least one was new.
    bool take(const std::vector<ScanCode> &capture);
    // The live picture's codes with their format names at the same places ("qr", "ean13"…;
    // a missing or unknown one is other).
    Q_INVOKABLE void detected(const QStringList &codes, const QStringList &formats = {});
    // What the live picture's place says when the camera cannot be used (error code given).
    Q_INVOKABLE QString cameraErrorText(const QString &code) const;
    // "Dari foto".
    Q_INVOKABLE void fromPhoto();
    // The torch button; the flag follows the presses.
    Q_INVOKABLE void torchPressed();
    Q_INVOKABLE void openLink(const QString &value);
    Q_INVOKABLE void copy(const QString &value);
    Q_INVOKABLE void share(const QString &value);

    QCoro::Task<> fromPhotoRun();
    QCoro::Task<> shareRun(QString value);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // A new code arrived: the haptic tap where there is one.
    void added();

private:
    std::vector<ScanCode> m_results;
    bool m_torch = false;
};

} // namespace velto::scanner
