#include "features/center/marketing/wa/wa_send_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcWa)

namespace velto::center::wa {

WaSendTabState::WaSendTabState(QObject *parent) : WaSendTabState(CenterApi::instance(), parent) {}

WaSendTabState::WaSendTabState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

void WaSendTabState::setPhone(const QString &phone)
{
    if (phone == m_phone)
        return;
    m_phone = phone;
    Q_EMIT changed();
}

void WaSendTabState::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT changed();
}

void WaSendTabState::send()
{
    if (m_busy)
        return;
    const QString phone = m_phone.trimmed();
    const QString message = m_message.trimmed();
    if (phone.isEmpty() || message.isEmpty()) {
        Q_EMIT toast(u"Nomor dan pesan wajib diisi."_s, true);
        return;
    }
    m_busy = true;
    Q_EMIT changed();
    core::detach(runSend(phone, message), lcWa(), "wa send");
}

QCoro::Task<> WaSendTabState::runSend(QString phone, QString message)
{
    QPointer<WaSendTabState> self(this);
    CenterApi &api = m_api;
    const Json body{{"phone", core::utf8(phone)}, {"message", core::utf8(message)}};
    const Toast report = [self](const QString &text, bool bad) {
        if (self)
            Q_EMIT self->toast(text, bad);
    };
    const std::function<QCoro::Task<>()> action = [&api, body]() -> QCoro::Task<> {
        const QString path = u"/wa/send"_s;
        co_await api.post(path, body);
    };
    const std::optional<QString> said = u"Pesan masuk antrean kirim"_s;
    const QPointer<QObject> screen(this);
    const bool sent = co_await runAction(screen, action, said, report);
    if (!self)
        co_return;
    m_busy = false;
    if (sent)
        m_message.clear();
    Q_EMIT changed();
}

SearchPickerState *WaSendTabState::directory()
{
    delete m_picker;
    QPointer<WaSendTabState> self(this);
    m_picker =
        new SearchPickerState(pickers::employee(m_api, u"Pilih karyawan"_s, false, true, QString(),
                                                [self](const QString &text) {
                                                    if (self)
                                                        Q_EMIT self->toast(text, true);
                                                }),
                              this);
    return m_picker;
}

void WaSendTabState::choose(const QVariantMap &item)
{
    const PickItem picked = SearchPickerState::fromMap(item);
    if (picked.id.isEmpty())
        return;
    const QString phone = picked.raw.value(u"phone"_s).toString().trimmed();
    if (phone.isEmpty()) {
        Q_EMIT toast(picked.name + u" belum punya nomor."_s, true);
        return;
    }
    setPhone(phone);
}

} // namespace velto::center::wa

#include "moc_wa_send_state.cpp"
