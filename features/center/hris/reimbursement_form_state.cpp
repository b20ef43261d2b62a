/*
 * Keeps the input of a reimbursement form, for a new claim or an existing one, and sends it.
 * submit() makes sure an employee is known for a new claim, validates with check(), and then run()
 * writes the claim and uploads the newly picked files in a second request. The id and body of a
 * created claim are remembered, so a retry after a failed upload goes on with that claim. Kept
 * attachments and new files stay in separate lists, because the first are named in the body and
 * the second are uploaded. The existing claim, once set, decides which fields are sent and which
 * checks apply.
 */
#include "features/center/hris/reimbursement_form_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/hris/hris_records.h"
#include "features/center/hris/my_employee.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

namespace {

// The chips appear in this order. A claim's category is compared by its exact text, so one outside
// the list selects no chip but is still kept and sent.
const QStringList kCategories = {
    u"Transportasi"_s,     u"Makan"_s,     u"Akomodasi"_s,       u"Perjalanan dinas"_s, u"ATK"_s,
    u"Internet & pulsa"_s, u"Kesehatan"_s, u"Entertain klien"_s, u"Lainnya"_s};

// asksNoReceipts() recognises this failure by comparing the text, so check() has to return this
// very constant.
const QString kNoProfile = u"Profil karyawan Anda tidak ditemukan di Center. Hubungi HR."_s;

} // namespace

ReimbursementFormState::ReimbursementFormState(QObject *parent)
    : ReimbursementFormState(CenterApi::instance(), parent)
{}

ReimbursementFormState::ReimbursementFormState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_day(QDate::currentDate())
{
    // A new claim is made on behalf of the user's own employee row as soon as it is known.
    core::detach(loadEmployee(), lcHris(), "claim employee");
}

ReimbursementFormState::~ReimbursementFormState() = default;

QCoro::Task<> ReimbursementFormState::loadEmployee()
{
    QPointer<ReimbursementFormState> self(this);
    const auto row = co_await MyEmployee::instance().get(m_api);
    // The answer may come after an existing claim was set or another employee was chosen; neither
    // may be overwritten by the user's own row.
    if (!self || !row || self->m_existing || self->m_employee)
        co_return;
    const QString id = text(*row, "id");
    if (id.isEmpty())
        co_return;
    self->m_employee = PickItem{id, text(*row, "full_name"), std::nullopt, {}};
    Q_EMIT self->changed();
}

QVariantMap ReimbursementFormState::existing() const
{
    return m_existing ? toMap(*m_existing) : QVariantMap();
}

void ReimbursementFormState::setExisting(const QVariantMap &claim)
{
    // An empty map leaves the form in its state for a new claim, since the presence of m_existing
    // is what tells the two apart.
    if (claim.isEmpty())
        return;
    const Json c = fromVariant(claim);
    m_existing = c;
    m_title = text(c, "title");
    m_category = text(c, "category");
    // The cast drops a fraction, so 1500.75 becomes 1500, and thousands() then gives the field the
    // same format as typed input.
    m_amount = thousands(QString::number(static_cast<qint64>(num(c, "amount"))));
    m_description = text(c, "description");
    // The first ten characters are the day of an ISO date-time. A text that doesn't parse falls
    // back to today, so m_day stays valid.
    const QDate day = QDate::fromString(text(c, "transaction_date").left(10), u"yyyy-MM-dd");
    m_day = day.isValid() ? day : QDate::currentDate();
    // Cleared first, so setting a claim again doesn't list its attachments twice. The raw entries
    // are stored, not the paths built for display, because body() sends them back unchanged.
    m_kept.clear();
    if (c.contains("attachments") && c["attachments"].is_array())
        for (const Json &entry : c["attachments"])
            m_kept.append(fmt::s(entry));
    Q_EMIT changed();
}

void ReimbursementFormState::setFiles(const QStringList &files)
{
    m_newFiles = files;
    Q_EMIT changed();
}

void ReimbursementFormState::setClaimTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void ReimbursementFormState::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    Q_EMIT changed();
}

void ReimbursementFormState::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    Q_EMIT changed();
}

QString ReimbursementFormState::dayText() const
{
    return fmt::fmtDay(day());
}

