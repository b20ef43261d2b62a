/*
 * Drives the form that registers or edits an incoming letter. open() fills the fields from a
 * record or from defaults and starts loading the types and the CRM client's name; setters and
 * pickers then change them, and pick() adds pages. runSave() validates, sends saveBody() and, for
 * a new letter, uploads the pages one by one. m_createdId and m_uploaded outlive a failed save so
 * that a retry continues it, while m_saving holds off page changes and a second save. The
 * coroutines keep a QPointer, as the object can go while they wait.
 */
#include "features/center/letters/incoming_letter_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_pickers.h"
#include "features/center/letters/letters_common.h"
#include "features/center/search/search_picker_state.h"

#include <QFileInfo>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

// Form key, then the record's field. open() reads through this table, but saveBody() names the
// fields itself, so a new text needs a line in both.
const char *const kIncomingTexts[][2] = {
    {"sender", "counterparty_name"}, {"senderAddr", "counterparty_address"},
    {"ref", "reference_number"},     {"subject", "subject"},
    {"summary", "summary"},          {"classification", "classification_code"},
};

std::optional<QString> incomingNn(const Json &row, const char *key)
{
    return row.is_object() ? fmt::nn(row.value(key, Json())) : std::nullopt;
}

// No value becomes JSON null, so the key is still sent and a cleared field reaches the server.
Json incomingText(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json();
}

// Blank text is sent as null: "  A/1 " gives "A/1", and "   " gives null.
Json incomingTrimmed(const QString &value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? Json() : Json(trimmed.toStdString());
}

QString incomingToday()
{
    // Converted to local time first, since the day can differ: 23:30 UTC is already tomorrow at
    // UTC+7.
    return core::Clock::instance().now().toLocalTime().date().toString(Qt::ISODate);
}

// The last part of a path, after a slash or a backslash.
QString pageName(const QString &path)
{
    // A separator not found gives -1, so a bare name is returned whole. For "a/b\c.png" the cuts
    // are 1 and 3, and the name starts at 4.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

bool isPagePicture(const QString &path)
{
    const QString lower = path.toLower();
    for (const auto *tail : {u".jpg", u".jpeg", u".png", u".webp", u".heic"})
        if (lower.endsWith(QString::fromUtf16(tail)))
            return true;
    return false;
}

} // namespace

IncomingLetterState::IncomingLetterState(QObject *parent)
    : IncomingLetterState(CenterApi::instance(), parent)
{}

IncomingLetterState::IncomingLetterState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    // Starts as a new registration, so the form is usable when no letter is ever set.
    open(std::nullopt);
}

IncomingLetterState::~IncomingLetterState() = default;

QVariantMap IncomingLetterState::letter() const
{
    return m_init ? core::toVariant(*m_init).toMap() : QVariantMap();
}

void IncomingLetterState::setLetter(const QVariantMap &letter)
{
    open(letter.isEmpty() ? std::nullopt : std::optional(core::fromVariant(QVariant(letter))));
}

// Pages, m_createdId and m_uploaded are left as they are, which fits a letter that is set once.
void IncomingLetterState::open(std::optional<Json> letter)
{
    m_init = std::move(letter);
    // An empty object stands in for a missing record, so the reads below fall to their defaults
    // without a second branch.
    const Json record = m_init.value_or(Json::object());
    m_typeId = incomingNn(record, "letter_type_id");
    m_crmId = incomingNn(record, "crm_client_id");
    // Unlike the project's name, the client's is not read from the record; fetchCrmName() brings
    // it later.
    m_crmName.reset();
    m_projectId = incomingNn(record, "project_id");
    m_projectName = incomingNn(record, "project_name");
    const QString day = textOf(record, "letter_date");
    // Keeps the date of a timestamp: "2024-05-03T08:00:00" becomes "2024-05-03".
    m_date = day.isEmpty() ? incomingToday() : day.left(10);
    const QString received = textOf(record, "received_date");
    // An existing letter without a received date keeps none, so editing does not invent one; only
    // a new registration defaults to today.
    if (!received.isEmpty())
        m_received = received.left(10);
    else if (m_init)
        m_received.reset();
    else
        m_received = incomingToday();
    m_conf = textOf(record, "confidentiality", u"biasa"_s);
    for (const auto &[key, field] : kIncomingTexts)
        m_texts.insert(QString::fromLatin1(key), textOf(record, field));
    // The text fields listen to this signal alone, so they refill only when the state replaces
    // their content and not on each changed().
    Q_EMIT textsReset();
    Q_EMIT changed();
    core::detach(loadTypes(), lcLetters(), "incoming letter types");
    if (m_crmId)
        core::detach(fetchCrmName(), lcLetters(), "CRM client name");
}

