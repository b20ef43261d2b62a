// velto-demo-backend: one coherent demo world on 127.0.0.1 (its records seeded from the JSON files
// of the data folder, its dates counted from today), so that the program runs against a usable
// demo without the company's servers. Prints the base address.
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_ai.h"
#include "tools/demo_backend/demo_assessment_materi.h"
#include "tools/demo_backend/demo_letters.h"
#include "tools/demo_backend/demo_world.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

int stopPipe[2] = {-1, -1};
volatile std::sig_atomic_t stopping = 0;

void onStopSignal(int signal)
{
    // A second signal, or a shutdown that has not ended 5 s after the first, ends the process
    // as the signal alone would have.
    if (stopping)
        ::_exit(128 + signal);
    stopping = 1;
    ::alarm(5);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(stopPipe[1], &byte, 1);
}

// The walks and scripts/run stop the back-end with a signal. Ended by the signal itself, it would
// leave the super admin's data folder behind in the temporary folder, one a run; quitting the
// event loop instead lets the folder go with the world that owns it.
void quitOnStopSignals(QCoreApplication &app)
{
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    // The PDF service lays out text (stamps, conversions, OCR layers), which needs the font
    // database of a GUI application; the server shows no window, so it draws off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    quitOnStopSignals(app);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Demo back-end for Velto Duz on 127.0.0.1."_s);
    parser.addHelpOption();
    parser.addOption({u"port"_s, u"Port to listen on (0: any free port)."_s, u"N"_s, u"8765"_s});
    parser.addOption({u"data"_s, u"Folder with routes.json, the answers and demo_account.json."_s,
                      u"dir"_s, QString::fromUtf8(VELTO_DEMO_DATA_DIR)});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(u"port"_s).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "velto-demo-backend: --port must be a number from 0 to 65535\n");
        return 2;
    }
    try {
        velto::test::FakeBackend backend;
        velto::demo::installDemo(backend, parser.value(u"data"_s), &velto::demo::installDemoAi);
        // What no area serves is logged apart from the requests, so that a screen asking for
        // something the demo lacks shows in the log as "unserved GET /path" instead of as a
        // screen that merely fails.
        for (const char *method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
            backend.onPrefix(
                method, u"/"_s,
                [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                    std::fprintf(stderr, "unserved %s %s\n", request.method.constData(),
                                 qPrintable(request.path));
                    r.json(404, {{"error", "not found"}});
                });
        }
        // Nothing reads the record of a long demo session; keep memory flat.
        QObject::connect(&backend, &velto::test::FakeBackend::requestReceived, &backend,
                         [&backend](const velto::test::RecordedRequest &request) {
                             std::fprintf(stderr, "%s %s\n", request.method.constData(),
                                          qPrintable(request.path));
                             backend.clearRequests();
                         });
        // The public verification service stands at an address of its own, as the Center web
        // application does.
        velto::test::FakeBackend publicWeb;
        velto::demo::installDemoLettersVerify(publicWeb);
        velto::demo::installDemoAsmVerify(publicWeb);
        QObject::connect(&publicWeb, &velto::test::FakeBackend::requestReceived, &publicWeb,
                         [&publicWeb](const velto::test::RecordedRequest &request) {
                             std::fprintf(stderr, "%s %s\n", request.method.constData(),
                                          qPrintable(request.path));
                             publicWeb.clearRequests();
                         });
        backend.listen(static_cast<quint16>(port));
        publicWeb.listen(0);
        velto::demo::setDemoAsmVerifyBase(publicWeb.address(QString()));
        std::printf("%s\nweb %s\n", qPrintable(backend.baseUrl()), qPrintable(publicWeb.baseUrl()));
        std::fflush(stdout);
        return QGuiApplication::exec();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "velto-demo-backend: %s\n", e.what());
        return 1;
    }
}
