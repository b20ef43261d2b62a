/*
 * Runs the redaction screen: opening a source fills m_pages with one mark list per page, drags and
 * finds add rectangles to those lists, and applying turns pages plus marks into a temporary PDF
 * announced by exportRequested. Opening, finding and applying are detached coroutines that hold a
 * QPointer to this object and test it after a wait before they touch members. m_busy keeps a
 * second find or apply from starting, while drawing stays possible.
 */
#include "features/pdf_tools/pdf_redact_state.h"

#include "core/async.h"
#include "core/pdf/pdf_check.h"
#include "features/pdf_tools/pdf_redact.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

namespace {
Q_LOGGING_CATEGORY(lcPdfRedact, "velto.pdf_tools")

class RedactPasswordCancelled : public std::runtime_error
{
public:
    RedactPasswordCancelled() : std::runtime_error("Kata sandi tidak dimasukkan.") {}
};

double redactClamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}
} // namespace

PdfRedactState::PdfRedactState(QObject *parent) : QObject(parent) {}

PdfRedactState::~PdfRedactState()
{
    // A find and an apply both carry m_cancel, so raising it here stops work whose result has no
    // screen left.
    m_cancel.cancel();
}

void PdfRedactState::setStatus(const QString &text)
{
    if (m_status == text)
        return;
    m_status = text;
    Q_EMIT changed();
}

QCoro::Task<editor::PdfDocPtr> PdfRedactState::load(QString password)
{
    // A file from outside is opened only once the gate passed it.
    const QString path = m_source.path;
    // Past this point only the local path and password are used, so the body touches no member
    // that may have died during a wait.
    co_await core::pdf::requireSafePdf(path, password);
    co_return co_await editor::openPdf(path, password);
}

double PdfRedactState::pageAspect() const
{
    // Before a document is open the ratio is a portrait 0.707; a page of zero height gives 1.0
    // instead of a division by zero.
    if (m_pages.empty())
        return 595.0 / 842.0;
    const QSizeF size = m_pages[static_cast<size_t>(m_index)].size();
    return size.height() > 0 ? size.width() / size.height() : 1.0;
}

QString PdfRedactState::title() const
{
    if (m_loading || !m_error.isEmpty() || m_pages.empty())
        return u"Redaksi"_s;
    // m_index counts from 0 and the title from 1: index 2 of 10 pages reads "3/10".
    return u"Redaksi · hal. "_s + QString::number(m_index + 1) + u'/' +
           QString::number(pageCount());
}

const std::vector<QRectF> &PdfRedactState::marksOf(int page) const
{
    // Returned by reference for a page out of range, so it has to outlive the call.
    static const std::vector<QRectF> none;
    return page >= 0 && page < static_cast<int>(m_marks.size()) ? m_marks[static_cast<size_t>(page)]
                                                                : none;
}

QVariantList PdfRedactState::rects() const
{
    QVariantList out;
    const auto add = [&out](const QRectF &r, bool drawing) {
        out << QVariantMap{{u"x"_s, r.x()},
                           {u"y"_s, r.y()},
                           {u"w"_s, r.width()},
                           {u"h"_s, r.height()},
                           {u"drawing"_s, drawing}};
    };
    for (const QRectF &r : marksOf(m_index))
        add(r, false);
    // The rectangle being drawn comes last: two marks and a drag give three entries, the third
    // with drawing set.
    if (m_drag)
        add(*m_drag, true);
    return out;
}

int PdfRedactState::total() const
{
    int count = 0;
    for (const auto &list : m_marks)
        count += static_cast<int>(list.size());
    return count;
}

int PdfRedactState::markedPages() const
{
    // Pages, not rectangles: lists of 2, 0 and 3 marks give 2 here and 5 from total().
    return static_cast<int>(std::count_if(m_marks.begin(), m_marks.end(),
                                          [](const auto &list) { return !list.empty(); }));
}

QStringList PdfRedactState::patternLabels() const
{
    QStringList labels;
    for (const RedactPattern &p : redactPatterns())
        labels << p.label;
    return labels;
}

void PdfRedactState::start(const QVariantMap &source)
{
    auto file = editor::EditorSource::fromVariant(source);
    if (!file) {
        // m_source is left as it was, so after a first start that failed retry() finds an empty
        // path and does nothing.
        m_loading = false;
        m_error = u"PDF tidak dapat dibuka."_s;
        Q_EMIT changed();
        return;
    }
    m_source = std::move(*file);
    core::detach(open(), lcPdfRedact(), "redact open");
}

