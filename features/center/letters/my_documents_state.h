#pragma once

#include "core/json.h"
#include "core/load_slot.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

// "Dokumen saya": the user's personal documents, those waiting for their signature first.
class MyDocumentsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The failure of the last load (empty map when none), for the error panel.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // Nothing loaded, or an empty list: the empty state.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    // The cards waiting for the user, and all others (see docCard()).
    Q_PROPERTY(QVariantList waiting READ waiting NOTIFY changed)
    Q_PROPERTY(QVariantList others READ others NOTIFY changed)
    // "Perlu ditandatangani", with " · " and the count when some wait.
    Q_PROPERTY(QString waitingTitle READ waitingTitle NOTIFY changed)

public:
    explicit MyDocumentsState(QObject *parent = nullptr);
    explicit MyDocumentsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] bool isEmpty() const { return !m_docs || m_docs->empty(); }
    [[nodiscard]] QVariantList waiting() const;
    [[nodiscard]] QVariantList others() const;
    [[nodiscard]] QString waitingTitle() const;

    Q_INVOKABLE void reload();
    QCoro::Task<> load();
    // The document id of a location under "/documents/mine" ("" for the list itself).
    Q_INVOKABLE [[nodiscard]] static QString documentIdOf(const QString &location);
    // The location of one document, its id as one segment.
    Q_INVOKABLE [[nodiscard]] static QString documentLocation(const QString &id);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] QString me() const;

    CenterApi &m_api;
    std::optional<std::vector<core::Json>> m_docs;
    core::LoadSlot m_load{true};
};

// One personal document: its head, its PDF, its signers, and signing or refusing on the user's
// turn.
class MyDocumentDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The document's id, set by the opener.
    Q_PROPERTY(QString documentId READ documentId WRITE setDocumentId NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The head and cards: {title, meta, chip, tone, signed, pdfLabel, sha256, verificationUrl,
    // signers}.
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    // The record as loaded, handed to the signing and refusing flows.
    Q_PROPERTY(QVariantMap record READ record NOTIFY changed)
    // It is the user's turn: "Tolak" and "Tanda tangani" show.
    Q_PROPERTY(bool canSign READ canSign NOTIFY changed)

public:
    explicit MyDocumentDetailState(QObject *parent = nullptr);
    explicit MyDocumentDetailState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString documentId() const { return m_id; }
    void setDocumentId(const QString &id);
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] bool isLoaded() const { return m_doc.has_value(); }
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] QVariantMap record() const;
    [[nodiscard]] bool canSign() const;

    Q_INVOKABLE void reload();
    // After a completed signature: reloads, then tells whether the document is now fully signed
    // (signedAll()).
    Q_INVOKABLE void signingDone();
    // Opens the documents tab of the personal data screen.
    Q_INVOKABLE static void openPersonalDocuments();
    // The address that tab is reached by.
    [[nodiscard]] static QString personalDocumentsLocation();

    QCoro::Task<> load();
    QCoro::Task<> afterSigning();

Q_SIGNALS:
    void changed();
    void signedAll();

private:
    CenterApi &m_api;
    QString m_id;
    std::optional<core::Json> m_doc;
    core::LoadSlot m_load{true};
};

} // namespace velto::center::letters
