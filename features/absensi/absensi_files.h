#pragma once

#include "core/json.h"
#include "core/platform/open_or_share.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <utility>
#include <vector>

namespace velto::absensi {

// Downloads of the attendance screens: an Excel export offered to open or share, and an
// exception's attachment opened at once. Files go to the private temporary folder. Owned by a
// screen: when the screen is gone, nothing is shown.
class AbsensiFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The "File siap" sheet is shown for this file name ("" when not).
    Q_PROPERTY(QString readyFile READ readyFile NOTIFY readyChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    static constexpr char kExcelMime[] =
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

    explicit AbsensiFiles(QObject *parent = nullptr);

    [[nodiscard]] QString readyFile() const { return m_readyFile; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The user's own attendance of a period (days "yyyy-MM-dd") as Excel.
    Q_INVOKABLE void exportSelf(const QString &from, const QString &to);
    // "Buka" and "Bagikan" on the ready sheet, and its dismissal.
    Q_INVOKABLE void openReady();
    Q_INVOKABLE void shareReady();
    Q_INVOKABLE void dismissReady();
    // The period presets of today: [{label, from, to}] ("yyyy-MM-dd").
    Q_INVOKABLE QVariantList rangePresets() const;
    // Today as "yyyy-MM-dd", the last day the calendar offers.
    Q_INVOKABLE QString today() const;
    // "Buka" on an exception's attachment row: target as attachmentOf() gives it.
    Q_INVOKABLE void openAttachment(const QVariantMap &target);
    // Where an exception's attachment comes from: {path, fileName, mime}.
    [[nodiscard]] static QVariantMap attachmentOf(const core::Json &exception);

    // An API path with its query values in order; the bare path for none.
    [[nodiscard]] static QString withQuery(const QString &path,
                                           const std::vector<std::pair<QString, QString>> &query);
    // Downloads path into fileName and offers it (the shared Excel download).
    QCoro::Task<> downloadAndOffer(QString path, QString fileName);

Q_SIGNALS:
    void readyChanged();
    void busyChanged();
    // A short message for the screen's toast; bad: a failure.
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> attachment(QString path, QString fileName, QString mime);
    void setBusy(bool busy);

    QString m_readyFile;
    core::OpenOrShare m_ready;
    bool m_busy = false;
};

} // namespace velto::absensi
