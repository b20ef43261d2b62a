// The PDF gate's cost and what it saves: the hostile files opened in the program's own library
// (each in a child of this program, killed after a time limit) beside the gate's verdict, and
// thumbnails of pages 1-50 of a 200-page document at 144 px drawn in the program's process, in
// four child processes a share each, by the program's render children with the gate's check
// included, and by pdftoppm or mutool where they are installed, over several rounds. Run by hand:
// build/bin/pdf_gate_bench [--thumbs-only] [--quick].
#include "core/pdf/pdf_check.h"
#include "core/pdf/pdf_render.h"
#include "core/pdf/pdf_spares.h"
#include "features/editor/pdf_engine.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/await.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::test::HostilePdf;

namespace {

constexpr int kThumbWidth = 144;
// The mutool and pdftoppm arguments in thumbnailFigures spell out 50 and 144 as text, so a change
// here or to kThumbWidth has to be made there too.
constexpr int kThumbs = 50;
constexpr int kChildren = 4;

// Linux gives ru_maxrss in KiB, hence the division. It is the highest figure since the process
// started, so it includes what Qt itself took, and it leaves out child processes.
long peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Child: loads the file in the library (and draws its first page); prints time and memory.
int childLoad(const QString &path)
{
    // The clock starts once the application object exists, so the child's own start is not in the
    // printed time.
    QElapsedTimer clock;
    clock.start();
    QPdfDocument document;
    const auto error = document.load(path);
    // The page is drawn only after a successful load. A file the library turns down still prints
    // its line, with the time that took.
    if (error == QPdfDocument::Error::None && document.pageCount() > 0)
        (void)document.render(0, QSize(1024, 1448));
    // hostileFigures reads this line from the child's output and prints it as the "before" column,
    // so it has to stay a single short line.
    std::printf("%lld ms, peak %ld MiB, %d pages\n", static_cast<long long>(clock.elapsed()),
                peakMiB(), document.pageCount());
    return 0;
}

// Child: draws pages first..last (counted from 0) as thumbnails.
int childThumbs(const QString &path, int first, int last)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return 1;
    // last is included in the range, which is why thumbsInChildren takes one off the end of each
    // share.
    for (int page = first; page <= last; ++page) {
        const QSizeF size = document.pagePointSize(page);
        // The height follows the page's own shape: an A4 page of 595.28 x 841.89 points at 144
        // pixels wide comes to 204 pixels high.
        const QSize pixels(kThumbWidth, qRound(kThumbWidth * size.height() / size.width()));
        if (document.render(page, pixels).isNull())
            return 1;
    }
    return 0;
}

// One document, one thread and no gate check: the plain cost of the library. Opening the file is
// part of the time.
qint64 thumbsInProcess(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    QPdfDocument document;
    document.load(path);
    for (int page = 0; page < kThumbs; ++page) {
        const QSizeF size = document.pagePointSize(page);
        (void)document.render(
            page, QSize(kThumbWidth, qRound(kThumbWidth * size.height() / size.width())));
    }
    return clock.elapsed();
}

qint64 thumbsInChildren(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> children;
    // Rounded up so that no page is left over: 50 / 4 is 12 with a remainder, so a share is 13 and
    // the children draw 0-12, 13-25, 26-38 and 39-49.
    const int share = kThumbs / kChildren + (kThumbs % kChildren ? 1 : 0);
    for (int c = 0; c < kChildren; ++c) {
        const int first = c * share;
        // The last share is cut at the page count: 39 + 13 is 52, cut to 50, less one gives 49.
        const int last = std::min(kThumbs, first + share) - 1;
        auto child = std::make_unique<QProcess>();
        // The child is this same program; main sees --thumbs with its three values and goes to
        // childThumbs. The time of starting it is part of the figure.
        child->start(QCoreApplication::applicationFilePath(),
                     {u"--thumbs"_s, path, QString::number(first), QString::number(last)});
        children.push_back(std::move(child));
    }
    // The children have all been started by now and run at the same time, so waiting for them in
    // turn takes about as long as the slowest one.
    for (auto &child : children)
        child->waitForFinished(60000);
    return clock.elapsed();
}

