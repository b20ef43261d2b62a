#pragma once

#include "features/studio/photo_adjust.h"
#include "features/studio/studio_canvas.h"

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::studio {

// "Filter & atur": presets with an intensity and the adjustment parameters on a preview of at
// most 1280 px; "Terapkan" renders the photo at full size. Variant -1 paints the preview,
// variants 0 to 16 the preset tiles. In the full mode the view's fragment program shades the
// preview and a blur pass follows it; tiles and "Terapkan" use the program's CPU port.
class AdjustToolState : public StudioPaintSource
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool comparing READ comparing WRITE setComparing NOTIFY changed)
    // Set by the view: its window draws through a graphics interface and the fragment program
    // compiled there. Without it (or without the program) the tool runs in its light mode.
    Q_PROPERTY(bool programUsable READ programUsable WRITE setProgramUsable NOTIFY changed)
    Q_PROPERTY(bool lightMode READ lightMode NOTIFY changed)
    // The fragment program's 27 values for the preview (the zero state while comparing).
    Q_PROPERTY(QVariantList shaderValues READ shaderValues NOTIFY changed)
    // The blur over the shaded preview: its sigma as a share of the shorter side (0 while
    // comparing). It comes after the program, as in the applied photo.
    Q_PROPERTY(double shaderBlur READ shaderBlur NOTIFY changed)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(QString preset READ preset NOTIFY changed)
    Q_PROPERTY(double intensity READ intensity NOTIFY changed)
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY changed)
    // The offered parameters: {key, label, glyph, selected, marked}.
    Q_PROPERTY(QVariantList params READ params NOTIFY changed)
    // The presets: {id, label, selected}.
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    Q_PROPERTY(QString sliderLabel READ sliderLabel NOTIFY changed)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY changed)
    Q_PROPERTY(double sliderMin READ sliderMin NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // "Atur ulang" has something to undo on the tab that shows.
    Q_PROPERTY(bool canReset READ canReset NOTIFY changed)

public:
    explicit AdjustToolState(QObject *parent = nullptr);

    // The photo (kept, not copied), the state to start from and the first tab.
    void start(QImage source, AdjustState state, int tab);
    [[nodiscard]] const AdjustState &state() const { return m_state; }
    [[nodiscard]] const QImage &result() const { return m_result; }

    [[nodiscard]] bool loading() const { return m_preview.isNull(); }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool comparing() const { return m_comparing; }
    void setComparing(bool on);
    [[nodiscard]] bool programUsable() const { return m_programUsable; }
    void setProgramUsable(bool usable);
    // Without the fragment program the colour matrix and the blur do the work.
    [[nodiscard]] bool lightMode() const;
    [[nodiscard]] QVariantList shaderValues() const;
    [[nodiscard]] double shaderBlur() const;
    [[nodiscard]] int tab() const { return m_tab; }
    void setTab(int tab);
    [[nodiscard]] QString preset() const { return m_state.preset; }
    [[nodiscard]] double intensity() const { return m_state.intensity; }
    [[nodiscard]] QString selectedKey() const { return m_key; }
    [[nodiscard]] QVariantList params() const;
    [[nodiscard]] QVariantList presets() const;
    [[nodiscard]] QString sliderLabel() const;
    [[nodiscard]] double sliderValue() const;
    [[nodiscard]] double sliderMin() const;
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] bool canReset() const;
    // The parameters offered: all twelve with the program, seven in light mode.
    [[nodiscard]] QStringList offeredKeys() const;

    Q_INVOKABLE void pickPreset(const QString &id);
    Q_INVOKABLE void setIntensity(double v);
    Q_INVOKABLE void selectParam(const QString &key);
    // A dragged value of the selected parameter.
    Q_INVOKABLE void setValue(double v);
    Q_INVOKABLE void reset();
    // "Terapkan": nothing to change closes without a result (closed(false)).
    Q_INVOKABLE void apply();

    [[nodiscard]] QSizeF paintSize(int variant) const override;
    void paintInto(QPainter &painter, const QSizeF &size, int variant) const override;

    // The value text of a parameter value: v × 100 with a "+" for two-sided positives.
    [[nodiscard]] static QString formatValue(const QString &key, double v);
    // The value stored for a dragged v: two-sided values near 0 become 0.
    [[nodiscard]] static double snapValue(const QString &key, double v);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // applied true: result() and state() hold the answer.
    void closed(bool applied);

private:
    void refreshPreview();
    void refreshTiles();
    QCoro::Task<> render();

    QImage m_source;
    QImage m_preview;
    QImage m_thumb;
    QImage m_shown; // the preview as the working state makes it
    std::vector<QImage> m_tiles;
    QImage m_result;
    AdjustState m_state;
    QString m_key = QStringLiteral("exposure");
    int m_tab = 0;
    bool m_busy = false;
    bool m_comparing = false;
    bool m_programUsable = false;
};

} // namespace velto::studio
