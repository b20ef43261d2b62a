// startup_bench: cold start and memory of VeltoOne beside a bare Qt Quick Material window, both
// measured the same way in one run under a private Xvfb.
//
// Each run starts the subject as a new process with a throw-away home and reads two times from its
// log: its first frame (the program writes "velto.startup: splash on screen" when the splash's
// first frame is on screen, the bare window "velto.startup: first frame" at its first frame), and
// its login frame, the line "velto.startup: first frame of the login screen" (the bare window's
// first frame again); the run time of its threads at the login frame is
// its processor time to it, which a loaded machine hardly changes. Three seconds later it
// reads the process's USS (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup), Rss less
// Shared_Dirty (the USS it would have if no other program shared its libraries: on a machine where
// other Qt programs run, USS alone depends on them) and Private_Dirty (the pages it wrote, which
// other Qt programs running beside it do not share away), then ends it. It also counts the frames
// each renders (the preloaded velto-frame-counter writes a line per buffer swap) in the first 1.5 s
// after the start, in the settle time and in the settle time from one second after the login frame
// on: a window that animates nothing renders a handful, not one per vsync. The subjects alternate
// run by run, after one warm-up run each that is not counted (it fills the file cache for both
// alike; the subjects' own files are dropped from the page cache before it, so that a fresh build
// is read back as an installed program is). The program runs against the demo back-end. On a shared
// machine --cpus pins the subjects to a few cpus, and --beside keeps another Qt program running.
// --program-env and --bare-env give one subject variables of its own (the bare window drawn by Qt
// Quick's software renderer beside the program left to its own choice), and --keep-cache keeps each
// subject's cache folder from run to run (the warm-up fills it), where every run otherwise starts
// from an empty one: the program's start with what an earlier start kept (its renderer choice, and
// under OpenGL Mesa's shader cache, which the bare window keeps too) beside its very first start.
// Prints each run, then the medians with the lowest and highest run, the ratios program / bare and
// the load average.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int kFirstFrameTimeoutMs = 60'000;

constexpr qint64 kEarlyFramesMs = 1500;

struct Figures
{
    // The first frame (the program's splash, the bare window's only frame) and the login screen's.
    double firstMs = 0;
    double loginMs = 0;
    // The processor time all its threads had run when the login frame's line came: unlike the
    // start time, it hardly grows when other work on a shared machine delays the subject.
    double cpuMs = 0;
    double ussMb = 0;
    // The USS the process would have if no other program mapped its libraries: every page it
    // maps except those it shares written (with the X server): Rss - Shared_Dirty. On a machine
    // where other Qt programs run, USS alone counts their common libraries out.
    double aloneMb = 0;
    double dirtyMb = 0;
    // Frames rendered in the first 1.5 s after the start, in the settle time, and in the settle
    // time from one second after the login frame on (when entrance motion has long ended).
    double earlyFrames = 0;
    double idleFrames = 0;
    double lateFrames = 0;
};

// Unique memory per mapped file (anonymous mappings by their kind), in KiB: what --mappings lists.
struct Mapping
{
    qint64 ussKb = 0;
    qint64 dirtyKb = 0;
};
using Mappings = std::map<QString, Mapping>;

