/*
 * Converts between the server's JSON and the forms structs, and holds the tables for question
 * types, themes and status pills. Reading is lenient: a missing key falls back to a default, and a
 * schema gets at least one section. Writing exists only for what the builder sends back, namely
 * options, questions, sections, the schema and the settings, and a question writes just the parts
 * its type uses. newLocalId gives ids to parts made on this side, such as blank questions, copies
 * and the section added to an empty schema.
 */
#include "features/forms/forms_model.h"

#include "core/clock.h"
#include "core/json_text.h"
#include "features/engagement/engage_json.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::forms {

using engage::at;
using engage::jbool;
using engage::jboolUnlessFalse;
using engage::jdoubleOpt;
using engage::jint;
using engage::jintOpt;
using engage::jmap;
using engage::jopt;
using engage::jstr;
using engage::jstrs;

namespace {

// One question type: name is the word used in the JSON, label the text for people and icon the
// symbol's name.
struct TypeRow
{
    QType type;
    const char *name;
    const char *label;
    const char *icon;
};

// The order is binding twice over. rowOf uses the enum's number as the index, so a row has to
// stand at the position of its QType: Email is third here and must have the value 2. It is also
// the order in which QTypes::all hands the types out. A new type needs its row at the same place
// as its enum value.
const TypeRow kTypes[] = {
    {QType::ShortText, "short_text", "Jawaban singkat", "short_text"},
    {QType::LongText, "long_text", "Paragraf", "notes"},
    {QType::Email, "email", "Email", "alternate_email"},
    {QType::Phone, "phone", "No. telepon", "call"},
    {QType::Number, "number", "Angka", "pin"},
    {QType::MultipleChoice, "multiple_choice", "Pilihan ganda", "radio_button_checked"},
    {QType::Checkboxes, "checkboxes", "Kotak centang", "check_box"},
    {QType::Dropdown, "dropdown", "Dropdown", "arrow_drop_down_circle"},
    {QType::LinearScale, "linear_scale", "Skala linier", "linear_scale"},
    {QType::Rating, "rating", "Rating", "star"},
    {QType::Date, "date", "Tanggal", "event"},
    {QType::Time, "time", "Jam", "schedule"},
    {QType::Datetime, "datetime", "Tanggal & jam", "edit_calendar"},
    {QType::FileUpload, "file_upload", "Unggah berkas", "upload_file"},
    {QType::Grid, "grid", "Kisi pilihan", "grid_on"},
    {QType::Statement, "statement", "Teks / keterangan", "text_fields"},
};

// Does no range check, so type must be a declared QType with a row in kTypes.
const TypeRow &rowOf(QType type)
{
    return kTypes[static_cast<int>(type)];
}

QList<FOption> optionsOf(const Json &value)
{
    QList<FOption> out;
    engage::eachMap(value, [&](const Json &map) { out.append(FOption::fromJson(map)); });
    return out;
}

// Starts from an explicit array so that an empty list is written as [] and not as null.
Json optionsJson(const QList<FOption> &options)
{
    Json list = Json::array();
    for (const FOption &option : options)
        list.push_back(option.toJson());
    return list;
}

} // namespace

// Built once from kTypes on the first call; the reference stays valid for the life of the process.
const QList<QType> &QTypes::all()
{
    static const QList<QType> types = [] {
        QList<QType> out;
        for (const TypeRow &row : kTypes)
            out.append(row.type);
        return out;
    }();
    return types;
}

QString QTypes::name(QType type)
{
    return QString::fromLatin1(rowOf(type).name);
}

QString QTypes::label(QType type)
{
    return QString::fromUtf8(rowOf(type).label);
}

QString QTypes::icon(QType type)
{
    return QString::fromLatin1(rowOf(type).icon);
}

// The inverse of name. A missing or unknown name is read as short text, so a question of a type
// this table does not have can still be shown.
QType QTypes::of(const std::optional<QString> &name)
{
    if (name)
        for (const TypeRow &row : kTypes)
            if (*name == QLatin1String(row.name))
                return row.type;
    return QType::ShortText;
}

// The types that offer options. Grid is not one of them, because its choices live in rows and
// columns.
bool QTypes::isChoice(QType type)
{
    return type == QType::MultipleChoice || type == QType::Checkboxes || type == QType::Dropdown;
}

