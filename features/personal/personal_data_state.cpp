/*
 * Turns the loaded personal record into the texts, chips and rows that the views show, and runs
 * loading, consent and uploads for them. The page state keeps one record, its getters build their
 * lists from it at each call, and changed() tells the views to read again. Consent and upload
 * don't edit that record: after a success they start a new load, which replaces it whole.
 * Coroutines run detached, so after a wait they check that the state object still exists before
 * they touch it. The history state works the same way with a list of entries for one field or for
 * all.
 */
#include "features/personal/personal_data_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/people/contact_actions.h"
#include "features/people/people_api.h"
#include "features/personal/personal_api.h"
#include "features/personal/personal_files.h"
#include "features/personal/personal_log.h"
#include "features/personal/personal_update_state.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::personal {

// A status outside the table, including an empty one, is shown as not filled in. The table is
// built once, at the first call.
QVariantMap PersonalLook::fieldChip(const QString &status)
{
    static const QHash<QString, QVariantMap> chips = {
        {u"saved"_s, {{u"text"_s, u"Tersimpan"_s}, {u"tone"_s, u"neutral"_s}}},
        {u"unverified"_s, {{u"text"_s, u"Belum diverifikasi"_s}, {u"tone"_s, u"info"_s}}},
        {u"verified"_s, {{u"text"_s, u"Terverifikasi"_s}, {u"tone"_s, u"ok"_s}}},
        {u"pending"_s, {{u"text"_s, u"Menunggu verifikasi HR"_s}, {u"tone"_s, u"warn"_s}}},
        {u"rejected"_s, {{u"text"_s, u"Ditolak"_s}, {u"tone"_s, u"bad"_s}}},
    };
    return chips.value(status, {{u"text"_s, u"Belum diisi"_s}, {u"tone"_s, u"empty"_s}});
}

QVariantMap PersonalLook::requestChip(const QString &status)
{
    static const QHash<QString, QVariantMap> chips = {
        {u"approved"_s, {{u"text"_s, u"Terverifikasi"_s}, {u"tone"_s, u"ok"_s}}},
        {u"applied"_s, {{u"text"_s, u"Berlaku"_s}, {u"tone"_s, u"neutral"_s}}},
        {u"pending"_s, {{u"text"_s, u"Menunggu HR"_s}, {u"tone"_s, u"warn"_s}}},
        {u"rejected"_s, {{u"text"_s, u"Ditolak"_s}, {u"tone"_s, u"bad"_s}}},
        {u"cancelled"_s, {{u"text"_s, u"Dibatalkan"_s}, {u"tone"_s, u"neutral"_s}}},
    };
    // Unlike fieldChip(), an unknown status is shown as its own raw text, so a new one stays
    // visible.
    return chips.value(status, {{u"text"_s, status}, {u"tone"_s, u"neutral"_s}});
}

QString PersonalLook::docIcon(const QString &docType)
{
    static const QHash<QString, QString> icons = {
        {u"ktp"_s, u"badge"_s},
        {u"kk"_s, u"badge"_s},
        {u"npwp"_s, u"badge"_s},
        {u"bpjs_kesehatan"_s, u"badge"_s},
        {u"bpjs_ketenagakerjaan"_s, u"badge"_s},
        {u"buku_tabungan"_s, u"account_balance"_s},
        {u"ijazah"_s, u"school"_s},
        {u"transkrip"_s, u"school"_s},
        {u"cv"_s, u"description"_s},
        {u"sertifikat"_s, u"workspace_premium"_s},
        {u"foto"_s, u"portrait"_s},
    };
    // A document type outside the table gets the plain file icon.
    return icons.value(docType, u"insert_drive_file"_s);
}

// The edges: 100 and above give "ok", 60 to 99 "kraft", 59 and below "bad".
QString PersonalLook::ringTone(int percent)
{
    if (percent >= 100)
        return u"ok"_s;
    return percent < 60 ? u"bad"_s : u"kraft"_s;
}

QString PersonalLook::historyTone(const QString &status)
{
    if (status == u"approved")
        return u"ok"_s;
    if (status == u"pending")
        return u"warn"_s;
    if (status == u"rejected")
        return u"bad"_s;
    if (status == u"cancelled")
        return u"faint"_s;
    // Any other status, an empty one included, lands here.
    return u"info"_s;
}