void PdfRedactState::retry()
{
    if (!m_source.path.isEmpty())
        core::detach(open(), lcPdfRedact(), "redact open");
}

QCoro::Task<> PdfRedactState::open()
{
    QPointer<PdfRedactState> self(this);
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    QString password;
    int attempts = 0;
    try {
        editor::PdfDocPtr doc;
        // Asks again for as long as the document stays locked; only an opened document, a cancel
        // or another error ends the loop.
        while (!doc) {
            bool locked = false;
            try {
                doc = co_await load(password);
            } catch (const editor::PdfPasswordError &) {
                // C++ allows no co_await inside a handler, so the flag carries the outcome out to
                // where the password can be awaited.
                locked = true;
            }
            if (!self)
                co_return;
            if (!locked)
                break;
            // False on the first request, true once an entered password has failed.
            Q_EMIT passwordRequested(m_source.name, attempts > 0);
            ++attempts;
            const QVariant answer = co_await qCoro(this, &PdfRedactState::passwordAnswered);
            if (!self)
                co_return;
            // An invalid variant is what cancelPassword() sends; a typed password arrives as a
            // valid one.
            if (!answer.isValid())
                throw RedactPasswordCancelled();
            password = answer.toString();
        }
        m_doc = doc;
        m_pages.clear();
        for (int i = 0; i < doc->pageCount(); ++i)
            m_pages.emplace_back(doc, i);
        // m_marks runs parallel to m_pages, index for index; reopening drops earlier marks.
        m_marks.assign(m_pages.size(), {});
        m_index = 0;
        if (m_pages.empty())
            throw editor::PdfEngineError(u"PDF tidak memiliki halaman."_s);
        m_loading = false;
        ++m_revision;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // A cancelled password ends here too, with the error shown and retry() able to open again.
        m_error = editor::editorError(e, u"PDF tidak dapat dibuka."_s);
        m_loading = false;
        Q_EMIT changed();
    }
}

void PdfRedactState::goToPage(int index)
{
    if (index < 0 || index >= pageCount() || index == m_index)
        return;
    m_index = index;
    // The anchor is a fraction of the page it was set on, so a drag must not carry over to another
    // page.
    m_anchor.reset();
    m_drag.reset();
    Q_EMIT changed();
}

void PdfRedactState::dragStart(double x, double y)
{
    m_anchor = QPointF(redactClamp01(x), redactClamp01(y));
    m_drag.reset();
}

void PdfRedactState::dragMove(double x, double y)
{
    if (!m_anchor)
        return;
    // Normalizing keeps the size positive in any direction: from (0.5, 0.5) to (0.2, 0.3) gives x
    // 0.2, y 0.3, width 0.3, height 0.2.
    m_drag = QRectF(*m_anchor, QPointF(redactClamp01(x), redactClamp01(y))).normalized();
    Q_EMIT changed();
}

void PdfRedactState::dragEnd()
{
    // A press without a move leaves m_drag empty and adds nothing; a rectangle too small is
    // refused by redactDragResult().
    if (m_drag && m_anchor && m_index < static_cast<int>(m_marks.size())) {
        if (auto kept = redactDragResult(m_drag->topLeft(), m_drag->bottomRight()))
            m_marks[static_cast<size_t>(m_index)].push_back(*kept);
    }
    m_anchor.reset();
    m_drag.reset();
    Q_EMIT changed();
}

void PdfRedactState::tap(double x, double y)
{
    if (m_index >= static_cast<int>(m_marks.size()))
        return;
    if (redactRemoveAt(m_marks[static_cast<size_t>(m_index)],
                       QPointF(redactClamp01(x), redactClamp01(y))))
        Q_EMIT changed();
}

void PdfRedactState::clearAll()
{
    // Empties the inner lists only, since m_marks must keep one entry per page.
    for (auto &list : m_marks)
        list.clear();
    Q_EMIT changed();
}

void PdfRedactState::findText(const QString &text)
{
    const QString wanted = text.trimmed();
    // A request made during a find or an apply is dropped, not queued.
    if (wanted.isEmpty() || m_busy)
        return;
    core::detach(find(redactLiteral(wanted), wanted), lcPdfRedact(), "redact find");
}

