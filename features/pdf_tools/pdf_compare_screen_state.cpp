/*
 * Compares the texts of two PDFs and keeps the differences as a list of parts, from which the
 * counts, the coloured HTML and the report are derived on demand. compare() starts run(), which
 * reads the old and then the new file through textOf(), diffs both texts on the worker pool and
 * stores the parts in m_result. A locked file holds textOf() between passwordRequested and
 * passwordAnswered until the dialog replies. The coroutines can outlive the screen, so they test a
 * QPointer after a wait before touching members.
 */
#include "features/pdf_tools/pdf_compare_screen_state.h"

#include "core/async.h"
#include "core/pdf/pdf_check.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/theme/velto_palette.h"
#include "features/editor/pdf_engine.h"
#include "features/pdf_tools/pdf_background.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

using editor::EditorSource;

namespace {

Q_LOGGING_CATEGORY(lcPdfCompare, "velto.pdf_tools")

// The password prompt of a locked PDF was cancelled.
class PdfCompareCancelled : public std::runtime_error
{
public:
    // Ends up in run()'s catch like other failures, so a cancelled prompt stops the comparison
    // with a toast.
    PdfCompareCancelled() : std::runtime_error("Kata sandi tidak dimasukkan.") {}
};

QString compareSpan(const DiffPart &part)
{
    // Escaping comes first: done after the newline replacement, it would turn the inserted break
    // tags into visible text.
    QString text = part.text.toHtmlEscaped();
    text.replace(u'\n', u"<br>"_s);
    // One arg() call with three arguments fills the places in a single pass, so a %1 in the PDF's
    // own text is left alone.
    if (part.kind == DiffKind::Added)
        return u"<span style=\"color:%1;background-color:%2;font-weight:600\">%3</span>"_s.arg(
            core::VeltoColors::ok().name(), core::VeltoColors::okSoft().name(), text);
    if (part.kind == DiffKind::Removed)
        return u"<span style=\"color:%1;background-color:%2;text-decoration:line-through\">"
               u"%3</span>"_s.arg(core::VeltoColors::bad().name(),
                                  core::VeltoColors::badSoft().name(), text);
    return text;
}

} // namespace

PdfCompareScreenState::PdfCompareScreenState(QObject *parent) : QObject(parent)
{
    // The marked text carries the palette's colours: a theme change redraws it.
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &PdfCompareScreenState::changed);
}

int PdfCompareScreenState::added() const
{
    return m_result ? diffStats(*m_result).first : 0;
}

int PdfCompareScreenState::removed() const
{
    return m_result ? diffStats(*m_result).second : 0;
}

void PdfCompareScreenState::setOnlyChanges(bool on)
{
    if (m_onlyChanges == on)
        return;
    m_onlyChanges = on;
    Q_EMIT changed();
}

std::vector<DiffPart> PdfCompareScreenState::visibleParts() const
{
    if (!m_result)
        return {};
    return m_onlyChanges ? diffFolded(*m_result) : *m_result;
}

QString PdfCompareScreenState::resultHtml() const
{
    QString html = u"<div style=\"line-height:150%\">"_s;
    for (const DiffPart &part : visibleParts())
        html += compareSpan(part);
    return html + u"</div>"_s;
}

QString PdfCompareScreenState::reportText() const
{
    // The full parts are used, not visibleParts(), so the report does not depend on onlyChanges.
    const std::vector<DiffPart> parts = m_result.value_or(std::vector<DiffPart>{});
    const auto [plus, minus] = diffStats(parts);
    return u"Perbandingan PDF — Velto Duz\nLama: "_s + oldName() + u"\nBaru: "_s + newName() +
           u"\n+"_s + QString::number(plus) + u" kata ditambah, -"_s + QString::number(minus) +
           u" kata dihapus\nTanda: [+teks+] = ditambahkan, [-teks-] = dihapus\n\n"_s +
           diffReport(parts);
}

