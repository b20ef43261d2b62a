/*
 * Turns decoded back-end answers into the card records, and formats or unpacks a few of their
 * values. Each fromJson reads one object and builds nested records through their own fromJson.
 * Missing optional members become defaults or stay unset, while a missing card, a wrong kind of
 * list or list element, or a refresh time that is not a number throws and so abandons the whole
 * record. Card, project and company texts go through IdCardData::s, which treats blank as absent;
 * the other records take member texts without that step. Company gaps are filled from the
 * installation's settings while reading, so a record holds its final texts.
 */
#include "features/idcard/idcard_models.h"

#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "features/idcard/idcard_settings.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard {
namespace {

using core::Json;

// The same blue as the default colour of IdCardProject; change both together, or a project built
// by default and one with an unreadable colour will differ.
constexpr QRgb kFallbackBlue = 0xFF2F5A9E;

// The member as text, or the fallback when it is absent or null.
QString idText(const Json &map, const char *key, const QString &fallback = {})
{
    return core::memberText(map, key).value_or(fallback);
}

// An absent date and an unreadable one both come back as nothing, so a bad date does not refuse
// the record. Dates that are read are converted to local time.
std::optional<QDateTime> idDate(const Json &map, const char *key)
{
    const std::optional<QString> text = core::memberText(map, key);
    if (!text)
        return std::nullopt;
    std::optional<QDateTime> parsed = core::Dates::parseIso(*text);
    if (parsed)
        return parsed->toLocalTime();
    return std::nullopt;
}

// Only a JSON true counts. The text "true", the number 1, null and an absent member all give
// false, so a card is not active, printable or sealed by accident.
bool idLiteralTrue(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    return value.is_boolean() && value.get<bool>();
}

// A list member: empty when absent or null; any other kind refuses the whole answer.
const Json &idList(const Json &map, const char *key)
{
    // Static because a reference to it is returned; a local array would be gone by the time the
    // caller loops over it.
    static const Json kEmpty = Json::array();
    const Json &value = core::memberOf(map, key);
    if (value.is_null())
        return kEmpty;
    if (!value.is_array())
        throw std::invalid_argument(std::string("idcard: \"") + key + "\" is not a list");
    return value;
}

// Throwing here makes one bad element refuse the whole list, so callers never get a list with
// entries silently dropped.
const Json &idObjectElement(const Json &element, const char *key)
{
    if (!element.is_object())
        throw std::invalid_argument(std::string("idcard: an element of \"") + key +
                                    "\" is not an object");
    return element;
}

// T needs a static fromJson taking a Json. The order of the answer is kept, and an exception from
// any element discards what was collected so far.
template <typename T>
std::vector<T> idObjects(const Json &map, const char *key)
{
    std::vector<T> out;
    for (const Json &element : idList(map, key))
        out.push_back(T::fromJson(idObjectElement(element, key)));
    return out;
}

// The setting is passed as a function so that it is only read when the value is missing.
QString orSetting(const std::optional<QString> &value, QString (*setting)())
{
    return value ? *value : setting();
}

} // namespace

