/*
 * Keeps one section's edits in a text map and a choice map and derives the rest: changes() diffs
 * the maps against the section's stored values, and evidenceTypes() turns that diff into the
 * documents to attach. begin() has to run first, as it stores the section that the other methods
 * walk. submit() checks the input and hands the diff to the send() coroutine, which uploads
 * evidence where wanted, sends the change and emits closed(true). m_saving refuses a second submit
 * or evidence pick meanwhile, and a QPointer tells the coroutines whether the form still exists
 * after a co_await.
 */
#include "features/personal/personal_update_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/people/contact_actions.h"
#include "features/personal/personal_data_state.h"
#include "features/personal/personal_files.h"
#include "features/personal/personal_log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QPointer>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::personal {

namespace {
bool isNumeric(const QString &kind)
{
    return kind == u"digits" || kind == u"number" || kind == u"year";
}

// The kind is tested before the key, so a numeric field whose key starts with "alamat" still gets
// "number".
QString keyboardOf(const PersonalField &f)
{
    if (isNumeric(f.kind))
        return u"number"_s;
    if (f.kind == u"phone")
        return u"phone"_s;
    if (f.kind == u"email")
        return u"email"_s;
    if (f.key.startsWith(u"alamat"))
        return u"address"_s;
    return u"text"_s;
}

void formToast(const QString &text, bool bad = false)
{
    people::PeopleShell::instance().showToast(text, bad);
}
} // namespace

PersonalUpdateState::PersonalUpdateState(QObject *parent) : QObject(parent) {}

// For example "6281234567890" becomes "081234567890"; a value that starts with "+62" or "0" is
// returned as it is.
QString PersonalUpdateState::shownPhone(const QString &stored)
{
    return stored.startsWith(u"62"_s) ? u"0"_s + stored.mid(2) : stored;
}

// begin() fills the input from this and changes() compares against it, so a phone number shown in
// its "0" form but left untouched does not count as a change.
QString PersonalUpdateState::storedText(const PersonalField &f) const
{
    const QString stored = f.value.value_or(QString());
    return f.kind == u"phone" ? shownPhone(stored) : stored;
}

void PersonalUpdateState::begin(const PersonalSection &section, const PersonalDocuments &documents,
                                const QString &personId, const QString &personName)
{
    m_section = section;
    m_documents = documents;
    m_personId = personId;
    m_personName = personName;
    m_texts.clear();
    m_choices.clear();
    m_note.clear();
    m_evidence.reset();
    m_uploaded.reset();
    for (const PersonalField &f : m_section.fields) {
        if (f.kind == u"enum") {
            // A field without a stored value gets no entry, which fields() reports as choice -1
            // and changes() skips.
            if (f.value)
                m_choices.insert(f.key, *f.value);
        } else {
            // A sensitive field starts blank, so its stored value never enters the input;
            // changes() depends on this when it reads blank as unchanged.
            m_texts.insert(f.key, f.sensitive ? QString() : storedText(f));
        }
    }
    Q_EMIT began();
    Q_EMIT changed();
}

QString PersonalUpdateState::title() const
{
    if (isHrMode())
        return u"Ubah (HR) · "_s + m_personName;
    return u"Perbarui "_s + m_section.label.toLower();
}

// The property notifies through began() only, so typing does not rebuild the list; text and choice
// are therefore the values a form opens with.
QVariantList PersonalUpdateState::fields() const
{
    QVariantList list;
    for (const PersonalField &f : m_section.fields) {
        QStringList assist;
        if (f.needsVerification())
            assist << u"Diverifikasi HR"_s;
        if (f.sensitive && f.masked)
            assist << u"Saat ini "_s + f.display + u" — kosongkan bila tidak berubah"_s;
        if (f.hint)
            assist << *f.hint;
        QVariantList options;
        // Stays -1 when nothing is chosen, and also when the chosen value matches none of the
        // options.
        int choice = -1;
        for (size_t i = 0; i < f.options.size(); ++i) {
            options << QVariantMap{{u"value"_s, f.options[i].value},
                                   {u"label"_s, f.options[i].label}};
            if (m_choices.contains(f.key) && m_choices.value(f.key) == f.options[i].value)
                choice = static_cast<int>(i);
        }
        list << QVariantMap{{u"key"_s, f.key},
                            {u"label"_s, f.required ? f.label : f.label + u" (opsional)"_s},
                            {u"pickerTitle"_s, f.label},
                            {u"kind"_s, f.kind},
                            {u"assist"_s, assist.join(u" · "_s)},
                            {u"options"_s, options},
                            {u"choice"_s, choice},
                            {u"text"_s, m_texts.value(f.key)},
                            {u"keyboard"_s, keyboardOf(f)},
                            {u"multiline"_s, f.key.startsWith(u"alamat")},
                            {u"sensitive"_s, f.sensitive}};
    }
    return list;
}

