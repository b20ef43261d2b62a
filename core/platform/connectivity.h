#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace velto::core {

// The system cannot tell whether a network connection exists.
class ConnectivityUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The device's network connections as a list of kinds ("ethernet", "wifi", "mobile", "other");
// ["none"] when there is no connection.
class Connectivity : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The current kinds. Throws ConnectivityUnavailable when the system cannot tell.
    virtual QCoro::Task<QStringList> check() = 0;

    // The system's facility (QNetworkInformation).
    static std::unique_ptr<Connectivity> createSystem();

Q_SIGNALS:
    void changed(const QStringList &kinds);
};

// Test double: reports what the test sets and announces every change.
class FakeConnectivity final : public Connectivity
{
    Q_OBJECT
public:
    using Connectivity::Connectivity;
    QCoro::Task<QStringList> check() override;
    void setKinds(const QStringList &kinds);
    void setUnavailable(bool unavailable) { m_unavailable = unavailable; }

private:
    QStringList m_kinds{QStringLiteral("ethernet")};
    bool m_unavailable = false;
};

} // namespace velto::core