// Blank text becomes nothing so that the value_or and orSetting fallbacks of the callers also
// apply to it: "  HR " gives "HR", and "   " gives nothing.
std::optional<QString> IdCardData::s(const Json &map, const char *key)
{
    const std::optional<QString> text = core::memberText(map, key);
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QColor IdCardData::hex(const std::optional<QString> &text)
{
    QString digits = text.value_or(QString());
    // Only the first "#" is removed; a second one stays in the text, fails the digit test and
    // leads to the fallback blue.
    const qsizetype hash = digits.indexOf(u'#');
    if (hash >= 0)
        digits.remove(hash, 1);
    // Six hexadecimal digits and nothing else: the number reader would also take a sign or a
    // "0x" in front, which no colour here has.
    static const QRegularExpression sixDigits(u"^[0-9A-Fa-f]{6}$"_s);
    if (!sixDigits.match(digits).hasMatch())
        return QColor::fromRgba(kFallbackBlue);
    const uint value = digits.toUInt(nullptr, 16);
    // The six digits fill the lower 24 bits only. Without the added alpha, fromRgba would give a
    // fully transparent colour: "#FF451A" has to become 0xFFFF451A.
    return QColor::fromRgba(0xFF000000u | value);
}

IdCardProject IdCardProject::fromJson(const Json &map)
{
    IdCardProject project;
    project.name = IdCardData::s(map, "name").value_or(u"Projek"_s);
    project.location = IdCardData::s(map, "location");
    project.color = IdCardData::hex(IdCardData::s(map, "color"));
    return project;
}

// Each field falls back on its own, so a company may mix texts of the answer with texts of the
// settings.
IdCompany IdCompany::fromJson(const Json &map)
{
    IdCompany company;
    company.name = orSetting(IdCardData::s(map, "name"), &IdCardSettings::companyName);
    company.address = orSetting(IdCardData::s(map, "address"), &IdCardSettings::companyAddress);
    company.phone = orSetting(IdCardData::s(map, "phone"), &IdCardSettings::companyPhone);
    company.email = orSetting(IdCardData::s(map, "email"), &IdCardSettings::companyEmail);
    company.website = orSetting(IdCardData::s(map, "website"), &IdCardSettings::companyWebsite);
    return company;
}

IdCardData IdCardData::fromJson(const Json &map)
{
    IdCardData card;
    card.name = s(map, "name").value_or(QString());
    card.typeLabel = s(map, "typeLabel").value_or(u"Karyawan"_s);
    card.code = s(map, "code");
    card.position = s(map, "position");
    card.unit = s(map, "unit");
    card.photoUrl = s(map, "photoUrl");
    card.validUntil = s(map, "validUntil");
    const Json &design = core::memberOf(map, "design");
    // The match is exact, case included; any other text or kind means the internal design.
    card.design = design.is_string() && design.get<std::string>() == "project"
                      ? IdCardDesign::Project
                      : IdCardDesign::Internal;
    const Json &project = core::memberOf(map, "project");
    // A project of another kind is ignored, not refused. The design is not adjusted to it, so code
    // that paints a project card must expect no project.
    if (project.is_object())
        card.project = IdCardProject::fromJson(project);
    card.active = idLiteralTrue(map, "active");
    for (const Json &key : idList(map, "missing"))
        card.missing.append(core::textOf(key));
    const Json &company = core::memberOf(map, "company");
    // An empty object stands in for a missing company, which sends every field through the
    // settings fallback instead of leaving it blank.
    card.company = IdCompany::fromJson(company.is_object() ? company : Json::object());
    return card;
}

// Runs of white space count as one gap: "satu  dua tiga" gives "SD". One word gives one letter and
// a blank name gives empty text.
QString IdCardData::initials() const
{
    static const QRegularExpression spaces(u"\\s+"_s);
    const QStringList words = name.trimmed().split(spaces, Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        out += words[i].left(1).toUpper();
    return out;
}

IdQr IdQr::fromJson(const Json &map)
{
    IdQr qr;
    qr.url = idText(map, "url");
    // Read time comes from the program's one clock, so a missing expiry moves with tests' time.
    qr.expiresAt =
        idDate(map, "expiresAt").value_or(core::Clock::instance().now().toLocalTime().addSecs(300));
    const Json &refresh = core::memberOf(map, "refreshInSec");
    // Absent or null keeps the default of 240 seconds; any other kind that is not a number refuses
    // the record.
    if (!refresh.is_null()) {
        if (!refresh.is_number())
            throw std::invalid_argument("idcard: \"refreshInSec\" is not a number");
        // Held within the integers before the cut: a huge number would otherwise have no
        // integer value at all.
        const double seconds = std::clamp(refresh.get<double>(), double(INT_MIN), double(INT_MAX));
        // The fraction is cut towards zero, so 239.9 becomes 239. Zero and negative values pass
        // through, so users of the value must be ready for them.
        qr.refreshInSec = int(std::trunc(seconds));
    }
    qr.validUntil = core::memberText(map, "validUntil");
    return qr;
}

QString IdQr::shortUrl() const
{
    // Strict parsing rejects malformed links, and those, like an empty one, are returned
    // unchanged. For a valid link only the host is taken from it; the "/v/…" is fixed text,
    // whatever the real path is.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return url;
    return parsed.host() + u"/v/\u2026"_s;
}

// The card is the one required part. A QR code that is absent or not an object is simply left
// unset.
IdCardBundle IdCardBundle::fromJson(const Json &map)
{
    const Json &card = core::memberOf(map, "card");
    if (!card.is_object())
        throw std::invalid_argument("idcard: the answer has no card");
    IdCardBundle bundle;
    bundle.card = IdCardData::fromJson(card);
    const Json &qr = core::memberOf(map, "qr");
    if (qr.is_object())
        bundle.qr = IdQr::fromJson(qr);
    bundle.canPrint = idLiteralTrue(map, "canPrint");
    return bundle;
}

// Both dates may end up unset, also when their text cannot be read, so check them before use.
IdPrinted IdPrinted::fromJson(const Json &map)
{
    IdPrinted printed;
    printed.jti = idText(map, "jti");
    printed.ref = idText(map, "ref");
    printed.status = idText(map, "status", u"active"_s);
    printed.issuedBy = core::memberText(map, "issuedBy");
    printed.createdAt = idDate(map, "createdAt");
    printed.expiresAt = idDate(map, "expiresAt");
    printed.sealed = idLiteralTrue(map, "sealed");
    return printed;
}

std::vector<IdPrinted> IdPrinted::listOf(const Json &answer)
{
    return idObjects<IdPrinted>(answer, "printed");
}

IdSealOption IdSealOption::fromJson(const Json &map)
{
    IdSealOption option;
    option.id = core::textOf(core::memberOf(map, "id"));
    option.name = idText(map, "name");
    option.signerName = core::memberText(map, "signerName");
    option.signerTitle = core::memberText(map, "signerTitle");
    return option;
}

// A malformed entry in either list refuses the stamps and the signatures together.
IdSealOptions IdSealOptions::fromJson(const Json &map)
{
    IdSealOptions options;
    options.stamps = idObjects<IdSealOption>(map, "stamps");
    options.signatures = idObjects<IdSealOption>(map, "signatures");
    options.note = idText(map, "note");
    return options;
}

IdScanResult IdScanResult::fromJson(const Json &map)
{
    IdScanResult scan;
    scan.result = idText(map, "result", u"invalid"_s);
    // The title falls back in two steps: the answer's title, then its error text, then "Tidak
    // valid". With the result defaulting to "invalid", an answer without either member still reads
    // as a refusal.
    scan.title = core::memberText(map, "title").value_or(idText(map, "error", u"Tidak valid"_s));
    scan.note = idText(map, "note");
    const Json &person = core::memberOf(map, "person");
    // Without a person object the personal fields stay unset, whatever the result says.
    if (person.is_object()) {
        scan.name = core::memberText(person, "name");
        scan.position = core::memberText(person, "position");
        scan.unit = core::memberText(person, "unit");
        scan.project = core::memberText(person, "project");
        scan.typeLabel = core::memberText(person, "typeLabel");
        scan.photoUrl = core::memberText(person, "photoUrl");
    }
    return scan;
}

QString idValidityLabel(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return u"Selama aktif"_s;
    const std::optional<QDateTime> parsed = core::Dates::parseIso(*text);
    if (!parsed)
        return *text;
    // A zone designator is read in UTC; a plain date or zone-less time stands as written.
    const QDate date =
        parsed->timeSpec() == Qt::LocalTime ? parsed->date() : parsed->toUTC().date();
    // The month names are fixed here, so the label does not follow the system language. Months
    // count from 1 and the table from 0: May is entry 4, "Mei".
    static const char16_t *const kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"Mei", u"Jun",
                                              u"Jul", u"Agu", u"Sep", u"Okt", u"Nov", u"Des"};
    return QString::number(date.day()) + u' ' + QString::fromUtf16(kMonths[date.month() - 1]) +
           u' ' + QString::number(date.year());
}

std::optional<QString> printJtiOf(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid())
        return std::nullopt;
    const QStringList segments = parsed.path().split(u'/');
    if (segments.isEmpty())
        return std::nullopt;
    // Only the last path segment up to its first dot is decoded. Characters outside Latin-1 turn
    // into "?", which is not in the Base64 alphabet and so makes the decoding below fail.
    QByteArray piece = segments.last().section(u'.', 0, 0).toLatin1();
    // Pads the text to full groups of four: 10 characters get two "=", 12 get none.
    while (piece.size() % 4 != 0)
        piece.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(
        piece, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end count as an error, instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so it has to happen before hasError is
    // asked.
    const QString text = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    const QStringList fields = text.split(u'|');
    // Exactly five fields with "p" as the second mark a print: "a|p|b|c|d" gives "d". An empty
    // last field counts as no identifier.
    if (fields.size() != 5 || fields[1] != u"p"_s || fields[4].isEmpty())
        return std::nullopt;
    return fields[4];
}

} // namespace velto::idcard
