#pragma once

#include "core/json.h"
#include "core/json_text.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The models hold JSON values and iterate them, so they need the whole type.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

namespace velto::personal {

// An answer of the personal-data module whose members have the wrong types. The whole operation
// that received it fails.
class PersonalTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A field's verification state, in the order the chips know them.
enum class FieldStatus { Empty, Saved, Unverified, Verified, Pending, Rejected };

// "saved", "unverified", "verified", "pending" and "rejected" exactly; anything else is Empty.
[[nodiscard]] FieldStatus fieldStatusOf(const std::optional<QString> &text);
// The name the display parts use for a status: "empty", "saved", ….
[[nodiscard]] QString fieldStatusName(FieldStatus status);

struct PersonalOption
{
    QString value;
    QString label;
};

struct PersonalField
{
    QString key;
    QString label;
    QString kind = QStringLiteral("text");
    QString risk = QStringLiteral("direct");
    bool sensitive = false;
    bool required = false;
    bool masked = false;
    std::vector<PersonalOption> options;
    std::optional<QString> hint;
    std::optional<QString> value;
    std::optional<QString> versionId;
    std::optional<QString> updatedAt;
    std::optional<QString> sourceLabel;
    QString display;
    QStringList evidence;
    FieldStatus status = FieldStatus::Empty;
    std::optional<core::Json> pending;
    std::optional<core::Json> rejected;

    static PersonalField fromJson(const core::Json &json);
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool needsVerification() const { return risk == u"verify"; }
};

struct PersonalSection
{
    QString label;
    QString description;
    std::vector<PersonalField> fields;

    static PersonalSection fromJson(const core::Json &json);
};

struct Completeness
{
    int percent = 0;
    int filled = 0;
    int total = 0;
    int verified = 0;
    QStringList missing;

    // Decoded from an object; anything else gives all zero.
    static Completeness fromJson(const core::Json &json);
};

struct DocTypeInfo
{
    QString key;
    QString label;
    bool multi = false;

    static DocTypeInfo fromJson(const core::Json &json);
};

struct PersonalDocVersion
{
    QString id;
    QString name;
    QString mime;
    QString uploadedAt;
    QString source;
    QString status = QStringLiteral("active");
    std::optional<QString> uploadedByName;
    std::optional<QString> archiveReason;
    int versionNo = 1;

    static PersonalDocVersion fromJson(const core::Json &json);
};

struct PersonalDoc
{
    QString id;
    QString docType;
    QString typeLabel;
    QString label;
    QString uploadedAt;
    int versionNo = 1;
    qint64 size = 0;
    bool archived = false;
    std::vector<PersonalDocVersion> versions;

    static PersonalDoc fromJson(const core::Json &json);
    // The type label, " · " and the own label when there is one.
    [[nodiscard]] QString title() const;
};

struct PersonalDocuments
{
    std::vector<PersonalDoc> documents;
    QStringList missing;
    std::vector<DocTypeInfo> types;

    // Decoded from an object; anything else gives empty lists.
    static PersonalDocuments fromJson(const core::Json &json);
    // The label of the type, or the key itself when no type has it.
    [[nodiscard]] QString typeLabel(const QString &key) const;
    // The type's record; for an unknown key one whose key and label are the key, not multi.
    [[nodiscard]] DocTypeInfo typeInfo(const QString &key) const;
};

struct PersonalMe
{
    bool consentAccepted = false;
    QString consentVersion;
    QStringList consentText;
    std::vector<PersonalSection> sections;
    Completeness completeness;
    PersonalDocuments documents;

    static PersonalMe fromJson(const core::Json &json);
    [[nodiscard]] std::vector<const PersonalField *> fields() const;
    [[nodiscard]] int pendingCount() const;
    [[nodiscard]] const PersonalField *field(const QString &key) const;
};

struct ChangeItem
{
    QString versionId;
    QString label;
    QString before;
    QString after;
    std::optional<QString> beforeVersionId;
    bool sensitive = false;
    QStringList warnings;

    static ChangeItem fromJson(const core::Json &json);
};

struct ChangeRequest
{
    QString id;
    QString source;
    QString sourceLabel;
    QString status;
    QString note;
    QString createdAt;
    std::optional<QString> createdByName;
    std::optional<QString> syncStatus;
    std::optional<core::Json> person;
    std::optional<core::Json> evidence;
    std::vector<ChangeItem> items;

    static ChangeRequest fromJson(const core::Json &json);
    // The person's "name", or "Tanpa nama".
    [[nodiscard]] QString personName() const;
};

struct HistoryEntry
{
    QString id;
    QString label;
    QString display;
    QString status;
    QString sourceLabel;
    QString createdAt;
    std::optional<QString> previous;
    std::optional<QString> reason;
    std::optional<QString> reviewedByName;
    std::optional<QString> evidenceDocumentId;

    static HistoryEntry fromJson(const core::Json &json);
    // The map the history tiles show.
    [[nodiscard]] QVariantMap toMap() const;
};

// A record list member: absent or null gives none; anything but an array of objects fails.
template <typename T>
std::vector<T> recordList(const core::Json &map, const char *member)
{
    std::vector<T> list;
    const core::Json &value = core::memberOf(map, member);
    if (value.is_null())
        return list;
    if (!value.is_array())
        throw PersonalTypeError(std::string(member) + " is not a list");
    for (const core::Json &item : value) {
        if (!item.is_object())
            throw PersonalTypeError(std::string(member) + " holds an item that is not an object");
        list.push_back(T::fromJson(item));
    }
    return list;
}

// A list of objects handed on as decoded (people, audit entries); fails on any other item.
[[nodiscard]] core::Json objectList(const core::Json &map, const char *member);

} // namespace velto::personal
