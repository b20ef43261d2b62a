#pragma once

#include "core/json.h"
#include "features/editor/video_edit.h"

#include <QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace velto::social {

class SocialApi;

// One picked medium of the composer.
struct ComposerItem
{
    QString path;
    QString name;
    bool video = false;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<double> duration;
    // A video's edit: travels as metadata, the file itself stays as it was.
    std::optional<editor::VideoEditResult> edit;
    // Identifies the item while an editor is open on it, whatever moves meanwhile.
    quint64 id = 0;
};

// An image made ready for upload: the file to send and its pixel size.
struct PreparedImage
{
    QString path;
    QSize size;
};

// The post and reel composer: media in carousel order (or a coloured text), the caption with
// "@" and "#" suggestions, the audience and the comment switch, and publishing: each medium
// uploaded with progress, then the post created. A failed step keeps the whole draft.
class ComposerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool reel READ reel WRITE setReel NOTIFY changed)
    // [{path, name, video, url, coverUrl, badge}] in carousel order.
    Q_PROPERTY(QVariantList items READ itemList NOTIFY changed)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY changed)
    // The text post's background ("#rrggbb"), empty: none.
    Q_PROPERTY(QString background READ background WRITE setBackground NOTIFY changed)
    Q_PROPERTY(QStringList backgrounds READ backgrounds CONSTANT)
    Q_PROPERTY(QString audience READ audience WRITE setAudience NOTIFY changed)
    Q_PROPERTY(QString audienceRef READ audienceRef WRITE setAudienceRef NOTIFY changed)
    // The audience chips: [{value, label, glyph}].
    Q_PROPERTY(QVariantList audienceChips READ audienceChips NOTIFY changed)
    // The project groups: [{id, name, members}].
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    Q_PROPERTY(bool commentsEnabled MEMBER m_commentsEnabled NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    // The add sheet's entries for the mode: [{key, title, subtitle, glyph}].
    Q_PROPERTY(QVariantList addChoices READ addChoices NOTIFY changed)
    Q_PROPERTY(int maxMedia READ maxMedia NOTIFY changed)
    Q_PROPERTY(int maxReelSeconds READ maxReelSeconds NOTIFY changed)
    // Caption suggestions: [{kind, id, name, username, tag, count}].
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY suggestionsChanged)

public:
    static constexpr qint64 kMaxVideoBytes = 104'857'600;

    explicit ComposerState(QObject *parent = nullptr);
    ComposerState(SocialApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool reel() const { return m_reel; }
    void setReel(bool reel);
    [[nodiscard]] QVariantList itemList() const;
    [[nodiscard]] const std::vector<ComposerItem> &items() const { return m_items; }
    [[nodiscard]] const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    [[nodiscard]] const QString &background() const { return m_background; }
    void setBackground(const QString &background);
    [[nodiscard]] static QStringList backgrounds();
    [[nodiscard]] const QString &audience() const { return m_audience; }
    void setAudience(const QString &audience);
    [[nodiscard]] const QString &audienceRef() const { return m_audienceRef; }
    void setAudienceRef(const QString &ref);
    [[nodiscard]] QVariantList audienceChips() const;
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] const QString &status() const { return m_status; }
    [[nodiscard]] bool hasContent() const;
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] int maxMedia() const;
    [[nodiscard]] int maxReelSeconds() const;
    [[nodiscard]] const QVariantList &suggestions() const { return m_suggestions; }

    // Loads the limits and the audiences; paths handed over by another screen become items, and
    // a video edit handed with them becomes the first video's edit.
    Q_INVOKABLE void start(const QStringList &paths, const QString &caption,
                           const QVariantMap &videoEdit = {});
    // Opens the photo studio or the video editor on an item.
    Q_INVOKABLE void editItem(int index);
    // Opens the gallery picker (photos and videos; one video in reel mode).
    Q_INVOKABLE void pickGallery();
    [[nodiscard]] QVariantList addChoices() const;
    // The add sheet's answer: "gallery", "video", "camera", "record" or "text".
    Q_INVOKABLE void addFrom(const QString &answer);
    // Files picked from the gallery (local paths or file addresses), up to the limit.
    Q_INVOKABLE void addFiles(const QVariantList &files);
    Q_INVOKABLE void removeItem(int index);
    Q_INVOKABLE void moveItem(int from, int to);
    // The caption's text or cursor changed.
    Q_INVOKABLE void captionEdited(const QString &text, int cursor);
    // The caption with the token before the cursor replaced: {text, cursor}.
    Q_INVOKABLE [[nodiscard]] QVariantMap applySuggestion(const QString &text, int cursor,
                                                          int index);
    // A video's size and length as the player read them.
    Q_INVOKABLE void setProbe(int index, int width, int height, double seconds);
    Q_INVOKABLE void publish();
    // The body create() sends for the media entries given (in carousel order).
    [[nodiscard]] core::Json body(const core::Json &media) const;

Q_SIGNALS:
    void changed();
    void suggestionsChanged();
    void toast(const QString &text, bool bad);
    // Published: the screen closes with true.
    void published();

private:
    QCoro::Task<> load();
    QCoro::Task<> pick();
    QCoro::Task<> run();
    QCoro::Task<> edit(quint64 id);
    QCoro::Task<> capture(QString answer);
    ComposerItem makeItem(const QString &path, bool video);
    ComposerItem *itemById(quint64 id);
    QCoro::Task<PreparedImage> prepareImage(QString source);
    QCoro::Task<> lookUp(QString sign, QString word, quint64 generation);
    void fail(const QString &text);

    SocialApi &m_api;
    bool m_reel = false;
    std::vector<ComposerItem> m_items;
    QString m_caption;
    QString m_background;
    QString m_audience = QStringLiteral("internal");
    QString m_audienceRef;
    bool m_commentsEnabled = true;
    std::optional<core::Json> m_audiences;
    bool m_busy = false;
    double m_progress = 0;
    QString m_status;
    QVariantList m_suggestions;
    QTimer m_suggestTimer;
    QString m_suggestSign;
    QString m_suggestWord;
    QString m_lastText;
    int m_lastCursor = 0;
    quint64 m_lookups = 0;
    quint64 m_nextItem = 0;
};

// "@" or "#" and the word right before cursor ({sign, word}), or nothing.
[[nodiscard]] std::optional<std::pair<QString, QString>> captionTokenBefore(const QString &text,
                                                                            int cursor);

} // namespace velto::social