QCoro::Task<> IncomingLetterState::loadTypes()
{
    QPointer<IncomingLetterState> self(this);
    try {
        auto rows = co_await m_api.list(u"/letters/types"_s);
        if (!self)
            co_return;
        // Cleared only once the answer is here, so a failed reload keeps the earlier list.
        m_types.clear();
        for (Json &t : rows) {
            // A type that does not say what it applies to counts as outgoing and is dropped, while
            // one without "is_active" counts as active.
            const QString appliesTo = textOf(t, "applies_to", u"out"_s);
            if (flagOf(t, "is_active", true) && (appliesTo == u"both"_s || appliesTo == u"in"_s))
                m_types.push_back(std::move(t));
        }
        Q_EMIT changed();
    } catch (...) {
        // Without types the field cannot be tapped; the letter keeps its type.
    }
}

QCoro::Task<> IncomingLetterState::fetchCrmName()
{
    // m_crmId must be set on entry, as it is dereferenced below; open() checks it.
    QPointer<IncomingLetterState> self(this);
    QString name;
    try {
        const Json answer = co_await pickers::crmGuarded(
            m_api.get(u"/crm/clients/"_s + core::pathSegment(*m_crmId)));
        name = textOf(CenterApi::map(answer.value("client", Json())), "name");
    } catch (...) {
        // A refused or failed lookup still shows that a client is linked.
        name = u"Klien CRM terhubung"_s;
    }
    if (!self)
        co_return;
    m_crmName = name;
    Q_EMIT changed();
}

QVariantMap IncomingLetterState::fieldsShown() const
{
    QString typeName;
    // The name stays empty until the types have loaded, even when a type id is set.
    for (const Json &t : m_types)
        if (m_typeId && textOf(t, "id") == *m_typeId)
            typeName = textOf(t, "name");
    return {{u"type"_s, typeName},
            {u"typeTappable"_s, !m_types.empty()},
            {u"date"_s, fmt::fmtDay(m_date)},
            {u"received"_s, m_received ? fmt::fmtDay(*m_received) : QString()},
            {u"crm"_s, m_crmName.value_or(QString())},
            {u"project"_s, m_projectName.value_or(QString())},
            {u"crmShown"_s, m_api.can(u"marketing:crm:view"_s) && !pickers::crmInternalOnly()}};
}

void IncomingLetterState::setConfidentiality(const QString &key)
{
    // An empty key is ignored, so the level can be changed here but not cleared.
    if (key.isEmpty() || key == m_conf)
        return;
    m_conf = key;
    Q_EMIT changed();
}