QString ReimbursementFormState::thousands(const QString &typed)
{
    // Thirteen digits is at most 9,999,999,999,999, which fits a qint64 and which a double holds
    // exactly, so the conversion below loses nothing. Further digits are cut off, and leading
    // zeros vanish: "007" becomes 7.
    const QString digits = digitsOf(typed).left(13);
    if (digits.isEmpty())
        return {};
    return fmt::numFmt(static_cast<double>(digits.toLongLong()));
}

qint64 ReimbursementFormState::amountValue() const
{
    const QString digits = digitsOf(m_amount);
    // An empty field counts as 0, which check() refuses as less than 1.
    return digits.isEmpty() ? 0 : digits.toLongLong();
}

QString ReimbursementFormState::editAmount(const QString &text)
{
    // The formatted text is stored and also returned, so the caller can put it back into the
    // field.
    m_amount = thousands(text);
    Q_EMIT changed();
    return m_amount;
}

void ReimbursementFormState::setDay(const QString &day)
{
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd");
    // A text that isn't a valid day is ignored and the earlier day stays.
    if (!date.isValid())
        return;
    m_day = date;
    Q_EMIT changed();
}

// Each index counts within its own kind, not across the whole list: two kept files and one new
// file give kept 0, kept 1 and new 0. removeTile() takes the same pair of kind and index.
QVariantList ReimbursementFormState::tiles() const
{
    QVariantList out;
    const QString id = m_existing ? text(*m_existing, "id") : QString();
    for (int i = 0; i < m_kept.size(); ++i) {
        const QString path = reimbFilePath(id, m_kept.at(i));
        out.append(QVariantMap{{u"kind"_s, u"kept"_s},
                               {u"index"_s, i},
                               {u"path"_s, path},
                               {u"name"_s, lastComponent(m_kept.at(i))},
                               {u"image"_s, isImage(path)}});
    }
    for (int i = 0; i < m_newFiles.size(); ++i) {
        const QString &path = m_newFiles.at(i);
        out.append(QVariantMap{{u"kind"_s, u"new"_s},
                               {u"index"_s, i},
                               {u"path"_s, path},
                               {u"name"_s, lastComponent(path)},
                               {u"image"_s, isImage(path)}});
    }
    return out;
}

QVariantList ReimbursementFormState::categoryChips() const
{
    QVariantList out;
    for (const QString &label : kCategories)
        out.append(QVariantMap{{u"label"_s, label}, {u"selected"_s, m_category == label}});
    return out;
}

bool ReimbursementFormState::showEmployee() const
{
    // An existing claim offers no choice of employee, as body() sends an employee id only for a
    // new one.
    return !m_existing && m_api.can(u"hris:reimbursement:view_all"_s);
}

QString ReimbursementFormState::employeeName() const
{
    return m_employee && !m_employee->id.isEmpty() ? m_employee->name : QString();
}

bool ReimbursementFormState::isDirty() const
{
    // While a submit runs, and once the form is closing, the input doesn't count as unsaved.
    if (m_busy || m_leaving)
        return false;
    if (!m_newFiles.isEmpty())
        return true;
    if (m_existing)
        return false;
    return !m_title.trimmed().isEmpty() || !m_amount.trimmed().isEmpty() ||
           !m_description.trimmed().isEmpty();
}

void ReimbursementFormState::removeTile(const QString &kind, int index)
{
    // A reference to the member list, so the removal changes the form itself. Nothing is sent yet:
    // a removed kept entry is simply absent from kept_attachments at the next submit.
    QStringList &list = kind == u"kept"_s ? m_kept : m_newFiles;
    if (index < 0 || index >= list.size())
        return;
    list.removeAt(index);
    Q_EMIT changed();
}

void ReimbursementFormState::addFiles(const QString &source)
{
    core::detach(pick(source), lcHris(), "claim receipts");
}

