#pragma once

#include "core/json.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace velto::social {

// One media entry of a post over its JSON map.
struct PostMedia
{
    core::Json data;

    [[nodiscard]] QString type() const;
    [[nodiscard]] bool isVideo() const { return type() == QStringLiteral("video"); }
    [[nodiscard]] QString attachmentId() const;
    [[nodiscard]] std::optional<QString> coverAttachmentId() const;
    [[nodiscard]] std::optional<double> width() const;
    [[nodiscard]] std::optional<double> height() const;
    [[nodiscard]] core::Json meta() const;
    [[nodiscard]] std::optional<double> trimStart() const;
    [[nodiscard]] std::optional<double> trimEnd() const;
    [[nodiscard]] std::optional<double> coverAt() const;
    [[nodiscard]] bool muted() const;
    [[nodiscard]] std::vector<core::Json> overlays() const;
    // Width over height; 9:16 for a video and 1 for an image without sizes.
    [[nodiscard]] double aspect() const;
};

// One comment over its JSON map; answers are comments of the same shape under "replies".
struct PostComment
{
    core::Json data;

    [[nodiscard]] QString id() const;
    [[nodiscard]] std::optional<QString> parentId() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] int likeCount() const;
    void setLikeCount(int count);
    [[nodiscard]] bool liked() const;
    void setLiked(bool liked);
    [[nodiscard]] bool deleted() const;
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] bool mine() const;
    [[nodiscard]] std::vector<PostComment> replies() const;
    void addReply(const PostComment &reply);
};

// One post of the feed over the JSON map the server sent. One object is held by the list, the
// card, the sheets and the pager, so a like made in one shows in all of them.
class Post final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Posts come from the social lists.")
    Q_PROPERTY(QString id READ id NOTIFY changed)
    // "post", "reel" or "kudos".
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(bool reel READ isReel NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(bool hasAvatar READ hasAvatar NOTIFY changed)
    Q_PROPERTY(QString audience READ audience NOTIFY changed)
    Q_PROPERTY(QString audienceText READ audienceText NOTIFY changed)
    Q_PROPERTY(QString createdAt READ createdAt NOTIFY changed)
    Q_PROPERTY(bool edited READ edited NOTIFY changed)
    Q_PROPERTY(int likeCount READ likeCount NOTIFY changed)
    Q_PROPERTY(int commentCount READ commentCount NOTIFY changed)
    Q_PROPERTY(int viewCount READ viewCount NOTIFY changed)
    Q_PROPERTY(int playCount READ playCount NOTIFY changed)
    Q_PROPERTY(bool liked READ liked NOTIFY changed)
    Q_PROPERTY(bool saved READ saved NOTIFY changed)
    Q_PROPERTY(bool mine READ mine NOTIFY changed)
    Q_PROPERTY(bool commentsEnabled READ commentsEnabled NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString removedReason READ removedReasonText NOTIFY changed)
    // The media as maps for the views: {type, attachmentId, cover, aspect, video, muted}.
    Q_PROPERTY(QVariantList media READ mediaList NOTIFY changed)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY changed)
    // The thumbnail's attachment id, empty when none.
    Q_PROPERTY(QString thumbId READ thumbIdText NOTIFY changed)
    // The "mentions" list as maps ({id, username}).
    Q_PROPERTY(QVariantList mentions READ mentionList NOTIFY changed)
    // The shared kudos map of a "kudos" post, empty otherwise.
    Q_PROPERTY(QVariantMap kudos READ kudos NOTIFY changed)
    // The style's background and text colours ("" when none or unreadable).
    Q_PROPERTY(QString background READ background NOTIFY changed)
    Q_PROPERTY(QString textColor READ textColor NOTIFY changed)
    Q_PROPERTY(int fontSize READ fontSize NOTIFY changed)

public:
    explicit Post(core::Json data, QObject *parent = nullptr);

    [[nodiscard]] const core::Json &data() const { return m_data; }
    [[nodiscard]] core::Json &data() { return m_data; }
    // Tells the holders that the map changed in place.
    void touch();
    // Replaces the whole map (a post fetched again).
    void replace(core::Json data);

    [[nodiscard]] QString id() const;
    [[nodiscard]] QString kind() const;
    [[nodiscard]] bool isReel() const { return kind() == QStringLiteral("reel"); }
    [[nodiscard]] QString caption() const;
    [[nodiscard]] core::Json style() const;
    [[nodiscard]] std::vector<PostMedia> media() const;
    [[nodiscard]] QString userId() const;
    [[nodiscard]] QString userName() const;
    [[nodiscard]] std::optional<QString> avatarUrl() const;
    [[nodiscard]] bool hasAvatar() const;
    [[nodiscard]] QString audience() const;
    [[nodiscard]] std::optional<QString> audienceLabelRaw() const;
    [[nodiscard]] QString audienceText() const;
    [[nodiscard]] QString createdAt() const;
    [[nodiscard]] bool edited() const;
    [[nodiscard]] int likeCount() const;
    void setLikeCount(int count);
    [[nodiscard]] int commentCount() const;
    void setCommentCount(int count);
    [[nodiscard]] int viewCount() const;
    [[nodiscard]] int playCount() const;
    [[nodiscard]] bool liked() const;
    void setLiked(bool liked);
    [[nodiscard]] bool saved() const;
    void setSaved(bool saved);
    [[nodiscard]] bool mine() const;
    [[nodiscard]] bool commentsEnabled() const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] std::optional<QString> removedReason() const;
    [[nodiscard]] QString removedReasonText() const { return removedReason().value_or(QString()); }
    [[nodiscard]] QStringList likedBy() const;
    [[nodiscard]] std::vector<core::Json> mentions() const;
    [[nodiscard]] std::optional<QString> thumbAttachmentId() const;

    [[nodiscard]] QVariantList mediaList() const;
    [[nodiscard]] bool hasVideo() const;
    [[nodiscard]] QString thumbIdText() const { return thumbAttachmentId().value_or(QString()); }
    [[nodiscard]] QVariantList mentionList() const;
    [[nodiscard]] QVariantMap kudos() const;
    [[nodiscard]] QString background() const;
    [[nodiscard]] QString textColor() const;
    [[nodiscard]] int fontSize() const;

    // Merges counts and flags of an answer or a live event into the post (no notification).
    void applyStats(const core::Json &stats);

Q_SIGNALS:
    void changed();

private:
    core::Json m_data;
    // The id, read once per change: lists look posts up by it for every live event.
    QString m_id;
};

// Short count text: 999, 1.5rb, 12rb, 2.5jt.
[[nodiscard]] QString compactCount(qint64 n);
// The audience text of a post: "Semua internal", "Departemen …", a project's name.
[[nodiscard]] QString audienceLabel(const QString &audience, const std::optional<QString> &label);
// "#rrggbb" or "#rrggbbaa" as a colour; none for any other text.
[[nodiscard]] std::optional<QColor> parseHex(const QString &text);
// The "Disukai …" line under a post.
[[nodiscard]] QString likesLine(const QStringList &likedBy, int likeCount);
// The object list of a reply value: objects copied, other entries skipped; throws a type error
// for a value that is neither a list nor null.
[[nodiscard]] std::vector<core::Json> socialRows(const core::Json &value);

} // namespace velto::social
