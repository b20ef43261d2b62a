#include "tools/demo_backend/demo_update.h"

#include "tests/support/fake_backend.h"

#include <QCryptographicHash>
#include <QUrlQuery>

#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::demo {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

const QString kInstallerPath = u"/files/VeltoOne-Setup-latest.exe"_s;
constexpr qint64 kPiece = 64 * 1024;

// A 4 MB stand-in for the installer: fixed bytes, so its SHA-256 stays the same across runs.
QByteArray installerBytes()
{
    QByteArray body;
    body.reserve(4 * 1024 * 1024);
    quint32 seed = 0x5eed1234;
    while (body.size() < 4 * 1024 * 1024) {
        seed = seed * 1664525u + 1013904223u;
        body.append(static_cast<char>(seed >> 24));
    }
    return body;
}

// Sends body from at in pieces, one every 40 ms (a download that takes a few seconds). With
// cutAt at or above 0 the connection drops once that many bytes of body have gone out.
void trickle(Responder r, std::shared_ptr<const QByteArray> body, qint64 at, qint64 cutAt)
{
    if (!r.isOpen())
        return;
    if (cutAt >= 0 && at >= cutAt) {
        r.drop();
        return;
    }
    if (at >= body->size()) {
        r.end();
        return;
    }
    r.write(body->mid(at, kPiece));
    r.after(40ms, [body, at, cutAt](Responder next) { trickle(next, body, at + kPiece, cutAt); });
}

} // namespace

void installDemoUpdate(test::FakeBackend &backend)
{
    const QString mode = qEnvironmentVariable("VELTO_DEMO_UPDATE").trimmed().toLower();
    // VELTO_DEMO_UPDATE_CUT=once: the first download loses its connection halfway, so the
    // client's pause and its resume from the part file can be watched.
    auto cutPending = std::make_shared<bool>(
        qEnvironmentVariable("VELTO_DEMO_UPDATE_CUT").trimmed().toLower() == u"once"_s);
    const auto body = std::make_shared<const QByteArray>(installerBytes());
    const QByteArray sha = QCryptographicHash::hash(*body, QCryptographicHash::Sha256).toHex();
    const QByteArray tag = '"' + sha + '"';
    test::FakeBackend *server = &backend;

    backend.on("GET", u"/app/latest"_s, [=](const RecordedRequest &request, Responder r) {
        // The address is known once the server listens.
        const std::string address = (server->baseUrl() + kInstallerPath).toStdString();
        const qint64 installed = request.query.queryItemValue(u"build"_s).toLongLong();
        const bool offered = mode == u"optional"_s || mode == u"mandatory"_s;
        if (!offered) {
            r.json(200, {{"update", false},
                         {"mandatory", false},
                         {"latest", {{"version", "1.0.0"}, {"buildNumber", installed}}},
                         {"changes", Json::array()}});
            return;
        }
        r.json(200, {{"update", true},
                     {"mandatory", mode == u"mandatory"_s},
                     {"latest",
                      {{"version", "1.1.0"},
                       {"buildNumber", installed + 1},
                       {"sha256", sha.toStdString()},
                       {"size", body->size()},
                       {"downloadUrl", address},
                       {"notes", "- Unduhan pembaruan dilanjutkan bila terputus\n"
                                 "- Perbaikan dan peningkatan stabilitas"}}},
                     {"changes", Json::array()}});
    });

    // Range requests: the tail from the asked offset while If-Range still names this file (else
    // the whole file), 416 past the end, 412 when If-Match names another file.
    backend.on("GET", kInstallerPath, [=](const RecordedRequest &request, Responder r) {
        const QByteArray match = request.header("if-match");
        if (!match.isEmpty() && match != tag && match != "*")
            return r.bytes(412, {});
        const QByteArray range = request.header("range");
        const QByteArray ifRange = request.header("if-range");
        qint64 from = 0;
        int status = 200;
        if (range.startsWith("bytes=") && (ifRange.isEmpty() || ifRange == tag)) {
            bool ok = false;
            from = range.mid(6, range.indexOf('-') - 6).toLongLong(&ok);
            if (!ok || from < 0)
                from = 0;
            if (from >= body->size()) {
                r.addHeader("content-range", "bytes */" + QByteArray::number(body->size()));
                return r.bytes(416, {});
            }
            status = from > 0 ? 206 : 200;
        }
        r.addHeader("etag", tag);
        r.addHeader("accept-ranges", "bytes");
        r.addHeader("content-length", QByteArray::number(body->size() - from));
        if (status == 206)
            r.addHeader("content-range", "bytes " + QByteArray::number(from) + "-" +
                                             QByteArray::number(body->size() - 1) + "/" +
                                             QByteArray::number(body->size()));
        r.startStream(status, "application/octet-stream", false);
        qint64 cutAt = -1;
        if (*cutPending && from < body->size() / 2) {
            *cutPending = false;
            cutAt = body->size() / 2 - from;
        }
        // A resumed download is told in the request log, beside the request itself.
        if (status == 206)
            std::fprintf(stderr, "range GET %s from %lld\n", qPrintable(kInstallerPath),
                         static_cast<long long>(from));
        trickle(r, std::make_shared<const QByteArray>(body->mid(from)), 0, cutAt);
    });
}

} // namespace velto::demo