QCoro::Task<> ReimbursementFormState::pick(QString source)
{
    QPointer<ReimbursementFormState> self(this);
    QStringList added;
    try {
        core::FilePicker &picker = core::FilePicker::instance();
        core::ImagePickRequest request;
        request.maxWidth = kMaxWidth;
        request.quality = kQuality;
        if (source == u"camera"_s) {
            request.source = core::ImageSource::Camera;
            // Without a path nothing is added, and the coroutine ends below without a signal.
            if (const auto path = co_await picker.pickImage(request))
                added.append(*path);
        } else if (source == u"gallery"_s) {
            added = co_await picker.pickImages(request, 100);
        } else {
            // A source other than "camera" and "gallery" opens the file picker. The width and
            // quality set above apply to the image requests alone.
            core::FilePickRequest files;
            files.filters = {
                {u"PDF / gambar"_s, {u"pdf"_s, u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s}}};
            files.multiple = true;
            added = co_await picker.pickFiles(files);
        }
    } catch (const core::PickerUnavailableError &e) {
        if (self)
            Q_EMIT self->toast(e.message(), true);
        co_return;
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT self->toast(QString::fromUtf8(e.what()), true);
        co_return;
    }
    if (!self || added.isEmpty())
        co_return;
    // Appended to the files already picked, whereas setFiles() replaces them.
    self->m_newFiles.append(added);
    Q_EMIT self->changed();
}

SearchPickerState *ReimbursementFormState::employeePicker()
{
    QPointer<ReimbursementFormState> self(this);
    // The spec is kept in a member because pickEmployee() resolves the chosen item with the same
    // one.
    m_pickerSpec = pickers::employee(m_api, u"Ajukan atas nama"_s, false, true, QString(),
                                     [self](const QString &message) {
                                         if (self)
                                             Q_EMIT self->toast(message, false);
                                     });
    // A pointer returned by an earlier call becomes invalid here. The new picker is a child of the
    // form and is destroyed with it.
    delete m_picker;
    m_picker = new SearchPickerState(m_pickerSpec, this);
    return m_picker;
}

void ReimbursementFormState::pickEmployee(const QVariantMap &item)
{
    // The lambda captures nothing and gets everything as parameters. Parameters are copied into
    // the coroutine's frame, while captures would die with the lambda when this method returns,
    // possibly before resolve() has answered.
    auto apply = [](QPointer<ReimbursementFormState> self, std::shared_ptr<const PickerSpec> spec,
                    PickItem picked) -> QCoro::Task<> {
        std::optional<PickItem> chosen = picked;
        if (spec && spec->resolve)
            chosen = co_await spec->resolve(picked);
        // A resolve that yields nothing, or an item without an id, leaves the earlier employee in
        // place.
        if (!self || !chosen || chosen->id.isEmpty())
            co_return;
        self->m_employee = *chosen;
        Q_EMIT self->changed();
    };
    core::detach(apply(QPointer<ReimbursementFormState>(this), m_pickerSpec,
                       SearchPickerState::fromMap(item)),
                 lcHris(), "claim on behalf");
}

bool ReimbursementFormState::asksNoReceipts() const
{
    if (m_existing || !m_newFiles.isEmpty())
        return false;
    // The employee check waits for the submit, which may still fetch the user's row.
    const QString failure = check();
    // Other failures give false, as submit() will refuse the form for them anyway and the question
    // about receipts would come too early.
    return failure.isEmpty() || failure == kNoProfile;
}

// Returns the first failure, or an empty string when the form can be sent. The employee is tested
// last, so kNoProfile also means that all the other fields passed; asksNoReceipts() relies on that
// order. Lengths are taken after trimming, so " a " counts as one character and is refused.
QString ReimbursementFormState::check() const
{
    if (m_title.trimmed().size() < 2)
        return u"Judul minimal 2 karakter."_s;
    if (m_category.trimmed().size() < 2)
        return u"Kategori wajib diisi."_s;
    if (amountValue() < 1)
        return u"Nominal wajib diisi."_s;
    if (!m_existing && (!m_employee || m_employee->id.isEmpty()))
        return kNoProfile;
    return {};
}

Json ReimbursementFormState::body() const
{
    // The amount goes out as a number, not as the formatted text of the field.
    Json body = {{"title", core::utf8(m_title.trimmed())},
                 {"category", core::utf8(m_category.trimmed())},
                 {"amount", amountValue()},
                 {"transaction_date", core::utf8(day())},
                 {"description", core::utf8(m_description.trimmed())}};
    // An update names the attachments to keep, with an empty array when all were removed; a new
    // claim names its employee instead.
    if (m_existing) {
        Json kept = Json::array();
        for (const QString &entry : m_kept)
            kept.push_back(core::utf8(entry));
        body["kept_attachments"] = std::move(kept);
    } else {
        body["employee_id"] = core::utf8(m_employee ? m_employee->id : QString());
    }
    return body;
}

void ReimbursementFormState::submit()
{
    if (m_busy)
        return;
    core::detach(checkAndRun(), lcHris(), "claim submit");
}

