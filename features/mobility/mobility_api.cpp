#include "features/mobility/mobility_api.h"

#include "core/api/vov_oda.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

MobilityApi *g_mobilityInstance = nullptr;

core::Json mobilityMapOf(const core::Json &value)
{
    return value.is_object() ? value : core::Json::object();
}

std::vector<core::Json> mobilityListOf(const core::Json &value)
{
    std::vector<core::Json> out;
    if (!value.is_array())
        return out;
    for (const core::Json &item : value) {
        if (item.is_object())
            out.push_back(item);
    }
    return out;
}

// A trip id from the server stays one path segment whatever it holds.
QString mobilityTripPath(const QString &id)
{
    return u"/mobility/trips/"_s + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace

MobilityApi &MobilityApi::instance()
{
    if (g_mobilityInstance)
        return *g_mobilityInstance;
    static MobilityApi api(core::VovOda::instance());
    return api;
}

void MobilityApi::setInstance(MobilityApi *api)
{
    g_mobilityInstance = api;
}

QCoro::Task<std::vector<core::Json>> MobilityApi::trips(QString status)
{
    QUrlQuery query;
    query.addQueryItem(u"scope"_s, u"mine"_s);
    if (!status.isEmpty())
        query.addQueryItem(u"status"_s, status);
    query.addQueryItem(u"offset"_s, u"0"_s);
    query.addQueryItem(u"limit"_s, u"50"_s);
    const core::Json answer = co_await m_api.get(u"/mobility/trips"_s, query);
    co_return mobilityListOf(answer.is_object() && answer.contains("trips") ? answer["trips"]
                                                                            : core::Json());
}

QCoro::Task<core::Json> MobilityApi::addExpense(QString tripId, qint64 amount, QString kind,
                                                QString note, QString photoPath)
{
    const QString path = mobilityTripPath(tripId) + u"/expenses"_s;
    const QString amountText = QString::number(amount);
    core::Json answer;
    if (photoPath.isEmpty()) {
        core::Json body = core::Json::object();
        body["kind"] = kind.toStdString();
        body["amount"] = amountText.toStdString();
        body["note"] = note.toStdString();
        answer = co_await m_api.post(path, std::move(body));
    } else {
        core::VovOda::UploadOptions options;
        options.field = u"photo"_s;
        options.fields = {{u"kind"_s, kind}, {u"amount"_s, amountText}, {u"note"_s, note}};
        answer = co_await m_api.upload(path, photoPath, std::move(options));
    }
    co_return mobilityMapOf(answer.is_object() && answer.contains("trip") ? answer["trip"]
                                                                          : core::Json());
}

} // namespace velto::mobility