// Filled by position, so the values must keep the order in which the struct declares its fields;
// two swapped strings would compile without a word.
FOption FOption::fromJson(const Json &value)
{
    return {jstr(at(value, "id")), jstr(at(value, "label"))};
}

Json FOption::toJson() const
{
    Json out = Json::object();
    out["id"] = core::utf8(id);
    out["label"] = core::utf8(label);
    return out;
}

// Flattens the nested validation, scale, rating, grid and file objects into one struct, whatever
// the type is. Parts that are missing take defaults, so a question always has usable values if its
// type is changed later.
FQuestion FQuestion::fromJson(const Json &value)
{
    FQuestion q;
    q.id = jstr(at(value, "id"));
    q.type = QTypes::of(jopt(at(value, "type")));
    q.title = jstr(at(value, "title"));
    q.description = jstr(at(value, "description"));
    q.image = jopt(at(value, "image"));
    q.required = jbool(at(value, "required"));
    q.allowOther = jbool(at(value, "allowOther"));
    q.shuffle = jbool(at(value, "shuffle"));
    q.options = optionsOf(at(value, "options"));
    // The four bounds stay optional because "no limit" differs from a limit of 0.
    const Json validation = jmap(at(value, "validation"));
    q.min = jdoubleOpt(at(validation, "min"));
    q.max = jdoubleOpt(at(validation, "max"));
    q.minLength = jintOpt(at(validation, "minLength"));
    q.maxLength = jintOpt(at(validation, "maxLength"));
    q.integer = jbool(at(validation, "integer"));
    // A scale without bounds runs from 1 to 5, and a rating without a maximum has 5 steps.
    const Json scale = jmap(at(value, "scale"));
    q.scaleMin = jint(at(scale, "min"), 1);
    q.scaleMax = jint(at(scale, "max"), 5);
    q.minLabel = jstr(at(scale, "minLabel"));
    q.maxLabel = jstr(at(scale, "maxLabel"));
    q.ratingMax = jint(at(jmap(at(value, "rating")), "max"), 5);
    const Json grid = jmap(at(value, "grid"));
    q.rows = optionsOf(at(grid, "rows"));
    q.columns = optionsOf(at(grid, "columns"));
    q.gridMulti = jbool(at(grid, "multi"));
    const Json file = jmap(at(value, "file"));
    // Without a file object the question takes one file of up to 10 MB.
    q.maxFiles = jint(at(file, "maxFiles"), 1);
    q.maxSizeMb = jint(at(file, "maxSizeMb"), 10);
    q.accept = jstrs(at(file, "accept"));
    // Each key is an answer and its value the target that answer leads to. The named local
    // matters: begin and end have to come from the same living object.
    const Json logic = jmap(at(value, "logic"));
    for (auto it = logic.begin(); it != logic.end(); ++it)
        q.logic.emplace_back(QString::fromStdString(it.key()), core::textOf(it.value()));
    return q;
}

