#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace velto::core {

class VovOda;

// Exports a report that the back-end builds as a spreadsheet: the user picks Excel or CSV, the
// file is downloaded into the private temporary folder, then shared or opened. Owned by the
// screen state that starts it, so that closing the screen ends the flow.
class ExportFlow final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen state creates its export flow")
    // Which sheet is shown: none, the format choice, none while downloading, the result.
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    // The heading of the choice sheet.
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY phaseChanged)
    // The rows of the choice sheet: {key, title, subtitle, tone} in the order shown.
    Q_PROPERTY(QVariantList formats READ formats CONSTANT)
    // The name of the exported file, shown on the result sheet.
    Q_PROPERTY(QString fileName READ fileName NOTIFY phaseChanged)

public:
    enum class Phase { Idle, Choosing, Downloading, Ready };
    Q_ENUM(Phase)

    // The download address (a path under the API's base address) for a format key.
    using AddressFor = std::function<QString(const QString &key)>;
    // Hands a file to the system's share facility: path, file type, subject.
    using ShareHandler = std::function<void(const QString &, const QString &, const QString &)>;

    explicit ExportFlow(VovOda &api, QObject *parent = nullptr);

    // Starts the flow with the choice sheet; ignored while a flow runs.
    void start(const QString &baseName, AddressFor addressFor, const QString &sheetTitle);

    // The user picked a format row.
    Q_INVOKABLE void choose(const QString &key);
    // The open sheet was dismissed.
    Q_INVOKABLE void dismiss();
    // "Bagikan" and "Buka" on the result sheet.
    Q_INVOKABLE void share();
    Q_INVOKABLE void open();

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] QString sheetTitle() const { return m_sheetTitle; }
    [[nodiscard]] static QVariantList formats();
    [[nodiscard]] QString fileName() const { return m_fileName; }
    [[nodiscard]] QString filePath() const { return m_filePath; }
    [[nodiscard]] QString mimeType() const { return m_mimeType; }

    // The clean file name for a base name and a format key ("Laporan Q1 2026.xlsx").
    [[nodiscard]] static QString exportFileName(const QString &baseName, const QString &key);
    // The file type of a format key; empty for an unknown key.
    [[nodiscard]] static QString exportMimeType(const QString &key);
    // A new path for fileName in a folder of its own with an unguessable name inside the private
    // temporary folder, created with mode 0700; never an existing file. Throws when it cannot.
    [[nodiscard]] static QString exportTargetPath(const QString &fileName);

    // Has every export copy in the private temporary folder removed when the session ends, also
    // those an earlier run left when it was killed (called once at the program's start; every
    // new export path does the same).
    static void removeExportsWithTheSession();

    // Replaces how files are shared (the platform's share facility; tests). Empty restores the
    // default, which shows the file's folder, the desktop's nearest to a share sheet.
    static void setShareHandler(ShareHandler handler);

Q_SIGNALS:
    void phaseChanged();
    // A short message for the screen's toast; bad: message is a failure's text.
    void toast(const QString &message, bool bad);
    // The flow ended (any way).
    void finished();

private:
    QCoro::Task<> download(QString key);
    void setPhase(Phase phase);
    void finish();

    VovOda *m_api;
    Phase m_phase = Phase::Idle;
    QString m_baseName;
    AddressFor m_addressFor;
    QString m_sheetTitle;
    QString m_fileName;
    QString m_filePath;
    QString m_mimeType;
};

} // namespace velto::core
