#include "core/pdf/pdf_render.h"

#include "core/pdf/pdf_check.h"
#include "core/pdf/pdf_spares.h"
#include "core/session_scope.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QLoggingCategory>
#include <QProcess>
#include <QPromise>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::core::pdf {
namespace {

Q_LOGGING_CATEGORY(lcPdfRender, "velto.pdf.render")

// A child with nothing to draw for so long ends.
constexpr int kIdleMillis = 15000;
// The answer's head: status, width, height.
constexpr qsizetype kHeadBytes = 3 * sizeof(std::int32_t);
constexpr std::int32_t kDrawn = 0;
constexpr std::int32_t kUnreadable = 3;
constexpr std::int32_t kText = 4;
// A page's text: its characters (UTF-16) and a box each (four 32-bit floats), at most a million.
constexpr qsizetype kCharBytes = 2 + 4 * sizeof(float);
constexpr qsizetype kMaxTextBytes = qsizetype{1 << 20} * kCharBytes;
// The children started on a file before its first page is asked.
constexpr int kWarmRenderers = 4;
// A page taking longer than this makes room for one more child of its file.
constexpr qint64 kSlowPageMillis = 15;
// The requests a child holds at once: the one it draws, and two more behind a page that draws in
// a moment, which it starts on as soon as it has sent the one before instead of waiting for the
// program to read that and ask again (on a busy machine the program may take longer to be let
// run than a small page takes to draw).
constexpr std::size_t kInFlight = 3;

int maxRenderers()
{
    // Each child draws one page at a time; more than a few would only crowd the machine.
    return std::clamp(QThread::idealThreadCount(), 2, 6);
}

// The file as it is now: a page refused once stays refused until the file changes.
QString fileStamp(const QFileInfo &info)
{
    return info.canonicalFilePath() + u'\n' + QString::number(info.size()) + u'\n' +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

struct Request
{
    QString path;
    QString password;
    QString stamp;
    int page = 0;
    int width = 0;
    int maxHeight = 0;
    int turns = 0;
    // The page's text is asked instead of its picture.
    bool text = false;
    PdfPageWanted wanted;
    QPromise<PdfPageImage> promise;
    QPromise<PdfPageText> textPromise;
    // A page refused for its text is not refused for its picture, nor the other way round.
    [[nodiscard]] int refusalKey() const { return text ? -1 - page : page; }
};

// The processor time the child used so far, in milliseconds; -1 when it cannot be read.
qint64 childCpuMillis(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the command's name in parentheses: state is field 3, user and system time 14 and 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    static const long ticks = sysconf(_SC_CLK_TCK);
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / std::max(ticks, 1L);
}

// An answer as it comes in: its head, then its payload read straight into the page's picture or
// the text's bytes.
struct Answer
{
    std::int32_t head[3] = {};
    qsizetype headRead = 0;
    QImage image;
    QByteArray text;
    qsizetype payloadRead = 0;
    qsizetype payloadSize = 0;
    [[nodiscard]] char *payload()
    {
        return image.isNull() ? text.data() : reinterpret_cast<char *>(image.bits());
    }
};

struct Worker
{
    QProcess *process = nullptr;
    QString path;
    QString password;
    // The requests sent, in the order the child answers them; the first is the page it draws,
    // on whose clock the bounds run.
    std::deque<std::shared_ptr<Request>> inFlight;
    [[nodiscard]] bool busy() const { return !inFlight.empty(); }
    Answer answer;
    QTimer pageTimer;
    // Since the page was asked, and the child's processor time then.
    QElapsedTimer pageClock;
    qint64 pageCpuStart = 0;
    QElapsedTimer idle;
};

class RenderPool final : public QObject
{
public:
    RenderPool()
    {
        m_spawnTimer.setSingleShot(true);
        connect(&m_spawnTimer, &QTimer::timeout, this, &RenderPool::pump);
        m_reaper.setInterval(kIdleMillis / 3);
        connect(&m_reaper, &QTimer::timeout, this, &RenderPool::reapIdle);
        // The refused pages name the user's files.
        SessionScope::instance().add(u"pdf renderers"_s, [this] { stop(); });
    }
    ~RenderPool() override { stop(); }

    void add(std::shared_ptr<Request> request)
    {
        if (m_refused.contains(request->stamp, request->refusalKey())) {
            finish(*request, {{}, u"refused before"_s, true});
            return;
        }
        m_queue.push_back(std::move(request));
        pump();
    }

    void stop()
    {
        while (!m_workers.empty())
            retire(m_workers.back().get(), u"stopped"_s);
        for (const auto &request : m_queue)
            finish(*request, {{}, u"stopped"_s, false});
        m_queue.clear();
        m_refused.clear();
        m_reaper.stop();
        m_spawnTimer.stop();
    }

    [[nodiscard]] int count() const { return static_cast<int>(m_workers.size()); }

    void warm(const QString &path, const QString &password)
    {
        int ready = 0;
        for (const auto &worker : m_workers)
            ready += worker->path == path && worker->password == password ? 1 : 0;
        while (ready < kWarmRenderers && count() < maxRenderers()) {
            if (!start(path, password))
                return;
            ++ready;
        }
    }

    void stopIdleOf(const QString &path)
    {
        for (std::size_t i = m_workers.size(); i-- > 0;) {
            Worker *worker = m_workers[i].get();
            if (!worker->busy() && worker->path == path)
                retire(worker, u"refused file"_s);
        }
    }

private:
    static void finish(Request &request, PdfPageImage result)
    {
        if (request.text) {
            PdfPageText failed;
            failed.failure = std::move(result.failure);
            failed.refused = result.refused;
            failed.unreadable = result.unreadable;
            finishText(request, std::move(failed));
            return;
        }
        request.promise.addResult(std::move(result));
        request.promise.finish();
    }

    static void finishText(Request &request, PdfPageText result)
    {
        request.textPromise.addResult(std::move(result));
        request.textPromise.finish();
    }

    void pump()
    {
        while (!m_queue.empty()) {
            // The newest request first: the page the user looks at now.
            std::shared_ptr<Request> request = m_queue.back();
            if (request->wanted && !request->wanted()) {
                m_queue.pop_back();
                finish(*request, {{}, u"not wanted"_s, false});
                continue;
            }
            if (m_refused.contains(request->stamp, request->refusalKey())) {
                m_queue.pop_back();
                finish(*request, {{}, u"refused before"_s, true});
                continue;
            }
            Worker *worker = idleWorkerFor(*request);
            if (!worker && m_noChecker) {
                // Nothing can draw the pages: they fail now rather than wait for ever.
                for (const auto &waiting : m_queue)
                    finish(*waiting, {{}, u"no checker"_s, false});
                m_queue.clear();
                m_noChecker = false;
                return;
            }
            if (!worker)
                return;
            m_queue.pop_back();
            send(worker, std::move(request));
        }
    }

    // An idle child of the request's file; else a new one while there is room (in place of an
    // idle child of another file if need be), but only once the file's children have all been on
    // their pages for a while: pages that draw in a moment are drawn sooner by the children
    // already running than by one still to start. None while every child is busy.
    Worker *idleWorkerFor(const Request &request)
    {
        Worker *other = nullptr;
        Worker *behind = nullptr;
        qint64 freshest = -1;
        for (const auto &worker : m_workers) {
            const bool mine = worker->path == request.path && worker->password == request.password;
            if (mine && !worker->busy())
                return worker.get();
            if (mine) {
                const qint64 on = worker->pageClock.elapsed();
                freshest = freshest < 0 ? on : std::min(freshest, on);
                if (!behind && worker->inFlight.size() < kInFlight && on < kSlowPageMillis)
                    behind = worker.get();
            } else if (!worker->busy()) {
                other = worker.get();
            }
        }
        if (behind)
            return behind;
        if (count() >= maxRenderers() && !other)
            return nullptr;
        if (freshest >= 0 && freshest < kSlowPageMillis) {
            m_spawnTimer.start(static_cast<int>(kSlowPageMillis - freshest));
            return nullptr;
        }
        if (count() >= maxRenderers())
            retire(other, u"another file"_s);
        return start(request.path, request.password);
    }

    Worker *start(const QString &path, const QString &password)
    {
        QProcess *process = startPdfChild(this, PdfChildMode::Render, path, password);
        if (!process) {
            m_noChecker = true;
            return nullptr;
        }
        auto owned = std::make_unique<Worker>();
        Worker *worker = owned.get();
        worker->path = path;
        worker->password = password;
        worker->process = process;
        worker->pageTimer.setSingleShot(true);
        connect(&worker->pageTimer, &QTimer::timeout, this, [this, worker] { overtime(worker); });
        connect(process, &QProcess::readyReadStandardOutput, this,
                [this, worker] { read(worker); });
        connect(process, &QProcess::finished, this,
                [this, worker] { failed(worker, u"render child ended"_s); });
        connect(process, &QProcess::errorOccurred, this, [this, worker](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart || e == QProcess::Crashed)
                failed(worker, u"render child failed"_s);
        });
        worker->idle.start();
        m_workers.push_back(std::move(owned));
        if (!m_reaper.isActive())
            m_reaper.start();
        return worker;
    }

    void send(Worker *worker, std::shared_ptr<Request> request)
    {
        if (request->text)
            worker->process->write("text " + QByteArray::number(request->page) + '\n');
        else
            worker->process->write(QByteArray::number(request->page) + ' ' +
                                   QByteArray::number(request->width) + ' ' +
                                   QByteArray::number(request->maxHeight) + ' ' +
                                   QByteArray::number(request->turns) + '\n');
        worker->inFlight.push_back(std::move(request));
        if (worker->inFlight.size() == 1)
            startClock(worker);
    }

    // The bounds of the page the child draws now start.
    static void startClock(Worker *worker)
    {
        worker->pageClock.start();
        worker->pageCpuStart = std::max<qint64>(0, childCpuMillis(worker->process->processId()));
        worker->pageTimer.start(kPdfPageMillis);
    }

    // The page's time is up on the clock: the child goes when it used its processor time on it
    // (or the clock's own bound is reached); a child that a loaded machine let run less gets the
    // rest of its time.
    void overtime(Worker *worker)
    {
        const qint64 cpu = childCpuMillis(worker->process->processId());
        const qint64 used = cpu < 0 ? kPdfPageMillis : cpu - worker->pageCpuStart;
        const qint64 wall = worker->pageClock.elapsed();
        if (used >= kPdfPageMillis - 50 || wall >= kPdfPageWallMillis) {
            failed(worker, u"time limit"_s);
            return;
        }
        const qint64 rest = std::min<qint64>(kPdfPageMillis - used, kPdfPageWallMillis - wall);
        worker->pageTimer.start(static_cast<int>(std::max<qint64>(rest, 50)));
    }

    void read(Worker *worker)
    {
        QProcess *process = worker->process;
        while (process->bytesAvailable() > 0) {
            if (!worker->busy()) {
                failed(worker, u"unasked answer"_s);
                return;
            }
            Answer &answer = worker->answer;
            if (answer.headRead < kHeadBytes) {
                const qint64 got =
                    process->read(reinterpret_cast<char *>(answer.head) + answer.headRead,
                                  kHeadBytes - answer.headRead);
                if (got <= 0)
                    return;
                answer.headRead += got;
                if (answer.headRead < kHeadBytes)
                    continue;
                if (!beginPayload(worker))
                    return;
            }
            if (answer.payloadRead < answer.payloadSize) {
                const qint64 got = process->read(answer.payload() + answer.payloadRead,
                                                 answer.payloadSize - answer.payloadRead);
                if (got <= 0)
                    return;
                answer.payloadRead += got;
                if (answer.payloadRead < answer.payloadSize)
                    continue;
            }
            if (!complete(worker))
                return;
        }
    }

    // The head is in: checked against the request, and room made for what follows. False when
    // the child went for its answer.
    bool beginPayload(Worker *worker)
    {
        Answer &answer = worker->answer;
        const auto [status, width, height] = answer.head;
        const Request &request = *worker->inFlight.front();
        if (status == kDrawn &&
            (request.text || width != request.width || height <= 0 || height > request.maxHeight)) {
            failed(worker, u"wrong answer"_s);
            return false;
        }
        if (status == kText &&
            (!request.text || width < 0 || width > kMaxTextBytes || width % kCharBytes != 0)) {
            failed(worker, u"wrong answer"_s);
            return false;
        }
        if (status == kDrawn) {
            answer.image = QImage(width, height, QImage::Format_RGB32);
            if (answer.image.isNull() || answer.image.bytesPerLine() != qsizetype{width} * 4) {
                failed(worker, u"no memory for the page"_s);
                return false;
            }
            answer.payloadSize = qsizetype{width} * height * 4;
        } else if (status == kText) {
            answer.text.resize(width);
            answer.payloadSize = width;
        }
        return true;
    }

    // The answer is in whole: its request is answered and the child given its next. False when
    // the child is gone meanwhile.
    bool complete(Worker *worker)
    {
        Answer answer = std::exchange(worker->answer, {});
        // The next answer's start may have come with this one's end, but only when asked for.
        if (worker->process->bytesAvailable() > 0 && worker->inFlight.size() < 2) {
            failed(worker, u"unasked answer"_s);
            return false;
        }
        const std::int32_t status = answer.head[0];
        const std::shared_ptr<Request> done = next(worker);
        if (status == kText) {
            finishText(*done, decodeText(answer.text));
        } else {
            PdfPageImage result;
            if (status == kDrawn) {
                result.image = std::move(answer.image);
            } else {
                result.failure = u"not drawn (%1)"_s.arg(status);
                result.unreadable = status == kUnreadable;
            }
            finish(*done, std::move(result));
        }
        pump();
        // The pump may have let the child go for another file's.
        return std::any_of(m_workers.begin(), m_workers.end(),
                           [worker](const auto &w) { return w.get() == worker; });
    }

    // The first request is answered: the child is on the next one now, whose bounds start.
    static std::shared_ptr<Request> next(Worker *worker)
    {
        worker->pageTimer.stop();
        std::shared_ptr<Request> done = std::move(worker->inFlight.front());
        worker->inFlight.pop_front();
        worker->idle.restart();
        if (worker->busy())
            startClock(worker);
        return done;
    }

    static PdfPageText decodeText(const QByteArray &payload)
    {
        PdfPageText out;
        out.read = true;
        const qsizetype count = payload.size() / kCharBytes;
        out.text = QString(reinterpret_cast<const QChar *>(payload.constData()), count);
        const char *boxes = payload.constData() + 2 * count;
        out.boxes.reserve(static_cast<std::size_t>(count));
        for (qsizetype i = 0; i < count; ++i) {
            float edges[4];
            std::memcpy(edges, boxes + i * 4 * qsizetype{sizeof(float)}, sizeof edges);
            const QRectF box(QPointF(edges[0], edges[1]), QPointF(edges[2], edges[3]));
            out.boxes.push_back(
                edges[0] == 0 && edges[1] == 0 && edges[2] == 0 && edges[3] == 0 ? QRectF() : box);
        }
        return out;
    }

    // The child overran its page's time, died, or said something unasked: it goes, and the page
    // it was drawing is refused.
    void failed(Worker *worker, const QString &why)
    {
        const std::shared_ptr<Request> request =
            worker->busy() ? worker->inFlight.front() : nullptr;
        if (request) {
            qCWarning(lcPdfRender) << "page" << request->page << "refused:" << why;
            m_refused.insert(request->stamp, request->refusalKey());
        }
        // The requests behind it are asked again of another child.
        for (std::size_t i = worker->inFlight.size(); i-- > 1;)
            m_queue.push_front(worker->inFlight[i]);
        worker->inFlight.clear();
        retire(worker, why);
        if (request)
            finish(*request, {{}, why, true});
        // Posted: this may run inside the dying child's own signal.
        QTimer::singleShot(0, this, [this] { pump(); });
    }

    void retire(Worker *worker, const QString &why)
    {
        const auto it = std::find_if(m_workers.begin(), m_workers.end(),
                                     [worker](const auto &w) { return w.get() == worker; });
        if (it == m_workers.end())
            return;
        std::unique_ptr<Worker> gone = std::move(*it);
        m_workers.erase(it);
        gone->pageTimer.stop();
        QProcess *process = gone->process;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            // Reaped when it has ended, never waited for here.
            connect(process, &QProcess::finished, process, &QObject::deleteLater);
        } else {
            process->deleteLater();
        }
        if (why == u"stopped"_s)
            for (const auto &request : gone->inFlight)
                finish(*request, {{}, why, false});
        // Its timer may be the one whose signal runs now: it goes once that has returned.
        std::shared_ptr<Worker> later(std::move(gone));
        QTimer::singleShot(0, this, [later] {});
    }

