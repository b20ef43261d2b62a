// The composer keeps the whole form of an outgoing letter; it is long because the form is.
#include "features/center/letters/letter_compose_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_pickers.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/signers_model.h"
#include "features/center/search/search_picker_state.h"

#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

namespace {

// Each pair holds the composer's own key and the record's JSON field. open() walks this table to
// fill m_texts, but saveBody names the keys by hand, so a new text has to be added in both places.
const char *const kTextKeys[][2] = {
    {"subject", "subject"},
    {"body", "body"},
    {"closing", "closing_text"},
    {"party", "counterparty_name"},
    {"partyAddr", "counterparty_address"},
    {"ref", "reference_number"},
    {"classification", "classification_code"},
    {"summary", "summary"},
};

// The object check comes first because value() throws on JSON that is not an object; such a row
// counts as having no value.
std::optional<QString> nnOf(const core::Json &row, const char *key)
{
    return row.is_object() ? fmt::nn(row.value(key, core::Json())) : std::nullopt;
}

// An absent value becomes JSON null, so the key is still sent. A value that is present but empty
// goes out as an empty string.
core::Json optText(const std::optional<QString> &value)
{
    return value ? core::Json(value->toStdString()) : core::Json();
}

// For one-line texts: " A-1 " is sent as "A-1", and blanks alone as null.
core::Json nnJson(const QString &value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? core::Json() : core::Json(trimmed.toStdString());
}

// Body and closing travel as typed, or null when they hold nothing but blanks.
core::Json untrimmedOrNull(const QString &value)
{
    return value.trimmed().isEmpty() ? core::Json() : core::Json(value.toStdString());
}

// A row without is_active counts as active, so just those explicitly switched off are dropped. The
// order of the rest is kept, which the default choice in loadMeta depends on.
std::vector<core::Json> activeOnly(std::vector<core::Json> rows)
{
    std::erase_if(rows, [](const core::Json &row) { return !flagOf(row, "is_active", true); });
    return rows;
}

} // namespace

LetterComposeState::LetterComposeState(QObject *parent)
    : LetterComposeState(CenterApi::instance(), parent)
{}

LetterComposeState::LetterComposeState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_previewTimer(core::Clock::instance().createTimer()),
      m_signers(new SignersList(api, this))
{
    // The timer is started by previewNumber alone, so the number request goes out once the type
    // and date have rested. With this object as context, the connection ends when the composer is
    // destroyed.
    connect(m_previewTimer.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(fetchPreview(), lcLetters(), "number preview"); });
    connect(m_signers, &SignersList::toast, this, &LetterComposeState::toast);
}

LetterComposeState::~LetterComposeState() = default;

// Gives back the record as it was opened; edits live in the other members and are not merged into
// it.
QVariantMap LetterComposeState::letter() const
{
    return m_init ? core::toVariant(*m_init).toMap() : QVariantMap();
}

void LetterComposeState::setLetter(const QVariantMap &letter)
{
    // An empty map stands for a new letter and must become nullopt: a present but empty record
    // would make runSave update a letter with no id.
    open(letter.isEmpty() ? std::nullopt : std::optional(core::fromVariant(QVariant(letter))));
}

