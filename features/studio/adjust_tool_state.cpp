/*
 * Holds the working state of the photo adjustment tool and paints its preview and preset tiles.
 * start() keeps the full-size photo and makes two reduced copies; the edits then change m_state
 * and end in refreshPreview(), whose changed() signal has both the properties read again and the
 * picture repainted. In light mode the state is worked into m_shown here, otherwise the view
 * shades the plain preview from shaderValues() and shaderBlur(). apply() goes back to the
 * full-size photo, and edits of the state are refused while m_busy is set.
 */
#include "features/studio/adjust_tool_state.h"

#include "core/async.h"
#include "features/studio/photo_adjust_port.h"
#include "features/studio/photo_ops.h"
#include "features/studio/studio_log.h"
#include "features/studio/studio_tool_render.h"

#include <QFuture>
#include <QPainter>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

QImage scaledCopyAdjust(const QImage &image, int maxSide)
{
    // The rounded size is used exactly as computed; fitting the ratio a second time could make one
    // side a pixel shorter. An image that already has this size is returned as it is, sharing its
    // pixels.
    const QSizeF size = fitMaxSide(QSizeF(image.size()), maxSide);
    if (size.toSize() == image.size())
        return image;
    return image.scaled(size.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString glyphOfAdjust(const QString &key)
{
    static const QHash<QString, QString> glyphs{
        {u"exposure"_s, u"exposure"_s},   {u"contrast"_s, u"contrast"_s},
        {u"highlights"_s, u"wb_sunny"_s}, {u"shadows"_s, u"nights_stay"_s},
        {u"saturation"_s, u"palette"_s},  {u"warmth"_s, u"thermostat"_s},
        {u"tint"_s, u"gradient"_s},       {u"vignette"_s, u"vignette"_s},
        {u"sharpen"_s, u"details"_s},     {u"blur"_s, u"blur_on"_s},
        {u"fade"_s, u"filter_drama"_s},   {u"grain"_s, u"grain"_s},
    };
    return glyphs.value(key, u"tune"_s);
}

} // namespace

// Emitting changed() is therefore enough to repaint, and the methods below don't ask for it
// themselves.
AdjustToolState::AdjustToolState(QObject *parent) : StudioPaintSource(parent)
{
    connect(this, &AdjustToolState::changed, this, &StudioPaintSource::repaint);
}

void AdjustToolState::start(QImage source, AdjustState state, int tab)
{
    m_source = std::move(source);
    m_state = std::move(state);
    m_tab = tab == 1 ? 1 : 0;
    // Both copies must exist before the refreshes read them. refreshPreview() comes last because
    // it emits changed(), which announces the new tiles too.
    m_preview = scaledCopyAdjust(m_source, 1280);
    m_thumb = scaledCopyAdjust(m_source, 180);
    refreshTiles();
    refreshPreview();
}

// Each tile starts from a default state with only its preset set, so the sliders don't affect it
// and the tiles need rebuilding only for a new photo or another mode. This emits nothing; callers
// follow it with refreshPreview().
void AdjustToolState::refreshTiles()
{
    m_tiles.clear();
    if (m_thumb.isNull())
        return;
    const bool light = lightMode();
    for (const PhotoPreset &p : photoPresets()) {
        AdjustState tile;
        tile.preset = p.id;
        m_tiles.push_back(light ? applyAdjust(m_thumb, tile) : applyAdjustFull(m_thumb, tile));
    }
}

void AdjustToolState::refreshPreview()
{
    if (m_preview.isNull()) {
        m_shown = QImage();
    } else if (lightMode()) {
        m_shown = applyAdjust(m_preview, m_state);
    } else {
        // The view's program shades what is painted here and its blur pass follows: blurring
        // here would blur before the grain and sharpening that the applied photo blurs.
        m_shown = m_preview;
    }
    // Needed in full mode too, where m_shown stays the same picture and only the values for the
    // program differ.
    Q_EMIT changed();
}

void AdjustToolState::setProgramUsable(bool usable)
{
    if (m_programUsable == usable)
        return;
    m_programUsable = usable;
    // The tiles are rendered differently in the two modes, so they are made again along with the
    // preview.
    refreshTiles();
    refreshPreview();
}

bool AdjustToolState::lightMode() const
{
    return !m_programUsable || !AdjustShader::available();
}

QVariantList AdjustToolState::shaderValues() const
{
    // Comparing swaps in a default state for reading only; m_state is untouched, so the edits are
    // back as soon as comparing ends.
    const AdjustState shown = m_comparing ? AdjustState() : m_state;
    const QSizeF size(m_preview.size());
    QVariantList out;
    for (const float v : shown.effective().uniforms(shown.matrix(), size, size))
        out << static_cast<double>(v);
    return out;
}

double AdjustToolState::shaderBlur() const
{
    return m_comparing ? 0.0 : adjustBlurSigma(m_state.effective(), 1.0);
}

void AdjustToolState::setComparing(bool on)
{
    if (m_comparing == on)
        return;
    m_comparing = on;
    Q_EMIT changed();
}

void AdjustToolState::setTab(int tab)
{
    if (m_busy || m_tab == tab)
        return;
    m_tab = tab == 1 ? 1 : 0;
    Q_EMIT changed();
}

QStringList AdjustToolState::offeredKeys() const
{
    static const QStringList light{u"exposure"_s, u"contrast"_s, u"saturation"_s, u"warmth"_s,
                                   u"tint"_s,     u"blur"_s,     u"fade"_s};
    if (lightMode())
        return light;
    QStringList all;
    for (const AdjustSpec &spec : adjustSpecs())
        all << spec.key;
    return all;
}

QVariantList AdjustToolState::params() const
{
    QVariantList out;
    for (const QString &key : offeredKeys()) {
        // Used without a null check: every key from offeredKeys() must have a spec, including
        // those added to its light list.
        const AdjustSpec *spec = adjustSpec(key);
        // The mark follows the rounding in formatValue(): 0.004 shows as "0" and is not marked,
        // 0.006 shows as "1" and is.
        out << QVariantMap{{u"key"_s, key},
                           {u"label"_s, spec->label},
                           {u"glyph"_s, glyphOfAdjust(key)},
                           {u"selected"_s, key == m_key},
                           {u"marked"_s, std::abs(m_state.adjust.value(key)) > 0.005}};
    }
    return out;
}

QVariantList AdjustToolState::presets() const
{
    QVariantList out;
    for (const PhotoPreset &p : photoPresets())
        out << QVariantMap{{u"id"_s, p.id}, {u"label"_s, p.label}};
    return out;
}

QString AdjustToolState::sliderLabel() const
{
    const AdjustSpec *spec = adjustSpec(m_key);
    return spec ? spec->label : QString();
}

double AdjustToolState::sliderValue() const
{
    return m_state.adjust.value(m_key);
}

double AdjustToolState::sliderMin() const
{
    const AdjustSpec *spec = adjustSpec(m_key);
    return spec ? spec->min : 0;
}

QString AdjustToolState::valueText() const
{
    return formatValue(m_key, sliderValue());
}

QString AdjustToolState::hint() const
{
    return m_comparing ? u"Foto asli"_s : u"Tahan foto untuk membandingkan"_s;
}

// For a two-sided parameter 0.25 gives "+25" and -0.25 gives "-25"; a one-sided one gives "25". A
// value of 0.004 rounds to 0 and gets no sign.
QString AdjustToolState::formatValue(const QString &key, double v)
{
    const AdjustSpec *spec = adjustSpec(key);
    const long n = std::lround(v * 100);
    return (spec && spec->twoSided() && v > 0.005 ? u"+"_s : QString()) + QString::number(n);
}

// Lets a drag land on exactly 0 near the middle: 0.02 becomes 0, 0.03 stays. One-sided values pass
// unchanged, so their smallest steps remain reachable.
double AdjustToolState::snapValue(const QString &key, double v)
{
    const AdjustSpec *spec = adjustSpec(key);
    if (spec && spec->twoSided() && std::abs(v) < 0.03)
        return 0;
    return v;
}

void AdjustToolState::pickPreset(const QString &id)
{
    if (m_busy)
        return;
    // Compared before the preset is overwritten. Picking another preset starts at full intensity;
    // picking the current one again keeps, say, 0.4.
    if (id != m_state.preset)
        m_state.intensity = 1.0;
    m_state.preset = presetById(id).id;
    refreshPreview();
}

void AdjustToolState::setIntensity(double v)
{
    if (m_busy)
        return;
    m_state.intensity = std::clamp(v, 0.0, 1.0);
    refreshPreview();
}

void AdjustToolState::selectParam(const QString &key)
{
    if (!adjustSpec(key))
        return;
    m_key = key;
    Q_EMIT changed();
}

void AdjustToolState::setValue(double v)
{
    if (m_busy)
        return;
    // Snapped before it is stored, so sliderValue() and the preview both see the 0.
    m_state.adjust = m_state.adjust.withValue(m_key, snapValue(m_key, v));
    refreshPreview();
}

bool AdjustToolState::canReset() const
{
    if (m_busy || loading())
        return false;
    if (m_tab == 1)
        return !m_state.adjust.isIdentity();
    // Intensity counts by itself: no preset at 0.4 can still be reset. The exact comparison works
    // because 1.0 is assigned or clamped to, not computed.
    return m_state.preset != u"none" || m_state.intensity != 1.0;
}

void AdjustToolState::reset()
{
    if (!canReset())
        return;
    // Only the tab that shows is reset; the edits of the other one stay. canReset() has already
    // ruled out a running render and a missing photo.
    if (m_tab == 1) {
        m_state.adjust = PhotoAdjust();
    } else {
        m_state.preset = u"none"_s;
        m_state.intensity = 1.0;
    }
    refreshPreview();
}

void AdjustToolState::apply()
{
    if (m_busy || loading())
        return;
    // Looks at the whole state, not just the tab that shows.
    if (m_state.isIdentity()) {
        Q_EMIT closed(false);
        return;
    }
    core::detach(render(), lcStudio(), "apply adjustment");
}

QCoro::Task<> AdjustToolState::render()
{
    // The render works on its own copies, so it doesn't depend on members that may change
    // meanwhile; copying a QImage shares its pixels. The mode is fixed here as well, since
    // setProgramUsable() is not held back by m_busy.
    const QImage source = m_source;
    const AdjustState state = m_state;
    const bool light = lightMode();
    return renderToolAtFullSize(this, m_busy, m_result, [source, state, light] {
        return light ? applyAdjust(source, state) : applyAdjustFull(source, state);
    });
}

// Any negative variant means the preview. One past the last tile gives an empty size, as does
// every tile before a photo is there.
QSizeF AdjustToolState::paintSize(int variant) const
{
    if (variant < 0)
        return QSizeF(m_preview.size());
    if (variant < static_cast<int>(m_tiles.size()))
        return QSizeF(m_tiles[static_cast<size_t>(variant)].size());
    return {};
}

void AdjustToolState::paintInto(QPainter &painter, const QSizeF &size, int variant) const
{
    const QImage *image = nullptr;
    // While comparing, light mode needs the preview without the state worked in. In full mode both
    // images are the same, and the default state in shaderValues() makes the difference.
    if (variant < 0)
        image = m_comparing ? &m_preview : &m_shown;
    else if (variant < static_cast<int>(m_tiles.size()))
        image = &m_tiles[static_cast<size_t>(variant)];
    if (!image || image->isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), *image, QRectF(image->rect()));
}

} // namespace velto::studio
