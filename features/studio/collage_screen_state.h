#pragma once

#include "features/studio/collage_layouts.h"
#include "features/studio/studio_canvas.h"

#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

class QPainter;

namespace velto::studio {

// Pan and zoom of one photo in its cell: offset in fractions of the cell, zoom over the cover fit.
struct CellTransform
{
    QPointF offset;
    double scale = 1;
};

// Paints a collage into (0, 0, size); selected ringed in the accent.
void paintCollage(QPainter &painter, const QSizeF &size, const CollageLayout &layout,
                  const std::vector<QImage> &images, const std::vector<CellTransform> &transforms,
                  const QColor &background, double radius, double spacing,
                  std::optional<int> selected = std::nullopt);
// The export size for a canvas ratio (width ÷ height) on the 4096 px cap.
[[nodiscard]] QSize collageOutputSize(double ratio);

// "Kolase": two to nine photos in a layout, each panned and zoomed in its cell, exported as one
// JPEG. Variant -1 paints the canvas, variant i the thumbnail of layout i.
class CollageScreenState : public StudioPaintSource
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QVariantList layouts READ layoutList NOTIFY changed)
    Q_PROPERTY(int layoutIndex READ layoutIndex NOTIFY changed)
    Q_PROPERTY(double ratio READ ratio NOTIFY changed)
    Q_PROPERTY(double spacing READ spacing NOTIFY changed)
    Q_PROPERTY(double radius READ radius NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(int swapFrom READ swapFrom NOTIFY changed)
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY changed)
    // The selected photo is panned or zoomed: its "Atur ulang" has something to undo.
    Q_PROPERTY(bool selectedMoved READ selectedMoved NOTIFY changed)

public:
    explicit CollageScreenState(QObject *parent = nullptr);

    void start(const QStringList &paths);
    [[nodiscard]] int count() const { return static_cast<int>(m_photos.size()); }
    [[nodiscard]] QVariantList layoutList() const;
    [[nodiscard]] int layoutIndex() const { return m_layout; }
    [[nodiscard]] double ratio() const { return m_ratio; }
    [[nodiscard]] double spacing() const { return m_spacing; }
    [[nodiscard]] double radius() const { return m_radius; }
    [[nodiscard]] QColor background() const { return m_background; }
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] int swapFrom() const { return m_swapFrom; }
    [[nodiscard]] QString tab() const { return m_tab; }
    void setTab(const QString &tab);
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString selectionText() const;
    [[nodiscard]] bool selectedMoved() const;
    [[nodiscard]] QStringList paths() const;
    [[nodiscard]] bool loaded(int i) const;
    [[nodiscard]] const CollageLayout &layout() const
    {
        return m_layouts[static_cast<size_t>(m_layout)];
    }

    // Picks two to nine photos; fewer closes the screen (finished("")).
    Q_INVOKABLE void pickAndStart();
    Q_INVOKABLE void setLayout(int index);
    Q_INVOKABLE void setRatio(double ratio);
    Q_INVOKABLE void setSpacing(double v);
    Q_INVOKABLE void setRadius(double v);
    Q_INVOKABLE void setBackground(const QColor &color);
    // The canvas was laid out at this size.
    Q_INVOKABLE void setCanvasSize(double width, double height);
    // A tap, a drag and a zoom in canvas coordinates.
    Q_INVOKABLE void tap(double x, double y);
    Q_INVOKABLE void panStart(double x, double y);
    Q_INVOKABLE void panUpdate(double x, double y, double scale);
    Q_INVOKABLE void panEnd();
    Q_INVOKABLE void zoomAt(double x, double y, double factor);
    // The selected cell's tools.
    Q_INVOKABLE void swapSelected();
    Q_INVOKABLE void replaceSelected();
    Q_INVOKABLE void resetSelected();
    Q_INVOKABLE void removeSelected();
    Q_INVOKABLE void addMore();
    // "Terapkan": the collage as a JPEG in the private folder, then finished(path).
    Q_INVOKABLE void exportCollage();

    // Index of the cell at a point of the canvas, or -1.
    [[nodiscard]] int cellAt(QPointF point) const;
    // Removes photo i (at least two stay); swaps two photos with their transforms.
    void remove(int i);
    void swap(int a, int b);

    [[nodiscard]] QSizeF paintSize(int variant) const override;
    void paintInto(QPainter &painter, const QSizeF &size, int variant) const override;

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void finished(const QString &path);

private:
    struct Photo
    {
        quint64 id = 0;
        QString path;
        QImage image;
        CellTransform transform;
    };
    void load(int i);
    QCoro::Task<> loadPhoto(quint64 id, QString path, int side);
    QCoro::Task<> pick();
    QCoro::Task<> pickMore();
    QCoro::Task<> pickReplacement(int i);
    QCoro::Task<> render();
    void relayout();
    [[nodiscard]] std::vector<QImage> images() const;
    [[nodiscard]] std::vector<CellTransform> transforms() const;

    std::vector<Photo> m_photos;
    std::vector<CollageLayout> m_layouts;
    int m_layout = 0;
    double m_ratio = 1.0;
    double m_spacing = 0.02;
    double m_radius = 0.02;
    QColor m_background = Qt::white;
    int m_selected = -1;
    int m_swapFrom = -1;
    QString m_tab = QStringLiteral("layout");
    bool m_busy = false;
    int m_dragCell = -1;
    CellTransform m_dragStart;
    QPointF m_focalStart;
    QSizeF m_canvasSize;
    quint64 m_nextId = 1;
};

} // namespace velto::studio