// Fills the form from a record. A new letter takes the same path over an empty object, so its
// fields land on their fallbacks: today's date, "biasa" and "sequential". The lists are loaded
// afterwards, in the background.
void LetterComposeState::open(std::optional<core::Json> letter)
{
    m_init = std::move(letter);
    const core::Json record = m_init.value_or(core::Json::object());
    m_typeId = nnOf(record, "letter_type_id");
    m_templateId = nnOf(record, "template_id");
    m_letterheadId = nnOf(record, "letterhead_template_id");
    m_crmId = nnOf(record, "crm_client_id");
    m_projectId = nnOf(record, "project_id");
    m_projectName = nnOf(record, "project_name");
    const QString day = textOf(record, "letter_date");
    // A new letter gets today's date in the user's local time zone. A stored date is cut to its
    // first ten characters, the ISO day, which drops a time part behind it.
    m_date = day.isEmpty()
                 ? core::Clock::instance().now().toLocalTime().date().toString(Qt::ISODate)
                 : day.left(10);
    m_conf = textOf(record, "confidentiality", u"biasa"_s);
    m_signers->setMode(textOf(record, "signing_mode", u"sequential"_s));
    m_signers->setDrafts(signersOf(record));
    // Remembered so that runSave can tell a letter that never had signers from one whose signers
    // were all removed here.
    m_initialSignerCount = static_cast<int>(m_signers->drafts().size());
    for (const auto &[key, field] : kTextKeys)
        m_texts.insert(QString::fromLatin1(key), textOf(record, field));
    m_fields.clear();
    if (const auto fields = record.find("fields"); fields != record.end() && fields->is_object())
        for (auto it = fields->begin(); it != fields->end(); ++it)
            m_fields.emplace_back(QString::fromStdString(it.key()), fmt::s(it.value()));
    // setText changes m_texts silently, so this signal is what tells a view that the texts were
    // replaced underneath it.
    Q_EMIT textsReset();
    Q_EMIT customFieldsChanged();
    Q_EMIT changed();
    // Must come after m_typeId is filled: the coroutine picks a default type when it finds none,
    // and would otherwise compete with the record's own.
    core::detach(loadMeta(), lcLetters(), "composer lists");
    if (m_crmId)
        core::detach(fetchCrmName(), lcLetters(), "CRM client name");
}

// Loading wins over a failure, so a retry shows as loading at once.
QString LetterComposeState::phase() const
{
    if (m_loading)
        return u"loading"_s;
    return m_failure.isEmpty() ? u"form"_s : u"error"_s;
}

// Judged by the opened record. A reserved number locks the letter type and takes the place of the
// preview.
bool LetterComposeState::reservedNumber() const
{
    return m_init && !textOf(*m_init, "letter_number").isEmpty();
}

// Also empty when an id is set but not in m_types, for instance before the lists arrive or when
// loadMeta filtered that type out. Callers must not take an empty result to mean that no type was
// chosen.
std::optional<core::Json> LetterComposeState::type() const
{
    for (const core::Json &t : m_types)
        if (m_typeId && textOf(t, "id") == *m_typeId)
            return t;
    return std::nullopt;
}

// Searches the active templates. A letter may refer to one that has been switched off: its name is
// then blank in the form, yet m_templateId is kept and saved.
std::optional<core::Json> LetterComposeState::findTemplate(const QString &id) const
{
    for (const core::Json &t : m_templates)
        if (textOf(t, "id") == id)
            return t;
    return std::nullopt;
}

QVariantMap LetterComposeState::number() const
{
    const bool reserved = reservedNumber();
    QString shown;
    // While a new preview is on its way the previous number stays visible with busy set. Without a
    // number, the text is a dash if the type is known and a prompt to choose one if not.
    if (m_preview)
        shown = *m_preview;
    else
        shown = type() ? u"—"_s : u"Pilih jenis surat"_s;
    return {
        {u"caption"_s, reserved ? u"NOMOR SURAT"_s : u"PERKIRAAN NOMOR BERIKUTNYA"_s},
        {u"text"_s, shown},
        {u"busy"_s, m_previewBusy},
        {u"note"_s,
         reserved
             ? u"Nomor sudah dipesan dan tidak dapat diubah."_s
             : u"Nomor resmi dipesan saat finalisasi, sehingga bisa berbeda bila ada surat lain lebih dulu."_s}};
}

// Type, template and letterhead names are looked up by id in the loaded lists and stay empty until
// a match exists. The project and CRM names are held in members of their own, as there is no list
// here to find them in.
QVariantMap LetterComposeState::fieldsShown() const
{
    const auto t = type();
    QString templateName;
    if (m_templateId)
        if (const auto tpl = findTemplate(*m_templateId))
            templateName = textOf(*tpl, "name");
    QString letterheadName;
    for (const core::Json &l : m_letterheads)
        if (m_letterheadId && textOf(l, "id") == *m_letterheadId)
            letterheadName = textOf(l, "name");
    return {{u"type"_s, t ? textOf(*t, "name") + u" ("_s + textOf(*t, "code") + u')' : QString()},
            {u"typeLocked"_s, reservedNumber()},
            {u"template"_s, templateName},
            {u"letterhead"_s, letterheadName},
            {u"date"_s, fmt::fmtDay(m_date)},
            {u"crm"_s, m_crmName.value_or(QString())},
            {u"project"_s, m_projectName.value_or(QString())},
            {u"crmShown"_s, m_api.can(u"marketing:crm:view"_s) && !pickers::crmInternalOnly()}};
}