// Writes only what the type uses, so values left over from another type do not travel. A question
// changed from a linear scale to a rating still holds scaleMin and scaleMax, but sends "rating"
// and no "scale". A new field needs its place both here and in fromJson, and copy depends on the
// two agreeing.
Json FQuestion::toJson() const
{
    Json out = Json::object();
    out["id"] = core::utf8(id);
    out["type"] = core::utf8(QTypes::name(type));
    out["title"] = core::utf8(title);
    if (!description.isEmpty())
        out["description"] = core::utf8(description);
    if (image)
        out["image"] = core::utf8(*image);
    // A statement takes no answer, so it is never written as required, even if the flag is still
    // set from an earlier type.
    out["required"] = type == QType::Statement ? false : required;
    const bool choice = QTypes::isChoice(type);
    if (choice)
        out["options"] = optionsJson(options);
    // A dropdown is a choice type but gets no free "other" answer, hence the narrower test than
    // choice.
    if (allowOther && (type == QType::MultipleChoice || type == QType::Checkboxes))
        out["allowOther"] = true;
    if (choice && shuffle)
        out["shuffle"] = true;
    // The object is written only when at least one rule is set. The tests on the bounds ask
    // whether a value is present, not whether it is nonzero, so a minimum of 0 is sent.
    if ((type == QType::ShortText || type == QType::LongText || type == QType::Number) &&
        (min || max || minLength || maxLength || integer)) {
        Json validation = Json::object();
        if (min)
            validation["min"] = *min;
        if (max)
            validation["max"] = *max;
        if (minLength)
            validation["minLength"] = *minLength;
        if (maxLength)
            validation["maxLength"] = *maxLength;
        if (integer)
            validation["integer"] = true;
        out["validation"] = std::move(validation);
    }
    if (type == QType::LinearScale) {
        Json scale = Json::object();
        scale["min"] = scaleMin;
        scale["max"] = scaleMax;
        if (!minLabel.isEmpty())
            scale["minLabel"] = core::utf8(minLabel);
        if (!maxLabel.isEmpty())
            scale["maxLabel"] = core::utf8(maxLabel);
        out["scale"] = std::move(scale);
    }
    // The doubled braces make an object with one key, {"max": 5}, not an array.
    if (type == QType::Rating)
        out["rating"] = Json{{"max", ratingMax}};
    if (type == QType::Grid) {
        Json grid = Json::object();
        grid["rows"] = optionsJson(rows);
        grid["columns"] = optionsJson(columns);
        if (gridMulti)
            grid["multi"] = true;
        out["grid"] = std::move(grid);
    }
    if (type == QType::FileUpload) {
        Json file = Json::object();
        file["maxFiles"] = maxFiles;
        file["maxSizeMb"] = maxSizeMb;
        // An empty list is left out altogether, and fromJson reads the missing key back as an
        // empty list.
        if (!accept.isEmpty()) {
            Json list = Json::array();
            for (const QString &kind : accept)
                list.push_back(core::utf8(kind));
            file["accept"] = std::move(list);
        }
        out["file"] = std::move(file);
    }
    // Limited to the types where one option is picked, since only there does an answer lead to a
    // single target. With checkboxes several picks could point to different places.
    if ((type == QType::MultipleChoice || type == QType::Dropdown) && !logic.empty()) {
        Json map = Json::object();
        for (const auto &[key, target] : logic)
            map[core::utf8(key)] = core::utf8(target);
        out["logic"] = std::move(map);
    }
    return out;
}

// Gives a question that can be used at once: a choice type starts with two options and a grid with
// two rows and two columns, each with its own local id. Other types rely on the struct's defaults.
FQuestion FQuestion::blank(QType type)
{
    FQuestion q;
    q.id = newLocalId(u"q"_s);
    q.type = type;
    if (QTypes::isChoice(type))
        q.options = {{newLocalId(u"o"_s), u"Opsi 1"_s}, {newLocalId(u"o"_s), u"Opsi 2"_s}};
    if (type == QType::Grid) {
        q.rows = {{newLocalId(u"r"_s), u"Baris 1"_s}, {newLocalId(u"r"_s), u"Baris 2"_s}};
        q.columns = {{newLocalId(u"c"_s), u"Kolom 1"_s}, {newLocalId(u"c"_s), u"Kolom 2"_s}};
    }
    return q;
}

// Goes through the JSON form, so the copy carries what toJson writes for this type and defaults
// for the rest. The question and its options then get fresh ids, so that the copy can stand beside
// the original in one form.
FQuestion FQuestion::copy() const
{
    FQuestion q = fromJson(toJson());
    q.id = newLocalId(u"q"_s);
    // Maps old option ids to new ones, because the logic refers to options by id. If option "o1"
    // becomes "o9", the rule "o1" to "s2" has to become "o9" to "s2"; without this step it would
    // point at an option of the original.
    QMap<QString, QString> renamed;
    for (FOption &option : q.options) {
        const QString fresh = newLocalId(u"o"_s);
        renamed.insert(option.id, fresh);
        option.id = fresh;
    }
    // A key that is not an option's id stays as it is, and the targets are not changed.
    for (auto &entry : q.logic)
        entry.first = renamed.value(entry.first, entry.first);
    return q;
}

// The target for one answer; nullopt means there is no rule for it.
std::optional<QString> FQuestion::logicFor(const QString &key) const
{
    for (const auto &[answer, target] : logic)
        if (answer == key)
            return target;
    return std::nullopt;
}

