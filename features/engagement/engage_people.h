#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace velto::engage {

// A colleague as every engagement reply names them.
struct EPerson
{
    QString sub;
    QString name = QStringLiteral("Rekan");
    std::optional<QString> picture;
    std::optional<QString> department;
    std::optional<QString> project;
    // The whole object as received (a copy); screens read extra members from it. Kept as JSON:
    // turning every sender and recipient of a long wall into a variant map took a third of the
    // time to decode the wall.
    core::Json raw;

    [[nodiscard]] static EPerson fromJson(const core::Json &value);
    [[nodiscard]] static std::optional<EPerson> opt(const core::Json &value);
    [[nodiscard]] static QList<EPerson> list(const core::Json &value);
    [[nodiscard]] QString firstName() const;
    [[nodiscard]] QString initials() const;
    // Department and project, those present, joined with " · ".
    [[nodiscard]] QString subtitle() const;
    // {sub, name, firstName, initials, subtitle, picture, pictureSource}.
    [[nodiscard]] QVariantMap toVariant() const;
};

// The label of an audience type ("company" -> "Seluruh perusahaan").
[[nodiscard]] QString audienceTypeLabel(const QString &type);
// The icon glyph of an audience type.
[[nodiscard]] QString audienceIcon(const QString &type);

// Who may see a kudos, poll, event or form.
struct Audience
{
    QString type = QStringLiteral("internal");
    std::optional<QString> ref;
    QString label;

    [[nodiscard]] static Audience fromJson(const core::Json &value);
    [[nodiscard]] static std::optional<Audience> opt(const core::Json &value);
    [[nodiscard]] core::Json toJson() const;
    [[nodiscard]] QString icon() const { return audienceIcon(type); }
    // {type, ref, label, icon}.
    [[nodiscard]] QVariantMap toVariant() const;
    [[nodiscard]] static Audience fromVariant(const QVariantMap &map);
};

// The look of a kudos card.
struct KudosTemplate
{
    QString id = QStringLiteral("terima-kasih");
    QString name = QStringLiteral("Terima kasih");
    QString emoji = QStringLiteral("🙏");
    QColor from = QColor(0xEA, 0x4A, 0x1F);
    QColor to = QColor(0xF0, 0x7A, 0x3C);
    QColor accent = QColor(0xFF, 0xFF, 0xFF);

    [[nodiscard]] static KudosTemplate fromJson(const core::Json &value);
    [[nodiscard]] static std::optional<KudosTemplate> opt(const core::Json &value);
    // The text colour for the gradient: dark ink on a light card, else white.
    [[nodiscard]] QColor onColor() const;
    // {id, name, emoji, from, to, accent, onColor}.
    [[nodiscard]] QVariantMap toVariant() const;
};

// WCAG relative luminance of an sRGB colour.
[[nodiscard]] double relativeLuminance(const QColor &color);
// The text colour for a gradient of two colours.
[[nodiscard]] QColor onColorFor(const QColor &from, const QColor &to);

// What the signed-in user may do in engagement.
struct EngageContext
{
    EPerson me;
    bool internal = false;
    bool canPublishCompany = false;
    bool canAdmin = false;
    QList<Audience> audiences;
    QList<KudosTemplate> templates{KudosTemplate{}};
    QStringList values;

    [[nodiscard]] static EngageContext fromJson(const core::Json &object);
    // The template with that id, else the first.
    [[nodiscard]] const KudosTemplate &templateFor(const std::optional<QString> &id) const;
};

// One appreciation sent to one or more colleagues.
struct Kudos
{
    QString id;
    QString message;
    QString createdAt;
    EPerson from;
    QList<EPerson> recipients;
    KudosTemplate templ;
    QStringList values;
    std::optional<Audience> audience;
    std::optional<QString> postId;
    bool mine = false;
    bool toMe = false;

    [[nodiscard]] static Kudos fromJson(const core::Json &value);
    [[nodiscard]] static QList<Kudos> list(const core::Json &value);
    [[nodiscard]] QVariantMap toVariant() const;
};

// The month summary of the kudos wall.
struct KudosHighlights
{
    struct Count
    {
        qint64 count = 0;
        EPerson person;
    };
    struct ValueCount
    {
        qint64 count = 0;
        QString value;
    };
    QString label;
    qint64 total = 0;
    QList<Count> topReceivers;
    QList<Count> topGivers;
    QList<ValueCount> topValues;

    [[nodiscard]] static KudosHighlights fromJson(const core::Json &object);
};

// Recipients as a card names them: up to three first names, then " +<others>".
[[nodiscard]] QString recipientsLabel(const QStringList &names);

} // namespace velto::engage
