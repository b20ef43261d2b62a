/*
 * Turns the decoded JSON answers of the personal-data module into plain structs. Small readers
 * fetch one member each and settle what absent, null or wrongly typed input means; the fromJson
 * functions build on them, and recordList nests them from sections down to fields and from
 * documents down to versions. Most wrong types throw PersonalTypeError, which abandons the whole
 * answer, while flags and optional objects fall back quietly. The remaining methods are lookups
 * and display forms over structs already filled.
 */
#include "features/personal/personal_models.h"

#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::personal {

namespace {

using core::Json;

// Because this never returns, the readers need no branch after calling it: the conversion below
// the call runs only on the right type. The message names the member but not its value, so
// personal data stays out of the error text.
[[noreturn]] void wrongType(const char *member)
{
    throw PersonalTypeError(std::string("the member ") + member + " has the wrong type");
}

// A string member; empty when absent or null; another type fails.
QString text(const Json &map, const char *member, const QString &fallback = {})
{
    const Json &value = core::memberOf(map, member);
    // The fallback replaces only an absent or null member; an empty string that was sent is kept
    // as empty.
    if (value.is_null())
        return fallback;
    if (!value.is_string())
        wrongType(member);
    return QString::fromStdString(value.get<std::string>());
}

// Unlike text(), this keeps absent apart from empty: null gives nullopt, while "" gives an
// optional holding an empty string.
std::optional<QString> optionalText(const Json &map, const char *member)
{
    const Json &value = core::memberOf(map, member);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        wrongType(member);
    return QString::fromStdString(value.get<std::string>());
}

// Any value in its text form; empty when absent or null.
QString asText(const Json &map, const char *member)
{
    const Json &value = core::memberOf(map, member);
    return value.is_null() ? QString() : core::textOf(value);
}

// Lenient where text() is strict: a string "true" or a number 1 reads as false and does not fail
// the answer.
bool flag(const Json &map, const char *member)
{
    const Json &value = core::memberOf(map, member);
    return value.is_boolean() && value.get<bool>();
}

qint64 integer(const Json &map, const char *member, qint64 fallback)
{
    const Json &value = core::memberOf(map, member);
    if (value.is_null())
        return fallback;
    if (!value.is_number())
        wrongType(member);
    // Fractions are cut toward zero, not rounded: 87.9 gives 87 and -2.5 gives -2.
    if (value.is_number_float())
        return static_cast<qint64>(std::trunc(value.get<double>()));
    return value.get<qint64>();
}

QStringList textList(const Json &map, const char *member)
{
    QStringList list;
    const Json &value = core::memberOf(map, member);
    if (value.is_null())
        return list;
    if (!value.is_array())
        wrongType(member);
    // Only the list itself is type-checked. Each item goes through core::textOf and adds one
    // entry, so positions match the JSON array.
    for (const Json &item : value)
        list << core::textOf(item);
    return list;
}

// Anything but an object counts as absent rather than as an error. The result is a copy, so it may
// outlive the answer it was read from.
std::optional<Json> object(const Json &map, const char *member)
{
    const Json &value = core::memberOf(map, member);
    if (value.is_object())
        return value;
    return std::nullopt;
}

} // namespace

// The comparison is exact, so "Verified" with a capital gives Empty. A new status must be added
// here and in fieldStatusName, or it shows as an empty field.
FieldStatus fieldStatusOf(const std::optional<QString> &text)
{
    if (!text)
        return FieldStatus::Empty;
    if (*text == u"saved")
        return FieldStatus::Saved;
    if (*text == u"unverified")
        return FieldStatus::Unverified;
    if (*text == u"verified")
        return FieldStatus::Verified;
    if (*text == u"pending")
        return FieldStatus::Pending;
    if (*text == u"rejected")
        return FieldStatus::Rejected;
    return FieldStatus::Empty;
}

QString fieldStatusName(FieldStatus status)
{
    switch (status) {
    case FieldStatus::Saved:
        return u"saved"_s;
    case FieldStatus::Unverified:
        return u"unverified"_s;
    case FieldStatus::Verified:
        return u"verified"_s;
    case FieldStatus::Pending:
        return u"pending"_s;
    case FieldStatus::Rejected:
        return u"rejected"_s;
    // Empty leaves the switch for the shared return below, which also ends the function for a
    // value outside the enumerators.
    case FieldStatus::Empty:
        break;
    }
    return u"empty"_s;
}