// The source label comes first even when it is empty; the other parts join when they apply, for
// example "Karyawan · ditinjau HR · dengan bukti". The date, with its time, is added just when
// showField is true.
QString PersonalLook::historyDetail(const QVariantMap &entry, bool showField)
{
    QStringList parts{entry.value(u"sourceLabel"_s).toString()};
    if (showField)
        parts << core::formatDate(entry.value(u"createdAt"_s).toString(), true);
    if (const QString by = entry.value(u"reviewedByName"_s).toString(); !by.isEmpty())
        parts << u"ditinjau "_s + by;
    if (entry.value(u"withEvidence"_s).toBool())
        parts << u"dengan bukti"_s;
    return parts.join(u" · "_s);
}

QString PersonalLook::versionTime(const QString &iso)
{
    if (iso.isEmpty())
        return u"—"_s;
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // Text that cannot be read as a date is shown unchanged rather than lost.
    if (!at.isValid())
        return iso;
    // Converted to the device's time zone, with day and month names in Indonesian whatever the
    // system language is.
    return QLocale(u"id_ID"_s).toString(at.toLocalTime(), u"ddd, d MMM yyyy · HH:mm"_s);
}

QString PersonalLook::formatDate(const QString &iso, bool withTime)
{
    return core::formatDate(iso, withTime);
}

// Makes one flat map per field. Optional values become empty strings, so the view can test a line
// for emptiness and never meets a missing key.
QVariantMap fieldRow(const PersonalField &f, bool last)
{
    QString pendingLine;
    // pending and rejected are tested separately, so one field can carry both lines.
    if (f.pending) {
        pendingLine = u"Diajukan: "_s + core::memberText(*f.pending, "display", QString()) +
                      u" · "_s +
                      core::relativeTime(core::memberText(*f.pending, "createdAt", QString()));
    }
    QString rejectedLine;
    if (f.rejected)
        rejectedLine = u"Ditolak HR: "_s + core::memberText(*f.rejected, "reason", QString());
    QString sourceLine;
    // Without a source label the whole line stays empty, even when an update time is known.
    if (f.sourceLabel)
        sourceLine = *f.sourceLabel + u" · "_s + core::formatDate(f.updatedAt.value_or(QString()));
    return {{u"key"_s, f.key},
            {u"label"_s, f.label},
            {u"status"_s, fieldStatusName(f.status)},
            {u"masked"_s, f.masked},
            {u"display"_s, f.display},
            {u"versionId"_s, f.versionId.value_or(QString())},
            {u"hint"_s, f.hint.value_or(QString())},
            {u"pendingLine"_s, pendingLine},
            {u"rejectedLine"_s, rejectedLine},
            {u"sourceLine"_s, sourceLine},
            {u"last"_s, last}};
}

QVariantList fieldRows(const PersonalSection &section)
{
    QVariantList rows;
    // i + 1 is compared, so of three fields just the one at index 2 is marked last.
    for (size_t i = 0; i < section.fields.size(); ++i)
        rows << fieldRow(section.fields[i], i + 1 == section.fields.size());
    return rows;
}

// Loads at once, so a replacement for PersonalApi has to be installed before this object is
// created. The changed() sent from here reaches nobody, as nothing can be connected yet.
PersonalDataState::PersonalDataState(QObject *parent) : QObject(parent)
{
    load();
}

PersonalDataState::Phase PersonalDataState::phase() const
{
    // The loading flag counts just while there is no record. Once one is held, its consent flag
    // alone decides, so a reload does not take the page back to Loading or Failed.
    if (!m_me)
        return m_load.loading ? Phase::Loading : Phase::Failed;
    return m_me->consentAccepted ? Phase::Ready : Phase::Consent;
}

QStringList PersonalDataState::consentText() const
{
    return m_me ? m_me->consentText : QStringList();
}

QString PersonalDataState::consentVersion() const
{
    return m_me ? m_me->consentVersion : QString();
}

// Works on the record passed in, not on m_me, so it serves any PersonalMe.
QVariantMap PersonalDataState::summaryOf(const PersonalMe &me)
{
    const Completeness &c = me.completeness;
    QString missing;
    if (!c.missing.isEmpty()) {
        QStringList names;
        // At most six names are listed, and more are hinted at by an ellipsis: eight missing keys
        // give six names and ", …".
        for (const QString &key : c.missing.mid(0, 6)) {
            const PersonalField *f = me.field(key);
            // A key that no field of the record has is shown as the key itself.
            names << (f ? f->label : key);
        }
        missing =
            u"Belum diisi: "_s + names.join(u", "_s) + (c.missing.size() > 6 ? u", …"_s : u""_s);
    }
    const int pending = me.pendingCount();
    return {{u"percent"_s, c.percent},
            {u"title"_s, c.percent < 100 ? u"Lengkapi data Anda"_s : u"Data Anda lengkap"_s},
            {u"line"_s,
             u"%1 dari %2 data wajib terisi · %3 terverifikasi HR"_s.arg(c.filled).arg(c.total).arg(
                 c.verified)},
            {u"pendingBadge"_s,
             pending > 0 ? QString::number(pending) + u" menunggu verifikasi HR"_s : QString()},
            {u"missingText"_s, missing}};
}

