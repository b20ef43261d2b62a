#pragma once

#include "features/chat/stories/story_style.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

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
    // The backgrounds offered for a text story.
    Q_PROPERTY(QStringList backgrounds READ backgrounds CONSTANT)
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
    [[nodiscard]] QStringList backgrounds() const;
    [[nodiscard]] QStringList fonts() const;
    [[nodiscard]] std::optional<int> activeCount() const { return m_active; }

    // Starts the composer: text mode or not, an initial file and text (share intake); fetches
    // the user's active stories.
    Q_INVOKABLE void begin(bool text, const QString &initialPath = {},
                           const QString &initialText = {});
    // Takes a picked or shared file: refused over 100 MB or when its length cannot be read.
    Q_INVOKABLE void setFile(const QString &path);
    // Asks the system's picker for a photo (shrunk to 1600 px) or a video.
    Q_INVOKABLE void pickFromGallery(bool video);
    // Takes a photo (at most 1600 px wide) or records a video of at most 30 s with the camera.
    Q_INVOKABLE void pickFromCamera(bool video);
    // The trimmer's handles: the left one moves the start with the end kept, the right one the
    // end with the start kept; the window stays 1 to 30 s long and inside the video.
    Q_INVOKABLE void moveTrimStart(double start);
    Q_INVOKABLE void moveTrimEnd(double end);
    // Drags the caption by a share of the frame's width and height; it stays on the frame.
    Q_INVOKABLE void moveCaption(double dx, double dy);
    // Scales and turns the caption (pinch), within 0.3 to 4 times and ±180°.
    Q_INVOKABLE void transformCaption(double scale, double rotation);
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

    // Whether a file is a video by its MIME type, else by its name.
    [[nodiscard]] static bool looksVideo(const QString &path, const QString &mime);

Q_SIGNALS:
    void changed();
    // The story went out; the page closes with true.
    void published();

private:
    QCoro::Task<> beginTask();
    QCoro::Task<> pickTask(bool video);
    QCoro::Task<> cameraTask(bool video);
    // Hands a picked file over, or shows the picker's failure after the prefix.
    void takePicked(const std::optional<QString> &picked, const QString &failure,
                    const QString &prefix);
    QCoro::Task<> publishTask();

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
