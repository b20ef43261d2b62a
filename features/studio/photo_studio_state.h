#pragma once

#include "features/studio/adjust_tool_state.h"
#include "features/studio/frame_tool_state.h"
#include "features/studio/perspective_tool_state.h"
#include "features/studio/photo_editor_model.h"
#include "features/studio/retouch_tool_state.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::studio {

enum class PhotoStudioMode { Edit, Send, Decorate };

// What the studio hands back.
struct PhotoStudioResult
{
    QString path;
    QString caption;
    bool edited = false;
    bool png = false;
    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] static std::optional<PhotoStudioResult> fromMap(const QVariantMap &map);
};

struct PhotoExportQuality
{
    QString id;
    QString label;
    QString description;
    std::optional<int> maxSide;
    int quality;
    bool png;
};
[[nodiscard]] const std::vector<PhotoExportQuality> &photoExportQualities();

// The output's encoding for a mode, quality row and picture state.
struct PhotoExportPlan
{
    bool png = false;
    std::optional<int> maxSide;
    int quality = 85;
};
[[nodiscard]] PhotoExportPlan photoExportPlan(PhotoStudioMode mode, const QString &qualityId,
                                              bool transparent, bool framed);
// The longer side of the composition the frame tool previews.
inline constexpr int kFramePreviewSide = 900;
// The working cap of a mode.
[[nodiscard]] int photoWorkingCap(PhotoStudioMode mode);

// The photo studio: one photo under its layers, the program's own tools around it, and the
// export into a new file in the private temporary folder.
class PhotoStudioState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::studio::PhotoEditorModel *editor READ editor CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool send READ send NOTIFY changed)
    // "Simpan" in edit mode, "Selesai" in decorate mode, empty in send mode.
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
    Q_PROPERTY(QString busyText READ busyText NOTIFY changed)
    // "Bingkai: Polaroid", or empty without a frame.
    Q_PROPERTY(QString frameChip READ frameChip NOTIFY changed)
    Q_PROPERTY(bool filterMarked READ filterMarked NOTIFY changed)
    // The quality sheet's rows: {id, label, description, png, current}.
    Q_PROPERTY(QVariantList qualities READ qualities NOTIFY changed)

public:
    explicit PhotoStudioState(QObject *parent = nullptr);
    ~PhotoStudioState() override;

    [[nodiscard]] PhotoEditorModel *editor() { return &m_editor; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool send() const { return m_mode == PhotoStudioMode::Send; }
    [[nodiscard]] QString confirmLabel() const;
    [[nodiscard]] QString busyText() const { return m_busyText; }
    [[nodiscard]] QString frameChip() const;
    [[nodiscard]] bool filterMarked() const;
    [[nodiscard]] QVariantList qualities() const;
    [[nodiscard]] bool completing() const { return m_completing; }
    [[nodiscard]] const FrameSpec &frame() const { return m_frame; }
    void setTransparent(bool on) { m_transparent = on; }

    // The file, "edit", "send" or "decorate", and whether edit mode asks for a quality.
    Q_INVOKABLE void start(const QString &path, const QString &mode, bool askQuality);
    // The confirm control: unchanged → the input path; else the export (after the quality
    // sheet when asked: qualityRequested, then chooseQuality).
    // A photo picked from the computer first; closing the picker closes the studio.
    Q_INVOKABLE void pickAndStart(const QString &mode, bool askQuality);
    Q_INVOKABLE void done(const QString &caption);
    Q_INVOKABLE void chooseQuality(const QString &id);
    // The close button: with history steps closeConfirmRequested, else closed at once.
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void close();

    // Tools: each starts from the current base and writes its answer back as one step.
    Q_INVOKABLE void startAdjust(velto::studio::AdjustToolState *tool, int tab);
    Q_INVOKABLE void finishAdjust(velto::studio::AdjustToolState *tool);
    Q_INVOKABLE void startPerspective(velto::studio::PerspectiveToolState *tool);
    Q_INVOKABLE void finishPerspective(velto::studio::PerspectiveToolState *tool);
    // "Bingkai": the composition captured for the frame tool ("Menyiapkan pratinjau…"), then
    // frameToolReady.
    Q_INVOKABLE void prepareFrame();
    Q_INVOKABLE void startFrame(velto::studio::FrameToolState *tool);
    Q_INVOKABLE void finishFrame(velto::studio::FrameToolState *tool);
    Q_INVOKABLE void startRetouch(velto::studio::RetouchToolState *tool);
    // An erasing retouch leaves transparent parts, which the export then keeps where it can.
    Q_INVOKABLE void finishRetouch(velto::studio::RetouchToolState *tool);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void qualityRequested();
    void closeConfirmRequested();
    // The frame tool can open over the capture prepareFrame made.
    void frameToolReady();
    // The studio closes: a PhotoStudioResult map, or an empty map for none.
    void finished(const QVariantMap &result);

private:
    QCoro::Task<> prepare(QString path);
    QCoro::Task<> pick(QString mode, bool askQuality);
    QCoro::Task<> complete();
    QCoro::Task<> captureForFrame();
    void finish(const std::optional<PhotoStudioResult> &result);

    PhotoEditorModel m_editor;
    QString m_path;
    QString m_caption;
    PhotoStudioMode m_mode = PhotoStudioMode::Edit;
    bool m_askQuality = false;
    bool m_loading = true;
    bool m_failed = false;
    bool m_completing = false;
    bool m_closed = false;
    bool m_transparent = false;
    QString m_busyText;
    QString m_quality = QStringLiteral("tinggi");
    FrameSpec m_frame;
    std::optional<QImage> m_adjustSource;
    qint64 m_adjustOutput = 0; // the cache key of the base the last adjustment made
    AdjustState m_adjustState;
    QImage m_frameCapture;
};

} // namespace velto::studio