QString PdfCompareScreenState::reportName() const
{
    return u"Perbandingan "_s + (m_a ? m_a->baseName() : QString()) + u" vs "_s +
           (m_b ? m_b->baseName() : QString()) + u".txt"_s;
}

void PdfCompareScreenState::start(const QVariantList &files)
{
    std::vector<EditorSource> given;
    for (const QVariant &file : files) {
        // Entries that do not convert are dropped before the sides are filled: a bad entry
        // followed by files X and Y makes X the old side and Y the new one. One valid file alone
        // leaves canCompare() false.
        if (auto source = EditorSource::fromVariant(file))
            given.push_back(std::move(*source));
    }
    m_a = given.size() > 0 ? std::optional(given[0]) : std::nullopt;
    m_b = given.size() > 1 ? std::optional(given[1]) : std::nullopt;
    m_result.reset();
    Q_EMIT changed();
}

void PdfCompareScreenState::setSource(int side, const QVariant &source)
{
    auto file = EditorSource::fromVariant(source);
    // A source that does not convert, or that arrives during a comparison, is ignored and the last
    // result stays. Side 0 is the old file, any other value the new one.
    if (m_busy || !file)
        return;
    (side == 0 ? m_a : m_b) = std::move(*file);
    m_result.reset();
    Q_EMIT changed();
}

void PdfCompareScreenState::pickFromDevice(int side)
{
    if (!m_busy)
        core::detach(pickDevice(side), lcPdfCompare(), "compare pick");
}

QCoro::Task<> PdfCompareScreenState::pickDevice(int side)
{
    QPointer<PdfCompareScreenState> self(this);
    core::FilePickRequest request;
    request.filters.push_back({u"PDF"_s, {u"pdf"_s}});
    try {
        // While the picker is open the screen may close or a comparison may start; in the second
        // case setSource() drops the choice. An empty list leaves the side as it was.
        const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
        if (!self || paths.isEmpty())
            co_return;
        setSource(side,
                  EditorSource{paths.front(), core::AppFiles::basename(paths.front()), std::nullopt}
                      .toVariant());
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e, u"Berkas tidak dapat dibuka."_s), true);
    }
}

void PdfCompareScreenState::compare()
{
    // canCompare() guarantees the two files that run() dereferences unchecked. run() sets m_busy
    // before its first wait, so a second press is refused here.
    if (canCompare())
        core::detach(run(), lcPdfCompare(), "compare");
}

void PdfCompareScreenState::setStatus(const QString &text)
{
    m_status = text;
    Q_EMIT changed();
}

QCoro::Task<> PdfCompareScreenState::run()
{
    QPointer<PdfCompareScreenState> self(this);
    m_busy = true;
    m_result.reset();
    Q_EMIT changed();
    try {
        // Named before they are awaited: GCC 12 destroys temporaries made inside co_await twice.
        EditorSource oldSource = *m_a;
        EditorSource newSource = *m_b;
        const QString oldText = co_await textOf(std::move(oldSource));
        if (!self)
            co_return;
        const QString newText = co_await textOf(std::move(newSource));
        if (!self)
            co_return;
        // textOf() adds a newline per page, so a PDF without text still gives a non-empty string;
        // trimming reveals it. The error goes to the catch below and becomes a toast.
        if (oldText.trimmed().isEmpty() || newText.trimmed().isEmpty())
            throw std::runtime_error("Salah satu PDF tidak berisi teks (hasil pindaian?). "
                                     "Jalankan OCR PDF dulu, lalu bandingkan.");
        setStatus(u"Membandingkan…"_s);
        // Only the two texts go to the worker, only the parts come back.
        auto work = [oldText, newText] { return diffText(oldText, newText); };
        std::vector<DiffPart> parts = co_await runInBackground(std::move(work));
        if (!self)
            co_return;
        m_result = std::move(parts);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e, u"PDF gagal dibandingkan."_s), true);
    }
    // Success and a reported failure both arrive here, so the busy state is released either way.
    if (!self)
        co_return;
    m_busy = false;
    m_status.clear();
    Q_EMIT changed();
}

