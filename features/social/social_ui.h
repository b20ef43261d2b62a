#pragma once

#include "core/json.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::social {

// One piece of a caption: plain text, or a token (link, mention, hashtag) and where it leads.
struct CaptionPiece
{
    QString text;
    // Empty for plain text; a route of the program ("/social/…"), an outside address, or "-"
    // for a mention nobody matches (a tap does nothing).
    QString target;
};

// Splits a caption into plain text and tokens: http(s) links (closing punctuation left out of the
// address), "@name" of 2 to 40 characters and "#tag" of 2 to 50 letters, digits or "_".
[[nodiscard]] std::vector<CaptionPiece> captionPieces(const QString &text,
                                                      const std::vector<core::Json> &mentions);
// The routes of the social screens, each value one encoded path segment.
[[nodiscard]] QString postRoute(const QString &postId);
[[nodiscard]] QString userRoute(const QString &userId);
[[nodiscard]] QString tagRoute(const QString &tag);

// What the social views need from C++ that is not one screen's state: counts and colours as
// the posts write them, captions with their tokens, addresses and routes.
class SocialUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The warm grey under a post's text without colours of its own and under media without a
    // picture: one colour in both themes, since white text and icons stand on it.
    Q_PROPERTY(QColor plainGround READ plainGround CONSTANT)

public:
    static SocialUi &instance();
    static SocialUi *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] static QColor plainGround() { return QColor::fromRgb(0x4a, 0x47, 0x44); }
    Q_INVOKABLE [[nodiscard]] QString compactCount(double n) const;
    // The caption as escaped styled text whose tokens are links (author in bold first when given);
    // with lines above 0, cut with an ellipsis to as much as fits that many lines of width in the
    // font.
    Q_INVOKABLE [[nodiscard]] QString captionHtml(const QString &text, const QVariantList &mentions,
                                                  const QString &author, const QString &linkColor,
                                                  const QFont &font = QFont(), double width = 0,
                                                  int lines = 0) const;
    // Whether a caption link is a route of the program (else an outside address, or nothing).
    Q_INVOKABLE [[nodiscard]] static bool isRoute(const QString &target);
    Q_INVOKABLE [[nodiscard]] QString postRoute(const QString &postId) const;
    Q_INVOKABLE [[nodiscard]] QString userRoute(const QString &userId) const;
    Q_INVOKABLE [[nodiscard]] QString tagRoute(const QString &tag) const;
    Q_INVOKABLE [[nodiscard]] QString mediaUrl(const QString &attachmentId) const;
    Q_INVOKABLE [[nodiscard]] QString avatarUrl(const QString &userId) const;
    Q_INVOKABLE [[nodiscard]] QString groupAvatarUrl(const QString &conversationId) const;
    // Where an item dragged from from lands when dropped in the gap before slot (0 to count):
    // moving towards the end, the gap's index counts the item itself, so it is one less.
    Q_INVOKABLE [[nodiscard]] static int reorderTarget(int from, int slot, int count);
    // A colour text ("#rrggbb[aa]") as a colour, or the fallback.
    Q_INVOKABLE [[nodiscard]] QColor hexOr(const QString &text, const QColor &fallback) const;
    // The media block's ratio: the first media's aspect held between 0.8 and 1.91.
    Q_INVOKABLE [[nodiscard]] static double blockRatio(double aspect);
    // Whether the signed-in user is a community administrator (as the configuration said).
    Q_INVOKABLE [[nodiscard]] bool isAdmin() const;
    // {screen, param, reel} of a location under "/social".
    Q_INVOKABLE [[nodiscard]] static QVariantMap target(const QString &location);
    // {paths, caption} of the composer's extra value (a list of paths, or a map).
    Q_INVOKABLE [[nodiscard]] static QVariantMap composerArgs(const QVariant &extra);
    // The watched time "m:ss" of a viewer ("" for none).
    Q_INVOKABLE [[nodiscard]] static QString watchedText(double watchedMs);

Q_SIGNALS:
    // A post or reel was published: the feeds that show it load again.
    void published(bool reel);
    // The signed-in user saved or unsaved a post: the saved posts load again.
    void savesChanged();
    // A post was deleted or taken down from its card: every list drops it, profiles recount.
    void postRemoved(const QString &postId);

private:
    SocialUi() = default;
};

} // namespace velto::social
