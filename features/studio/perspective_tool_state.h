/*
 * Exposes one slider to QML that serves three parameters in turn. active names the parameter, and
 * the label, value, range and text of the slider follow it, so switching needs no more than
 * changed(). The marks show which parameters are in use, whichever is active. The photo is kept
 * twice, small for painting while the user drags and full for the final render, whose outcome is
 * read from result().
 */
#pragma once

#include "features/studio/perspective.h"
#include "features/studio/studio_canvas.h"

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::studio {

// "Perspektif": straightening and the two keystones on a preview of at most 1280 px;
// "Terapkan" renders the photo at its full size.
class PerspectiveToolState : public StudioPaintSource
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // "rotation", "vertical" or "horizontal".
    Q_PROPERTY(QString active READ active WRITE setActive NOTIFY changed)
    Q_PROPERTY(QString sliderLabel READ sliderLabel NOTIFY changed)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY changed)
    Q_PROPERTY(double sliderMin READ sliderMin NOTIFY changed)
    Q_PROPERTY(double sliderMax READ sliderMax NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(bool rotationMarked READ rotationMarked NOTIFY changed)
    Q_PROPERTY(bool verticalMarked READ verticalMarked NOTIFY changed)
    Q_PROPERTY(bool horizontalMarked READ horizontalMarked NOTIFY changed)
    // "Atur ulang" has a parameter to clear.
    Q_PROPERTY(bool canReset READ canReset NOTIFY changed)

public:
    explicit PerspectiveToolState(QObject *parent = nullptr);

    void start(QImage source);
    [[nodiscard]] const QImage &result() const { return m_result; }
    [[nodiscard]] const PerspectiveParams &params() const { return m_params; }

    [[nodiscard]] bool loading() const { return m_preview.isNull(); }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString active() const { return m_active; }
    void setActive(const QString &active);
    [[nodiscard]] QString sliderLabel() const;
    [[nodiscard]] double sliderValue() const;
    // Degrees for the rotation, a share of the full effect for a keystone. The range changes with
    // active, so QML has to read value and limits again after a switch.
    [[nodiscard]] double sliderMin() const { return m_active == u"rotation" ? -30 : -1; }
    [[nodiscard]] double sliderMax() const { return m_active == u"rotation" ? 30 : 1; }
    [[nodiscard]] QString valueText() const;
    // An exact comparison with 0 is enough, because setValue() stores small values as exactly 0.
    [[nodiscard]] bool rotationMarked() const { return m_params.rotation != 0; }
    [[nodiscard]] bool verticalMarked() const { return m_params.vertical != 0; }
    [[nodiscard]] bool horizontalMarked() const { return m_params.horizontal != 0; }
    [[nodiscard]] bool canReset() const
    {
        // Off during a render, when reset() would return without doing anything.
        return !m_busy && !loading() &&
               (m_params.rotation != 0 || m_params.vertical != 0 || m_params.horizontal != 0);
    }

    // A dragged value of the active control (near-zero values become 0).
    Q_INVOKABLE void setValue(double v);
    Q_INVOKABLE void reset();
    Q_INVOKABLE void apply();

    [[nodiscard]] QSizeF paintSize(int variant) const override;
    void paintInto(QPainter &painter, const QSizeF &size, int variant) const override;

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void closed(bool applied);

private:
    QCoro::Task<> render();

    // The photo at full size, read again by render(); scaling works on a copy and leaves it
    // unchanged.
    QImage m_source;
    // At most 1280 px on the longer side. While it is null the tool is loading and apply() does
    // nothing.
    QImage m_preview;
    QImage m_result;
    PerspectiveParams m_params;
    QString m_active = QStringLiteral("rotation");
    // Blocks setValue(), reset() and a second apply() during a render; setActive() still works.
    bool m_busy = false;
};

} // namespace velto::studio
