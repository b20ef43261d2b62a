/*
 * Turns post data into what the social views show: styled captions, routes, addresses, colours and
 * short texts. The longest path is captionHtml(): captionPieces() cuts the text into plain
 * stretches and tokens with targets, captionFit() says how much of it fits, and the pieces kept
 * become escaped links. Tag and mention targets come from the same route functions that the views
 * reach through SocialUi, so isRoute() knows them by their common start. SocialUi holds no data of
 * its own; media addresses and the administrator flag are asked of SocialApi at each call.
 */
#include "features/social/social_ui.h"

#include "core/api_path.h"
#include "core/json_variant.h"
#include "core/qml_singleton.h"
#include "features/chat/chat_api.h"
#include "features/social/caption_cut.h"
#include "features/social/social_api.h"
#include "features/social/social_post.h"
#include "features/social/social_screens.h"

#include <QColor>
#include <QJSValue>
#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {

// The texts of the pieces, joined in order, give back the whole caption; the cut in captionHtml()
// relies on this when it counts characters. An empty text gives no pieces.
std::vector<CaptionPiece> captionPieces(const QString &text,
                                        const std::vector<core::Json> &mentions)
{
    // A link runs to the next whitespace, so a # or @ inside it stays part of the link instead of
    // starting a token of its own.
    static const QRegularExpression token(
        u"(https?://[^\\s]+|@[a-zA-Z0-9._-]{2,40}|#[\\p{L}\\p{N}_]{2,50})"_s,
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression closing(u"[).,;!?]+$"_s);
    std::vector<CaptionPiece> pieces;
    qsizetype at = 0;
    auto it = token.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.capturedStart() > at)
            pieces.push_back({text.mid(at, match.capturedStart() - at), {}});
        const QString word = match.captured();
        CaptionPiece piece{word, u"-"_s};
        // Only the link pattern can begin with a letter, so this test is enough. The piece shows
        // the word as typed; a closing run such as ")." is dropped from the target alone.
        if (word.startsWith(u"http"_s)) {
            piece.target = QString(word).remove(closing);
        } else if (word.startsWith(u'#')) {
            // "#Senja" and "#senja" lead to the same route, while the text shown keeps its
            // capitals.
            piece.target = tagRoute(word.mid(1).toLower());
        } else {
            const QString name = word.mid(1).toLower();
            // The first entry whose username matches, ignoring case, decides; if it has no id, the
            // target stays "-". An id that is a number, such as 42, is written out as "42".
            for (const core::Json &m : mentions) {
                const auto username = m.find("username");
                if (username != m.end() && username->is_string() &&
                    QString::fromStdString(username->get<std::string>()).toLower() == name) {
                    const auto id = m.find("id");
                    if (id != m.end() && !id->is_null())
                        piece.target = userRoute(
                            id->is_string() ? QString::fromStdString(id->get<std::string>())
                                            : QString::fromStdString(id->dump()));
                    break;
                }
            }
        }
        pieces.push_back(std::move(piece));
        at = match.capturedEnd();
    }
    if (at < text.size())
        pieces.push_back({text.mid(at), {}});
    return pieces;
}

QString postRoute(const QString &postId)
{
    return u"/social/post/"_s + core::pathSegment(postId);
}

QString userRoute(const QString &userId)
{
    return u"/social/u/"_s + core::pathSegment(userId);
}

QString tagRoute(const QString &tag)
{
    return u"/social/tag/"_s + core::pathSegment(tag);
}

SocialUi &SocialUi::instance()
{
    static SocialUi ui;
    return ui;
}

SocialUi *SocialUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<SocialUi>();
}

// Numbers from QML arrive as doubles; the fraction is cut off before formatting. The social:: is
// needed because this member hides the free function, and a plain call would call itself.
QString SocialUi::compactCount(double n) const
{
    return social::compactCount(static_cast<qint64>(n));
}

