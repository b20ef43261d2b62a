#include "features/center/marketing/wa/wa_status_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/marketing/wa/wa_records.h"

#include <QLoggingCategory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcWa)

namespace velto::center::wa {
namespace {

// An answer or its failure, so that loads started together are all awaited.
struct WaCaught
{
    Json value;
    std::exception_ptr error;
};

QCoro::Task<WaCaught> waCatch(QCoro::Task<Json> request)
{
    WaCaught caught;
    try {
        caught.value = co_await std::move(request);
    } catch (...) {
        caught.error = std::current_exception();
    }
    co_return caught;
}

QCoro::Task<Json> waNothing()
{
    co_return Json::object();
}

} // namespace

WaStatusTabState::WaStatusTabState(QObject *parent)
    : WaStatusTabState(CenterApi::instance(), parent)
{}

WaStatusTabState::WaStatusTabState(CenterApi &api, QObject *parent)
    : WaTabState(api, parent), m_answer(Json::object())
{
    reload();
}

QVariantMap WaStatusTabState::stats() const
{
    return statsView(core::memberOf(m_answer, "stats"));
}

QString WaStatusTabState::sessionName() const
{
    return fmt::s(
        core::memberOf(core::memberOf(core::memberOf(m_answer, "status"), "session"), "name"));
}

QString WaStatusTabState::sessionStatus() const
{
    return fmt::s(
        core::memberOf(core::memberOf(core::memberOf(m_answer, "status"), "session"), "status"));
}

bool WaStatusTabState::isWorking() const
{
    return wa::isWorking(sessionStatus());
}

QString WaStatusTabState::qrText() const
{
    return m_qrImage.isEmpty() ? m_qr.value_or(QString()) : QString();
}

QString WaStatusTabState::phone() const
{
    return fmt::s(core::memberOf(core::memberOf(m_answer, "phone"), "phone"));
}

QCoro::Task<Json> WaStatusTabState::fetch()
{
    CenterApi &api = m_api;
    auto stats = waCatch(api.obj(u"/wa/stats"_s));
    auto status = waCatch(isManager() ? api.obj(u"/wa/status"_s) : waNothing());
    auto phone = waCatch(api.obj(u"/wa/phone"_s));
    const WaCaught gotStats = co_await std::move(stats);
    const WaCaught gotStatus = co_await std::move(status);
    const WaCaught gotPhone = co_await std::move(phone);
    if (gotStats.error)
        std::rethrow_exception(gotStats.error);
    if (gotStatus.error)
        std::rethrow_exception(gotStatus.error);
    // The number is a convenience: without it the tab still shows, with no number set.
    co_return Json{{"stats", gotStats.value},
                   {"status", gotStatus.value},
                   {"phone", gotPhone.error ? Json::object() : gotPhone.value}};
}

void WaStatusTabState::apply(Json answer)
{
    m_answer = std::move(answer);
}

void WaStatusTabState::setQr(std::optional<QString> qr)
{
    m_qr = std::move(qr);
    m_qrImage = m_qr && m_qr->startsWith(u"data:"_s) ? qrImageUrl(*m_qr) : QString();
    if (m_qr && m_qr->startsWith(u"data:"_s) && m_qrImage.isEmpty()) {
        // A picture that cannot be drawn is not shown as its text either.
        m_qr = QString();
        Q_EMIT toast(u"QR tidak dapat ditampilkan."_s, true);
    }
    Q_EMIT qrChanged();
}

void WaStatusTabState::start()
{
    CenterApi &api = m_api;
    QPointer<WaStatusTabState> self(this);
    act(
        [&api]() -> QCoro::Task<> {
            const QString path = u"/wa/session/start"_s;
            const Json empty = Json::object();
            co_await api.post(path, empty);
        },
        u"Sesi dimulai"_s,
        [self] {
            self->reload();
            self->loadQr();
        });
}

void WaStatusTabState::stop()
{
    CenterApi &api = m_api;
    QPointer<WaStatusTabState> self(this);
    act(
        [&api]() -> QCoro::Task<> {
            const QString path = u"/wa/session/stop"_s;
            const Json empty = Json::object();
            co_await api.post(path, empty);
        },
        u"Sesi dihentikan"_s,
        [self] {
            self->reload();
            self->setQr(std::nullopt);
        });
}

void WaStatusTabState::loadQr()
{
    core::detach(fetchQr(), lcWa(), "wa qr");
}

QCoro::Task<> WaStatusTabState::fetchQr()
{
    QPointer<WaStatusTabState> self(this);
    try {
        const QString path = u"/wa/qr"_s;
        const Json answer = co_await m_api.obj(path);
        if (self)
            self->setQr(fmt::s(core::memberOf(answer, "qr")));
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
}

void WaStatusTabState::savePhone(const QString &text)
{
    CenterApi &api = m_api;
    const std::optional<QString> number = fmt::nn(Json(core::utf8(text)));
    const Json body{{"phone", number ? Json(core::utf8(*number)) : Json()}};
    QPointer<WaStatusTabState> self(this);
    act(
        [&api, body]() -> QCoro::Task<> {
            const QString path = u"/wa/phone"_s;
            co_await api.put(path, body);
        },
        u"Nomor disimpan"_s, [self] { self->reload(); });
}

} // namespace velto::center::wa

#include "moc_wa_status_state.cpp"
