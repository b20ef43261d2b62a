#pragma once

#include "core/platform/open_or_share.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {

class CenterApi;

// The Center's open-or-share offer and upload pickers are the core's one copy.
using core::OfferToast;
using core::openOffered;
using core::OpenOrShare;
using core::PickedFile;
using core::pickOneFile;

// Hands a server-made file to the user: downloads it while a progress dialog shows, then offers
// to open it or pass it on. The dialog follows this object's own state, so it closes when the
// download ends whatever else the page has opened meanwhile.
// Not final: QML derives from the types it creates.
class DownloadOffer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A download runs: the progress dialog shows.
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    // Received share, 0 to 1; 0 (nothing known yet) runs the bar indeterminate.
    Q_PROPERTY(double progress READ progress NOTIFY changed)

public:
    explicit DownloadOffer(QObject *parent = nullptr);
    DownloadOffer(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString file() const { return m_file; }

    // Downloads a Center path under fileName and then offers it.
    Q_INVOKABLE void download(const QString &path, const QString &fileName, const QString &mime,
                              const QVariantMap &query = {});
    // An export of a list in one format: named after the list and the time, "format" in the query.
    Q_INVOKABLE void exportTo(const QString &path, const QString &baseName, const QString &format,
                              const QVariantMap &query = {});
    // The offer's two rows.
    Q_INVOKABLE void open();
    Q_INVOKABLE void share();

    // The label of a format's row in the export sheet.
    Q_INVOKABLE static QString formatLabel(const QString &format);

Q_SIGNALS:
    void changed();
    // The file is there: the page offers "Buka" and "Bagikan / simpan" under its name.
    void offerReady(const QString &title);
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> run(QString path, QString fileName, QString mime, QVariantMap query);

    CenterApi &m_api;
    bool m_active = false;
    double m_progress = 0;
    QString m_file;
    OpenOrShare m_offer;
};

} // namespace velto::center