QVariantMap PersonalDataState::summary() const
{
    return m_me ? summaryOf(*m_me) : QVariantMap();
}

QVariantList PersonalDataState::sections() const
{
    QVariantList list;
    if (!m_me)
        return list;
    for (size_t i = 0; i < m_me->sections.size(); ++i) {
        const PersonalSection &s = m_me->sections[i];
        // The index is the position in the record, which beginUpdate() takes back. It holds until
        // a load replaces the record.
        list << QVariantMap{{u"index"_s, static_cast<int>(i)},
                            {u"label"_s, s.label},
                            {u"description"_s, s.description},
                            {u"fields"_s, fieldRows(s)}};
    }
    return list;
}

QVariantList PersonalDataState::documents() const
{
    QVariantList list;
    if (!m_me)
        return list;
    const auto &docs = m_me->documents.documents;
    for (size_t i = 0; i < docs.size(); ++i) {
        const PersonalDoc &d = docs[i];
        // As with sections, the index is a position in the current record; documentTitle(),
        // documentType() and versions() look the document up by it.
        list << QVariantMap{{u"index"_s, static_cast<int>(i)},
                            {u"title"_s, d.title()},
                            {u"subtitle"_s, u"Versi "_s + QString::number(d.versionNo) + u" · "_s +
                                                core::formatDate(d.uploadedAt) + u" · "_s +
                                                core::formatBytes(static_cast<double>(d.size))},
                            {u"icon"_s, PersonalLook::docIcon(d.docType)},
                            {u"last"_s, i + 1 == docs.size()}};
    }
    return list;
}

QVariantList PersonalDataState::missingDocuments() const
{
    QVariantList list;
    if (!m_me)
        return list;
    for (const QString &key : m_me->documents.missing)
        list << QVariantMap{{u"key"_s, key},
                            {u"label"_s, m_me->documents.typeLabel(key)},
                            {u"icon"_s, PersonalLook::docIcon(key)}};
    return list;
}

QVariantList PersonalDataState::documentTypes() const
{
    QVariantList list;
    if (!m_me)
        return list;
    for (const DocTypeInfo &type : m_me->documents.types)
        list << QVariantMap{{u"id"_s, type.key},
                            {u"label"_s, type.label},
                            {u"icon"_s, PersonalLook::docIcon(type.key)}};
    return list;
}

void PersonalDataState::load()
{
    // Raised just when there is no record yet, so a reload runs behind the data already shown.
    m_load.loading = !m_me.has_value();
    Q_EMIT changed();
    // Every load gets a generation number of its own, which tells it apart from a load still under
    // way. The record is replaced in one step when the answer arrives, so the getters see either
    // the old one or the new one.
    core::detach(settleLoad(this, m_load, ++m_load.generation, PersonalApi::instance().me(),
                            [this](PersonalMe me) { m_me = std::move(me); }),
                 lcPersonal(), "personal data load");
}

void PersonalDataState::accept()
{
    // A second press while a consent is being sent does nothing. The flag is raised before the
    // coroutine starts, so no press can slip in between.
    if (m_consentBusy || !m_me)
        return;
    m_consentBusy = true;
    Q_EMIT changed();
    // The version is the one that came with the consent text in this record. It is passed as a
    // copy because a load may replace m_me during the wait.
    core::detach(sendConsent(m_me->consentVersion), lcPersonal(), "consent");
}

QCoro::Task<> PersonalDataState::sendConsent(QString version)
{
    // The page may be closed while the request runs. self turns null then, and nothing of this
    // object may be used after a wait without testing it.
    const QPointer<PersonalDataState> self(this);
    try {
        co_await PersonalApi::instance().consent(version);
        // load() starts the reload without waiting for it. The phase stays Consent until a record
        // with consentAccepted set is stored.
        if (self)
            load();
    } catch (const std::exception &e) {
        // The record is untouched after a failure, so the consent stays open and can be tried
        // again.
        if (self)
            people::PeopleShell::instance().showToast(core::friendlyError(e), true);
    }
    // Reached after success and after failure alike, so the busy flag falls in both cases and
    // accept() works again.
    if (!self)
        co_return;
    m_consentBusy = false;
    Q_EMIT changed();
}