// Replaces, adds or, with nullopt, removes the rule for key. A replaced rule keeps its place and a
// new one goes to the end. Clearing a key that has no rule does nothing.
void FQuestion::setLogic(const QString &key, const std::optional<QString> &target)
{
    for (auto it = logic.begin(); it != logic.end(); ++it) {
        if (it->first == key) {
            if (target)
                it->second = *target;
            else
                logic.erase(it);
            // Has to leave the loop here: after the erase the iterator is no longer valid.
            return;
        }
    }
    if (target)
        logic.emplace_back(key, *target);
}

FSection FSection::fromJson(const Json &value)
{
    FSection s;
    s.id = jstr(at(value, "id"));
    s.title = jstr(at(value, "title"));
    s.description = jstr(at(value, "description"));
    s.image = jopt(at(value, "image"));
    // "next" stands for carrying on with the following section. toJson leaves this value out and
    // reading puts it back, so the two must use the same word.
    s.next = jstr(at(value, "next"), u"next"_s);
    engage::eachMap(at(value, "questions"),
                    [&](const Json &map) { s.questions.append(FQuestion::fromJson(map)); });
    return s;
}

Json FSection::toJson() const
{
    Json out = Json::object();
    out["id"] = core::utf8(id);
    out["title"] = core::utf8(title);
    if (!description.isEmpty())
        out["description"] = core::utf8(description);
    if (image)
        out["image"] = core::utf8(*image);
    if (next != u"next")
        out["next"] = core::utf8(next);
    Json list = Json::array();
    for (const FQuestion &q : questions)
        list.push_back(q.toJson());
    out["questions"] = std::move(list);
    return out;
}

// Ensures at least one section, so users of a schema that was read can take the first without a
// test. A null or empty value gives one untitled section with a local id and no questions.
FSchema FSchema::fromJson(const Json &value)
{
    FSchema schema;
    engage::eachMap(at(jmap(value), "sections"),
                    [&](const Json &map) { schema.sections.append(FSection::fromJson(map)); });
    if (schema.sections.isEmpty()) {
        FSection first;
        first.id = newLocalId(u"s"_s);
        schema.sections.append(std::move(first));
    }
    return schema;
}

Json FSchema::toJson() const
{
    Json list = Json::array();
    for (const FSection &s : sections)
        list.push_back(s.toJson());
    return Json{{"sections", std::move(list)}};
}

// Nothing but an object counts as an audience, so null or a missing key stays distinct from an
// audience with empty texts.
std::optional<FAudience> FAudience::opt(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return FAudience{jstr(at(value, "type")), jstr(at(value, "label"))};
}

// Gives settings made without any JSON the same thank-you text that fromJson falls back to.
FSettings::FSettings() : confirmationMessage(defaultConfirmation()) {}

QString FSettings::defaultConfirmation()
{
    return u"Terima kasih, jawaban Anda sudah kami terima."_s;
}

// An absent key keeps the form restricted, collects no e-mail address and uses the "velto" theme.
FSettings FSettings::fromJson(const Json &value)
{
    FSettings s;
    s.access = jstr(at(value, "access"), u"restricted"_s);
    s.audience = FAudience::opt(at(value, "audience"));
    s.opensAt = jopt(at(value, "opensAt"));
    s.closesAt = jopt(at(value, "closesAt"));
    s.responseLimit = jintOpt(at(value, "responseLimit"));
    s.collectEmail = jstr(at(value, "collectEmail"), u"none"_s);
    s.onePerEmail = jbool(at(value, "onePerEmail"));
    // This flag, notifyOwner and showProgress are on unless the server says false, while the other
    // flags are off unless it says true. Picking the wrong helper would flip the default for forms
    // that lack the key.
    s.onePerUser = jboolUnlessFalse(at(value, "onePerUser"));
    s.allowEdit = jbool(at(value, "allowEdit"));
    s.notifyOwner = jboolUnlessFalse(at(value, "notifyOwner"));
    s.showProgress = jboolUnlessFalse(at(value, "showProgress"));
    s.confirmationMessage = jstr(at(value, "confirmationMessage"), defaultConfirmation());
    s.theme = jstr(at(value, "theme"), u"velto"_s);
    s.pdpNotice = jstr(at(value, "pdpNotice"));
    s.headerImage = jopt(at(value, "headerImage"));
    return s;
}

