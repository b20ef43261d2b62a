/*
 * Drives the detail page of one tax record: it loads the record from the server, turns it into the
 * maps and rows the page shows, and sends the page's changes back. The raw JSON in m_record is the
 * single source, and the display getters derive their values from it on request, so replacing it
 * and emitting changed() refreshes the whole page. Status changes, proof uploads and proof
 * deletions run as detached coroutines and end in apply(), which takes the record from the answer
 * or loads it again. Deleting the record asks the page to close instead. Each coroutine checks
 * after waiting that the object still exists.
 */
#include "features/center/hris/tax_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/hris/hris_records.h"
#include "features/center/hris/tax_records.h"

#include <QDate>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

namespace {

// The two rights are independent. kEdit opens the status buttons and the edit and revert entries,
// kDelete only the delete entry, so a user may see either without the other.
const QString kEdit = u"hris:finance:edit"_s;
const QString kDelete = u"hris:finance:delete"_s;

QVariantMap infoRow(const QString &label, const QString &value, bool copyable = false)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"copyable"_s, copyable}};
}

// Same label and value keys as infoRow, so one list can mix both kinds. The pill flag tells them
// apart and tone carries the colour.
QVariantMap pillRow(const QString &label, const QVariantMap &pill)
{
    return {{u"label"_s, label},
            {u"value"_s, pill.value(u"text"_s)},
            {u"pill"_s, true},
            {u"tone"_s, pill.value(u"tone"_s)}};
}

Json statusBody(const char *key, const char *value)
{
    Json body = Json::object();
    body[key] = value;
    return body;
}

} // namespace

TaxDetailState::TaxDetailState(QObject *parent) : TaxDetailState(CenterApi::instance(), parent) {}

// The API is held by reference and must outlive this object.
TaxDetailState::TaxDetailState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

// Read from m_id at each call. The coroutines therefore build their path before they wait, so that
// a later change of id cannot redirect a request already under way. The id is escaped as one path
// segment, which keeps a slash in it from adding a level.
QString TaxDetailState::base() const
{
    return u"/hris/finance/taxes/"_s + core::pathSegment(m_id);
}

void TaxDetailState::setRecordId(const QString &id)
{
    // Setting the same id again does nothing, so a binding that is evaluated twice does not cause
    // a second request.
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    reload();
}

QVariantMap TaxDetailState::initial() const
{
    return record();
}

// Lets the page show a record the caller already has while the full one loads. It counts only as
// long as there is no record, so a late call cannot overwrite loaded data with an older copy.
void TaxDetailState::setInitial(const QVariantMap &record)
{
    if (record.isEmpty() || m_record)
        return;
    m_record = fromVariant(record);
    Q_EMIT changed();
}

QVariantMap TaxDetailState::record() const
{
    return m_record ? toMap(*m_record) : QVariantMap();
}

