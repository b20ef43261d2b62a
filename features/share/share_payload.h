#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace velto::share {

// What a shared file is, as far as the targets care.
enum class SharedKind { activity, sticker, image, video, audio, pdf, office, text, archive, other };

// The kind of a file by its lower-case extension and MIME type; the first rule that matches wins,
// so a WebP file is always a sticker.
[[nodiscard]] SharedKind kindOf(const QString &ext, const QString &mime);

// One shared file.
struct SharedItem
{
    QString path;
    QString name;
    QString mime;
    qint64 size = 0;

    // The lower-case text after the last "." of the name (of the path when the name is empty).
    [[nodiscard]] QString ext() const;
    [[nodiscard]] SharedKind kind() const { return kindOf(ext(), mime); }
};

// The targets a share can go to, in the target screen's order.
enum class ShareAction {
    chat,
    status,
    feed,
    reels,
    drive,
    personalData,
    photoEditor,
    videoEditor,
    scanToPdf,
    pdfTools,
    sign,
    viewPdf,
    ai,
    aiFile,
    email,
    reimburse,
    mobilityReceipt,
    task,
    note,
    sticker,
    activityImport,
    copyText,
};
inline constexpr int kShareActionCount = 22;

enum class ShareGroup { send, save, edit, attach };
[[nodiscard]] ShareGroup groupOf(ShareAction action);

// Everything handed to the program in one go, with where it came from.
struct SharePayload
{
    QString id;
    QString source;
    std::vector<SharedItem> files;
    QString text;
    QString subject;
    std::optional<QString> shortcutId;
    QString shortcutLabel;
    int skipped = 0;
    std::optional<QString> action;
    QDateTime at = QDateTime::currentDateTime();

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool textOnly() const;
    [[nodiscard]] bool all(SharedKind kind) const;
    [[nodiscard]] bool allIn(std::initializer_list<SharedKind> kinds) const;
    [[nodiscard]] bool allMedia() const;
    [[nodiscard]] bool allVisual() const;
    [[nodiscard]] qint64 totalBytes() const;
    [[nodiscard]] QStringList links() const;
    [[nodiscard]] bool isSingleLink() const;
    // One line for headers: "Tautan", "Teks", the file's name, "<n> foto", … "<n> berkas".
    [[nodiscard]] QString summary() const;
    // The conversation a "chat_<id>" shortcut names.
    [[nodiscard]] std::optional<QString> directConversationId() const;

    // The manifest form, members in the stored order.
    [[nodiscard]] core::Json toJson() const;
    // Reads a manifest object; throws std::runtime_error when a member has the wrong type.
    [[nodiscard]] static SharePayload fromJson(const core::Json &json);
};

// The distinct http(s) links of a text, in order of first appearance.
[[nodiscard]] QStringList extractLinks(const QString &text);

// The targets offered for a payload to a user with these feature keys, in order.
[[nodiscard]] std::vector<ShareAction> shareActionsFor(const SharePayload &payload,
                                                       const QSet<QString> &featureKeys);

// A route that takes the payload straight to a feature without the target screen; featureKeys
// absent allows everything.
[[nodiscard]] std::optional<QString>
directRouteFor(const SharePayload &payload, const std::optional<QSet<QString>> &featureKeys);

} // namespace velto::share