// Writes its full set of keys each time, with null for an unset date, limit or header image, so
// that clearing one shows in the body. The audience is read by fromJson but is not among the keys
// written here.
Json FSettings::toJson() const
{
    const auto textOrNull = [](const std::optional<QString> &v) {
        // A default-built Json is null.
        return v ? Json(core::utf8(*v)) : Json();
    };
    Json out = Json::object();
    out["access"] = core::utf8(access);
    out["opensAt"] = textOrNull(opensAt);
    out["closesAt"] = textOrNull(closesAt);
    out["responseLimit"] = responseLimit ? Json(*responseLimit) : Json();
    out["collectEmail"] = core::utf8(collectEmail);
    out["onePerEmail"] = onePerEmail;
    out["onePerUser"] = onePerUser;
    out["allowEdit"] = allowEdit;
    out["notifyOwner"] = notifyOwner;
    out["showProgress"] = showProgress;
    out["confirmationMessage"] = core::utf8(confirmationMessage);
    out["theme"] = core::utf8(theme);
    out["pdpNotice"] = core::utf8(pdpNotice);
    out["headerImage"] = textOrNull(headerImage);
    return out;
}

FAvailability FAvailability::fromJson(const Json &value)
{
    return {jbool(at(value, "open")), jstr(at(value, "reason")), jstr(at(value, "message"))};
}

// Reads the full form as the builder uses it. A missing status counts as "draft" and a missing
// role as "editor"; the schema has at least one section even when the reply has none.
FormDoc FormDoc::fromJson(const Json &value)
{
    FormDoc d;
    d.id = jstr(at(value, "id"));
    d.status = jstr(at(value, "status"), u"draft"_s);
    d.slug = jstr(at(value, "slug"));
    d.title = jstr(at(value, "title"));
    d.description = jstr(at(value, "description"));
    d.schema = FSchema::fromJson(at(value, "schema"));
    d.settings = FSettings::fromJson(at(value, "settings"));
    d.availability = FAvailability::fromJson(at(value, "availability"));
    d.owner = engage::EPerson::fromJson(at(value, "owner"));
    d.role = jstr(at(value, "role"), u"editor"_s);
    engage::eachMap(at(value, "collaborators"), [&](const Json &map) {
        d.collaborators.append(engage::EPerson::fromJson(map));
    });
    d.responseCount = jint(at(value, "responseCount"));
    d.publicUrl = jopt(at(value, "publicUrl"));
    d.appUrl = jopt(at(value, "appUrl"));
    d.shareUrl = jopt(at(value, "shareUrl"));
    return d;
}

// A public form prefers publicUrl, any other access appUrl. If the preferred one is missing,
// shareUrl takes its place, and without that the link is empty. A restricted form with only
// publicUrl set therefore gives an empty link, not the public address.
QString FormDoc::shareLink() const
{
    const std::optional<QString> first = settings.access == u"public" ? publicUrl : appUrl;
    return first.value_or(shareUrl.value_or(QString()));
}

// The short form shown in lists: no schema and no settings, with access and theme directly on the
// item.
FormListItem FormListItem::fromJson(const Json &value)
{
    FormListItem i;
    i.id = jstr(at(value, "id"));
    i.slug = jstr(at(value, "slug"));
    i.title = jstr(at(value, "title"));
    i.description = jstr(at(value, "description"));
    i.status = jstr(at(value, "status"), u"draft"_s);
    i.access = jstr(at(value, "access"), u"restricted"_s);
    i.theme = jstr(at(value, "theme"), u"velto"_s);
    i.availability = FAvailability::fromJson(at(value, "availability"));
    // Kept optional, unlike in FormDoc: cardOf marks an item as a collaboration when the role is
    // "editor", so a default of that value would mark forms that came without a role.
    i.role = jopt(at(value, "role"));
    i.closesAt = jopt(at(value, "closesAt"));
    i.submittedAt = jopt(at(value, "submittedAt"));
    i.owner = engage::EPerson::fromJson(at(value, "owner"));
    i.responseCount = jint(at(value, "responseCount"));
    return i;
}

FormTemplate FormTemplate::fromJson(const Json &value)
{
    return {jstr(at(value, "id")), jstr(at(value, "name")), jstr(at(value, "description")),
            jstr(at(value, "icon"))};
}