void PdfRedactState::findPattern(int index)
{
    const auto &patterns = redactPatterns();
    // The index is a position in patternLabels(), which lists the same patterns in the same order.
    if (index < 0 || index >= static_cast<int>(patterns.size()) || m_busy)
        return;
    const RedactPattern &p = patterns[static_cast<size_t>(index)];
    core::detach(find(redactRegex(p.pattern), p.label), lcPdfRedact(), "redact find");
}

QCoro::Task<> PdfRedactState::find(QRegularExpression regex, QString label)
{
    QPointer<PdfRedactState> self(this);
    // A QCoro task runs at once up to its first wait, so this is set before findText() or
    // findPattern() returns.
    m_busy = true;
    Q_EMIT changed();
    const auto onStatus = editor::postedStatus(
        [self](const QString &text) {
            // A status delivered after the find has ended is dropped, or it would refill the text
            // cleared below.
            if (self && self->m_busy)
                self->setStatus(text);
        },
        m_cancel);
    // The search gets its own list of references, so it never reads m_pages from the engine
    // thread.
    std::vector<editor::PageRef> pages;
    for (const editor::PageRef &ref : m_pages)
        pages.emplace_back(ref.document, ref.pageIndex, ref.quarterTurns);
    RedactFound found;
    try {
        // Named before the wait: GCC 12 destroys a lambda built inside co_await twice.
        auto search = [pages = std::move(pages), regex, onStatus] {
            return redactSearch(pages, regex, onStatus);
        };
        found = co_await editor::runOnPdfEngine(std::move(search));
    } catch (const std::exception &) {
        // Cancelled: the screen is gone.
        co_return;
    }
    if (!self)
        co_return;
    int count = 0;
    // Drawing goes on during a find: what was found joins what the user drew meanwhile.
    for (size_t i = 0; i < found.rects.size() && i < m_marks.size(); ++i) {
        for (const QRectF &rect : found.rects[i]) {
            m_marks[i].push_back(rect);
            // Counts rectangles: a match that runs over two printed lines adds two.
            ++count;
        }
    }
    m_busy = false;
    m_status.clear();
    Q_EMIT changed();
    // After a failure the summary, with the count reached, takes the place of the error.
    Q_EMIT toast(redactSummary(count, label), false);
}

void PdfRedactState::requestApply()
{
    if (m_busy)
        return;
    if (total() == 0) {
        Q_EMIT toast(u"Tandai area yang akan dihitamkan dulu."_s, true);
        return;
    }
    Q_EMIT confirmRequested(redactConfirmText(total(), markedPages()));
}

void PdfRedactState::apply()
{
    // Checked again because marks can be removed or a find started between the confirmation and
    // this call.
    if (!m_busy && total() > 0)
        core::detach(applyTask(), lcPdfRedact(), "redact apply");
}

QCoro::Task<> PdfRedactState::applyTask()
{
    QPointer<PdfRedactState> self(this);
    m_busy = true;
    Q_EMIT changed();
    try {
        // Taken before the first wait, so a mark drawn while the file is being composed is not in
        // the output.
        const std::vector<editor::PageRef> output = redactOutputPages(m_pages, m_marks);
        const editor::StatusCallback onStatus = [self](const QString &text) {
            if (self && self->m_busy)
                self->setStatus(text);
        };
        const QByteArray bytes =
            co_await editor::composePdfAsync(output, true, false, onStatus, m_cancel);
        if (!self)
            co_return;
        // A base name of "laporan" gives "laporan (redaksi).pdf".
        const QString name = m_source.baseName() + u" (redaksi).pdf"_s;
        const QString path = co_await editor::writeTempPdfAsync(bytes, name);
        if (!self)
            co_return;
        Q_EMIT exportRequested(path, name, m_source.toVariant());
    } catch (const editor::PdfCancelled &) {
        // m_cancel is raised only by the destructor, so no member may be touched here.
        co_return;
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT toast(editor::editorError(e, u"Redaksi gagal diterapkan."_s), true);
    }
    // Reached after success and after a reported failure alike; the marks stay, so applying can be
    // repeated.
    if (self) {
        m_busy = false;
        m_status.clear();
        Q_EMIT changed();
    }
    co_return;
}

void PdfRedactState::answerPassword(const QString &password)
{
    // An empty password is not passed on, and open() goes on waiting for an answer.
    if (!password.isEmpty())
        Q_EMIT passwordAnswered(password);
}

void PdfRedactState::cancelPassword()
{
    Q_EMIT passwordAnswered(QVariant());
}

} // namespace velto::pdf_tools