QCoro::Task<> ReimbursementFormState::checkAndRun()
{
    QPointer<ReimbursementFormState> self(this);
    // A new claim is the user's own unless another employee was chosen; the row may still be on
    // its way when the button is pressed.
    if (!m_existing && (!m_employee || m_employee->id.isEmpty())) {
        // Holds off a second submit() while the row is fetched.
        m_busy = true;
        const auto row = co_await MyEmployee::instance().get(m_api);
        if (!self)
            co_return;
        // Released because check() may still refuse the form; run() sets it again when the form is
        // sent.
        m_busy = false;
        if (row && !text(*row, "id").isEmpty())
            m_employee = PickItem{text(*row, "id"), text(*row, "full_name"), std::nullopt, {}};
    }
    // A passed check also clears the error of an earlier attempt. If the row wasn't found, the
    // employee is still unset and check() answers with kNoProfile.
    m_error = check();
    Q_EMIT changed();
    if (!m_error.isEmpty()) {
        Q_EMIT refused();
        co_return;
    }
    co_await run();
}

QCoro::Task<> ReimbursementFormState::run()
{
    QPointer<ReimbursementFormState> self(this);
    m_busy = true;
    m_progress = 0;
    Q_EMIT changed();
    CenterApi &center = m_api;
    // The body and the file list are copied before the first request, so input made while it runs
    // doesn't end up half in this submit.
    const Json sent = body();
    const QStringList files = m_newFiles;
    try {
        QString id;
        if (m_existing) {
            id = text(*m_existing, "id");
            co_await center.put(u"/hris/reimbursements/"_s + core::pathSegment(id), sent);
        } else if (!m_savedId.isEmpty()) {
            // The claim exists already: a changed form updates it, never a second claim.
            id = m_savedId;
            // An unchanged form goes straight on to the upload. Otherwise the body made for a new
            // claim is turned into the shape of an update: no employee id, and a list of kept
            // attachments.
            if (m_savedBody != sent) {
                Json update = sent;
                update.erase("employee_id");
                update["kept_attachments"] = Json::array();
                co_await center.put(u"/hris/reimbursements/"_s + core::pathSegment(id), update);
            }
        } else {
            const Json created = co_await center.post(u"/hris/reimbursements"_s, sent);
            id = fmt::s(CenterApi::map(created).value("id", Json()));
            if (!self)
                co_return;
            // Stored before the upload starts. If the upload fails, the next submit finds the id
            // and doesn't post a second claim.
            self->m_savedId = id;
        }
        if (!self)
            co_return;
        // Recorded only after the write succeeded. Say the post works, the upload fails and the
        // title is then edited: the bodies differ, so the retry first updates the claim and then
        // uploads. Should that update fail, the old body stays recorded and the update is sent
        // again next time.
        self->m_savedBody = sent;
        if (!files.isEmpty()) {
            self->m_progress = 0.5;
            Q_EMIT self->changed();
            // All files travel in one request, each under the same field name.
            std::vector<std::pair<QString, QString>> parts;
            for (const QString &path : files)
                parts.emplace_back(u"files"_s, path);
            co_await center.upload(u"/hris/reimbursements/"_s + core::pathSegment(id) +
                                       u"/attachments"_s,
                                   std::move(parts));
        }
        if (!self)
            co_return;
        // Set before the busy flag is dropped, so isDirty() stays false while the page closes.
        // closeRequested comes last, as its receiver may destroy the form.
        self->m_leaving = true;
        self->m_busy = false;
        Q_EMIT self->toast(
            self->m_existing ? u"Pengajuan diperbarui"_s : u"Reimbursement diajukan"_s, false);
        Q_EMIT self->changed();
        Q_EMIT self->closeRequested(true);
        co_return;
    } catch (...) {
        if (!self)
            co_return;
        self->m_error = center::errorText(std::current_exception());
    }
    // Only the failure path gets here. The input and the picked files are untouched, so the user
    // can submit again.
    self->m_busy = false;
    Q_EMIT self->changed();
    Q_EMIT self->refused();
}

void ReimbursementFormState::leaving()
{
    // From here on isDirty() answers false, and nothing in this class sets the flag back.
    m_leaving = true;
    Q_EMIT changed();
}

} // namespace velto::center::hris

#include "moc_reimbursement_form_state.cpp"