// Passes on only the icon names listed here; anything else from the server, an empty name
// included, becomes "add". A new template icon has to be added to this list before it appears.
QString FormTemplate::iconData() const
{
    static const QStringList known{u"event_available"_s, u"how_to_reg"_s, u"sentiment_satisfied"_s,
                                   u"badge"_s, u"school"_s};
    return known.contains(icon) ? icon : u"add"_s;
}

FormsMeta FormsMeta::fromJson(const Json &value)
{
    FormsMeta m;
    m.canBuild = jbool(at(value, "canBuild"));
    m.canPublishCompany = jbool(at(value, "canPublishCompany"));
    engage::eachMap(at(value, "templates"),
                    [&](const Json &map) { m.templates.append(FormTemplate::fromJson(map)); });
    return m;
}

// Filled by position like FOption, and here four plain strings stand in a row, so a new field must
// go in at the place the struct declares it. A file without a name is shown as "berkas".
FFile FFile::fromJson(const Json &value)
{
    return {jstr(at(value, "id")),          jstr(at(value, "name"), u"berkas"_s),
            jstr(at(value, "mime")),        jstr(at(value, "questionId")),
            jopt(at(value, "driveFileId")), jopt(at(value, "driveError"))};
}

// Takes the whole reply and not just its "form" part, because myResponse and canSubmit stand
// beside the form.
FillForm FillForm::fromJson(const Json &reply)
{
    FillForm f;
    const Json form = jmap(at(reply, "form"));
    f.slug = jstr(at(form, "slug"));
    f.title = jstr(at(form, "title"));
    f.description = jstr(at(form, "description"));
    f.ownerName = jstr(at(jmap(at(form, "owner")), "name"));
    f.schema = FSchema::fromJson(at(form, "schema"));
    f.availability = FAvailability::fromJson(at(form, "availability"));
    f.settings = FSettings::fromJson(at(form, "settings"));
    const Json &mine = at(reply, "myResponse");
    // Without an earlier response, myAnswers, myFiles and submittedAt keep their defaults.
    if (mine.is_object()) {
        // Answers are taken over only as an object, so myAnswers is not overwritten with null or a
        // list.
        if (at(mine, "answers").is_object())
            f.myAnswers = at(mine, "answers");
        engage::eachMap(at(mine, "files"),
                        [&](const Json &map) { f.myFiles.append(FFile::fromJson(map)); });
        f.submittedAt = jopt(at(mine, "submittedAt"));
    }
    f.canSubmit = jbool(at(reply, "canSubmit"));
    return f;
}

// One respondent's answers with their files. The email and the name are optional, so a view can
// tell a response without them from one with empty text.
FResponse FResponse::fromJson(const Json &value)
{
    FResponse r;
    r.id = jstr(at(value, "id"));
    r.createdAt = jstr(at(value, "createdAt"));
    r.updatedAt = jstr(at(value, "updatedAt"));
    r.email = jopt(at(value, "email"));
    r.respondentName = jopt(at(jmap(at(value, "respondent")), "name"));
    r.answers = jmap(at(value, "answers"));
    engage::eachMap(at(value, "files"),
                    [&](const Json &map) { r.files.append(FFile::fromJson(map)); });
    return r;
}

// Reads label and count pairs whose label goes by different names in the reply. With labelKey
// "day", an entry with "day": "Mon" and "count": 3 becomes the pair "Mon" and 3.
QList<FCount> FCount::list(const Json &value, const char *labelKey)
{
    QList<FCount> out;
    engage::eachMap(value, [&](const Json &map) {
        out.append({jstr(at(map, labelKey)), jint(at(map, "count"))});
    });
    return out;
}

