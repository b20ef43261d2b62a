#pragma once

#include "core/platform/open_or_share.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::personal {

using core::PickedFile;

// The pickers of the upload rows: "camera" and "gallery" give a photo scaled to at most 2400
// wide at quality 88, "file" one PDF or picture (a HEIC is sent as it is). Nothing when the user
// cancelled; a source this computer lacks is told in a toast.
QCoro::Task<std::optional<PickedFile>> pickUploadFile(QString source);

// Downloads of personal documents and the payroll export, offered to open or pass on. Each goes
// to a private file of its own that nobody else can read; an offer left without a choice is
// removed, and what remains is removed at start-up and at sign-out.
class PersonalFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool exporting READ isExporting NOTIFY changed)

public:
    explicit PersonalFiles(QObject *parent = nullptr);

    [[nodiscard]] bool isExporting() const { return m_exporting; }
    [[nodiscard]] QString offeredPath() const { return m_offer.path(); }

    // A stored version or a request's evidence: downloaded, then offered.
    Q_INVOKABLE void download(const QString &id, const QString &name, const QString &mime, bool hr);
    // The payroll CSV for the stated purpose; one export at a time.
    Q_INVOKABLE void exportPayroll(const QString &reason);
    // The offer's rows: "Buka" and "Bagikan / simpan", and its dismissal.
    Q_INVOKABLE void open();
    Q_INVOKABLE void share();
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();
    // The file is there: the view offers it under its name.
    void offerReady(const QString &title);

private:
    QCoro::Task<> fetch(QString id, QString name, QString mime, bool hr);
    QCoro::Task<> runExport(QString reason);
    void offer(const QString &path, const QString &mime);

    // An offer left without a choice removes its file.
    core::OpenOrShare m_offer{core::OpenOrShare::Ownership::RemoveUnused};
    bool m_exporting = false;
};

} // namespace velto::personal
