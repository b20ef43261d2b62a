/*
 * Backs the page of the user's own payslips: it fetches the list, falls back to a sealed local
 * copy when the server gives no answer, and opens a slip's PDF. load() fills the state through
 * show(), which takes a live or a kept answer alike, and the getters compute the page's texts from
 * what show() stored. m_loading keeps reloads from overlapping, and m_opening holds the id of the
 * slip whose PDF is on its way. The ticket from PayslipsCopy ties a load to the session it began
 * in, so an answer is not kept for a later one.
 */
#include "features/center/hris/payslips_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/core/center_ui.h"
#include "features/center/hris/hris_records.h"
#include "features/center/hris/payslips_copy.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

// At global scope because payroll_state.cpp declares the category there and links to this
// definition.
Q_LOGGING_CATEGORY(lcHris, "velto.center.hris")

namespace velto::center::hris {

PayslipsScreenState::PayslipsScreenState(QObject *parent)
    : PayslipsScreenState(core::VovOda::instance(), parent)
{}

PayslipsScreenState::PayslipsScreenState(core::VovOda &oda, QObject *parent)
    : QObject(parent), m_oda(oda)
{
    // The page shows the skeleton, not the error note, until the first answer.
    m_loading = true;
    // Waits for the event loop, so the page can connect before the first signals; with this as
    // context the call is dropped if the object goes first. It calls load() directly, because
    // reload() would return at once with m_loading already true.
    QTimer::singleShot(0, this, [this] { core::detach(load(), lcHris(), "payslips"); });
}

QString PayslipsScreenState::phase() const
{
    // Once an answer has been shown m_loaded stays true, so neither a reload nor its failure
    // brings back the skeleton or the error note.
    if (!m_loaded) {
        if (m_loading)
            return u"loading"_s;
        return m_notLinked ? u"notLinked"_s : u"failed"_s;
    }
    return m_payslips.empty() ? u"empty"_s : u"ready"_s;
}

QString PayslipsScreenState::notLinkedMessage()
{
    return u"Akun VELTO ID Anda belum dipetakan ke pengguna Center. Login sekali ke "_s +
           centerWebHost() + u" lalu coba lagi."_s;
}

QVariantMap PayslipsScreenState::offlineMarks() const
{
    QVariantMap marks;
    // is_object() comes first because value() throws on anything else, such as null. The marks are
    // put in by PayslipsCopy::load(), so the next live answer takes them away.
    if (m_answer.is_object() && m_answer.value("_offline", false) == true) {
        marks[u"_offline"_s] = true;
        marks[u"_cachedAt"_s] = text(m_answer, "_cachedAt");
    }
    return marks;
}

int PayslipsScreenState::latestIndex(const std::vector<Json> &payslips)
{
    // No dates are compared: the order of the answer decides. Statuses void, final, final give 1;
    // void, void give 0, so there is still a slip to show; an empty list gives -1.
    for (std::size_t i = 0; i < payslips.size(); ++i)
        if (text(payslips[i], "status") != u"void"_s)
            return static_cast<int>(i);
    return payslips.empty() ? -1 : 0;
}

QString PayslipsScreenState::amount(const Json &record, const char *key) const
{
    // The hero and the rows both get their amounts here, so one flag hides them all.
    return m_hidden ? masked(kBullets) : fmt::idr(num(record, key));
}

QVariantMap PayslipsScreenState::hero() const
{
    const int latest = latestIndex(m_payslips);
    if (latest < 0)
        return {};
    const Json &slip = m_payslips[static_cast<std::size_t>(latest)];
    // Tested again because latestIndex() falls back to a void slip when there is no other; that
    // one is shown but cannot be opened.
    const bool inForce = text(slip, "status") != u"void"_s;
    // Any PDF on its way turns canOpen off, while busy marks this slip alone. The emptiness test
    // matters for a slip without an id, which would otherwise equal an empty m_opening and look
    // busy.
    return {{u"heading"_s, u"GAJI DITERIMA · "_s + periodOf(slip).toUpper()},
            {u"net"_s, amount(slip, "net_pay")},
            {u"gross"_s, amount(slip, "gross_pay")},
            {u"deductions"_s, amount(slip, "total_deductions")},
            {u"id"_s, text(slip, "id")},
            {u"canOpen"_s, inForce && m_opening.isEmpty()},
            {u"busy"_s, !m_opening.isEmpty() && m_opening == text(slip, "id")}};
}

QVariantList PayslipsScreenState::rows() const
{
    QVariantList out;
    for (const Json &slip : m_payslips) {
        const QString id = text(slip, "id");
        out.append(QVariantMap{{u"id"_s, id},
                               {u"title"_s, periodOf(slip)},
                               {u"subtitle"_s, text(slip, "document_number") + u" · "_s +
                                                   core::formatDate(text(slip, "issued_at"))},
                               {u"voided"_s, text(slip, "status") == u"void"_s},
                               {u"gross"_s, amount(slip, "gross_pay")},
                               {u"deductions"_s, amount(slip, "total_deductions")},
                               {u"net"_s, amount(slip, "net_pay")},
                               {u"opening"_s, !m_opening.isEmpty() && m_opening == id}});
    }
    return out;
}

void PayslipsScreenState::reload()
{
    if (m_loading)
        return;
    core::detach(load(), lcHris(), "payslips");
}

QCoro::Task<> PayslipsScreenState::load()
{
    QPointer<PayslipsScreenState> self(this);
    m_loading = true;
    Q_EMIT changed();
    PayslipsCopy &copy = PayslipsCopy::instance();
    // Taken before the wait: if the session ends during the request, clear() raises the number and
    // save() then writes nothing.
    const quint64 session = copy.session();
    // C++ allows no co_await inside a catch handler, so the exception is carried out of it and the
    // copy is read after the try block.
    std::optional<core::ApiException> noAnswer;
    try {
        // Not the client's clear-text offline copy: these amounts are kept sealed.
        Json answer = co_await m_oda.getJson(u"/center/payslips"_s);
        if (!self)
            co_return;
        // An answer that is not an object is shown as an empty one, which leads to the "empty"
        // phase rather than an error.
        show(answer.is_object() ? std::move(answer) : Json::object());
        // Passes m_answer, as show() has taken over the contents of answer. Detached, so the page
        // does not wait for the disk.
        core::detach(copy.save(m_answer, session), lcHris(), "payslips copy");
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        if (e.status() == 0)
            noAnswer = e;
        // A reload behind a shown list keeps it; the failure counts only without one.
        else if (!m_loaded) {
            // 404 is read as an account without a link to Center; any other status leads to the
            // "failed" phase.
            m_notLinked = e.status() == 404;
            m_error = core::friendlyError(e);
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        if (!m_loaded)
            m_error = core::friendlyError(e);
    }
    if (noAnswer) {
        // No answer at all: the sealed copy of the last one, with the offline banner.
        std::optional<Json> kept = co_await copy.load();
        if (!self)
            co_return;
        // The session may have ended while the copy was being opened; its payslips are then not
        // shown. A copy that passes also replaces a list already on screen, which brings up the
        // offline marks.
        if (kept && session == copy.session())
            show(std::move(*kept));
        else if (!m_loaded)
            m_error = core::friendlyError(*noAnswer);
    }
    m_loading = false;
    Q_EMIT changed();
}

void PayslipsScreenState::show(Json answer)
{
    m_answer = std::move(answer);
    m_payslips.clear();
    // A missing list, or one that is not an array, leaves no payslips, and entries that are not
    // objects are skipped, so the getters can count on objects.
    const auto list = m_answer.find("payslips");
    if (list != m_answer.end() && list->is_array())
        for (const Json &slip : *list)
            if (slip.is_object())
                m_payslips.push_back(slip);
    m_loaded = true;
    m_error.clear();
    m_notLinked = false;
}

void PayslipsScreenState::toggleHidden()
{
    m_hidden = !m_hidden;
    Q_EMIT changed();
}

void PayslipsScreenState::openLatest()
{
    const int latest = latestIndex(m_payslips);
    // Stricter than openPdf(): it does nothing while any PDF is on its way, where openPdf() turns
    // away only the same id.
    if (latest >= 0 && m_opening.isEmpty())
        openPdf(text(m_payslips[static_cast<std::size_t>(latest)], "id"));
}

void PayslipsScreenState::openPdf(const QString &id)
{
    for (const Json &slip : m_payslips) {
        if (text(slip, "id") != id)
            continue;
        // A void slip is refused here too, whatever the page offers. Another slip's id passes and
        // takes over the mark, so two fetches can run side by side.
        if (text(slip, "status") == u"void"_s || m_opening == id)
            return;
        m_opening = id;
        Q_EMIT changed();
        core::detach(fetchPdf(id, text(slip, "document_number")), lcHris(), "payslip pdf");
        return;
    }
}

// Both strings are taken by value, since the coroutine outlives the call and a reload may replace
// the list they came from.
QCoro::Task<> PayslipsScreenState::fetchPdf(QString id, QString documentNumber)
{
    QPointer<PayslipsScreenState> self(this);
    try {
        const QByteArray bytes =
            co_await m_oda.bytes(u"/center/payslips/"_s + core::pathSegment(id) + u"/pdf"_s);
        // The name holds no folder: the file lies directly in the private temporary folder.
        co_await core::AppFiles::saveBytes(bytes, payslipPdfName(documentNumber),
                                           u"application/pdf"_s, true);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT self->toast(core::friendlyError(e), true);
    }
    // Reached after a failure as well, so the slip can be tried again.
    if (!self)
        co_return;
    // The first opening to finish clears the mark, as a second one replaced it.
    m_opening.clear();
    Q_EMIT changed();
}

} // namespace velto::center::hris

#include "moc_payslips_state.cpp"
