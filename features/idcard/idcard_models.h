#pragma once

#include "core/json.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The employee ID card's records as the back-end sends them: the card with its rotating QR, the
// printed cards, the stamp library of a sealed print and the verdict on a scanned code. Every
// record is read once from a decoded answer; an answer with a wrong kind of list is refused whole
// (std::invalid_argument), so nothing is half-read.
namespace velto::idcard {

enum class IdCardDesign { Internal, Project };
enum class IdSide { Front, Back };

// The placement of a project card.
struct IdCardProject
{
    QString name = QStringLiteral("Projek");
    std::optional<QString> location;
    QColor color = QColor::fromRgba(0xFF2F5A9E);

    [[nodiscard]] static IdCardProject fromJson(const core::Json &map);
};

// Where a finder returns the card; blank fields take the installation's company settings.
struct IdCompany
{
    QString name;
    QString address;
    QString phone;
    QString email;
    QString website;

    [[nodiscard]] static IdCompany fromJson(const core::Json &map);
};

// The card itself.
struct IdCardData
{
    QString name;
    QString typeLabel = QStringLiteral("Karyawan");
    std::optional<QString> code;
    std::optional<QString> position;
    std::optional<QString> unit;
    std::optional<QString> photoUrl;
    std::optional<QString> validUntil;
    IdCardDesign design = IdCardDesign::Internal;
    std::optional<IdCardProject> project;
    bool active = false;
    QStringList missing;
    IdCompany company;

    [[nodiscard]] static IdCardData fromJson(const core::Json &map);
    // Up to two upper-case initials of the name.
    [[nodiscard]] QString initials() const;
    // A card text: trimmed text form, nothing when absent, null or blank.
    [[nodiscard]] static std::optional<QString> s(const core::Json &map, const char *key);
    // A six-digit hexadecimal colour with an optional leading "#"; 0xFF2F5A9E otherwise.
    [[nodiscard]] static QColor hex(const std::optional<QString> &text);
};

// The rotating verification code of the own card, or the code of one print.
struct IdQr
{
    QString url;
    QDateTime expiresAt;
    int refreshInSec = 240;
    std::optional<QString> validUntil;

    [[nodiscard]] static IdQr fromJson(const core::Json &map);
    // The verification link shortened for print: host + "/v/…".
    [[nodiscard]] QString shortUrl() const;
};

// The answer of the card and print-token calls.
struct IdCardBundle
{
    IdCardData card;
    std::optional<IdQr> qr;
    bool canPrint = false;

    [[nodiscard]] static IdCardBundle fromJson(const core::Json &map);
};

// One printed card of a person.
struct IdPrinted
{
    QString jti;
    QString ref;
    QString status = QStringLiteral("active");
    std::optional<QString> issuedBy;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> expiresAt;
    bool sealed = false;

    [[nodiscard]] static IdPrinted fromJson(const core::Json &map);
    // The "printed" list of an answer (absent or null: empty).
    [[nodiscard]] static std::vector<IdPrinted> listOf(const core::Json &answer);
};

// One stamp or director's signature of the stamp library.
struct IdSealOption
{
    QString id;
    QString name;
    std::optional<QString> signerName;
    std::optional<QString> signerTitle;

    [[nodiscard]] static IdSealOption fromJson(const core::Json &map);
};

// What the signed-in user may put on a sealed print.
struct IdSealOptions
{
    std::vector<IdSealOption> stamps;
    std::vector<IdSealOption> signatures;
    QString note;

    [[nodiscard]] static IdSealOptions fromJson(const core::Json &map);
};

// The server's verdict on a scanned code.
struct IdScanResult
{
    QString result = QStringLiteral("invalid");
    QString title = QStringLiteral("Tidak valid");
    QString note;
    std::optional<QString> name;
    std::optional<QString> position;
    std::optional<QString> unit;
    std::optional<QString> project;
    std::optional<QString> typeLabel;
    std::optional<QString> photoUrl;

    [[nodiscard]] static IdScanResult fromJson(const core::Json &map);
    [[nodiscard]] bool valid() const { return result == u"valid"; }
};

// A validity date for people ("9 Mar 2027"); "Selama aktif" without one; any other text as it is.
[[nodiscard]] QString idValidityLabel(const std::optional<QString> &text);
// The print token's identifier carried inside a print QR link; nothing for any other link.
[[nodiscard]] std::optional<QString> printJtiOf(const QString &url);

} // namespace velto::idcard
