/*
 * Declares the QML state behind the result of a finalised letter. start() hands over the letter
 * and its source and sets off the download; saving and sharing then work on the downloaded file.
 * Every property except the constant verifyAddress is announced by the one changed() signal, so
 * bindings refresh together.
 */
#pragma once

#include "core/json.h"
#include "features/editor/editor_common.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::center {
class CenterApi;
}

namespace velto::sign {

// The letter as the server holds it once finalised: its code and QR, every signer's state and
// the current PDF, downloaded and hashed, to save, share or look at.
class SignResultState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString subject READ subject NOTIFY changed)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString letterRoute READ letterRoute NOTIFY changed)
    // {name, line, status}
    Q_PROPERTY(QVariantList signers READ signers NOTIFY changed)
    Q_PROPERTY(bool showsNext READ showsNext NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString pdfPath READ pdfPath NOTIFY changed)
    Q_PROPERTY(QString hashLine READ hashLine NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(QString verifyAddress READ verifyAddress CONSTANT)

public:
    explicit SignResultState(QObject *parent = nullptr);

    // To be called before start(), which uses the client at once. The pointer isn't owned, so the
    // client must outlive any running download.
    void useApi(center::CenterApi *api) { m_api = api; }

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString code() const;
    [[nodiscard]] QString url() const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] QString subject() const;
    [[nodiscard]] QString number() const;
    [[nodiscard]] QString letterRoute() const;
    [[nodiscard]] QVariantList signers() const;
    [[nodiscard]] bool showsNext() const;
    [[nodiscard]] QString fileName() const;
    // Empty until the download succeeds.
    [[nodiscard]] QString pdfPath() const { return m_pdfPath; }
    [[nodiscard]] QString hashLine() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] static QString verifyAddress();

    Q_INVOKABLE void start(const QVariantMap &letter, const QVariantMap &source, bool signedNow);
    // Repeats the download with the letter kept from start().
    Q_INVOKABLE void retry();
    Q_INVOKABLE void saveToDrive();
    Q_INVOKABLE void sharePdf();
    Q_INVOKABLE void answerFolder(const QString &folderId);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void folderRequested(const QVariantList &folders);
    // Emitted by answerFolder() with the folder id it was given.
    void folderAnswered(const QString &folderId);

private:
    [[nodiscard]] center::CenterApi &api() const;
    QCoro::Task<> load();
    QCoro::Task<> save();
    QCoro::Task<> share();

    center::CenterApi *m_api = nullptr;
    // Starts as an empty object, so the getters can be read before start().
    core::Json m_letter = core::Json::object();
    std::optional<editor::EditorSource> m_source;
    // When true, showsNext() is false whatever the letter's status.
    bool m_signedNow = false;
    // Also tells whether the PDF is ready: while empty, saveToDrive() and sharePdf() return
    // without doing anything.
    QString m_pdfPath;
    QString m_sha256;
    // Filled when load() catches an exception, emptied by retry().
    QVariantMap m_failure;
};

} // namespace velto::sign