// A record wins over a failure: a page that has something to show stays "ready" even if a later
// refresh fails.
QString TaxDetailState::phase() const
{
    if (m_record)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

QString TaxDetailState::title() const
{
    if (!m_record)
        return u"Pajak"_s;
    const Json &r = *m_record;
    return tax::typeLabel(text(r, "tax_type")) + u" · "_s +
           tax::taxPeriod(r.value("period_month", Json()), r.value("period_year", Json()));
}

// Rounds to whole units, halves away from zero: a base of 150 at 11 percent is 16.5 and gives 17.
qint64 TaxDetailState::computed(double base, double rate)
{
    return static_cast<qint64>(std::round(base * rate / 100.0));
}

QString TaxDetailState::ntpn() const
{
    return m_record ? text(*m_record, "ntpn") : QString();
}

QVariantMap TaxDetailState::hero() const
{
    if (!m_record)
        return {};
    const Json &r = *m_record;
    const double taxBase = num(r, "tax_base");
    const double rate = num(r, "rate_percent");
    QString calc;
    // With a base the line shows the full calculation. With a rate alone it shows just the rate,
    // and with neither it stays empty.
    if (taxBase > 0)
        calc = u"DPP "_s + fmt::idr(taxBase) + u" × "_s + tax::rateText(rate);
    else if (rate > 0)
        calc = u"Tarif "_s + tax::rateText(rate);
    const bool paid = text(r, "payment_status") == u"paid"_s;
    const bool reported = text(r, "report_status") == u"reported"_s;
    const QString due = text(r, "due_date");
    return {{u"tag"_s, title().toUpper()},
            {u"icon"_s, tax::typeIcon(text(r, "tax_type"))},
            {u"overdue"_s, r.value("is_overdue", Json()) == true},
            {u"amount"_s, fmt::idr(num(r, "amount"))},
            {u"calc"_s, calc},
            {u"counterparty"_s, text(r, "counterparty_name")},
            {u"pay"_s,
             paid ? u"Sudah · "_s + fmt::fmtDay(text(r, "paid_at").left(10)) : u"Belum setor"_s},
            {u"rep"_s, reported ? u"Sudah · "_s + fmt::fmtDay(text(r, "reported_at").left(10))
                                : u"Belum lapor"_s},
            {u"payDone"_s, paid},
            {u"repDone"_s, reported},
            {u"due"_s, due.isEmpty() ? QString() : u"Jatuh tempo "_s + fmt::fmtDay(due.left(10))}};
}

QVariantList TaxDetailState::sections() const
{
    if (!m_record)
        return {};
    const Json &r = *m_record;
    QVariantList out;
    const double taxBase = num(r, "tax_base");
    const double rate = num(r, "rate_percent");
    if (taxBase > 0) {
        const qint64 expected = computed(taxBase, rate);
        QString note;
        // The note appears when the stored amount differs from the computed one. A base of
        // 10,000,000 at 11 percent computes to 1,100,000, so a stored 1,150,000 is reported as
        // entered by hand, with 1,100,000 quoted beside it. Without a rate there is nothing to
        // compare.
        if (rate > 0 && static_cast<double>(expected) != num(r, "amount"))
            note = u"Nominal diisi manual (hitungan otomatis "_s +
                   fmt::idr(static_cast<double>(expected)) + u")."_s;
        out.append(QVariantMap{
            {u"title"_s, u"Perhitungan"_s},
            {u"rows"_s, QVariantList{infoRow(u"DPP"_s, fmt::idr(taxBase)),
                                     infoRow(u"Tarif"_s, tax::rateText(rate)),
                                     infoRow(u"Pajak terutang"_s, fmt::idr(num(r, "amount")))}},
            {u"note"_s, note}});
    }
    const bool paid = text(r, "payment_status") == u"paid"_s;
    const bool reported = text(r, "report_status") == u"reported"_s;
    QVariantList marks{pillRow(u"Status setor"_s, tax::payPill(text(r, "payment_status")))};
    // The day rows depend on the status and not on the date field, so a leftover date on an unpaid
    // record is not shown. The first ten characters of a timestamp are its yyyy-MM-dd part.
    if (paid)
        marks.append(infoRow(u"Tanggal setor"_s, fmt::fmtDay(text(r, "paid_at").left(10))));
    // Shown whenever the number is there, whatever the payment status.
    if (!text(r, "ntpn").isEmpty())
        marks.append(infoRow(u"NTPN"_s, text(r, "ntpn"), true));
    marks.append(pillRow(u"Status lapor"_s, tax::repPill(text(r, "report_status"))));
    if (reported)
        marks.append(infoRow(u"Tanggal lapor"_s, fmt::fmtDay(text(r, "reported_at").left(10))));
    out.append(QVariantMap{{u"title"_s, u"Setor & lapor"_s}, {u"rows"_s, marks}});
    QVariantList detail{infoRow(u"Lawan transaksi"_s, text(r, "counterparty_name")),
                        infoRow(u"NPWP"_s, text(r, "counterparty_npwp"), true),
                        infoRow(u"No. dokumen"_s, text(r, "document_number"), true),
                        infoRow(u"Proyek"_s, text(r, "project_name"))};
    if (!text(r, "description").isEmpty())
        detail.append(infoRow(u"Keterangan"_s, text(r, "description")));
    QString recorded = fmt::fmtDateTime(text(r, "created_at"));
    if (!text(r, "created_by_name").isEmpty())
        recorded += u" oleh "_s + text(r, "created_by_name");
    detail.append(infoRow(u"Dicatat"_s, recorded));
    out.append(QVariantMap{{u"title"_s, u"Detail"_s}, {u"rows"_s, detail}});
    return out;
}

QVariantMap TaxDetailState::proof() const
{
    if (!m_record)
        return {};
    const QString url = text(*m_record, "proof_url");
    QString name = text(*m_record, "proof_file_name");
    // Without a stored file name the last part of the URL serves: "a/b/scan.pdf" gives "scan.pdf".
    if (name.isEmpty())
        name = url.section(u'/', -1);
    return {{u"exists"_s, !url.isEmpty()},
            {u"name"_s, name},
            {u"image"_s, tax::isImageUrl(name) || tax::isImageUrl(url)},
            {u"path"_s, url}};
}

bool TaxDetailState::canEdit() const
{
    return m_api.can(kEdit);
}

// Names the status buttons to offer: "both" when neither step is done, "report" once paid, "pay"
// when only reported. Empty when both are done, when there is no record or when the user may not
// edit.
QString TaxDetailState::actions() const
{
    if (!m_record || !canEdit())
        return {};
    const bool paid = text(*m_record, "payment_status") == u"paid"_s;
    const bool reported = text(*m_record, "report_status") == u"reported"_s;
    if (paid && reported)
        return {};
    if (!paid && !reported)
        return u"both"_s;
    return paid ? u"report"_s : u"pay"_s;
}

// The ids are a contract with the page. "unpay" and "unreport" are also the words revert() works
// with, so they must change together.
QVariantList TaxDetailState::menu() const
{
    QVariantList out;
    if (!m_record)
        return out;
    auto entry = [](const QString &id, const QString &label, bool danger) {
        return QVariantMap{{u"id"_s, id}, {u"label"_s, label}, {u"danger"_s, danger}};
    };
    if (canEdit()) {
        out.append(entry(u"edit"_s, u"Ubah catatan"_s, false));
        if (text(*m_record, "payment_status") == u"paid"_s)
            out.append(entry(u"unpay"_s, u"Kembalikan ke belum setor"_s, false));
        if (text(*m_record, "report_status") == u"reported"_s)
            out.append(entry(u"unreport"_s, u"Kembalikan ke belum lapor"_s, false));
    }
    if (m_api.can(kDelete))
        out.append(entry(u"delete"_s, u"Hapus"_s, true));
    return out;
}

void TaxDetailState::reload()
{
    // One load at a time. The flag is set before load() first waits, so a second call made
    // meanwhile stops here.
    if (m_loading || m_id.isEmpty())
        return;
    core::detach(load(), lcHris(), "tax detail");
}

QCoro::Task<> TaxDetailState::load()
{
    QPointer<TaxDetailState> self(this);
    m_loading = true;
    try {
        Json record = co_await m_api.obj(base());
        if (!self)
            co_return;
        m_record = std::move(record);
        m_failure.clear();
    } catch (...) {
        if (!self)
            co_return;
        // A failure is kept only when there is nothing to show. If a refresh fails, the earlier
        // record stays on the page and the error is dropped.
        if (!m_record)
            m_failure = failureMap(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

// Called after a successful change. An answer holding an "id" is taken as the complete new record
// and saves a request; any other answer, such as an empty one, leads to a reload. m_changed is set
// in both cases.
void TaxDetailState::apply(const Json &answer)
{
    m_changed = true;
    const Json map = CenterApi::map(answer);
    if (map.contains("id")) {
        m_record = map;
        Q_EMIT changed();
    } else {
        Q_EMIT changed();
        reload();
    }
}

// Shared by markPaid, markReported and revert, which differ only in body and message. Both are
// taken by value because the caller has returned long before the request ends.
QCoro::Task<> TaxDetailState::status(Json body, QString success)
{
    QPointer<TaxDetailState> self(this);
    m_busy = true;
    Q_EMIT changed();
    // The action captures the API and the path, not this, so it can finish even if the page is
    // closed meanwhile. The shared pointer carries the answer out of the lambda, since the action
    // itself returns nothing.
    CenterApi &center = m_api;
    const QString path = base() + u"/status"_s;
    auto answer = std::make_shared<Json>();
    // Named, not temporaries of the awaiting expression: GCC 12 destroys those twice.
    const std::function<QCoro::Task<>()> action = [&center, path, body, answer]() -> QCoro::Task<> {
        *answer = co_await center.patch(path, body);
    };
    const std::optional<QString> said = success;
    const Toast report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    if (!self)
        co_return;
    // Busy is lifted on failure as well, otherwise the page would stay locked after a rejected
    // request. The answer is used only on success.
    m_busy = false;
    Q_EMIT changed();
    if (done)
        apply(*answer);
}

// Keeps ASCII letters and digits, at most 64 of them. "12ab-34 cd" becomes "12ab34cd", which
// markPaid then sends as "12AB34CD".
QString TaxDetailState::filterNtpn(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out.append(c);
    return out.left(64);
}

QString TaxDetailState::dayText(const QString &day)
{
    return fmt::fmtDay(day);
}

// Thirty days after today by the local clock: on 15 January it gives 14 February.
QString TaxDetailState::lastStatusDay()
{
    return QDate::currentDate().addDays(30).toString(u"yyyy-MM-dd");
}

void TaxDetailState::markPaid(const QString &day, const QString &ntpn)
{
    Json body = statusBody("payment_status", "paid");
    body["paid_at"] = core::utf8(day);
    body["ntpn"] = core::utf8(filterNtpn(ntpn).trimmed().toUpper());
    core::detach(status(std::move(body), u"Ditandai sudah setor"_s), lcHris(), "tax paid");
}

void TaxDetailState::markReported(const QString &day)
{
    Json body = statusBody("report_status", "reported");
    body["reported_at"] = core::utf8(day);
    core::detach(status(std::move(body), u"Ditandai sudah lapor"_s), lcHris(), "tax reported");
}

// Any word other than "unpay" reverts the report status.
void TaxDetailState::revert(const QString &which)
{
    Json body = which == u"unpay"_s ? statusBody("payment_status", "unpaid")
                                    : statusBody("report_status", "unreported");
    core::detach(status(std::move(body), u"Status dikembalikan"_s), lcHris(), "tax revert");
}

void TaxDetailState::uploadProof(const QString &source)
{
    if (m_busy)
        return;
    core::detach(upload(source), lcHris(), "tax proof upload");
}

QCoro::Task<> TaxDetailState::upload(QString source)
{
    QPointer<TaxDetailState> self(this);
    QString path;
    try {
        core::FilePicker &picker = core::FilePicker::instance();
        // "file" opens the document picker, "camera" the camera, and any other word the gallery.
        if (source == u"file"_s) {
            core::FilePickRequest request;
            request.filters = {
                {u"PDF / gambar"_s, {u"pdf"_s, u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s}}};
            const QStringList picked = co_await picker.pickFiles(request);
            if (!picked.isEmpty())
                path = picked.front();
        } else {
            core::ImagePickRequest request;
            request.source =
                source == u"camera"_s ? core::ImageSource::Camera : core::ImageSource::Gallery;
            request.maxWidth = 2200;
            request.quality = 85;
            if (const auto picked = co_await picker.pickImage(request))
                path = *picked;
        }
    } catch (const core::PickerUnavailableError &e) {
        if (self)
            Q_EMIT self->toast(e.message(), true);
        co_return;
    }
    // A cancelled pick leaves the path empty and ends here. Busy is not set yet, so there is
    // nothing to undo.
    if (!self || path.isEmpty())
        co_return;
    m_busy = true;
    Q_EMIT changed();
    CenterApi &center = m_api;
    const QString target = base() + u"/proof"_s;
    auto answer = std::make_shared<Json>();
    // Named, not temporaries of the awaiting expression: GCC 12 destroys those twice.
    const std::function<QCoro::Task<>()> action = [&center, target, path,
                                                   answer]() -> QCoro::Task<> {
        std::vector<std::pair<QString, QString>> files;
        files.emplace_back(u"file"_s, path);
        *answer = co_await center.upload(target, std::move(files));
    };
    const std::optional<QString> success = u"Bukti diunggah"_s;
    const Toast report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool done = co_await runAction(QPointer<QObject>(this), action, success, report);
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
    if (done)
        apply(*answer);
}

void TaxDetailState::deleteProof()
{
    core::detach(runDelete(base() + u"/proof"_s, u"Bukti dihapus"_s, false), lcHris(),
                 "tax proof delete");
}

// The separator inside the title becomes a space, so that the only dot left stands before the
// amount: "X · Y" turns into "X Y · amount".
QString TaxDetailState::deleteMessage() const
{
    if (!m_record)
        return {};
    return title().replace(u" · "_s, u" "_s) + u" · "_s + fmt::idr(num(*m_record, "amount")) +
           u" akan dihapus beserta buktinya."_s;
}

void TaxDetailState::remove()
{
    core::detach(runDelete(base(), u"Catatan pajak dihapus"_s, true), lcHris(), "tax delete");
}

// Serves both deletions. With closes the record itself is gone, so the page is told to leave and
// nothing is reloaded; without it only the proof went, and apply() refreshes the record.
QCoro::Task<> TaxDetailState::runDelete(QString path, QString success, bool closes)
{
    QPointer<TaxDetailState> self(this);
    CenterApi &center = m_api;
    auto answer = std::make_shared<Json>();
    // Named, not temporaries of the awaiting expression: GCC 12 destroys those twice.
    const std::function<QCoro::Task<>()> action = [&center, path, answer]() -> QCoro::Task<> {
        *answer = co_await center.del(path);
    };
    const std::optional<QString> said = success;
    const Toast report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    if (!self || !done)
        co_return;
    if (closes)
        Q_EMIT closeRequested(true);
    else
        apply(*answer);
}

QVariantMap TaxDetailState::proofRequest() const
{
    const QVariantMap p = proof();
    const QString name = p.value(u"name"_s).toString();
    QString mime;
    // The image test comes first, and a PDF is recognised by its name in any letter case. For
    // other files the type stays empty.
    if (p.value(u"image"_s).toBool())
        mime = u"image/*"_s;
    else if (name.toLower().endsWith(u".pdf"_s))
        mime = u"application/pdf"_s;
    return {{u"path"_s, CenterApi::filePath(p.value(u"path"_s).toString())},
            {u"fileName"_s, name},
            {u"mime"_s, mime},
            {u"query"_s, QVariantMap()}};
}

// Takes the record saved by the form through the same path as a server answer, so a map without an
// "id" triggers a reload.
void TaxDetailState::edited(const QVariantMap &saved)
{
    Q_EMIT toast(u"Catatan pajak diperbarui"_s, false);
    apply(fromVariant(saved));
}

} // namespace velto::center::hris

#include "moc_tax_detail_state.cpp"