struct Subject
{
    QString name;
    QString program;
    // The line written at its login screen's first frame (its beginning).
    QByteArray loginLine;
    std::vector<Figures> runs;
    Mappings lastMappings;
    // NAME=VALUE pairs set for this subject alone.
    QStringList environment;
    // The cache folder kept over its runs (--keep-cache), else none: each run gets a fresh one.
    std::shared_ptr<QTemporaryDir> cache;
};

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// A helper process that prints one line on standard output once it is ready (Xvfb's display
// number, the demo back-end's address, the bus address); ended when this object goes.
class Helper
{
public:
    Helper(const QString &program, const QStringList &arguments, const QString &what)
    {
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(10'000))
            fail(what + u" did not start: "_s + m_process.errorString());
        QElapsedTimer timer;
        timer.start();
        while (!m_process.canReadLine()) {
            if (timer.elapsed() > 20'000 || m_process.state() != QProcess::Running)
                fail(what + u" did not report ready"_s);
            m_process.waitForReadyRead(200);
        }
        m_line = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~Helper()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5'000))
            m_process.kill();
        m_process.waitForFinished(5'000);
    }
    Helper(const Helper &) = delete;
    Helper &operator=(const Helper &) = delete;

    [[nodiscard]] const QString &line() const { return m_line; }

private:
    QProcess m_process;
    QString m_line;
};

// The run time of every thread of the process so far, in ms (/proc/PID/task/*/schedstat); threads
// that have ended are missed.
double cpuMsOf(qint64 pid)
{
    double ns = 0;
    const QDir tasks(u"/proc/%1/task"_s.arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + u"/schedstat"_s));
        if (file.open(QIODevice::ReadOnly))
            ns += file.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

struct Memory
{
    double ussMb = 0;
    double aloneMb = 0;
    double dirtyMb = 0;
};

// The process's unique set size in MiB (the pages only it maps) and the written part of it.
std::optional<Memory> memoryOf(qint64 pid)
{
    QFile file(u"/proc/%1/smaps_rollup"_s.arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    qint64 cleanKb = 0;
    qint64 dirtyKb = 0;
    qint64 rssKb = 0;
    qint64 sharedDirtyKb = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const auto kb = [&] {
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
        };
        if (line.startsWith("Private_Clean:"))
            cleanKb += kb();
        else if (line.startsWith("Private_Dirty:"))
            dirtyKb += kb();
        else if (line.startsWith("Rss:"))
            rssKb += kb();
        else if (line.startsWith("Shared_Dirty:"))
            sharedDirtyKb += kb();
    }
    return Memory{static_cast<double>(cleanKb + dirtyKb) / 1024.0,
                  static_cast<double>(rssKb - sharedDirtyKb) / 1024.0,
                  static_cast<double>(dirtyKb) / 1024.0};
}

// The process's unique pages summed per mapped file; "[anon]" for anonymous memory outside heap
// and stacks. Private_Clean counts too: a library's pages that only this process maps are its own.
Mappings mappingsOf(qint64 pid)
{
    Mappings mappings;
    QFile file(u"/proc/%1/smaps"_s.arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return mappings;
    Mapping *current = nullptr;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const int colon = line.indexOf(':');
        const bool field = colon > 0 && !line.left(colon).contains(' ');
        if (!field) {
            // A mapping's header: address perms offset dev inode [path].
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() < 5)
                continue;
            const QString name =
                parts.size() > 5 ? QString::fromUtf8(parts.mid(5).join(' ')) : u"[anon]"_s;
            current = &mappings[name];
            continue;
        }
        if (!current)
            continue;
        const qint64 kb = line.mid(colon + 1).trimmed().split(' ').value(0).toLongLong();
        if (line.startsWith("Private_Clean:")) {
            current->ussKb += kb;
        } else if (line.startsWith("Private_Dirty:")) {
            current->ussKb += kb;
            current->dirtyKb += kb;
        }
    }
    return mappings;
}

// One start of program: the milliseconds to its first frame and its login frame, and its USS
// settle later.
Figures measure(const Subject &subject, const QProcessEnvironment &base, const QString &cpus,
                std::chrono::milliseconds settle, Mappings *mappings)
{
    const QString &program = subject.program;
    QTemporaryDir home; // mode 0700, also good as the runtime folder
    if (!home.isValid())
        fail(u"no temporary folder"_s);
    QProcessEnvironment env = base;
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u".local/share"_s));
    env.insert(u"XDG_CACHE_HOME"_s,
               subject.cache ? subject.cache->path() : home.filePath(u".cache"_s));
    env.insert(u"XDG_RUNTIME_DIR"_s, home.path());
    for (const QString &pair : subject.environment)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));

    QProcess process;
    process.setProcessEnvironment(env);
    // taskset executes the subject in its own process, so the process id stays the subject's.
    if (cpus.isEmpty()) {
        process.setProgram(program);
    } else {
        process.setProgram(u"taskset"_s);
        process.setArguments({u"-c"_s, cpus, program});
    }
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted(10'000))
        fail(program + u" did not start: "_s + process.errorString());

    std::optional<qint64> firstFrameMs;
    std::optional<qint64> loginFrameMs;
    double cpuMs = 0;
    QByteArray log;
    int earlyFrames = 0;
    int idleFrames = 0;
    int lateFrames = 0;
    // Reads the lines written so far: the frames' lines and the scene graph's frame lines.
    const auto readLines = [&] {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine();
            const qint64 now = timer.elapsed();
            if (line.startsWith("velto.bench: frame")) {
                earlyFrames += now <= kEarlyFramesMs ? 1 : 0;
                idleFrames += loginFrameMs ? 1 : 0;
                lateFrames += loginFrameMs && now > *loginFrameMs + 1000 ? 1 : 0;
                continue;
            }
            log += line;
            if (!firstFrameMs && (line.startsWith("velto.startup: splash on screen") ||
                                  line.startsWith("velto.startup: first frame")))
                firstFrameMs = now;
            if (!loginFrameMs && line.startsWith(subject.loginLine)) {
                loginFrameMs = now;
                cpuMs = cpuMsOf(process.processId());
            }
        }
    };
    while (!loginFrameMs) {
        if (timer.elapsed() > kFirstFrameTimeoutMs || process.state() != QProcess::Running) {
            process.kill();
            process.waitForFinished(5'000);
            fail(QFileInfo(program).fileName() + u" wrote no login frame line; its log:\n"_s +
                 QString::fromUtf8(log.right(4000)));
        }
        process.waitForReadyRead(50);
        readLines();
    }
    const qint64 settleEnd = *loginFrameMs + settle.count();
    while (timer.elapsed() < settleEnd && process.state() == QProcess::Running) {
        process.waitForReadyRead(int(std::min<qint64>(50, settleEnd - timer.elapsed())));
        readLines();
    }
    const auto memory = memoryOf(process.processId());
    if (mappings)
        *mappings = mappingsOf(process.processId());
    process.terminate();
    if (!process.waitForFinished(10'000)) {
        process.kill();
        process.waitForFinished(5'000);
    }
    if (!memory)
        fail(program + u" ended before its memory was read"_s);
    return Figures{static_cast<double>(firstFrameMs.value_or(*loginFrameMs)),
                   static_cast<double>(*loginFrameMs),
                   cpuMs,
                   memory->ussMb,
                   memory->aloneMb,
                   memory->dirtyMb,
                   static_cast<double>(earlyFrames),
                   static_cast<double>(idleFrames),
                   static_cast<double>(lateFrames)};
}

void dropFromPageCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr double Figures::*kFields[] = {
    &Figures::firstMs,     &Figures::loginMs,    &Figures::cpuMs,
    &Figures::ussMb,       &Figures::aloneMb,    &Figures::dirtyMb,
    &Figures::earlyFrames, &Figures::idleFrames, &Figures::lateFrames};

// Each field's median, lowest or highest value over the runs.
Figures summary(const std::vector<Figures> &runs, double (*pick)(std::vector<double>))
{
    Figures result;
    for (double Figures::*field : kFields) {
        std::vector<double> values;
        for (const Figures &f : runs)
            values.push_back(f.*field);
        result.*field = pick(values);
    }
    return result;
}

double lowest(std::vector<double> values)
{
    return *std::min_element(values.begin(), values.end());
}

double highest(std::vector<double> values)
{
    return *std::max_element(values.begin(), values.end());
}

void printFigures(const char *label, const Figures &f)
{
    std::printf("%-18s %9.0f %9.0f %9.0f %9.1f %9.1f %9.1f %9.0f %9.0f %9.0f\n", label, f.firstMs,
                f.loginMs, f.cpuMs, f.ussMb, f.aloneMb, f.dirtyMb, f.earlyFrames, f.idleFrames,
                f.lateFrames);
}

// Medians with the lowest and highest run beneath them, then the ratios of the medians.
void printTable(const std::vector<Subject> &subjects)
{
    std::printf("\n%-18s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n", "median of runs", "first ms",
                "login ms", "cpu ms", "USS MB", "alone MB", "dirty MB", "fr <1.5s", "fr settle",
                "fr late");
    std::vector<Figures> figures;
    for (const Subject &s : subjects) {
        figures.push_back(summary(s.runs, median));
        printFigures(qPrintable(s.name), figures.back());
        printFigures("  lowest", summary(s.runs, lowest));
        printFigures("  highest", summary(s.runs, highest));
    }
    const Figures &a = figures[0];
    const Figures &b = figures[1];
    std::printf("%-18s %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n", "ratio program/bare",
                a.firstMs / b.firstMs, a.loginMs / b.loginMs, a.cpuMs / b.cpuMs, a.ussMb / b.ussMb,
                a.aloneMb / b.aloneMb, a.dirtyMb / b.dirtyMb);
}

// The load average as /proc/loadavg has it (1, 5 and 15 minutes): the machine may be shared.
QString loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return u"unknown"_s;
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

// The mappings whose unique memory differs most between the two subjects' last runs, and each
// subject's largest: where the program's extra memory lives.
void printMappings(const std::vector<Subject> &subjects, int rows)
{
    const Mappings &a = subjects[0].lastMappings;
    const Mappings &b = subjects[1].lastMappings;
    struct Row
    {
        QString name;
        Mapping program;
        Mapping bare;
    };
    std::vector<Row> table;
    for (const auto &[name, m] : a)
        table.push_back({name, m, b.count(name) ? b.at(name) : Mapping{}});
    for (const auto &[name, m] : b) {
        if (!a.count(name))
            table.push_back({name, Mapping{}, m});
    }
    std::sort(table.begin(), table.end(), [](const Row &x, const Row &y) {
        return std::max(x.program.ussKb, x.bare.ussKb) > std::max(y.program.ussKb, y.bare.ussKb);
    });
    std::printf("\n%-60s %9s %9s %9s %9s\n", "mapping (last run, MiB)", "USS prog", "USS bare",
                "dirty pr", "dirty ba");
    Mapping onlyProgram;
    int onlyProgramFiles = 0;
    for (const Row &r : table) {
        if (r.name.startsWith(u'/') && !b.count(r.name)) {
            onlyProgram.ussKb += r.program.ussKb;
            onlyProgram.dirtyKb += r.program.dirtyKb;
            ++onlyProgramFiles;
        }
    }
    std::printf("\nfiles only the program maps: %d, USS %.1f MiB, dirty %.1f MiB\n",
                onlyProgramFiles, onlyProgram.ussKb / 1024.0, onlyProgram.dirtyKb / 1024.0);
    for (int i = 0; i < rows && i < static_cast<int>(table.size()); ++i) {
        const Row &r = table[static_cast<std::size_t>(i)];
        std::printf("%-60s %9.1f %9.1f %9.1f %9.1f\n", qPrintable(r.name.right(60)),
                    r.program.ussKb / 1024.0, r.bare.ussKb / 1024.0, r.program.dirtyKb / 1024.0,
                    r.bare.dirtyKb / 1024.0);
    }
}

int run(const QCommandLineParser &parser)
{
    const int runs = parser.value(u"runs"_s).toInt();
    const int warmups = parser.value(u"warmup"_s).toInt();
    const auto settle = std::chrono::milliseconds(parser.value(u"settle-ms"_s).toInt());
    if (runs < 1 || warmups < 0 || settle < 0ms)
        fail(u"--runs must be at least 1, --warmup and --settle-ms not negative"_s);

    // A library written moments ago (a fresh build) still has dirty pages in the page cache, which
    // the kernel counts as the process's Private_Dirty until they are written back.
    ::sync();

    std::vector<Subject> subjects = {
        {u"VeltoOne (login)"_s,
         parser.value(u"program"_s),
         "velto.startup: first frame of the login screen",
         {},
         {},
         parser.values(u"program-env"_s),
         {}},
        {u"bare Qt Quick"_s,
         parser.value(u"bare"_s),
         "velto.startup: first frame",
         {},
         {},
         parser.values(u"bare-env"_s),
         {}},
    };
    for (Subject &s : subjects) {
        for (const QString &pair : s.environment) {
            if (pair.section(u'=', 0, 0).isEmpty() || !pair.contains(u'='))
                fail(u"not NAME=VALUE: "_s + pair);
        }
        if (parser.isSet(u"keep-cache"_s)) {
            s.cache = std::make_shared<QTemporaryDir>();
            if (!s.cache->isValid())
                fail(u"no temporary folder"_s);
        }
        if (!QFileInfo(s.program).isExecutable())
            fail(s.program + u" is not an executable"_s);
        // The linker writes a file in one sweep, and the page cache may keep it in folios of up to
        // 2 MiB: one byte read then maps the whole folio into the process, and a fresh build looks
        // several megabytes larger than an installed program whose files were read back from disk.
        // Dropped here (clean after the sync), they are read back in the warm-up like any library.
        dropFromPageCache(s.program);
        const QDir data(QFileInfo(s.program).dir().filePath(u"data"_s));
        for (const QString &name : data.entryList({u"*.so"_s}, QDir::Files))
            dropFromPageCache(data.filePath(name));
    }

    // -displayfd 1: Xvfb picks a free display and prints its number on standard output.
    const Helper xvfb(u"Xvfb"_s,
                      {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s,
                       u"-nolisten"_s, u"tcp"_s},
                      u"Xvfb"_s);
    const Helper bus(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s},
                     u"dbus-daemon"_s);
    const Helper demo(parser.value(u"demo"_s), {u"--port"_s, u"0"_s}, u"the demo back-end"_s);
    if (!demo.line().startsWith(u"http://127.0.0.1:"_s))
        fail(u"the demo back-end printed no address: "_s + demo.line());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"DISPLAY"_s, u":"_s + xvfb.line());
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, bus.line());
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    env.insert(u"VELTO_API_BASE"_s, demo.line());
    env.insert(u"QT_LOGGING_RULES"_s, u"velto.startup.debug=true"_s);
    env.insert(u"LD_PRELOAD"_s, parser.value(u"frame-counter"_s));
    env.insert(u"QT_MESSAGE_PATTERN"_s, u"%{category}: %{message}"_s);

    // Another Qt program on the same display for the whole run: the libraries both map are then
    // shared, and each subject's USS holds only what is its own.
    std::unique_ptr<QProcess> beside;
    if (const QString program = parser.value(u"beside"_s); !program.isEmpty()) {
        beside = std::make_unique<QProcess>();
        beside->setProcessEnvironment(env);
        beside->setProgram(program);
        beside->setStandardOutputFile(QProcess::nullDevice());
        beside->setStandardErrorFile(QProcess::nullDevice());
        beside->start();
        if (!beside->waitForStarted(10'000))
            fail(program + u" did not start: "_s + beside->errorString());
        // Its libraries are mapped well before a window shows; the first run waits for them.
        beside->waitForFinished(5'000);
        if (beside->state() != QProcess::Running)
            fail(program + u" ended at once"_s);
    }
    const QString cpus = parser.value(u"cpus"_s);

    std::printf("display :%s, demo back-end %s, %d runs after %d warm-up, USS read %lld ms after "
                "the login frame, subjects on cpus %s, beside %s, load average %s\n",
                qPrintable(xvfb.line()), qPrintable(demo.line()), runs, warmups,
                static_cast<long long>(settle.count()),
                qPrintable(cpus.isEmpty() ? u"any"_s : cpus),
                qPrintable(beside ? beside->program() : u"nothing"_s), qPrintable(loadAverage()));
    for (const Subject &s : subjects) {
        std::printf("%s: %s, cache %s\n", qPrintable(s.name),
                    qPrintable(s.environment.isEmpty() ? u"no variables of its own"_s
                                                       : s.environment.join(u' ')),
                    s.cache ? "kept over the runs" : "empty in every run");
    }
    for (int i = -warmups; i < runs; ++i) {
        // Alternating which goes first keeps a drift of the machine from favouring one.
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            Subject &s = subjects[(k + static_cast<std::size_t>(std::max(i, 0))) % subjects.size()];
            const Figures f = measure(s, env, cpus, settle, &s.lastMappings);
            std::printf("%-8s %-17s first %5.0f ms  login %5.0f ms  cpu %5.0f ms  USS %6.1f MB  "
                        "alone %6.1f MB  "
                        "dirty %6.1f MB  frames %3.0f early, %3.0f settle, %3.0f late\n",
                        i < 0 ? "warm-up" : qPrintable(u"run %1"_s.arg(i + 1)), qPrintable(s.name),
                        f.firstMs, f.loginMs, f.cpuMs, f.ussMb, f.aloneMb, f.dirtyMb, f.earlyFrames,
                        f.idleFrames, f.lateFrames);
            std::fflush(stdout);
            if (i >= 0)
                s.runs.push_back(f);
        }
    }
    printTable(subjects);
    std::printf("load average at the end: %s\n", qPrintable(loadAverage()));
    if (beside) {
        beside->terminate();
        if (!beside->waitForFinished(5'000))
            beside->kill();
        beside->waitForFinished(5'000);
    }
    if (const int rows = parser.value(u"mappings"_s).toInt(); rows > 0)
        printMappings(subjects, rows);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Start time to the first frame and the login frame, memory (USS, Private_Dirty) "
        u"and frames rendered of VeltoOne's login screen beside a "
        "bare Qt Quick Material window, under a private Xvfb."_s);
    parser.addHelpOption();
    parser.addOption({u"runs"_s, u"Counted runs of each (median)."_s, u"N"_s, u"5"_s});
    parser.addOption({u"warmup"_s, u"Uncounted runs of each first."_s, u"N"_s, u"1"_s});
    parser.addOption(
        {u"settle-ms"_s, u"Wait after the login frame before reading USS."_s, u"ms"_s, u"3000"_s});
    parser.addOption({u"program"_s, u"VeltoOne."_s, u"path"_s, QString::fromUtf8(VELTO_ONE)});
    parser.addOption(
        {u"bare"_s, u"The bare window."_s, u"path"_s, QString::fromUtf8(VELTO_BARE_WINDOW)});
    parser.addOption(
        {u"demo"_s, u"The demo back-end."_s, u"path"_s, QString::fromUtf8(VELTO_DEMO_BACKEND)});
    parser.addOption({u"frame-counter"_s, u"The library preloaded to count frames."_s, u"path"_s,
                      QString::fromUtf8(VELTO_FRAME_COUNTER)});
    parser.addOption(
        {u"beside"_s, u"Another Qt program kept running during the runs."_s, u"path"_s});
    parser.addOption(
        {u"cpus"_s, u"Run the subjects on these cpus only (taskset -c)."_s, u"list"_s});
    parser.addOption({u"program-env"_s, u"A variable set for the program alone (repeatable)."_s,
                      u"NAME=VALUE"_s});
    parser.addOption({u"bare-env"_s, u"A variable set for the bare window alone (repeatable)."_s,
                      u"NAME=VALUE"_s});
    parser.addOption(
        {u"keep-cache"_s, u"Keep each subject's cache folder over its runs (warm-up fills it)."_s});
    parser.addOption(
        {u"mappings"_s, u"List the N mappings with the most unique memory."_s, u"N"_s, u"0"_s});
    parser.process(app);
    try {
        return run(parser);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
}