QVariantMap IncomingLetterState::texts() const
{
    QVariantMap out;
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

void IncomingLetterState::setText(const QString &key, const QString &value)
{
    // Emits nothing: the field already shows what was typed, and textsReset() would write the
    // texts back into the fields during typing.
    m_texts.insert(key, value);
}

QVariantList IncomingLetterState::pages() const
{
    QVariantList out;
    int position = 0;
    for (const Page &page : m_pages) {
        const QString name = pageName(page.path);
        out << QVariantMap{{u"path"_s, page.path},
                           {u"name"_s, name},
                           {u"image"_s, isPagePicture(page.path)},
                           {u"icon"_s, attachmentIcon(page.path, QString())},
                           {u"position"_s, ++position}};
    }
    return out;
}

QString IncomingLetterState::progressCaption() const
{
    // m_progress is pages done over n, so multiplying gives the count back, and rounding absorbs
    // the floating-point error: 2 of 3 done reads "2/3".
    const auto n = static_cast<double>(m_saveSnapshot.size());
    return u"Mengunggah lampiran "_s + QString::number(std::lround(n * m_progress)) + u'/' +
           QString::number(m_saveSnapshot.size());
}

QVariantList IncomingLetterState::typeChoices() const
{
    QVariantList out;
    for (const Json &t : m_types)
        out << QVariantMap{{u"id"_s, textOf(t, "id")},
                           {u"label"_s, textOf(t, "name")},
                           {u"subtitle"_s, textOf(t, "code")},
                           {u"selected"_s, m_typeId && textOf(t, "id") == *m_typeId}};
    return out;
}

void IncomingLetterState::chooseType(const QString &id)
{
    m_typeId = id.isEmpty() ? std::nullopt : std::optional(id);
    Q_EMIT changed();
}

QString IncomingLetterState::received() const
{
    // Today is only offered, not stored; saveBody() sends null until setReceived() is called.
    return m_received.value_or(incomingToday());
}

void IncomingLetterState::setDate(const QString &day)
{
    if (day.isEmpty())
        return;
    m_date = day;
    Q_EMIT changed();
}

void IncomingLetterState::setReceived(const QString &day)
{
    if (day.isEmpty())
        return;
    m_received = day;
    Q_EMIT changed();
}

SearchPickerState *IncomingLetterState::projectPicker()
{
    // Each call makes a new picker with this object passed as its parent.
    return new SearchPickerState(pickers::centerProject(m_api), this);
}

void IncomingLetterState::chooseProject(const QVariantMap &item)
{
    pickers::takeProject(item, m_projectId, m_projectName);
    Q_EMIT changed();
}

SearchPickerState *IncomingLetterState::crmPicker()
{
    return new SearchPickerState(pickers::crmClient(m_api), this);
}

void IncomingLetterState::chooseCrm(const QVariantMap &item)
{
    // A false result means nothing to announce. The texts are passed along with the keys of sender
    // and address, hence the textsReset() after a true one.
    if (!pickers::takeCrmClient(item, m_crmId, m_crmName, m_texts, u"sender"_s, u"senderAddr"_s))
        return;
    Q_EMIT textsReset();
    Q_EMIT changed();
}

void IncomingLetterState::clearCrm()
{
    // Only the link goes; the sender texts stay as they are.
    m_crmId.reset();
    m_crmName.reset();
    Q_EMIT changed();
}

void IncomingLetterState::addPages(const QString &source)
{
    if (m_saving)
        return;
    core::detach(pick(source), lcLetters(), "incoming letter pages");
}

QCoro::Task<> IncomingLetterState::pick(QString source)
{
    QPointer<IncomingLetterState> self(this);
    QStringList paths;
    try {
        if (source == u"file"_s) {
            core::FilePickRequest request;
            request.multiple = true;
            request.filters.push_back(core::FileFilter{
                u"Surat"_s,
                {u"pdf"_s, u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"doc"_s, u"docx"_s}});
            paths = co_await core::FilePicker::instance().pickFiles(request);
        } else {
            core::ImagePickRequest request;
            request.source =
                source == u"camera"_s ? core::ImageSource::Camera : core::ImageSource::Gallery;
            request.maxWidth = 2400;
            request.quality = 88;
            if (source == u"camera"_s) {
                // A cancelled photo leaves paths empty, and the check below ends the coroutine
                // quietly.
                if (const auto photo = co_await core::FilePicker::instance().pickImage(request))
                    paths << *photo;
            } else {
                paths = co_await core::FilePicker::instance().pickImages(request, 0);
            }
        }
    } catch (const core::PickerUnavailableError &error) {
        // Only an unavailable picker is told to the user here; other exceptions pass on to the
        // caller.
        if (self)
            Q_EMIT self->toast(error.message(), true);
        co_return;
    }
    // m_saving is checked again because a save may have begun while the picker was open.
    if (!self || paths.isEmpty() || m_saving)
        co_return;
    appendPages(paths);
    // Counted after the append, so the third page reads "Halaman 3 tersimpan".
    if (source == u"camera"_s)
        Q_EMIT morePages(u"Halaman "_s + QString::number(m_pages.size()) + u" tersimpan"_s);
}

void IncomingLetterState::appendPages(const QStringList &paths)
{
    // Serials are not reused: after pages 1, 2, 3 and the removal of 2, the next is 4. m_uploaded
    // can therefore rely on them when positions shift or the same file is added twice.
    for (const QString &path : paths)
        m_pages.push_back(Page{++m_nextSerial, path});
    Q_EMIT pagesChanged();
}

void IncomingLetterState::removePage(int index)
{
    // The pages of a running save stay as they were when it began.
    if (m_saving || index < 0 || index >= static_cast<int>(m_pages.size()))
        return;
    m_pages.erase(m_pages.begin() + index);
    Q_EMIT pagesChanged();
}

Json IncomingLetterState::saveBody() const
{
    // Sends the whole form, not just the changes. The subject is a plain string rather than null
    // because runSave() refuses a blank one.
    Json body = Json::object();
    body["direction"] = "in";
    body["letter_type_id"] = incomingText(m_typeId);
    body["reference_number"] = incomingTrimmed(m_texts.value(u"ref"_s));
    body["letter_date"] = m_date.toStdString();
    body["received_date"] = incomingText(m_received);
    body["subject"] = m_texts.value(u"subject"_s).trimmed().toStdString();
    body["counterparty_name"] = incomingTrimmed(m_texts.value(u"sender"_s));
    body["counterparty_address"] = incomingTrimmed(m_texts.value(u"senderAddr"_s));
    body["crm_client_id"] = incomingText(m_crmId);
    body["classification_code"] = incomingTrimmed(m_texts.value(u"classification"_s));
    body["confidentiality"] = m_conf.toStdString();
    body["summary"] = incomingTrimmed(m_texts.value(u"summary"_s));
    body["project_id"] = incomingText(m_projectId);
    return body;
}

void IncomingLetterState::save()
{
    core::detach(runSave(), lcLetters(), "save incoming letter");
}

QCoro::Task<bool> IncomingLetterState::runSave()
{
    if (m_saving)
        co_return false;
    // Old messages go first, and both texts are checked before returning, so the user sees both
    // errors at once.
    m_errorNote.clear();
    m_subjectError.clear();
    m_senderError.clear();
    if (m_texts.value(u"subject"_s).trimmed().isEmpty())
        m_subjectError = u"Perihal wajib diisi"_s;
    if (m_texts.value(u"sender"_s).trimmed().isEmpty())
        m_senderError = u"Pengirim wajib diisi"_s;
    if (!m_subjectError.isEmpty() || !m_senderError.isEmpty()) {
        Q_EMIT haptic(u"heavy"_s);
        Q_EMIT changed();
        co_return false;
    }
    QPointer<IncomingLetterState> self(this);
    m_saving = true;
    m_progress = 0;
    // Edited letters get their files on the detail screen, never here.
    m_saveSnapshot = editing() ? std::vector<Page>() : m_pages;
    Q_EMIT changed();
    bool ok = false;
    Json result;
    try {
        // An edited letter uses its own id, a retry the id its first attempt obtained, and
        // otherwise a letter is created. If a POST returned id 7 and an upload then failed, the
        // next save is a PUT to letter 7.
        const std::optional<QString> target =
            m_init ? std::optional(textOf(*m_init, "id")) : m_createdId;
        if (target)
            result = co_await m_api.put(u"/letters/"_s + core::pathSegment(*target), saveBody());
        else
            result = co_await m_api.post(u"/letters"_s, saveBody());
        // Checked after each wait, before members are touched.
        if (!self)
            co_return false;
        result = CenterApi::map(result);
        const QString id = textOf(result, "id");
        // Upload marks belong to one letter; under a different id they no longer hold and are
        // dropped.
        if (!m_init) {
            // Kept at once: should an upload fail, the next save changes this letter.
            if (m_createdId != id)
                m_uploaded.clear();
            m_createdId = id;
        }
        const QString target2 = u"/letters/"_s + core::pathSegment(id) + u"/attachments"_s;
        // Zero without pages, but then the loop body, and its division, never runs.
        const auto total = static_cast<double>(m_saveSnapshot.size());
        int done = 0;
        // The loop walks a member across waits, so the snapshot must not change until it ends;
        // m_saving keeps another runSave() from replacing it.
        for (const Page &page : m_saveSnapshot) {
            if (!m_uploaded.contains(page.serial)) {
                std::vector<std::pair<QString, QString>> parts;
                parts.emplace_back(u"file"_s, page.path);
                (void)co_await m_api.upload(target2, std::move(parts));
                if (!self)
                    co_return false;
                // Marked only after its upload has returned, page by page: if the third of three
                // fails, the retry sends just that one.
                m_uploaded.insert(page.serial);
            }
            // Pages skipped as already uploaded count too, so a retry moves straight to 2/3 before
            // sending the third.
            m_progress = ++done / total;
            Q_EMIT changed();
        }
        ok = true;
    } catch (...) {
        if (self)
            m_errorNote = errorText(std::current_exception());
    }
    if (!self)
        co_return ok;
    // The flag and snapshot are reset before changed(), so the progress line disappears together
    // with the arrival of any error note.
    m_saving = false;
    m_saveSnapshot.clear();
    Q_EMIT changed();
    if (ok) {
        Q_EMIT toast(editing() ? u"Surat masuk diperbarui"_s : u"Surat masuk diregistrasi"_s,
                     false);
        // Carries the server's answer to the POST or PUT, which was received before the uploads.
        Q_EMIT saved(core::toVariant(result).toMap());
    }
    co_return ok;
}

} // namespace velto::center::letters

#include "moc_incoming_letter_state.cpp"