// The pointer leads into m_section.fields and is valid only until begin() replaces the section; do
// not keep it across a co_await.
const PersonalField *PersonalUpdateState::fieldOf(const QString &key) const
{
    for (const PersonalField &f : m_section.fields) {
        if (f.key == key)
            return &f;
    }
    return nullptr;
}

void PersonalUpdateState::setText(const QString &key, const QString &text)
{
    const PersonalField *f = fieldOf(key);
    // An unknown key is ignored, and identical text emits nothing, so an input that writes back
    // its own value causes no further updates.
    if (!f || m_texts.value(key) == text)
        return;
    m_texts.insert(key, text);
    Q_EMIT changed();
}

void PersonalUpdateState::choose(const QString &key, const QString &value)
{
    if (!fieldOf(key))
        return;
    m_choices.insert(key, value);
    Q_EMIT changed();
}

// Emits no signal because no property depends on the note; submit() and send() read it when they
// run.
void PersonalUpdateState::setNote(const QString &note)
{
    m_note = note;
}

Changes PersonalUpdateState::changes() const
{
    Changes result;
    for (const PersonalField &f : m_section.fields) {
        if (f.kind == u"enum") {
            // A missing stored value compares as empty. Without an entry in m_choices the field is
            // left out, so an unanswered choice is never sent.
            if (m_choices.contains(f.key) && m_choices.value(f.key) != f.value.value_or(QString()))
                result.emplace_back(f.key, m_choices.value(f.key));
            continue;
        }
        const QString text = m_texts.value(f.key).trimmed();
        if (f.sensitive) {
            // Empty means unchanged; any entry counts, also one equal to the stored value.
            if (!text.isEmpty())
                result.emplace_back(f.key, text);
        } else if (text != storedText(f)) {
            // Clearing a field that had a value lands here with empty text, so the entry tells the
            // server to blank it.
            result.emplace_back(f.key, text);
        }
    }
    return result;
}

// Only changed fields that need verification contribute, and duplicates collapse: two such fields
// asking for A, B and for B, C give A, B, C.
QStringList PersonalUpdateState::evidenceTypes() const
{
    const Changes diff = changes();
    QStringList types;
    for (const PersonalField &f : m_section.fields) {
        const bool isChanged =
            std::any_of(diff.begin(), diff.end(), [&](const auto &c) { return c.first == f.key; });
        if (!isChanged || !f.needsVerification())
            continue;
        for (const QString &type : f.evidence) {
            if (!types.contains(type))
                types << type;
        }
    }
    return types;
}

QVariantList PersonalUpdateState::evidenceTypeRows() const
{
    QVariantList rows;
    for (const QString &key : evidenceTypes())
        rows << QVariantMap{{u"id"_s, key},
                            {u"label"_s, m_documents.typeLabel(key)},
                            {u"icon"_s, PersonalLook::docIcon(key)}};
    return rows;
}

QString PersonalUpdateState::evidenceTitle() const
{
    if (m_evidence)
        return m_documents.typeLabel(m_evidence->type) + u" siap diunggah"_s;
    QStringList labels;
    for (const QString &key : evidenceTypes())
        labels << m_documents.typeLabel(key);
    return u"Lampirkan "_s + labels.join(u" / "_s);
}

QString PersonalUpdateState::evidenceSubtitle() const
{
    if (m_evidence)
        return m_evidence->name;
    return u"Foto/pindai dengan kamera atau pilih berkas. Tersimpan di folder Data Pribadi Anda (VelDrive)."_s;
}

