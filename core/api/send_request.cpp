#include "core/api/send_request.h"

#include "core/api/multipart_form.h"

#include <QBuffer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <array>
#include <memory>

namespace velto::core::api {
namespace {

// A request body that can be read from its start once. Qt's HTTP/1 layer sends a request again,
// on a new connection, when the connection it went out on closes before any answer, fresh or
// kept alive: it rewinds the body and writes it once more (now and then twice). For a decision,
// a submission or an upload that is a second request the server may well carry out, sent
// without the caller knowing. A body that refuses to be rewound makes the layer give up with
// ContentReSendError instead, which callers take for "no answer".
//
// The server itself may ask for the body again with a 307 or 308 redirect. Qt rewinds for that
// too, after the answer's head reached the reply, so one rewind is allowed for every answer the
// reply reported, and none without one.
class OnceBody final : public QIODevice
{
public:
    // Reads inner (open for reading, not sequential) and takes it over.
    OnceBody(QIODevice *inner, QObject *parent) : QIODevice(parent), m_inner(inner)
    {
        m_inner->setParent(this);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    void watch(QNetworkReply &reply)
    {
        connect(&reply, &QNetworkReply::metaDataChanged, this, [this, r = &reply] {
            if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
                m_answered = true;
        });
    }

    [[nodiscard]] bool isSequential() const override { return false; }
    [[nodiscard]] qint64 size() const override { return m_inner->size(); }

    bool reset() override
    {
        if (!m_answered || !m_inner->reset())
            return false;
        m_answered = false;
        return QIODevice::seek(0);
    }

    // Moving about is reading again, so only reset() may move back; moving forward is not used.
    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char *data, qint64 maxSize) override { return m_inner->read(data, maxSize); }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_inner;
    bool m_answered = false;
};

} // namespace

bool mayResend(const QByteArray &method)
{
    static constexpr std::array<const char *, 4> kRepeatable{"GET", "HEAD", "OPTIONS", "PUT"};
    return std::any_of(kRepeatable.begin(), kRepeatable.end(),
                       [&](const char *repeatable) { return method == repeatable; });
}

QNetworkReply *sendRequest(QNetworkAccessManager &network, const QNetworkRequest &request,
                           const QByteArray &method, const QByteArray &body)
{
    if (method == "GET" && body.isEmpty())
        return network.get(request);
    if (method == "HEAD")
        return network.head(request);
    if (mayResend(method))
        return network.sendCustomRequest(request, method, body);
    // Also without a body: Qt hands an empty body to the connection all the same and asks it
    // to rewind before a second send, so the refusal holds for a DELETE too.
    auto *buffer = new QBuffer;
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    auto device = std::make_unique<OnceBody>(buffer, nullptr);
    QNetworkRequest sized(request);
    sized.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    QNetworkReply *reply = network.sendCustomRequest(sized, method, device.get());
    device->watch(*reply);
    device.release()->setParent(reply);
    return reply;
}

QNetworkReply *sendForm(QNetworkAccessManager &network, const QNetworkRequest &request,
                        const QByteArray &method, const MultipartForm &form)
{
    // The first part decides for the whole form (a form without parts has no body to hold back).
    OnceBody *guard = nullptr;
    MultipartForm::BodyWrap wrap;
    if (!mayResend(method)) {
        wrap = [&guard](QIODevice *body) {
            // Owned by the form, as the part's own device was.
            guard = new OnceBody(body, body->parent());
            return guard;
        };
    }
    std::unique_ptr<QHttpMultiPart> multipart(form.build(nullptr, wrap));
    QNetworkReply *reply = network.sendCustomRequest(request, method, multipart.get());
    if (guard)
        guard->watch(*reply);
    multipart.release()->setParent(reply);
    return reply;
}

} // namespace velto::core::api