// A scanned document: every page one picture of lines of grey, 1240 x 1754 pixels.
QByteArray scannedPdf(int pages)
{
    QImage picture(1240, 1754, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The bars differ in length: at y = 60 the cut is 420 % 300 = 120, which leaves a bar of 1240
    // - 160 - 120 = 960 pixels.
    for (int y = 60; y < picture.height() - 60; y += 36)
        painter.fillRect(80, y, picture.width() - 160 - (y * 7) % 300, 14, QColor(90, 90, 90));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 80);
    std::vector<velto::editor::PageRef> refs;
    // Each page comes from a one-page document of its own made from the same JPEG, so index 0 is
    // right for every reference.
    for (int i = 0; i < pages; ++i)
        refs.emplace_back(velto::editor::PdfDoc::fromJpeg(jpeg, QSizeF(595.28, 841.89)), 0);
    return velto::editor::composePdf(refs, false);
}

qint64 firstPageAt150(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    QPdfDocument document;
    document.load(path);
    // A point is 1/72 inch, so the factor 150 / 72 turns A4 into about 1240 x 1754 pixels.
    const QSizeF size = document.pagePointSize(0);
    (void)document.render(0, (size * 150.0 / 72.0).toSize());
    return clock.elapsed();
}

// The time covers the tool's whole run, process start included, and the wait ends after 120
// seconds at the latest.
qint64 runTool(const QString &program, const QStringList &args)
{
    QElapsedTimer clock;
    clock.start();
    QProcess tool;
    tool.start(program, args);
    tool.waitForFinished(120000);
    return clock.elapsed();
}

void hostileFigures(const QString &folder)
{
    std::printf(
        "hostile file        | in the program's library (before)   | through the gate (after)\n");
    for (const HostilePdf kind : velto::test::allHostilePdfs()) {
        const QString path = velto::test::writeHostilePdf(folder, kind);
        QProcess child;
        // Loading happens in a child so that a crash or an endless load ends that child and the
        // table goes on with the next file.
        child.start(QCoreApplication::applicationFilePath(), {u"--load"_s, path});
        QString before;
        if (!child.waitForFinished(30000)) {
            child.kill();
            // The second wait lets the killed process end before its QProcess object is destroyed
            // at the end of this round.
            child.waitForFinished();
            before = u"no answer after 30 s (killed)"_s;
        } else {
            before = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
            // Checked after the output is read, so a crash replaces whatever the child managed to
            // print.
            if (child.exitStatus() != QProcess::NormalExit)
                before = u"crashed"_s;
        }
        // Earlier checks are dropped before the clock starts, so that the time is that of a new
        // check and not of a kept answer.
        velto::core::pdf::forgetPdfChecks();
        QElapsedTimer clock;
        clock.start();
        const auto check = velto::test::await(velto::core::pdf::checkPdf(path));
        const qint64 took = clock.elapsed();
        // Whatever is neither passed nor waiting for a password counts as refused; the reason is
        // printed beside it.
        const char *verdict = check.verdict == velto::core::pdf::PdfVerdict::Passed ? "opened"
                              : check.verdict == velto::core::pdf::PdfVerdict::NeedsPassword
                                  ? "asks for password"
                                  : "refused";
        std::printf("%-19s | %-35s | %s in %lld ms (%s)\n", velto::test::hostileName(kind),
                    qPrintable(before), verdict, static_cast<long long>(took),
                    qPrintable(check.reason));
    }
}