// Outside HR mode the label follows the diff: it switches as soon as a verified field differs from
// its stored value and switches back when the edit is undone.
QString PersonalUpdateState::buttonText() const
{
    if (isHrMode())
        return u"Simpan sebagai HR"_s;
    return evidenceTypes().isEmpty() ? u"Simpan"_s : u"Kirim untuk verifikasi HR"_s;
}

// Spaces are dropped before counting, so "1234 5678 9012 3456" measures 16. Blank text is valid
// before any other rule runs, which untouched sensitive fields need to get through submit(). The
// key rules come first and apply whatever the field's kind.
QString PersonalUpdateState::validateField(const PersonalField &f, const QString &text)
{
    QString v = text;
    v.remove(u' ');
    v = v.trimmed();
    if (v.isEmpty())
        return {};
    if (f.key == u"nik" || f.key == u"no_kk")
        return v.size() == 16 ? QString() : u"Harus 16 digit"_s;
    if (f.key == u"npwp")
        return v.size() == 15 || v.size() == 16 ? QString() : u"15 atau 16 digit"_s;
    if (f.key == u"bpjs_kesehatan")
        return v.size() == 13 ? QString() : u"Harus 13 digit"_s;
    if (f.kind == u"email") {
        static const QRegularExpression email(uR"(^[^\s@]+@[^\s@]+\.[^\s@]{2,}$)"_s);
        return email.match(v).hasMatch() ? QString() : u"Format email tidak valid"_s;
    }
    if (f.kind == u"phone") {
        // Takes "+62", "62" or "0", then an 8 and 7 to 12 more digits. "0812-3456-7890" loses its
        // dashes and matches with 10 digits after the 8.
        static const QRegularExpression phone(uR"(^(\+?62|0)8\d{7,12}$)"_s);
        v.remove(u'-');
        return phone.match(v).hasMatch() ? QString() : u"Nomor HP tidak valid"_s;
    }
    return {};
}

QString PersonalUpdateState::validate(const QString &key, const QString &text) const
{
    const PersonalField *f = fieldOf(key);
    return f && f->kind != u"enum" ? validateField(*f, text) : QString();
}

// Text that is no ISO date opens the picker on 1990-01-01, while "1920-05-01" is moved up to
// 1936-01-01. std::clamp requires first not to be after last, so the clock must not read earlier
// than 1936.
QString PersonalUpdateState::pickerDay(const QString &text) const
{
    const QDate first(1936, 1, 1);
    const QDate last = core::Clock::instance().now().toLocalTime().date();
    QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!date.isValid())
        date = QDate(1990, 1, 1);
    return std::clamp(date, first, last).toString(u"yyyy-MM-dd"_s);
}

QString PersonalUpdateState::today() const
{
    return core::Clock::instance().now().toLocalTime().date().toString(u"yyyy-MM-dd"_s);
}

void PersonalUpdateState::pickEvidence(const QString &type, const QString &source)
{
    if (m_saving)
        return;
    core::detach(pick(type.isEmpty() ? u"lainnya"_s : type, source), lcPersonal(), "evidence pick");
}

// The parameters are taken by value because the coroutine outlives the call that started it, and
// references would dangle after the first suspension.
QCoro::Task<> PersonalUpdateState::pick(QString type, QString source)
{
    const QPointer<PersonalUpdateState> self(this);
    const std::optional<PickedFile> file = co_await pickUploadFile(source);
    // No file picked leaves the earlier evidence in place.
    if (!file || !self)
        co_return;
    // m_uploaded may still describe the previous file; send() compares path and type before
    // reusing its id, so it need not be cleared here.
    m_evidence = Evidence{file->path, file->name, type};
    Q_EMIT changed();
}

