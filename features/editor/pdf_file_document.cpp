/*
 * Turns a source address into a list of page sizes through one asynchronous check. setSource
 * resets the sizes and either settles at once on Null or Error, or reports Loading and hands the
 * path to load, which ends in Ready with the sizes or Error with none. Requests are numbered by
 * m_asked, so after quick changes of source only the latest check may write. The page count,
 * widest width and single sizes are read from the same m_sizes, which is why statusChanged
 * announces them.
 */
#include "features/editor/pdf_file_document.h"

#include "core/async.h"
#include "core/pdf/pdf_check.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

namespace velto::editor {
namespace {
Q_LOGGING_CATEGORY(lcPdfFileDocument, "velto.editor.pdf")
} // namespace

QString localPdfPath(const QUrl &source)
{
    if (source.isLocalFile())
        return source.toLocalFile();
    if (source.scheme().isEmpty())
        return source.path();
    return {};
}

PdfFileDocument::PdfFileDocument(QObject *parent) : QObject(parent) {}

void PdfFileDocument::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    m_sizes.clear();
    const QString path = localPdfPath(source);
    // Counted up before the empty-path return as well, so a check still running for the previous
    // source cannot fill in its sizes after the source was cleared.
    const quint64 asked = ++m_asked;
    if (path.isEmpty()) {
        setStatus(source.isEmpty() ? Null : Error);
        Q_EMIT statusChanged();
        return;
    }
    setStatus(Loading);
    Q_EMIT statusChanged();
    core::detach(load(path, asked), lcPdfFileDocument(), "PDF file document");
}

QCoro::Task<> PdfFileDocument::load(QString path, quint64 asked)
{
    QPointer<PdfFileDocument> self(this);
    // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
    QCoro::Task<core::pdf::PdfCheck> checking = core::pdf::checkPdf(std::move(path));
    const core::pdf::PdfCheck check = co_await std::move(checking);
    if (!self || asked != m_asked)
        co_return;
    // A passed verdict counts only with one size for each page: three pages with two sizes end as
    // Error with an empty list.
    const bool sized = check.passed() && check.pageSizes.size() == check.pageCount;
    if (!sized)
        qCWarning(lcPdfFileDocument) << "not shown:" << check.reason;
    m_sizes = sized ? check.pageSizes : QList<QSizeF>();
    m_status = sized ? Ready : Error;
    Q_EMIT statusChanged();
}

void PdfFileDocument::setStatus(Status status)
{
    m_status = status;
}

double PdfFileDocument::maxPageWidth() const
{
    double widest = 0;
    for (const QSizeF &size : m_sizes)
        widest = std::max(widest, size.width());
    return widest;
}

QSizeF PdfFileDocument::pagePointSize(int page) const
{
    return page >= 0 && page < m_sizes.size() ? m_sizes.at(page) : QSizeF();
}

} // namespace velto::editor