PersonalField PersonalField::fromJson(const Json &json)
{
    PersonalField f;
    f.key = text(json, "key");
    f.label = text(json, "label");
    f.kind = text(json, "kind", u"text"_s);
    f.risk = text(json, "risk", u"direct"_s);
    f.sensitive = flag(json, "sensitive");
    f.required = flag(json, "required");
    f.masked = flag(json, "masked");
    // objectList returns a new array by value, and the range-for keeps that temporary alive until
    // the loop ends. Option values and labels need not be strings, since asText converts them.
    for (const Json &option : objectList(json, "options"))
        f.options.push_back({asText(option, "value"), asText(option, "label")});
    f.hint = optionalText(json, "hint");
    if (const Json &value = core::memberOf(json, "value"); !value.is_null())
        f.value = core::textOf(value);
    f.versionId = optionalText(json, "versionId");
    f.updatedAt = optionalText(json, "updatedAt");
    f.sourceLabel = optionalText(json, "sourceLabel");
    f.display = asText(json, "display");
    f.evidence = textList(json, "evidence");
    // An unknown status text becomes Empty, and isEmpty() then reports the field as empty even if
    // it has a display text. A status that is not a string fails the answer.
    f.status = fieldStatusOf(optionalText(json, "status"));
    f.pending = object(json, "pending");
    f.rejected = object(json, "rejected");
    return f;
}

// A masked field may arrive with no display text and still hold data, so a blank display counts as
// empty only when the field is not masked. Status Empty decides on its own, masked or not.
bool PersonalField::isEmpty() const
{
    return status == FieldStatus::Empty || (display.isEmpty() && !masked);
}

PersonalSection PersonalSection::fromJson(const Json &json)
{
    return {text(json, "label"), text(json, "description"),
            recordList<PersonalField>(json, "fields")};
}

Completeness Completeness::fromJson(const Json &json)
{
    if (!json.is_object())
        return {};
    // The values are matched to the struct by position, and the first four are all int, so
    // reordering the members in the header would swap them without a compile error.
    return {static_cast<int>(integer(json, "percent", 0)),
            static_cast<int>(integer(json, "filled", 0)),
            static_cast<int>(integer(json, "total", 0)),
            static_cast<int>(integer(json, "verified", 0)), textList(json, "missing")};
}

DocTypeInfo DocTypeInfo::fromJson(const Json &json)
{
    return {text(json, "key"), text(json, "label"), flag(json, "multi")};
}

PersonalDocVersion PersonalDocVersion::fromJson(const Json &json)
{
    PersonalDocVersion v;
    v.id = text(json, "id");
    v.name = text(json, "name");
    v.mime = text(json, "mime");
    v.uploadedAt = text(json, "uploadedAt");
    v.source = text(json, "source");
    v.status = text(json, "status", u"active"_s);
    v.uploadedByName = optionalText(json, "uploadedByName");
    v.archiveReason = optionalText(json, "archiveReason");
    v.versionNo = static_cast<int>(integer(json, "versionNo", 1));
    return v;
}

PersonalDoc PersonalDoc::fromJson(const Json &json)
{
    PersonalDoc d;
    d.id = text(json, "id");
    d.docType = text(json, "docType");
    d.typeLabel = text(json, "typeLabel");
    d.label = text(json, "label");
    d.uploadedAt = text(json, "uploadedAt");
    d.versionNo = static_cast<int>(integer(json, "versionNo", 1));
    // Kept as qint64 without the narrowing used for versionNo, so a size above the range of int
    // survives.
    d.size = integer(json, "size", 0);
    d.archived = flag(json, "archived");
    d.versions = recordList<PersonalDocVersion>(json, "versions");
    return d;
}

QString PersonalDoc::title() const
{
    return label.isEmpty() ? typeLabel : typeLabel + u" · "_s + label;
}

PersonalDocuments PersonalDocuments::fromJson(const Json &json)
{
    if (!json.is_object())
        return {};
    return {recordList<PersonalDoc>(json, "documents"), textList(json, "missing"),
            recordList<DocTypeInfo>(json, "types")};
}

QString PersonalDocuments::typeLabel(const QString &key) const
{
    return typeInfo(key).label;
}

DocTypeInfo PersonalDocuments::typeInfo(const QString &key) const
{
    // The first type with the key wins if the list holds duplicates. The scan is linear on each
    // call.
    for (const DocTypeInfo &type : types) {
        if (type.key == key)
            return type;
    }
    return {key, key, false};
}

// Strict at the top, softer below: an answer that is not an object throws, while completeness or
// documents of another shape give their empty defaults. A wrongly typed member inside either of
// them still throws.
PersonalMe PersonalMe::fromJson(const Json &json)
{
    if (!json.is_object())
        throw PersonalTypeError("the answer is not an object");
    PersonalMe me;
    const Json &consent = core::memberOf(json, "consent");
    me.consentAccepted = flag(consent, "accepted");
    me.consentVersion = asText(consent, "version");
    me.consentText = textList(consent, "text");
    const Json &profile = core::memberOf(json, "profile");
    me.sections = recordList<PersonalSection>(profile, "sections");
    me.completeness = Completeness::fromJson(core::memberOf(profile, "completeness"));
    me.documents = PersonalDocuments::fromJson(core::memberOf(json, "documents"));
    return me;
}