void PersonalUpdateState::submit()
{
    if (m_saving)
        return;
    // Stops without a toast; the message for the field is the one validate() returns for the same
    // text.
    for (const PersonalField &f : m_section.fields) {
        if (f.kind != u"enum" && !validateField(f, m_texts.value(f.key)).isEmpty())
            return;
    }
    const Changes diff = changes();
    if (diff.empty()) {
        formToast(u"Belum ada perubahan."_s);
        return;
    }
    const QStringList types = evidenceTypes();
    // Surrounding spaces do not count towards the five characters. HR needs this note but no
    // evidence, which the next check demands only outside HR mode.
    if (isHrMode() && m_note.trimmed().size() < 5) {
        formToast(u"Tuliskan alasan/dasar perubahan oleh HR (min. 5 karakter)."_s, true);
        return;
    }
    if (!isHrMode() && !types.isEmpty() && !m_evidence) {
        QStringList labels;
        for (const QString &key : types)
            labels << m_documents.typeLabel(key);
        formToast(u"Lampirkan bukti ("_s + labels.join(u" / "_s) +
                      u") untuk perubahan yang diverifikasi HR."_s,
                  true);
        return;
    }
    // Set before the coroutine starts, so a second tap is already refused by the check at the top.
    m_saving = true;
    Q_EMIT changed();
    core::detach(send(diff, types), lcPersonal(), "change request");
}

QCoro::Task<> PersonalUpdateState::send(Changes changes, QStringList evidenceTypes)
{
    const QPointer<PersonalUpdateState> self(this);
    PersonalApi &api = PersonalApi::instance();
    // Copied before the first co_await: the form may be gone or begun anew by the time the upload
    // returns, and the request must still go out for the person and note it was submitted with.
    const bool hr = isHrMode();
    const QString personId = m_personId;
    const QString note = m_note;
    try {
        std::optional<QString> evidenceId;
        // Evidence goes up only while the changes ask for it (in HR mode whenever HR attached
        // it), and a file already uploaded for this form is not sent a second time.
        const bool wanted = m_evidence && (hr || !evidenceTypes.isEmpty());
        if (wanted) {
            const Evidence evidence = *m_evidence;
            if (m_uploaded && m_uploaded->path == evidence.path &&
                m_uploaded->type == evidence.type) {
                evidenceId = m_uploaded->id;
            } else {
                // Captures the guarded pointer rather than this, since progress can be reported
                // after the form is destroyed.
                auto progress = [self](double fraction) {
                    if (self) {
                        self->m_progress = fraction;
                        Q_EMIT self->changed();
                    }
                };
                // No co_await inside "?:": GCC 12 miscompiles it.
                QString id;
                if (hr)
                    id = co_await api.hrUploadDocument(personId, evidence.path, evidence.type,
                                                       evidence.name, progress);
                else
                    id = co_await api.uploadDocument(evidence.path, evidence.type, evidence.name,
                                                     QString(), progress);
                // Remembered before the request is sent, so if that fails the next submit() reuses
                // the id. When the form is gone only this step is skipped; the request still goes
                // out with the local id.
                if (self)
                    m_uploaded = Uploaded{evidence.path, evidence.type, id};
                evidenceId = id;
            }
        }
        core::Json answer;
        if (hr)
            answer = co_await api.hrSubmit(personId, changes, evidenceId, note);
        else
            answer = co_await api.submit(changes, evidenceId, note);
        if (!self)
            co_return;
        if (hr) {
            formToast(u"Tersimpan sebagai versi HR & disinkronkan."_s);
        } else {
            // One pending request among several is enough for the verification message; an answer
            // without a "requests" array counts as saved.
            bool pending = false;
            const core::Json &requests = core::memberOf(answer, "requests");
            if (requests.is_array()) {
                for (const core::Json &r : requests)
                    pending = pending || core::memberText(r, "status", QString()) == u"pending";
            }
            formToast(pending ? u"Terkirim. Perubahan identitas/rekening menunggu verifikasi HR."_s
                              : u"Tersimpan."_s);
        }
        // The form is idle again before closed(true) goes out, so a handler that reads its state
        // or begins it anew does not find it saving.
        m_saving = false;
        m_progress = -1;
        Q_EMIT changed();
        Q_EMIT closed(true);
        co_return;
    } catch (const std::exception &e) {
        if (self)
            formToast(core::friendlyError(e), true);
    }
    // Reached only after a failure. The texts, choices and evidence are kept, so the user can
    // submit again without re-entering them.
    if (!self)
        co_return;
    m_saving = false;
    m_progress = -1;
    Q_EMIT changed();
}

} // namespace velto::personal