// Reads a PDF's text, starting with an empty password and asking again after each
// PdfPasswordError. If a locked file gets a wrong answer and then the right one, the first request
// has retry false, the second true, and the third pass returns the text. Other errors go straight
// to run().
QCoro::Task<QString> PdfCompareScreenState::textOf(EditorSource source)
{
    QPointer<PdfCompareScreenState> self(this);
    QString password;
    int attempts = 0;
    for (;;) {
        editor::StatusCallback onStatus = [self](const QString &text) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, text] {
                    if (self)
                        self->setStatus(text);
                },
                Qt::QueuedConnection);
        };
        const QString path = source.path;
        const QString name = source.name;
        // The document is opened, read and closed on the worker.
        auto read = [path, name, password, onStatus] {
            const auto doc = editor::PdfDoc::open(path, password);
            QString text;
            const int count = doc->pageCount();
            for (int i = 0; i < count; ++i) {
                onStatus(u"Membaca "_s + name + u" hal. "_s + QString::number(i + 1) + u'/' +
                         QString::number(count) + u"…"_s);
                text += doc->pageText(i) + u'\n';
            }
            return text;
        };
        // C++ forbids co_await inside a catch block, so the handler records the lock and the
        // prompt is awaited after it.
        bool locked = false;
        try {
            co_await core::pdf::requireSafePdf(path, password);
            if (!self)
                throw PdfCompareCancelled();
            QString text = co_await runInBackground(std::move(read));
            co_return text;
        } catch (const editor::PdfPasswordError &) {
            locked = true;
        }
        if (!self || !locked)
            throw PdfCompareCancelled();
        // The wait for passwordAnswered begins once this emit returns, so the answer has to come
        // later, not from inside the connected slot.
        Q_EMIT passwordRequested(source.name, attempts > 0);
        ++attempts;
        const QVariant answer = co_await qCoro(this, &PdfCompareScreenState::passwordAnswered);
        // An invalid QVariant is the sign for cancel that cancelPassword() sends.
        if (!self || !answer.isValid())
            throw PdfCompareCancelled();
        password = answer.toString();
    }
}

void PdfCompareScreenState::answerPassword(const QString &password)
{
    // An empty password is not passed on; textOf() keeps waiting for another answer or a cancel.
    if (!password.isEmpty())
        Q_EMIT passwordAnswered(password);
}

void PdfCompareScreenState::cancelPassword()
{
    Q_EMIT passwordAnswered(QVariant());
}

void PdfCompareScreenState::shareReport()
{
    if (m_result)
        core::detach(share(), lcPdfCompare(), "compare report");
}

QCoro::Task<> PdfCompareScreenState::share()
{
    // Name and text are taken together before the first wait, so a file chosen meanwhile cannot
    // mix into the report. Writing and sharing use these copies and go on after the screen closes.
    const QString path = editor::editorTempPath(reportName());
    const QString text = reportText();
    // The report's folder is shown; the toast says why when it cannot be (a failure to write
    // shows nothing here).
    QPointer<PdfCompareScreenState> self(this);
    try {
        co_await core::AppFiles::writeString(path, text);
        editor::keepPrivate(path);
        const QStringList paths{path};
        const QString subject = u"Perbandingan PDF"_s;
        const QStringList mimes;
        const core::AppFiles::Told told = co_await core::AppFiles::shareTold(paths, mimes, subject);
        if (self && !told.note.isEmpty())
            Q_EMIT self->toast(told.note, told.failed());
    } catch (const std::exception &e) {
        qCWarning(lcPdfCompare) << "report not shared:" << e.what();
    }
}

} // namespace velto::pdf_tools

#include "moc_pdf_compare_screen_state.cpp"
