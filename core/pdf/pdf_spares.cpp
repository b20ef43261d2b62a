#include "core/pdf/pdf_spares.h"

#include "core/pdf/pdf_check.h"
#include "core/session_scope.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::core::pdf {
namespace {

// The widest bound of the modes (the check's); a render child narrows it before it reads its
// file, and the check takes its processor bound upon itself.
constexpr rlim_t kChildAddressSpace = rlim_t{1536} << 20;
// After a child was taken, the spares are made up again once the program has been left to its
// file's check and first pages for so long.
constexpr int kRefillMillis = 1500;
// The spares end when no PDF child was asked for so long.
constexpr int kSpareLifeMillis = 10 * 60 * 1000;

void limitPdfChild()
{
    // Runs in the child between fork and exec: system calls only.
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves terabytes of shadow memory up front.
    rlimit space{kChildAddressSpace, kChildAddressSpace};
    setrlimit(RLIMIT_AS, &space);
#endif
    // A child outlives no program that dies without ending it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// A file's check and four children drawing its first pages.
int spareTarget()
{
    return std::clamp(QThread::idealThreadCount(), 2, 4) + 1;
}

void endChild(QProcess *process)
{
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        // Reaped when it has ended, never waited for here.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    } else {
        process->deleteLater();
    }
}

class Spares final : public QObject
{
public:
    Spares()
    {
        m_refill.setSingleShot(true);
        connect(&m_refill, &QTimer::timeout, this, &Spares::refill);
        m_expire.setSingleShot(true);
        connect(&m_expire, &QTimer::timeout, this, &Spares::expire);
        SessionScope::instance().add(u"pdf spares"_s, [this] { stop(); });
    }

    QProcess *take(QObject *parent)
    {
        m_expire.start(kSpareLifeMillis);
        // Restarted by every child taken: a file's first children come in a burst.
        m_refill.start(kRefillMillis);
        while (!m_ready.empty()) {
            QProcess *process = m_ready.back();
            m_ready.pop_back();
            process->disconnect(this);
            if (process->state() == QProcess::NotRunning) {
                process->deleteLater();
                continue;
            }
            process->setParent(parent);
            return process;
        }
        return launch(parent);
    }

    void refill() { fillTo(spareTarget()); }

    // The spares kept for the session's first PDF, whose children's start is most of the cost
    // of its check and first pages.
    void standBy()
    {
        m_standby = true;
        fillTo(spareTarget());
    }

    void fillTo(int target)
    {
        while (static_cast<int>(m_ready.size()) < target) {
            QProcess *process = launch(this);
            if (!process)
                return;
            connect(process, &QProcess::finished, this, [this, process] { lost(process); });
            m_ready.push_back(process);
        }
    }

    void stop()
    {
        m_standby = false;
        trimTo(0);
    }

    // No PDF for a while: the spares end, but for those standing by.
    void expire() { trimTo(m_standby ? spareTarget() : 0); }

    void trimTo(int kept)
    {
        m_refill.stop();
        m_expire.stop();
        while (static_cast<int>(m_ready.size()) > kept) {
            QProcess *process = m_ready.back();
            m_ready.pop_back();
            process->disconnect(this);
            endChild(process);
        }
    }

    [[nodiscard]] int count() const { return static_cast<int>(m_ready.size()); }

private:
    static QProcess *launch(QObject *parent)
    {
        const QString program = checkerProgram();
        if (program.isEmpty())
            return nullptr;
        auto *process = new QProcess(parent);
        process->setProgram(program);
        process->setArguments({u"--serve"_s});
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->setStandardErrorFile(QProcess::nullDevice());
        process->setChildProcessModifier(&limitPdfChild);
        // The children draw nothing on a screen.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        process->setProcessEnvironment(env);
        process->start(QIODevice::ReadWrite);
        return process;
    }

    // A spare that ended by itself (it never does unless killed from outside).
    void lost(QProcess *process)
    {
        std::erase(m_ready, process);
        process->deleteLater();
    }

    std::vector<QProcess *> m_ready;
    bool m_standby = false;
    QTimer m_refill;
    QTimer m_expire;
};

Spares &spares()
{
    // Made on the window's thread at the first child and kept to the end; the children die with
    // the program at the latest.
    static Spares *made = [] {
        auto *pool = new Spares;
        qAddPostRoutine([] { spares().stop(); });
        return pool;
    }();
    return *made;
}

} // namespace

QProcess *startPdfChild(QObject *parent, PdfChildMode mode, const QString &path,
                        const QString &password)
{
    QProcess *process = spares().take(parent);
    if (!process)
        return nullptr;
    // In hex: a file's name may hold any byte but the line's end must stay the line's end.
    const QByteArray line = (mode == PdfChildMode::Check ? "check " : "render ") +
                            QFile::encodeName(path).toHex() + '\n' + password.toUtf8() + '\n';
    process->write(line);
    return process;
}

void stopPdfSpares()
{
    spares().stop();
}

int pdfSpareCount()
{
    return spares().count();
}

void preparePdfSpares()
{
    spares().refill();
}

void standByPdfSpares()
{
    spares().standBy();
}

} // namespace velto::core::pdf