void LetterComposeState::setConfidentiality(const QString &key)
{
    m_conf = key;
    Q_EMIT changed();
}

QVariantMap LetterComposeState::texts() const
{
    QVariantMap out;
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// The position in this list is the index that setField and removeField expect.
QVariantList LetterComposeState::customFields() const
{
    QVariantList out;
    for (const auto &[name, value] : m_fields)
        out.append(QVariantMap{{u"name"_s, name}, {u"value"_s, value}});
    return out;
}

// Emits nothing, so typing does not make views read the texts again. Code here that replaces texts
// itself emits textsReset.
void LetterComposeState::setText(const QString &key, const QString &value)
{
    m_texts.insert(key, value);
}

// Fetches the lists again without calling open(), so what the user has typed survives a failed
// load.
void LetterComposeState::retryLoad()
{
    core::detach(loadMeta(), lcLetters(), "composer lists");
}

QCoro::Task<> LetterComposeState::loadMeta()
{
    // The task is detached and can outlive the composer. After each wait that may resume late,
    // this pointer must be checked before a member is touched, in the catch branch too.
    QPointer<LetterComposeState> self(this);
    m_loading = true;
    m_failure.clear();
    Q_EMIT changed();
    try {
        // All three requests are started before the first is awaited, so they run side by side and
        // the wait is about that of the slowest.
        auto typesTask = m_api.list(u"/letters/types"_s);
        auto templatesTask = m_api.list(u"/letters/templates"_s);
        auto letterheadsTask = m_api.list(u"/letters/letterheads"_s);
        auto types = co_await std::move(typesTask);
        auto templates = co_await std::move(templatesTask);
        auto letterheads = co_await std::move(letterheadsTask);
        if (!self)
            co_return;
        // Nothing is replaced until all three answers are in, so a failed request leaves the
        // earlier lists as they were.
        m_types.clear();
        for (core::Json &t : types) {
            // A type without applies_to counts as outgoing. Types for "out" and "both" stay; those
            // for incoming letters are dropped, as this composer writes "out" letters.
            const QString appliesTo = textOf(t, "applies_to", u"out"_s);
            if (flagOf(t, "is_active", true) && (appliesTo == u"both"_s || appliesTo == u"out"_s))
                m_types.push_back(std::move(t));
        }
        m_templates = activeOnly(std::move(templates));
        m_letterheads = activeOnly(std::move(letterheads));
        // Only a letter without a type gets a default: the first type that is not an asset
        // document, or simply the first if all are. For asset, plain, plain the second is picked.
        if (!m_typeId && !m_types.empty()) {
            const core::Json *pick = &m_types.front();
            for (const core::Json &t : m_types)
                if (!flagOf(t, "is_asset_document", false)) {
                    pick = &t;
                    break;
                }
            m_typeId = textOf(*pick, "id");
        }
        // Called after the default type is set, since without a type no number can be previewed.
        previewNumber();
    } catch (...) {
        if (!self)
            co_return;
        m_failure = failureMap(std::current_exception());
    }
    // Reached after success and failure alike; runSave refuses to work while the flag is set.
    m_loading = false;
    Q_EMIT changed();
}

void LetterComposeState::previewNumber()
{
    // A request still waiting is dropped first, or it could fire after the type was found missing
    // or the number found reserved.
    m_previewTimer->stop();
    if (!m_typeId) {
        m_preview.reset();
        m_previewBusy = false;
        Q_EMIT changed();
        return;
    }
    // A reserved number is final, so it is shown straight from the record and the server is not
    // asked.
    if (reservedNumber()) {
        m_preview = textOf(*m_init, "letter_number");
        m_previewBusy = false;
        Q_EMIT changed();
        return;
    }
    // Busy is set before the delay, so the indicator covers the wait as well as the request. Each
    // call restarts the 250 ms: a type chosen at 0 ms and a date at 100 ms lead to one request at
    // about 350 ms.
    m_previewBusy = true;
    Q_EMIT changed();
    m_previewTimer->start(std::chrono::milliseconds(250));
}

// Reads the type and date when the timer fires, not when the change was made, so it asks for the
// latest choice.
QCoro::Task<> LetterComposeState::fetchPreview()
{
    QPointer<LetterComposeState> self(this);
    core::Json body = core::Json::object();
    body["letter_type_id"] = optText(m_typeId);
    body["date"] = m_date.toStdString();
    std::optional<QString> number;
    try {
        const core::Json answer = co_await m_api.post(u"/letters/numbering/preview"_s, body);
        number = textOf(answer, "number");
    } catch (...) {
        // A failed preview raises no error, because the number is just an estimate: m_preview ends
        // up empty and number() shows its placeholder text.
        number.reset();
    }
    if (!self)
        co_return;
    m_preview = number;
    m_previewBusy = false;
    Q_EMIT changed();
}

// Reads m_crmId without a check, so it may be called only while a client is linked; open() tests
// that first.
QCoro::Task<> LetterComposeState::fetchCrmName()
{
    QPointer<LetterComposeState> self(this);
    QString name;
    try {
        const core::Json answer = co_await pickers::crmGuarded(
            m_api.get(u"/crm/clients/"_s + core::pathSegment(*m_crmId)));
        name = textOf(CenterApi::map(answer.value("client", core::Json())), "name");
    } catch (...) {
        // The link itself is still there when the name can't be fetched, so a general label stands
        // in for it and m_crmId is saved as before.
        name = u"Klien CRM terhubung"_s;
    }
    if (!self)
        co_return;
    m_crmName = name;
    Q_EMIT changed();
}

QVariantList LetterComposeState::typeChoices() const
{
    QVariantList out;
    for (const core::Json &t : m_types)
        out.append(
            QVariantMap{{u"id"_s, textOf(t, "id")},
                        {u"label"_s, textOf(t, "name")},
                        {u"subtitle"_s, textOf(t, "code") + u" · "_s + textOf(t, "number_format")},
                        {u"icon"_s, flagOf(t, "is_asset_document", false) ? u"local_shipping"_s
                                                                          : u"description"_s},
                        {u"selected"_s, m_typeId && textOf(t, "id") == *m_typeId}});
    return out;
}

void LetterComposeState::chooseType(const QString &id)
{
    // A number already reserved belongs to the type it was reserved for, so the type can no longer
    // change.
    if (reservedNumber() || id.isEmpty())
        return;
    m_typeId = id;
    if (const auto t = type()) {
        const auto defaultTemplate = nnOf(*t, "default_template_id");
        // The type's default template is applied only if no template is chosen and the body is
        // blank, so changing the type never overwrites a body the user has typed.
        if (!m_templateId && defaultTemplate && m_texts.value(u"body"_s).trimmed().isEmpty())
            if (const auto tpl = findTemplate(*defaultTemplate))
                applyTemplateNow(*tpl);
    }
    Q_EMIT changed();
    // The preview request carries the type, so a new type needs a new number.
    previewNumber();
}

QVariantList LetterComposeState::templateChoices()
{
    QVariantList out;
    for (const core::Json &tpl : m_templates) {
        const auto typeOf = nnOf(tpl, "letter_type_id");
        // A template without a letter type fits every letter; one with a type is listed only when
        // it matches the chosen one.
        if (!typeOf || (m_typeId && *typeOf == *m_typeId))
            out.append(
                QVariantMap{{u"id"_s, textOf(tpl, "id")},
                            {u"label"_s, textOf(tpl, "name")},
                            {u"subtitle"_s, textOf(tpl, "subject_template")},
                            {u"icon"_s, u"article"_s},
                            {u"selected"_s, m_templateId && textOf(tpl, "id") == *m_templateId}});
    }
    // With nothing to offer, the result is an empty list and a toast gives the reason, so the
    // "Tanpa template" row never appears alone.
    if (out.isEmpty()) {
        Q_EMIT toast(u"Belum ada template untuk jenis surat ini"_s, false);
        return {};
    }
    // The empty id is the signal for chooseTemplate to clear the template.
    out.prepend(QVariantMap{
        {u"id"_s, QString()}, {u"label"_s, u"Tanpa template"_s}, {u"icon"_s, u"block"_s}});
    return out;
}

// Asks before typed text is lost. An empty map means no question is needed, either because the
// body is blank or because the id is unknown. Nothing changes here: the caller goes on with
// chooseTemplate or applyTemplate once the user agrees.
QVariantMap LetterComposeState::templateConfirmation(const QString &id) const
{
    const auto tpl = findTemplate(id);
    if (!tpl || m_texts.value(u"body"_s).trimmed().isEmpty())
        return {};
    return {{u"title"_s, u"Terapkan template?"_s},
            {u"message"_s,
             u"Isi surat dan penutup saat ini akan diganti dengan isi template \"%1\"."_s.arg(
                 textOf(*tpl, "name"))}};
}

void LetterComposeState::chooseTemplate(const QString &id)
{
    if (id.isEmpty()) {
        clearTemplate();
        return;
    }
    applyTemplate(id);
}

void LetterComposeState::applyTemplate(const QString &id)
{
    // An id that is not among the loaded templates is ignored and the form stays as it is.
    if (const auto tpl = findTemplate(id))
        applyTemplateNow(*tpl);
}

void LetterComposeState::applyTemplateNow(const core::Json &tpl)
{
    m_templateId = textOf(tpl, "id");
    // A subject already typed is kept, while body and closing are replaced in any case;
    // templateConfirmation warns about those two.
    if (m_texts.value(u"subject"_s).trimmed().isEmpty())
        m_texts.insert(u"subject"_s, textOf(tpl, "subject_template"));
    m_texts.insert(u"body"_s, textOf(tpl, "body_template"));
    m_texts.insert(u"closing"_s, textOf(tpl, "closing_text"));
    // A template that names no letterhead leaves the current choice alone.
    if (const auto letterhead = nnOf(tpl, "letterhead_template_id"))
        m_letterheadId = textOf(tpl, "letterhead_template_id");
    // The template's own texts are scanned, not the form's, so placeholders in its subject get a
    // row even when the user's subject was kept. The spaces keep braces of neighbouring texts from
    // joining into a false placeholder.
    const QString all = textOf(tpl, "subject_template") + u' ' + textOf(tpl, "body_template") +
                        u' ' + textOf(tpl, "closing_text");
    for (const QString &name : placeholders(all)) {
        // A row that already has the name keeps its value, so applying a template twice adds no
        // duplicates. With a row "nama" and the placeholders nama and kota, just kota is added.
        bool present = false;
        for (const auto &field : m_fields)
            present = present || field.first.trimmed() == name;
        if (!present)
            m_fields.emplace_back(name, QString());
    }
    Q_EMIT textsReset();
    Q_EMIT customFieldsChanged();
    Q_EMIT changed();
}

// Lists each name once, in the order of first appearance: "{{ no }} {{kota}} {{no}}" gives no,
// kota. Capitals don't match, so "{{No}}" is passed over.
QStringList LetterComposeState::placeholders(const QString &text)
{
    static const QRegularExpression pattern(uR"(\{\{\s*([a-z0-9_]+)\s*\}\})"_s);
    QStringList names;
    for (const auto &match : pattern.globalMatch(text))
        if (!names.contains(match.captured(1)))
            names << match.captured(1);
    return names;
}

// Drops the link alone; the texts and field rows the template brought stay in the form. From then
// on runSave demands a subject again.
void LetterComposeState::clearTemplate()
{
    m_templateId.reset();
    Q_EMIT changed();
}

QVariantList LetterComposeState::letterheadChoices() const
{
    // The row with the empty id stands for the system default; chooseLetterhead turns it into no
    // letterhead, which is saved as null.
    QVariantList out{QVariantMap{
        {u"id"_s, QString()}, {u"label"_s, u"Default sistem"_s}, {u"icon"_s, u"auto_awesome"_s}}};
    for (const core::Json &l : m_letterheads)
        out.append(
            QVariantMap{{u"id"_s, textOf(l, "id")},
                        {u"label"_s, textOf(l, "name")},
                        {u"subtitle"_s, textOf(l, "pdf_company_name")},
                        {u"icon"_s, u"web"_s},
                        {u"selected"_s, m_letterheadId && textOf(l, "id") == *m_letterheadId}});
    return out;
}

void LetterComposeState::chooseLetterhead(const QString &id)
{
    m_letterheadId = id.isEmpty() ? std::nullopt : std::optional(id);
    Q_EMIT changed();
}

// An empty day is ignored, so the letter keeps the date it has. A new day asks for the number
// again, because the preview request includes the date.
void LetterComposeState::setDate(const QString &day)
{
    if (day.isEmpty())
        return;
    m_date = day;
    Q_EMIT changed();
    previewNumber();
}

// Each call makes a new picker with the composer as parent, so it lives until the composer goes
// unless it is deleted sooner.
SearchPickerState *LetterComposeState::projectPicker()
{
    return new SearchPickerState(pickers::centerProject(m_api), this);
}

void LetterComposeState::chooseProject(const QVariantMap &item)
{
    pickers::takeProject(item, m_projectId, m_projectName);
    Q_EMIT changed();
}

SearchPickerState *LetterComposeState::crmPicker()
{
    return new SearchPickerState(pickers::crmClient(m_api), this);
}

void LetterComposeState::chooseCrm(const QVariantMap &item)
{
    // The picked client can also supply the counterparty's name and address, which is why m_texts
    // is handed over and textsReset follows. A false result ends here with no signal.
    if (!pickers::takeCrmClient(item, m_crmId, m_crmName, m_texts, u"party"_s, u"partyAddr"_s))
        return;
    Q_EMIT textsReset();
    Q_EMIT changed();
}

// Removes the link and its name but leaves the counterparty texts, which the user may have edited.
void LetterComposeState::clearCrm()
{
    m_crmId.reset();
    m_crmName.reset();
    Q_EMIT changed();
}

// The new row is blank, and fieldMap skips it for as long as its name is empty.
void LetterComposeState::addField()
{
    m_fields.emplace_back();
    Q_EMIT customFieldsChanged();
}

// Changes a row in place without a signal, as the number and order of rows stay the same. An index
// out of range, such as that of a row just removed, is ignored.
void LetterComposeState::setField(int index, const QString &name, const QString &value)
{
    if (index < 0 || index >= static_cast<int>(m_fields.size()))
        return;
    m_fields[index] = {name, value};
}

void LetterComposeState::removeField(int index)
{
    if (index < 0 || index >= static_cast<int>(m_fields.size()))
        return;
    // Later rows move down by one: after removing row 1 of three, the old row 2 answers to index
    // 1. Views need the signal to renew their indexes.
    m_fields.erase(m_fields.begin() + index);
    Q_EMIT customFieldsChanged();
}

core::Json LetterComposeState::fieldMap() const
{
    static const QRegularExpression unsafe(u"[^a-z0-9_]"_s);
    core::Json out = core::Json::object();
    for (const auto &[name, value] : m_fields) {
        // Brings names to the characters that placeholders() accepts, so a typed field can match
        // its placeholder. Each other character becomes one underscore: " Nama Klien " gives
        // "nama_klien" and "No. Surat" gives "no__surat".
        const QString key = name.trimmed().toLower().replace(unsafe, u"_"_s);
        if (key.isEmpty())
            continue;
        // A later row replaces the value; the key keeps its first place.
        out[key.toStdString()] = value.trimmed().toStdString();
    }
    return out;
}

// One body serves both creating and updating, so every key is present and a missing value is an
// explicit null. Of the signers just the mode is included; the list itself goes in a second
// request from runSave.
core::Json LetterComposeState::saveBody() const
{
    core::Json body = core::Json::object();
    body["direction"] = "out";
    body["letter_type_id"] = optText(m_typeId);
    body["template_id"] = optText(m_templateId);
    body["letterhead_template_id"] = optText(m_letterheadId);
    body["reference_number"] = nnJson(m_texts.value(u"ref"_s));
    body["letter_date"] = m_date.toStdString();
    // Sent as a string even when blank, unlike the optional texts; runSave lets a blank subject
    // through only if a template is chosen.
    body["subject"] = m_texts.value(u"subject"_s).trimmed().toStdString();
    body["counterparty_name"] = nnJson(m_texts.value(u"party"_s));
    body["counterparty_address"] = nnJson(m_texts.value(u"partyAddr"_s));
    body["crm_client_id"] = optText(m_crmId);
    body["classification_code"] = nnJson(m_texts.value(u"classification"_s));
    body["confidentiality"] = m_conf.toStdString();
    body["summary"] = nnJson(m_texts.value(u"summary"_s));
    body["body"] = untrimmedOrNull(m_texts.value(u"body"_s));
    body["closing_text"] = untrimmedOrNull(m_texts.value(u"closing"_s));
    body["fields"] = fieldMap();
    body["project_id"] = optText(m_projectId);
    body["signing_mode"] = m_signers->mode().toStdString();
    return body;
}

// Returns at once. The outcome arrives through the saved signal or the error texts, as the task's
// result is not kept.
void LetterComposeState::save()
{
    core::detach(runSave(), lcLetters(), "save letter");
}

QCoro::Task<bool> LetterComposeState::runSave()
{
    // A second press during a save, or one before the lists have loaded, does nothing and leaves
    // the messages on screen untouched.
    if (m_saving || m_loading)
        co_return false;
    m_errorNote.clear();
    m_subjectError.clear();
    if (!m_typeId) {
        m_errorNote = u"Jenis surat wajib dipilih"_s;
        Q_EMIT changed();
        co_return false;
    }
    // A chosen template excuses a blank subject. The type is checked before this, so the two
    // errors never show together.
    if (m_texts.value(u"subject"_s).trimmed().isEmpty() && !m_templateId) {
        Q_EMIT haptic(u"heavy"_s);
        m_subjectError = u"Perihal wajib diisi"_s;
        Q_EMIT changed();
        co_return false;
    }
    QPointer<LetterComposeState> self(this);
    m_saving = true;
    Q_EMIT changed();
    bool ok = false;
    core::Json result;
    try {
        // An opened letter is updated under its own id, otherwise the id left by an earlier create
        // is used. With neither, the letter is created.
        const std::optional<QString> target =
            m_init ? std::optional(textOf(*m_init, "id")) : m_createdId;
        if (target) {
            result = co_await m_api.put(u"/letters/"_s + core::pathSegment(*target), saveBody());
        } else {
            result = co_await m_api.post(u"/letters"_s, saveBody());
            // Kept at once: should the signers fail, the next save changes this letter.
            if (self)
                m_createdId = textOf(result, "id");
        }
        if (!self)
            co_return false;
        // The list also goes out when it is empty but the letter was opened with signers: two at
        // the start and none now still sends a request. A new letter that has no signers skips it.
        // The id comes from the first answer, so this step can't run before it.
        if (!m_signers->drafts().empty() || m_initialSignerCount > 0) {
            result = co_await m_api.put(u"/letters/"_s + core::pathSegment(textOf(result, "id")) +
                                            u"/signers"_s,
                                        signersBody(m_signers->drafts(), m_signers->mode()));
        }
        ok = true;
    } catch (...) {
        // Covers both requests, so an error here can also mean that the letter was stored and just
        // its signers were not.
        if (self)
            m_errorNote = errorText(std::current_exception());
    }
    if (!self)
        co_return ok;
    // Cleared after success and failure alike, or no further save could start. It comes before the
    // saved signal, so a handler already finds the composer idle.
    m_saving = false;
    Q_EMIT changed();
    if (ok) {
        Q_EMIT toast(editing() ? u"Surat diperbarui"_s : u"Draf surat dibuat"_s, false);
        // Carries the last answer received: that of the signers request if one was made, else that
        // of the letter. No member is read after this signal, so a handler may close the composer.
        Q_EMIT saved(core::toVariant(result).toMap());
    }
    co_return ok;
}

} // namespace velto::center::letters