    void reapIdle()
    {
        for (std::size_t i = m_workers.size(); i-- > 0;) {
            Worker *worker = m_workers[i].get();
            if (!worker->busy() && worker->idle.elapsed() > kIdleMillis)
                retire(worker, u"idle"_s);
        }
        if (m_workers.empty())
            m_reaper.stop();
    }

    std::vector<std::unique_ptr<Worker>> m_workers;
    std::deque<std::shared_ptr<Request>> m_queue;
    QMultiHash<QString, int> m_refused;
    QTimer m_reaper;
    QTimer m_spawnTimer;
    bool m_noChecker = false;
};

RenderPool &renderPool()
{
    // Made on the window's thread at the first page and kept to the end; the children end with
    // the program at the latest (they die with it).
    static RenderPool *pool = [] {
        auto *made = new RenderPool;
        qAddPostRoutine([] { renderPool().stop(); });
        return made;
    }();
    return *pool;
}

} // namespace

QCoro::Task<PdfPageImage> renderPdfPage(QString path, int page, int width, int maxHeight,
                                        QString password, PdfPageWanted wanted, int quarterTurns)
{
    if (width <= 0 || maxHeight <= 0 || page < 0)
        co_return PdfPageImage{{}, u"no size"_s, false};
    auto request = std::make_shared<Request>();
    // One look at the file for both (a page is asked for often, by the dozen at once).
    const QFileInfo info(path);
    request->stamp = fileStamp(info);
    request->path = info.canonicalFilePath();
    if (request->path.isEmpty())
        co_return PdfPageImage{{}, u"no such file"_s, false, true};
    request->password = std::move(password);
    request->page = page;
    request->width = width;
    request->maxHeight = maxHeight;
    request->turns = ((quarterTurns % 4) + 4) % 4;
    request->wanted = std::move(wanted);
    QFuture<PdfPageImage> future = request->promise.future();
    request->promise.start();
    renderPool().add(std::move(request));
    co_return co_await future;
}

QCoro::Task<PdfPageText> readPdfPageText(QString path, int page, QString password,
                                         PdfPageWanted wanted)
{
    PdfPageText none;
    if (page < 0) {
        none.failure = u"no such page"_s;
        co_return none;
    }
    auto request = std::make_shared<Request>();
    // One look at the file for both (a page is asked for often, by the dozen at once).
    const QFileInfo info(path);
    request->stamp = fileStamp(info);
    request->path = info.canonicalFilePath();
    if (request->path.isEmpty()) {
        none.failure = u"no such file"_s;
        none.unreadable = true;
        co_return none;
    }
    request->password = std::move(password);
    request->page = page;
    request->text = true;
    request->wanted = std::move(wanted);
    QFuture<PdfPageText> future = request->textPromise.future();
    request->textPromise.start();
    renderPool().add(std::move(request));
    co_return co_await future;
}

void warmPdfRenderers(const QString &path, const QString &password)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        renderPool().warm(canonical, password);
}

void stopPdfRenderersOf(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        renderPool().stopIdleOf(canonical);
}

void stopPdfRenderers()
{
    renderPool().stop();
    stopPdfSpares();
}

int pdfRendererCount()
{
    return renderPool().count();
}

} // namespace velto::core::pdf
