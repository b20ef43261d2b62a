#pragma once

#include "features/chat/stories/story_style.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <algorithm>
#include <optional>

namespace velto::chat {

class ChatApi;

// The story composer: a text on a painted background, or a photo or video with a caption; the
// file intake (size limit, video length, trim window), the 15-story limit and publishing.
class StoryComposerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool textMode READ isTextMode WRITE setTextMode NOTIFY changed)
    // The story's text, or the caption of a photo or video.
    Q_PROPERTY(QString body READ body WRITE setBody NOTIFY changed)
    Q_PROPERTY(QString background READ background WRITE setBackground NOTIFY changed)
    // The stored font name ("Manrope", "Georgia", ...) and the face that shows it.
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY changed)
    Q_PROPERTY(QString fontFace READ fontFace NOTIFY changed)
    // "#rrggbb".
    Q_PROPERTY(QString textColor READ textColor WRITE setTextColor NOTIFY changed)
    Q_PROPERTY(QString align READ align WRITE setAlign NOTIFY changed)
    Q_PROPERTY(double textSize READ textSize WRITE setTextSize NOTIFY changed)
    Q_PROPERTY(double captionSize READ captionSize WRITE setCaptionSize NOTIFY changed)
    Q_PROPERTY(QString textBg READ textBg WRITE setTextBg NOTIFY changed)
    // The colour of the "solid" caption box ("#rrggbb").
    Q_PROPERTY(QString textBgColor READ textBgColor WRITE setTextBgColor NOTIFY changed)
    // The open tool panel ("font", "color", "size", "background", "textBg") or empty.
    Q_PROPERTY(QString tool READ tool WRITE setTool NOTIFY changed)
    // The chosen file ("" for none) and whether it is a video.
    Q_PROPERTY(QString filePath READ filePath NOTIFY changed)
    Q_PROPERTY(bool video READ isVideo NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The video's length (0 while unknown) and the trim window, in seconds.
    Q_PROPERTY(double videoLength READ videoLength NOTIFY changed)
    Q_PROPERTY(double trimStart READ trimStart WRITE setTrimStart NOTIFY changed)
    Q_PROPERTY(double trimLength READ trimLength NOTIFY changed)
    // Where the caption of a photo or video sits, in fractions of the story frame, and how it is
    // scaled and turned.
    Q_PROPERTY(double captionX READ captionX NOTIFY changed)
    Q_PROPERTY(double captionY READ captionY NOTIFY changed)
    Q_PROPERTY(double captionScale READ captionScale NOTIFY changed)
    Q_PROPERTY(double captionRotation READ captionRotation NOTIFY changed)
    // "Aktif selama 24 jam …" after the user's count of active stories.
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    // "<n>/2000" from 1,601 characters, else empty; alert from 2,000.
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    Q_PROPERTY(bool counterAlert READ counterAlert NOTIFY changed)
    Q_PROPERTY(bool canPublish READ canPublish NOTIFY changed)
    Q_PROPERTY(bool publishing READ isPublishing NOTIFY changed)
    // The upload's share while publishing (0 to 1), or -1 while none is known.
    Q_PROPERTY(double uploadProgress READ uploadProgress NOTIFY changed)
    // Something typed or chosen would be lost by closing.
    Q_PROPERTY(bool dirty READ isDirty NOTIFY changed)
    // The caption of a photo or video is being typed.
    Q_PROPERTY(bool editingCaption READ isEditingCaption NOTIFY changed)
    // The colours offered for the text and the caption box, and the backgrounds offered for a
    // text story (gradients, then solid colours).
    Q_PROPERTY(QStringList colorPresets READ colorPresets CONSTANT)
    Q_PROPERTY(QStringList gradients READ gradients CONSTANT)
    Q_PROPERTY(QStringList solids READ solids CONSTANT)
    // The colour panel's hex field: six digits without "#", as typed or as last set.
    Q_PROPERTY(QString hexText READ hexText NOTIFY changed)
    // The caption was moved, scaled or turned ("Atur ulang" puts it back).
    Q_PROPERTY(bool layoutMoved READ isLayoutMoved NOTIFY changed)
    // The size the size panel reads out: the text's, or the caption's as drawn (size × scale).
    Q_PROPERTY(int sizeReadout READ sizeReadout NOTIFY changed)
    // The photo studio is open on the photo.
    Q_PROPERTY(bool decorating READ isDecorating NOTIFY changed)
    // The trimmer: the length it draws against (the video's, or 1 while unknown), the length
    // slider's range and whether it can move, and the header "m:ss.s – m:ss.s".
    Q_PROPERTY(double trimSpan READ trimSpan NOTIFY changed)
    Q_PROPERTY(double lengthMin READ lengthMin NOTIFY changed)
    Q_PROPERTY(double lengthMax READ lengthMax NOTIFY changed)
    Q_PROPERTY(bool lengthAdjustable READ isLengthAdjustable NOTIFY changed)
    Q_PROPERTY(QString trimHeader READ trimHeader NOTIFY changed)
    // A caption gesture is running, and it is held on the centre line.
    Q_PROPERTY(bool captionActive READ isCaptionActive NOTIFY changed)
    Q_PROPERTY(bool snappedX READ isSnappedX NOTIFY changed)
    // What the publishing overlay says under its ring.
    Q_PROPERTY(QString publishingText READ publishingText NOTIFY changed)
    // The stored font names offered.
    Q_PROPERTY(QStringList fonts READ fonts CONSTANT)

public:
    static constexpr qint64 kMaxBytes = 104'857'600;

    explicit StoryComposerState(QObject *parent = nullptr);
    StoryComposerState(ChatApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool isTextMode() const { return m_textMode; }
    void setTextMode(bool on);
    [[nodiscard]] const QString &body() const { return m_body; }
    void setBody(const QString &body);
    [[nodiscard]] const QString &background() const { return m_background; }
    void setBackground(const QString &background);
    [[nodiscard]] const QString &fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    [[nodiscard]] QString fontFace() const;
    [[nodiscard]] const QString &textColor() const { return m_textColor; }
    void setTextColor(const QString &color);
    [[nodiscard]] const QString &align() const { return m_align; }
    void setAlign(const QString &align);
    [[nodiscard]] double textSize() const { return m_textSize; }
    void setTextSize(double size);
    [[nodiscard]] double captionSize() const { return m_captionSize; }
    void setCaptionSize(double size);
    [[nodiscard]] const QString &textBg() const { return m_textBg; }
    void setTextBg(const QString &textBg);
    [[nodiscard]] const QString &textBgColor() const { return m_textBgColor; }
    void setTextBgColor(const QString &color);
    [[nodiscard]] const QString &tool() const { return m_tool; }
    void setTool(const QString &tool);
    [[nodiscard]] const QString &filePath() const { return m_filePath; }
    [[nodiscard]] bool isVideo() const { return m_video; }
    [[nodiscard]] const QString &errorText() const { return m_error; }
    [[nodiscard]] double videoLength() const { return m_videoLength; }
    [[nodiscard]] double trimStart() const { return m_trimStart; }
    void setTrimStart(double start);
    [[nodiscard]] double trimLength() const { return m_trimLength; }
    [[nodiscard]] double captionX() const { return m_caption.x; }
    [[nodiscard]] double captionY() const { return m_caption.y; }
    [[nodiscard]] double captionScale() const { return m_caption.scale; }
    [[nodiscard]] double captionRotation() const { return m_caption.rotation; }
    [[nodiscard]] QString headerText() const;
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] bool counterAlert() const { return m_body.size() >= 2000; }
    [[nodiscard]] bool canPublish() const;
    [[nodiscard]] bool isPublishing() const { return m_publishing; }
    [[nodiscard]] double uploadProgress() const { return m_uploadProgress; }
    [[nodiscard]] bool isDirty() const;
    [[nodiscard]] bool isEditingCaption() const { return m_editingCaption; }
    [[nodiscard]] static QStringList colorPresets();
    [[nodiscard]] static QStringList gradients();
    [[nodiscard]] static QStringList solids();
    [[nodiscard]] const QString &hexText() const { return m_hexText; }
    [[nodiscard]] bool isLayoutMoved() const;
    [[nodiscard]] int sizeReadout() const;
    [[nodiscard]] bool isDecorating() const { return m_decorating; }
    [[nodiscard]] double trimSpan() const { return m_videoLength > 0 ? m_videoLength : 1; }
    [[nodiscard]] double maxStart() const;
    [[nodiscard]] double lengthMin() const { return std::min(trimSpan(), 1.0); }
    [[nodiscard]] double lengthMax() const;
    [[nodiscard]] bool isLengthAdjustable() const { return trimSpan() > 1; }
    [[nodiscard]] QString trimHeader() const;
    [[nodiscard]] bool isCaptionActive() const { return m_capActive; }
    [[nodiscard]] bool isSnappedX() const { return m_snappedX; }
    [[nodiscard]] QString publishingText() const;
    [[nodiscard]] QStringList fonts() const;
    [[nodiscard]] std::optional<int> activeCount() const { return m_active; }

    // Starts the composer: text mode or not, an initial file and text (share intake); fetches
    // the user's active stories.
    Q_INVOKABLE void begin(bool text, const QString &initialPath = {},
                           const QString &initialText = {});
    // Takes a picked or shared file: refused over 100 MB or when its length cannot be read.
    Q_INVOKABLE void setFile(const QString &path);
    // "gallery" (a photo, shrunk to 1600 px, or a video), "photo" (the camera, at most 1600 px
    // wide) or "video" (the camera, at most 30 s).
    Q_INVOKABLE void pick(const QString &source);
    // The banner's close button.
    Q_INVOKABLE void clearError();
    // The trimmer: a tap at a share of the strip centres the window there; a drag moves it by
    // a share of the strip; the length slider sets its length. The window stays in the video
    // and starts within its first ten minutes.
    Q_INVOKABLE void tapTrim(double fraction);
    Q_INVOKABLE void dragTrim(double fraction);
    Q_INVOKABLE void setTrimLength(double length);
    // "m:ss.s" of a time in seconds.
    [[nodiscard]] Q_INVOKABLE static QString secs(double seconds);
    // A move, pinch or turn of the caption: it starts on the caption (one finger) or anywhere
    // (two), moves by shares of the frame, scales and turns with two fingers, and snaps to the
    // centre line and to right angles.
    Q_INVOKABLE void captionGestureStart(bool onCaption, int fingers);
    Q_INVOKABLE void captionGestureUpdate(double dx, double dy, double scale, double rotation,
                                          int fingers);
    Q_INVOKABLE void captionGestureEnd();
    // "Atur ulang": the caption back at its place, size and angle.
    Q_INVOKABLE void resetLayout();
    // "Rata": left, centre, right, left.
    Q_INVOKABLE void cycleAlign();
    // A colour for the text; the hex field shows it.
    Q_INVOKABLE void setColor(const QString &color);
    // The hex field's text: six digits apply the colour, fewer change nothing.
    Q_INVOKABLE void typeHex(const QString &digits);
    // A box colour from the presets; text of that very colour turns black or white.
    Q_INVOKABLE void chooseTextBgColor(const QString &color);
    // "Stiker & edit": the photo studio decorates the photo; an edited result replaces it.
    Q_INVOKABLE void decoratePhoto();
    // The preview player knows the video's length (0 when it reads none).
    Q_INVOKABLE void videoLoaded(qint64 durationMs);
    // The preview player could not read the video.
    Q_INVOKABLE void videoFailed();
    // Where the looping preview is to jump, in milliseconds, or -1 to let it play.
    [[nodiscard]] Q_INVOKABLE qint64 loopSeek(qint64 positionMs, bool ended) const;
    // The colour panel: a hue (degrees) or a lightness (0..1) applied to the text colour.
    Q_INVOKABLE void applyHue(double hue);
    Q_INVOKABLE void applyLightness(double lightness);
    // Uploads the file (if any) and posts the story.
    Q_INVOKABLE void publish();
    // The mode tabs: text story or photo and video; the open background panel follows the mode.
    Q_INVOKABLE void switchMode(bool text);
    // "Hapus media": the photo or video goes; text, caption and style stay.
    Q_INVOKABLE void removeMedia();
    // Typing the caption starts and ends.
    Q_INVOKABLE void startCaptionEdit();
    Q_INVOKABLE void endCaptionEdit();
    // The close button: closes at once when nothing would be lost, asks first otherwise, and
    // does nothing while a story is being published.
    Q_INVOKABLE void requestClose();
    // The system's back action: ends typing the caption first, else as the close button.
    Q_INVOKABLE void back();
    // Whether a press at (x, y) lands on the caption box centred at (cx, cy), w × h before its
    // scale and turn, or within about 18 points of it on screen.
    [[nodiscard]] Q_INVOKABLE static bool hitsCaption(double x, double y, double cx, double cy,
                                                      double w, double h, double scale,
                                                      double rotation);
    // The face that draws a stored font name.
    [[nodiscard]] Q_INVOKABLE static QString fontFaceOf(const QString &storedName);
    // "#rrggbb" of a colour, alpha dropped.
    [[nodiscard]] Q_INVOKABLE static QString colorToHex(const QColor &color);

    // Whether a file is a video by its MIME type, else by its name.
    [[nodiscard]] static bool looksVideo(const QString &path, const QString &mime);

Q_SIGNALS:
    void changed();
    // The story went out; the page closes with true.
    void published();
    // The page closes without a story.
    void closeRequested();
    // Closing would lose the story: the page asks "Buang story?" first.
    void discardAsked();

private:
    QCoro::Task<> beginTask();
    QCoro::Task<> pickTask(QString source);
    // Hands a picked file over, or shows the picker's failure after the prefix.
    void takePicked(const std::optional<QString> &picked, const QString &failure,
                    const QString &prefix);
    QCoro::Task<> publishTask();
    QCoro::Task<> decorateTask();

    ChatApi &m_api;
    bool m_textMode = false;
    QString m_body;
    QString m_background = QStringLiteral("linear-gradient(145deg,#08725f,#0bb58e)");
    QString m_fontFamily = QStringLiteral("Manrope");
    QString m_textColor = QStringLiteral("#ffffff");
    QString m_align = QStringLiteral("center");
    double m_textSize = 36;
    double m_captionSize = 24;
    QString m_textBg = QStringLiteral("blur");
    QString m_textBgColor = QStringLiteral("#ffffff");
    bool m_editingCaption = false;
    QString m_hexText = QStringLiteral("ffffff");
    bool m_decorating = false;
    bool m_capActive = false;
    bool m_snappedX = false;
    bool m_snappedRotation = false;
    double m_capStartScale = 1;
    double m_capStartRotation = 0;
    double m_capRawX = 0.5;
    double m_uploadProgress = -1;
    QString m_tool;
    QString m_filePath;
    QString m_mime;
    bool m_video = false;
    QString m_error;
    double m_videoLength = 0;
    double m_trimStart = 0;
    double m_trimLength = 30;
    StoryLayout m_caption;
    std::optional<int> m_active;
    bool m_publishing = false;
};

} // namespace velto::chat