// One struct serves every question type, so which lists are filled depends on the type and the
// others stay empty. The label key differs between the lists: "label" for options, "text" for
// others and top, "value" for the distribution.
FQSummary FQSummary::fromJson(const Json &value)
{
    FQSummary q;
    q.title = jstr(at(value, "title"));
    q.type = QTypes::of(jopt(at(value, "type")));
    q.answered = jint(at(value, "answered"));
    q.options = FCount::list(at(value, "options"), "label");
    q.others = FCount::list(at(value, "others"), "text");
    q.distribution = FCount::list(at(value, "distribution"), "value");
    q.top = FCount::list(at(value, "top"), "text");
    // One entry per grid row, holding its own list of counts by column label.
    engage::eachMap(at(value, "matrix"), [&](const Json &map) {
        q.matrix.append({jstr(at(map, "id")), jstr(at(map, "label")),
                         FCount::list(at(map, "counts"), "label")});
    });
    // Optional, so that "no numbers yet" is not mistaken for an average of 0.
    q.average = jdoubleOpt(at(value, "average"));
    q.min = jdoubleOpt(at(value, "min"));
    q.max = jdoubleOpt(at(value, "max"));
    q.files = jint(at(value, "files"));
    q.recent = jstrs(at(value, "recent"));
    return q;
}

FSummary FSummary::fromJson(const Json &value)
{
    FSummary s;
    s.total = jint(at(value, "total"));
    s.byDay = FCount::list(at(value, "byDay"), "day");
    engage::eachMap(at(value, "questions"),
                    [&](const Json &map) { s.questions.append(FQSummary::fromJson(map)); });
    return s;
}

// Joins the prefix, up to seven base-36 digits of the time and a two-digit base-36 counter, ten
// characters in all for a one-letter prefix. The counter is what separates ids made within one
// millisecond, as blank does with its options; the time separates longer spans.
QString newLocalId(const QString &prefix)
{
    static std::atomic<quint64> sequence{0};
    // 1296 is 36 * 36, the number of values two base-36 digits can hold: 37 is written "11", 1295
    // "zz", and then it starts again at "00". The atomic step gives each thread its own number.
    const quint64 n = sequence.fetch_add(1) % 1296;
    const qint64 micros = core::Clock::instance().now().toMSecsSinceEpoch() * 1000;
    // Keeps the last digits, the ones that change fastest; the leading ones would be the same for
    // a long time.
    QString time = QString::number(micros, 36);
    if (time.size() > 7)
        time = time.right(7);
    // Padded with a zero, so that 5 becomes "05" and the counter part always has the same width.
    return prefix + time + QString::number(n, 36).rightJustified(2, u'0');
}

// The order is the one FormsLook::themes offers, and the first entry is also the fallback of
// formThemeColor. "velto" is the default that the readers above fill in, so that key has to stay
// in the table. The leading FF of each colour is its alpha.
const QList<FormTheme> &formThemes()
{
    static const QList<FormTheme> themes{
        {u"velto"_s, u"VELTO"_s, QColor::fromRgba(0xFFEA4A1F)},
        {u"kraft"_s, u"Kraft"_s, QColor::fromRgba(0xFF8F6535)},
        {u"hijau"_s, u"Hijau"_s, QColor::fromRgba(0xFF1F8A5B)},
        {u"biru"_s, u"Biru"_s, QColor::fromRgba(0xFF2456A5)},
        {u"ungu"_s, u"Ungu"_s, QColor::fromRgba(0xFF6B3FA0)},
        {u"teal"_s, u"Teal"_s, QColor::fromRgba(0xFF0E7C86)},
    };
    return themes;
}

// A missing or unknown key gives the first theme's colour, so the caller always gets one it can
// draw.
QColor formThemeColor(const std::optional<QString> &key)
{
    if (key)
        for (const FormTheme &theme : formThemes())
            if (theme.key == *key)
                return theme.color;
    return formThemes().first().color;
}

// The status is tested before the availability, so a draft shows "Draf" whatever its availability
// says. Any other status than draft or closed goes by the availability: not open with the reason
// "full" gives "Kuota penuh" in "warn", which pillView turns into tone 2. A reason not listed here
// reads as closed. The tone words have to be ones toneNumber knows, or the pill turns neutral.
StatusPillView formStatusPill(const QString &status, const FAvailability &availability)
{
    if (status == u"draft")
        return {u"Draf"_s, u"neutral"_s};
    if (status == u"closed")
        return {u"Ditutup"_s, u"bad"_s};
    if (availability.open)
        return {u"Menerima jawaban"_s, u"ok"_s};
    if (availability.reason == u"not_yet")
        return {u"Terjadwal"_s, u"info"_s};
    if (availability.reason == u"full")
        return {u"Kuota penuh"_s, u"warn"_s};
    return {u"Ditutup"_s, u"bad"_s};
}

} // namespace velto::forms
