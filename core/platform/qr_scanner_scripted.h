#pragma once

#include "core/platform/qr_scanner.h"

namespace velto::core {

// A QR scanner that a test or a screenshot run drives: it "sees" the texts it is shown and fails
// as it is told.
class ScriptedQrScanner final : public QrScanner
{
    Q_OBJECT
public:
    using QrScanner::QrScanner;

    [[nodiscard]] QString failure() const override { return m_failure; }
    [[nodiscard]] bool torchOn() const override { return m_torch; }
    void attach(QObject *, qreal, qreal) override {}
    void toggleTorch() override;

    // Codes in view now (reported as the camera would: once, and only while running).
    void show(const QStringList &texts) { report(texts); }
    void setFailure(const QString &kind);
    [[nodiscard]] int starts() const { return m_starts; }

protected:
    void startCamera() override { ++m_starts; }
    void stopCamera() override {}

private:
    QString m_failure;
    bool m_torch = false;
    int m_starts = 0;
};

} // namespace velto::core