// The pointers lead into this object's own sections, in section order and then field order. They
// hold only while this PersonalMe lives and its sections are not changed, so don't call this on a
// temporary and keep the result.
std::vector<const PersonalField *> PersonalMe::fields() const
{
    std::vector<const PersonalField *> all;
    for (const PersonalSection &section : sections) {
        for (const PersonalField &f : section.fields)
            all.push_back(&f);
    }
    return all;
}

int PersonalMe::pendingCount() const
{
    int count = 0;
    // Counts by the decoded status, not by whether the field carries a "pending" object.
    for (const PersonalField *f : fields())
        count += f->status == FieldStatus::Pending ? 1 : 0;
    return count;
}

// Returns the first field with the key across the sections, or nullptr, so callers must check. The
// pointer outlives the list built for the search because it refers to the field inside sections,
// with the same lifetime as in fields().
const PersonalField *PersonalMe::field(const QString &key) const
{
    for (const PersonalField *f : fields()) {
        if (f->key == key)
            return f;
    }
    return nullptr;
}

ChangeItem ChangeItem::fromJson(const Json &json)
{
    ChangeItem item;
    item.versionId = text(json, "versionId");
    item.label = text(json, "label");
    item.before = text(json, "before");
    item.after = text(json, "after");
    item.beforeVersionId = optionalText(json, "beforeVersionId");
    item.sensitive = flag(json, "sensitive");
    item.warnings = textList(json, "warnings");
    return item;
}

ChangeRequest ChangeRequest::fromJson(const Json &json)
{
    ChangeRequest r;
    r.id = text(json, "id");
    r.source = text(json, "source");
    r.sourceLabel = text(json, "sourceLabel");
    r.status = text(json, "status");
    r.note = text(json, "note");
    r.createdAt = text(json, "createdAt");
    r.createdByName = optionalText(json, "createdByName");
    r.syncStatus = optionalText(json, "syncStatus");
    // A person or evidence that is not an object is left unset without failing the request,
    // whereas a malformed items list throws. The status stays raw text, which PersonalReviewState
    // compares with "pending".
    r.person = object(json, "person");
    r.evidence = object(json, "evidence");
    r.items = recordList<ChangeItem>(json, "items");
    return r;
}

QString ChangeRequest::personName() const
{
    if (!person)
        return u"Tanpa nama"_s;
    // Any non-null name is converted to text, so the name need not be a string; the fallback
    // covers a missing person and a null name.
    const Json &name = core::memberOf(*person, "name");
    return name.is_null() ? u"Tanpa nama"_s : core::textOf(name);
}

HistoryEntry HistoryEntry::fromJson(const Json &json)
{
    HistoryEntry e;
    e.id = text(json, "id");
    e.label = text(json, "label");
    e.display = text(json, "display");
    e.status = text(json, "status");
    e.sourceLabel = text(json, "sourceLabel");
    e.createdAt = text(json, "createdAt");
    e.previous = optionalText(json, "previous");
    e.reason = optionalText(json, "reason");
    e.reviewedByName = optionalText(json, "reviewedByName");
    e.evidenceDocumentId = optionalText(json, "evidenceDocumentId");
    return e;
}

// Absent optionals become empty strings, so the view can't tell the two apart. The evidence
// document's id is not passed on, only whether there is one.
QVariantMap HistoryEntry::toMap() const
{
    return {{u"id"_s, id},
            {u"label"_s, label},
            {u"display"_s, display},
            {u"status"_s, status},
            {u"sourceLabel"_s, sourceLabel},
            {u"createdAt"_s, createdAt},
            {u"previous"_s, previous.value_or(QString())},
            {u"reason"_s, reason.value_or(QString())},
            {u"reviewedByName"_s, reviewedByName.value_or(QString())},
            {u"withEvidence"_s, evidenceDocumentId.has_value()}};
}

// Null gives an empty array, so callers can loop without a check. Every item is checked before the
// copy is returned, so one wrong item, such as the 5 in [{}, 5], rejects the whole list; the error
// names the list, not the item.
Json objectList(const Json &map, const char *member)
{
    const Json &value = core::memberOf(map, member);
    if (value.is_null())
        return Json::array();
    if (!value.is_array())
        wrongType(member);
    for (const Json &item : value) {
        if (!item.is_object())
            wrongType(member);
    }
    return value;
}

} // namespace velto::personal
