#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::careers {

// An applicant's CV: downloaded into the private temporary folder, then shown page by page.
class CvViewerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString applicantId READ applicantId WRITE setApplicantId NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The local file once downloaded.
    Q_PROPERTY(QString path READ path NOTIFY changed)

public:
    explicit CvViewerState(QObject *parent = nullptr);

    [[nodiscard]] QString applicantId() const { return m_id; }
    void setApplicantId(const QString &id);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString path() const { return m_path; }

    Q_INVOKABLE void load();
    // "Buka di aplikasi lain": the downloaded file in the system's PDF program.
    Q_INVOKABLE void openOutside();
    // "Bagikan CV": the downloaded file handed to the desktop.
    Q_INVOKABLE void share();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();

    QString m_id;
    QString m_name;
    QString m_path;
    QString m_error;
    bool m_loading = false;
};

} // namespace velto::careers