// A figure of several rounds: the median with the least and the most.
struct Spread
{
    std::vector<qint64> runs;
    [[nodiscard]] qint64 median() const
    {
        // Sorting works on a copy, so runs keeps the order of the rounds.
        std::vector<qint64> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        // With seven rounds this is the fourth smallest value. An even count takes the upper of
        // the two middle ones, and no runs give 0.
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    [[nodiscard]] QString text() const
    {
        // Also guards the lines below, which dereference the least and the most. Runs of 12, 10
        // and 15 give "12 ms (10-15)", while a tool that was not run shows "-".
        if (runs.empty())
            return u"-"_s;
        const auto [least, most] = std::minmax_element(runs.begin(), runs.end());
        return u"%1 ms (%2-%3)"_s.arg(median()).arg(*least).arg(*most);
    }
};

QString loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return u"?"_s;
    // The first three fields are the load averages over 1, 5 and 15 minutes; the process counts
    // after them are cut off.
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

// Lets the spare children start and load their libraries, as they have long done in a program
// that showed a PDF before.
void letChildrenLoad()
{
    // Waits in the event loop, as an idle window does: a loop that polls without rest would take
    // a core from the children as they start.
    QEventLoop loop;
    // A fixed wait, not tied to any sign from the children, so on a slow machine they may still be
    // loading when it ends.
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    loop.exec();
}

void letSparesStart()
{
    velto::core::pdf::preparePdfSpares();
    letChildrenLoad();
}

// The program's road: the gate's check, then the 50 thumbnails drawn by its render children
// (besideCheck: asked while the check still runs, as the children need no checked file), with
// children started ahead of need (spares), the children a session keeps standing by (the
// session's first PDF), or none.
enum class Ahead { None, Standby, Spares };

qint64 thumbsThroughRenderers(const QString &path, bool besideCheck, Ahead ahead)
{
    // Each call clears kept checks and running children first, so its figure does not depend on
    // which variant ran before. This has to come before the spares are started, or they would be
    // stopped again.
    velto::core::pdf::forgetPdfChecks();
    velto::core::pdf::stopPdfRenderers();
    if (ahead == Ahead::Spares) {
        letSparesStart();
    } else if (ahead == Ahead::Standby) {
        velto::core::pdf::standByPdfSpares();
        letChildrenLoad();
    }
    // Events left from stopping and starting children are handled here, before the clock runs.
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    // A QCoro task starts running when it is called, not when it is awaited, so the check is
    // already under way while the pages are asked for below.
    auto check = velto::core::pdf::checkPdf(path);
    // The check is awaited either here or after the pages, under opposite conditions, so the moved
    // task is used once.
    if (!besideCheck)
        (void)velto::test::await(std::move(check));
    std::vector<QCoro::Task<velto::core::pdf::PdfPageImage>> pages;
    // Opened in this process just for the page sizes the requests need; the loading counts in the
    // time.
    QPdfDocument document;
    document.load(path);
    for (int page = 0; page < kThumbs; ++page) {
        const QSizeF size = document.pagePointSize(page);
        // All 50 requests are made before the first is awaited, so they can overlap. Awaiting
        // inside this loop would draw the pages one after another.
        pages.push_back(velto::core::pdf::renderPdfPage(
            path, page, kThumbWidth, qRound(kThumbWidth * size.height() / size.width()) + 1));
    }
    int drawn = 0;
    for (auto &page : pages)
        drawn += velto::test::await(std::move(page)).drawn() ? 1 : 0;
    // The clock stops only when both the pages and the check are done, so this variant shows the
    // longer of the two and not just the drawing.
    if (besideCheck)
        (void)velto::test::await(std::move(check));
    const qint64 took = clock.elapsed();
    // Points out a round whose time covers fewer pages than the others and so cannot be compared
    // with them.
    if (drawn != kThumbs)
        std::printf("  (only %d thumbnails drawn)\n", drawn);
    return took;
}

void thumbnailFigures(const QString &folder, const char *title, const QByteArray &bytes, int rounds)
{
    std::printf("\n%s (%d rounds: median (least-most); load %s)\n", title, rounds,
                qPrintable(loadAverage()));
    // main's two documents share this path, one after the other; each round forgets earlier checks
    // before it measures.
    const QString path = velto::test::writePdf(folder + u"/200.pdf"_s, bytes);
    // The path is empty when the tool is not installed; its runs then stay empty and its columns
    // say so.
    const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_s);
    const QString mutool = QStandardPaths::findExecutable(u"mutool"_s);
    const QString out = folder + u"/out"_s;
    QDir().mkpath(out);
    Spread check, warmCheck, kept, inProcess, fourChildren, renderers, beside, warmRenderers,
        warmBeside, standbyRenderers, standbyBeside, first, mutoolThumbs, popplerThumbs,
        mutoolFirst, popplerFirst;
    // Every method runs once in each round, rather than all rounds of one method together, so a
    // passing load on the machine touches them more evenly.
    for (int round = 0; round < rounds; ++round) {
        velto::core::pdf::forgetPdfChecks();
        velto::core::pdf::stopPdfRenderers();
        QElapsedTimer clock;
        clock.start();
        (void)velto::test::await(velto::core::pdf::checkPdf(path));
        check.runs.push_back(clock.elapsed());
        // The same file again with nothing forgotten in between: this measures the kept answer.
        clock.restart();
        (void)velto::test::await(velto::core::pdf::checkPdf(path));
        kept.runs.push_back(clock.elapsed());
        velto::core::pdf::forgetPdfChecks();
        velto::core::pdf::stopPdfRenderers();
        // The wait for the spares falls before the restart below, so it is not counted in the
        // check's time.
        letSparesStart();
        clock.restart();
        (void)velto::test::await(velto::core::pdf::checkPdf(path));
        warmCheck.runs.push_back(clock.elapsed());
        // Idle children are ended here so that they do not share the machine with the two
        // measurements that do not use them.
        velto::core::pdf::stopPdfRenderers();
        inProcess.runs.push_back(thumbsInProcess(path));
        fourChildren.runs.push_back(thumbsInChildren(path));
        renderers.runs.push_back(thumbsThroughRenderers(path, false, Ahead::None));
        beside.runs.push_back(thumbsThroughRenderers(path, true, Ahead::None));
        standbyRenderers.runs.push_back(thumbsThroughRenderers(path, false, Ahead::Standby));
        standbyBeside.runs.push_back(thumbsThroughRenderers(path, true, Ahead::Standby));
        warmRenderers.runs.push_back(thumbsThroughRenderers(path, false, Ahead::Spares));
        warmBeside.runs.push_back(thumbsThroughRenderers(path, true, Ahead::Spares));
        velto::core::pdf::stopPdfRenderers();
        first.runs.push_back(firstPageAt150(path));
        if (!mutool.isEmpty()) {
            mutoolThumbs.runs.push_back(runTool(mutool, {u"draw"_s, u"-w"_s, u"144"_s, u"-o"_s,
                                                         out + u"/m%d.png"_s, path, u"1-50"_s}));
            mutoolFirst.runs.push_back(runTool(mutool, {u"draw"_s, u"-r"_s, u"150"_s, u"-o"_s,
                                                        out + u"/f%d.png"_s, path, u"1"_s}));
        }
        if (!pdftoppm.isEmpty()) {
            popplerThumbs.runs.push_back(
                runTool(pdftoppm, {u"-scale-to"_s, u"144"_s, u"-f"_s, u"1"_s, u"-l"_s, u"50"_s,
                                   u"-png"_s, path, out + u"/p"_s}));
            popplerFirst.runs.push_back(
                runTool(pdftoppm, {u"-r"_s, u"150"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s,
                                   path, out + u"/f"_s}));
        }
    }
    // Compares medians: 300 ms against mutool's 200 gives " = 1.50x mutool", and below 1 means
    // faster than mutool. A tool median of 0 ms is raised to 1 to avoid dividing by zero.
    const auto ratio = [](const Spread &ours, const Spread &tool) {
        return tool.runs.empty()
                   ? QString()
                   : u" = %1x mutool"_s.arg(double(ours.median()) /
                                                double(std::max<qint64>(tool.median(), 1)),
                                            0, 'f', 2);
    };
    // The temporary strings behind qPrintable live until the whole printf call ends, so they can
    // be made in the argument list; a pointer kept in a variable would outlive its string.
    std::printf("  gate check: %s the first time, %s with spare children, %s once kept\n",
                qPrintable(check.text()), qPrintable(warmCheck.text()), qPrintable(kept.text()));
    std::printf("  50 thumbnails at %d px:\n", kThumbWidth);
    std::printf("    in the program's process, no check:     %s%s\n", qPrintable(inProcess.text()),
                qPrintable(ratio(inProcess, mutoolThumbs)));
    std::printf("    in %d children a share each, no check:   %s%s\n", kChildren,
                qPrintable(fourChildren.text()), qPrintable(ratio(fourChildren, mutoolThumbs)));
    std::printf("    the check, then the render children:    %s%s\n", qPrintable(renderers.text()),
                qPrintable(ratio(renderers, mutoolThumbs)));
    std::printf("    the render children beside the check:   %s%s\n", qPrintable(beside.text()),
                qPrintable(ratio(beside, mutoolThumbs)));
    std::printf("    session's first PDF, the check then:    %s%s\n",
                qPrintable(standbyRenderers.text()),
                qPrintable(ratio(standbyRenderers, mutoolThumbs)));
    std::printf("    session's first PDF, beside the check:  %s%s\n",
                qPrintable(standbyBeside.text()), qPrintable(ratio(standbyBeside, mutoolThumbs)));
    std::printf("    with spare children, the check then:    %s%s\n",
                qPrintable(warmRenderers.text()), qPrintable(ratio(warmRenderers, mutoolThumbs)));
    std::printf("    with spare children, beside the check:  %s%s\n", qPrintable(warmBeside.text()),
                qPrintable(ratio(warmBeside, mutoolThumbs)));
    std::printf("    mutool draw -w 144:                     %s\n",
                mutool.isEmpty() ? "not installed" : qPrintable(mutoolThumbs.text()));
    std::printf("    pdftoppm -scale-to 144:                 %s\n",
                pdftoppm.isEmpty() ? "not installed" : qPrintable(popplerThumbs.text()));
    // The ratio here is taken against mutool's own first page, not its thumbnails.
    std::printf("  first page at 150 dpi: the program %s%s, mutool %s, pdftoppm %s\n",
                qPrintable(first.text()), qPrintable(ratio(first, mutoolFirst)),
                qPrintable(mutoolFirst.text()), qPrintable(popplerFirst.text()));
    // Printed again to compare with the load in the title: a large difference means the machine
    // was busy with something during the rounds.
    std::printf("  (load at the end %s)\n", qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char *argv[])
{
    // The scanned document is drawn with QPainter, which needs the GUI part of Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program is also its own child. The exact argument counts, program name included,
    // separate the child calls from a run by hand: 3 for a load, 5 for a share of thumbnails.
    if (args.size() == 3 && args[1] == u"--load"_s)
        return childLoad(args[2]);
    if (args.size() == 5 && args[1] == u"--thumbs"_s)
        return childThumbs(args[2], args[3].toInt(), args[4].toInt());
    // Made after the child branches, so only the parent has a folder; it is removed with its files
    // when main returns.
    QTemporaryDir dir;
    if (!args.contains(u"--thumbs-only"_s))
        hostileFigures(dir.path());
    // An odd number of rounds has a true middle value; with --quick the median, least and most are
    // the same single run.
    const int rounds = args.contains(u"--quick"_s) ? 1 : 7;
    thumbnailFigures(dir.path(), "A 200-page PDF of text", velto::test::plainPdf(200), rounds);
    // The 200 scanned pages are composed while the arguments are evaluated, before any clock in
    // thumbnailFigures starts.
    thumbnailFigures(dir.path(), "A 200-page scanned PDF (a picture a page)", scannedPdf(200),
                     rounds);
    return 0;
}