QString SocialUi::captionHtml(const QString &text, const QVariantList &mentions,
                              const QString &author, const QString &linkColor, const QFont &font,
                              double width, int lines) const
{
    std::vector<core::Json> list;
    for (const QVariant &m : mentions)
        list.push_back(core::fromVariant(m));
    std::vector<CaptionPiece> pieces = captionPieces(text, list);
    // A negative count means no cut. The count covers the pieces without the author: with 8, "Halo
    // " takes 5 and leaves 3, so "#senja" becomes "#se".
    if (const qsizetype keep = captionFit(author, pieces, font, width, lines); keep >= 0) {
        // Only what fits stays; a token cut short still leads where the whole one did.
        qsizetype left = keep;
        std::vector<CaptionPiece> kept;
        for (CaptionPiece &piece : pieces) {
            if (left <= 0)
                break;
            if (piece.text.size() > left)
                piece.text.truncate(left);
            left -= piece.text.size();
            kept.push_back(std::move(piece));
        }
        // A piece of its own without a target, so that the ellipsis is not part of the link before
        // it.
        kept.push_back({u"\u2026"_s, {}});
        pieces = std::move(kept);
    }
    QString html;
    // The spaces are non-breaking because HTML would fold two ordinary ones into one.
    if (!author.isEmpty())
        html += u"<b>"_s + author.toHtmlEscaped() + u"</b>&nbsp;&nbsp;"_s;
    for (const CaptionPiece &piece : pieces) {
        QString escaped = piece.text.toHtmlEscaped();
        // Done after the escaping, which would otherwise turn the break itself into visible text.
        escaped.replace(u'\n', u"<br>"_s);
        if (piece.target.isEmpty()) {
            html += escaped;
            continue;
        }
        // Semi-bold in the link colour, not underlined.
        html += u"<a href=\""_s + piece.target.toHtmlEscaped() +
                u"\" style=\"text-decoration:none; font-weight:600; color:"_s +
                linkColor.toHtmlEscaped() + u"\">"_s + escaped + u"</a>"_s;
    }
    return html;
}

// With four items and from 1, slot 3 gives 2, while slots 1 and 2 both give 1 and the item stays
// put. The limits are held at 0 or above because std::clamp needs an upper bound not below the
// lower; an empty list gives 0.
int SocialUi::reorderTarget(int from, int slot, int count)
{
    const int gap = std::clamp(slot, 0, std::max(0, count));
    const int to = gap > from ? gap - 1 : gap;
    return std::clamp(to, 0, std::max(0, count - 1));
}

bool SocialUi::isRoute(const QString &target)
{
    return target.startsWith(u"/social/"_s);
}

QString SocialUi::postRoute(const QString &postId) const
{
    return social::postRoute(postId);
}

QString SocialUi::userRoute(const QString &userId) const
{
    return social::userRoute(userId);
}

QString SocialUi::tagRoute(const QString &tag) const
{
    return social::tagRoute(tag);
}

QString SocialUi::mediaUrl(const QString &attachmentId) const
{
    return attachmentId.isEmpty() ? QString() : SocialApi::instance().mediaUrl(attachmentId);
}

QString SocialUi::avatarUrl(const QString &userId) const
{
    return SocialApi::instance().avatarUrl(userId);
}

QString SocialUi::groupAvatarUrl(const QString &conversationId) const
{
    return SocialApi::instance().chat().groupAvatarUrl(conversationId);
}

QColor SocialUi::hexOr(const QString &text, const QColor &fallback) const
{
    return parseHex(text).value_or(fallback);
}

// An aspect of 0.5 becomes 0.8 and 2.4 becomes 1.91; values between pass unchanged.
double SocialUi::blockRatio(double aspect)
{
    return std::clamp(aspect, 0.8, 1.91);
}

bool SocialUi::isAdmin() const
{
    return SocialApi::instance().isAdmin();
}

// Rounded to whole seconds: 65400 ms is 65 s, so "1:05". Minutes run on past 59, and 400 ms gives
// "0:00", not the empty text.
QString SocialUi::watchedText(double watchedMs)
{
    if (watchedMs <= 0)
        return {};
    const auto seconds = static_cast<qint64>(std::llround(watchedMs / 1000.0));
    return QString::number(seconds / 60) + u":"_s +
           QString::number(seconds % 60).rightJustified(2, u'0');
}

QVariantMap SocialUi::target(const QString &location)
{
    const SocialTarget t = socialTarget(location);
    return {{u"screen"_s, t.screen}, {u"param"_s, t.param}, {u"reel"_s, t.reel}};
}

QVariantMap SocialUi::composerArgs(const QVariant &given)
{
    // The page reads its extra from the route as a script value; the map it holds is what was
    // handed on (the finished video and its edit from the studio).
    const QVariant extra = given.metaType() == QMetaType::fromType<QJSValue>()
                               ? given.value<QJSValue>().toVariant()
                               : given;
    // Both stay empty when the extra is a plain list of paths, and a caption that is not a string
    // counts as none. composerPaths() gets the unwrapped value in either case.
    QString caption;
    QVariantMap videoEdit;
    if (extra.typeId() == QMetaType::QVariantMap) {
        const QVariant c = extra.toMap().value(u"caption"_s);
        if (c.typeId() == QMetaType::QString)
            caption = c.toString();
        videoEdit = extra.toMap().value(u"videoEdit"_s).toMap();
    }
    return {
        {u"paths"_s, composerPaths(extra)}, {u"caption"_s, caption}, {u"videoEdit"_s, videoEdit}};
}

} // namespace velto::social

#include "moc_social_ui.cpp"