bool PersonalDataState::typeIsMulti(const QString &key) const
{
    return m_me && m_me->documents.typeInfo(key).multi;
}

QString PersonalDataState::typeLabel(const QString &key) const
{
    // Before the first record the key itself stands in for the label.
    return m_me ? m_me->documents.typeLabel(key) : key;
}

QString PersonalDataState::documentTitle(int index) const
{
    // The index comes from the view and may be out of date after a reload, so one outside the list
    // gives empty text instead of a read past the end.
    if (!m_me || index < 0 || index >= static_cast<int>(m_me->documents.documents.size()))
        return {};
    return m_me->documents.documents[static_cast<size_t>(index)].title();
}

QString PersonalDataState::documentType(int index) const
{
    if (!m_me || index < 0 || index >= static_cast<int>(m_me->documents.documents.size()))
        return {};
    return m_me->documents.documents[static_cast<size_t>(index)].docType;
}

QVariantList PersonalDataState::versions(int index) const
{
    QVariantList list;
    if (!m_me || index < 0 || index >= static_cast<int>(m_me->documents.documents.size()))
        return list;
    for (const PersonalDocVersion &v :
         m_me->documents.documents[static_cast<size_t>(index)].versions)
        list << QVariantMap{{u"id"_s, v.id},
                            {u"name"_s, v.name},
                            {u"mime"_s, v.mime},
                            {u"badge"_s, u"v"_s + QString::number(v.versionNo)},
                            {u"subtitle"_s, PersonalLook::versionTime(v.uploadedAt) + u" · "_s +
                                                v.uploadedByName.value_or(QString())}};
    return list;
}

void PersonalDataState::upload(const QString &type, const QString &label, const QString &source)
{
    // A label of blanks becomes empty here, and PersonalApi then sends no label field.
    core::detach(sendUpload(type, label.trimmed(), source), lcPersonal(), "document upload");
}

QCoro::Task<> PersonalDataState::sendUpload(QString type, QString label, QString source)
{
    const QPointer<PersonalDataState> self(this);
    const std::optional<PickedFile> file = co_await pickUploadFile(source);
    // Without a file the upload ends silently, with no message and no reload.
    if (!file || !self)
        co_return;
    // Read before the upload, while the object is known to exist. The "this->" is needed because
    // the new variable hides the method of the same name.
    const QString typeLabel = this->typeLabel(type);
    try {
        co_await PersonalApi::instance().uploadDocument(file->path, type, file->name, label);
        // The upload itself is finished by now; if the page is gone, just the message and the
        // reload are dropped.
        if (!self)
            co_return;
        people::PeopleShell::instance().showToast(typeLabel + u" tersimpan."_s);
        load();
    } catch (const std::exception &e) {
        if (self)
            people::PeopleShell::instance().showToast(core::friendlyError(e), true);
    }
}

// Hands the form the section and the documents of the current record. With no record, no form or
// an index outside the sections it does nothing, and the form stays as it was.
void PersonalDataState::beginUpdate(int sectionIndex, PersonalUpdateState *form) const
{
    if (!m_me || !form || sectionIndex < 0 ||
        sectionIndex >= static_cast<int>(m_me->sections.size()))
        return;
    form->begin(m_me->sections[static_cast<size_t>(sectionIndex)], m_me->documents, {}, {});
}

// Starts no load, unlike PersonalDataState, so the field can be set before the first call of
// load().
PersonalHistoryState::PersonalHistoryState(QObject *parent) : QObject(parent) {}

void PersonalHistoryState::setField(const QString &field)
{
    // Setting the same field again sends no changed(). A new field starts no load by itself; the
    // next load() reads it.
    if (field == m_field)
        return;
    m_field = field;
    Q_EMIT changed();
}

void PersonalHistoryState::load()
{
    // Raised when there is neither an entry nor a failure text to show. A reload with entries, or
    // a retry after a failure, leaves the flag down.
    m_load.loading = m_entries.isEmpty() && m_load.failure.isEmpty();
    Q_EMIT changed();
    std::optional<QString> field;
    // An empty field becomes "no field", so the history is asked for without a filter.
    if (!m_field.isEmpty())
        field = m_field;
    core::detach(settleLoad(this, m_load, ++m_load.generation,
                            PersonalApi::instance().history(field),
                            [this](std::vector<HistoryEntry> entries) {
                                // The old entries go just when the new ones have arrived, so the
                                // list is not blank during the wait and repeated loads don't add
                                // up.
                                m_entries.clear();
                                for (const HistoryEntry &e : entries)
                                    m_entries << e.toMap();
                            }),
                 lcPersonal(), "history load");
}

} // namespace velto::personal
