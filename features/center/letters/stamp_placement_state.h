#pragma once

#include "core/json.h"
#include "features/center/letters/open_pdf.h"
#include "features/center/letters/stamp_placement.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace velto::center::letters {

// The stamp placement screen: the opened PDF's page around the signer's box, the stamp box the
// user drags, pinches and turns, and the two sliders.
class StampPlacementState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap args READ args WRITE setArgs NOTIFY changed)
    // The canvas's width in pixels (k = width / 120 pixels per millimetre).
    Q_PROPERTY(double canvasWidth READ canvasWidth WRITE setCanvasWidth NOTIFY changed)
    // "opening", "open" or "failed".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The page shown (0-based, for the page view) and its rectangle on the canvas.
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY changed)
    Q_PROPERTY(QRectF pageRect READ pageRect NOTIFY changed)
    Q_PROPERTY(QRectF signerRect READ signerRect NOTIFY changed)
    Q_PROPERTY(QRectF stampRect READ stampRect NOTIFY changed)
    Q_PROPERTY(double rotation READ rotation NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY changed)
    Q_PROPERTY(QString rotationLabel READ rotationLabel NOTIFY changed)

public:
    explicit StampPlacementState(QObject *parent = nullptr);

    [[nodiscard]] QVariantMap args() const { return m_args; }
    void setArgs(const QVariantMap &args);
    // The same from C++: the page sizes as opened (tests give them without a file).
    void setup(PdfPages pages, core::Json signerBox, core::Json stamp, stamps::Placement initial);
    [[nodiscard]] double canvasWidth() const { return m_canvasWidth; }
    void setCanvasWidth(double width);
    [[nodiscard]] QString phase() const { return m_phase; }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] int pageIndex() const;
    [[nodiscard]] QRectF pageRect() const;
    [[nodiscard]] QRectF signerRect() const;
    [[nodiscard]] QRectF stampRect() const;
    [[nodiscard]] double rotation() const { return m_p.rotation; }
    [[nodiscard]] double scale() const;
    [[nodiscard]] QString sizeLabel() const;
    [[nodiscard]] QString rotationLabel() const;
    [[nodiscard]] const stamps::Placement &placement() const { return m_p; }
    [[nodiscard]] QSizeF pageMm() const;

    // A gesture on the stamp box starts: its start is remembered.
    Q_INVOKABLE void begin();
    // The focal point moved by (dx, dy) pixels since the last update.
    Q_INVOKABLE void drag(double dx, double dy);
    // Two fingers: the scale factor and the rotation (degrees) since the gesture's start.
    Q_INVOKABLE void pinch(double scaleFactor, double rotationDelta);
    Q_INVOKABLE void end();
    Q_INVOKABLE void setScaleValue(double scale);
    Q_INVOKABLE void setRotationValue(double degrees);
    // "Standar": back to the position the screen was opened with.
    Q_INVOKABLE void reset();
    // "Gunakan posisi ini": the placement with its six keys.
    Q_INVOKABLE QVariantMap result() const;

Q_SIGNALS:
    void changed();
    void haptic(const QString &kind);

private:
    [[nodiscard]] double k() const { return m_canvasWidth / stamps::kWindowW; }
    [[nodiscard]] QPointF window() const;

    QCoro::Task<> open(QVariantMap args);

    QVariantMap m_args;
    // Counts the openings, so that only the last one's pages are shown.
    int m_openings = 0;
    double m_canvasWidth = 360;
    QString m_phase = QStringLiteral("opening");
    QVariantMap m_failure;
    PdfPages m_pages;
    // Objects always: the view reads the boxes before its arguments arrive, and after a PDF
    // that did not open.
    core::Json m_signerBox = core::Json::object();
    core::Json m_stamp = core::Json::object();
    stamps::Placement m_initial;
    stamps::Placement m_p;
    std::optional<stamps::Placement> m_start;
};

} // namespace velto::center::letters
