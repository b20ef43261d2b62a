#pragma once

#include "core/json.h"
#include "features/editor/editor_common.h"
#include "features/editor/pdf_engine.h"
#include "features/editor/pdf_engine_async.h"
#include "features/pdf_tools/pdf_page_view.h"
#include "features/sign/sign_rules.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

#include "features/center/search/search_picker_state.h"

namespace velto::center {
class CenterApi;
class CenterSession;
} // namespace velto::center

namespace velto::sign {

// Sending a local PDF for electronic signature as a Center letter, in four steps: the letter's
// details, who signs, where each signature goes, and the review that sends it. A failed send
// keeps what the server already has, so that "Coba lagi" goes on from there.
class SignPdfState : public QObject, public pdf_tools::PdfPageProvider
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The loading failure's panel ({kind, title, message, ...}); empty when none.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool canSign READ canSign NOTIFY changed)
    Q_PROPERTY(bool iSign READ iSign NOTIFY changed)
    Q_PROPERTY(bool sessionLoaded READ sessionLoaded NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString fileLine READ fileLine NOTIFY changed)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY changed)
    Q_PROPERTY(QString date READ date NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(bool numbered READ numbered WRITE setNumbered NOTIFY changed)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY changed)
    Q_PROPERTY(QString confidentiality READ confidentiality WRITE setConfidentiality NOTIFY changed)
    Q_PROPERTY(QString signingMode READ signingMode WRITE setSigningMode NOTIFY changed)
    // {userId, name, title (with " (Anda)"), role, roleShown, color, number, chip}
    Q_PROPERTY(QVariantList signers READ signerRows NOTIFY changed)
    Q_PROPERTY(bool canAddSigner READ canAddSigner NOTIFY changed)
    Q_PROPERTY(int active READ active NOTIFY changed)
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    // The page's width over its height.
    Q_PROPERTY(double pageAspect READ pageAspect NOTIFY changed)
    // The boxes on the page shown: {index, color, label, page, x, y, w, h}.
    Q_PROPERTY(QVariantList boxes READ boxes NOTIFY changed)
    Q_PROPERTY(QString placementHint READ placementHint NOTIFY changed)
    Q_PROPERTY(QString reviewTitle READ reviewTitle NOTIFY changed)
    Q_PROPERTY(QString reviewLine READ reviewLine NOTIFY changed)
    Q_PROPERTY(QStringList reviewSigners READ reviewSigners NOTIFY changed)
    Q_PROPERTY(QString reviewNotice READ reviewNoticeText NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit SignPdfState(QObject *parent = nullptr);
    ~SignPdfState() override;

    // A client other than the app's (tests).
    void useApi(center::CenterApi *api) { m_api = api; }

    [[nodiscard]] editor::PdfDocPtr pageDocument() const override { return m_doc; }

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] bool canNext() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canSign() const;
    [[nodiscard]] bool iSign() const;
    [[nodiscard]] bool sessionLoaded() const { return m_session != nullptr; }
    [[nodiscard]] bool placementsDone() const;
    [[nodiscard]] QString fileName() const { return m_source.name; }
    [[nodiscard]] QString fileLine() const;
    [[nodiscard]] QString subject() const { return m_subject; }
    void setSubject(const QString &subject);
    [[nodiscard]] QString date() const { return m_date; }
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] bool numbered() const { return m_numbered; }
    void setNumbered(bool numbered);
    [[nodiscard]] QString typeLabel() const { return m_typeLabel; }
    [[nodiscard]] QString confidentiality() const { return m_confidentiality; }
    void setConfidentiality(const QString &key);
    [[nodiscard]] QString signingMode() const { return m_signingMode; }
    void setSigningMode(const QString &mode);
    [[nodiscard]] QVariantList signerRows() const;
    [[nodiscard]] const std::vector<SignSigner> &signerList() const { return m_signers; }
    [[nodiscard]] bool canAddSigner() const
    {
        return static_cast<int>(m_signers.size()) < kMaxSigners;
    }
    [[nodiscard]] int active() const { return m_active; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] int pageCount() const { return m_doc ? m_doc->pageCount() : 0; }
    [[nodiscard]] double pageAspect() const;
    [[nodiscard]] QVariantList boxes() const;
    [[nodiscard]] QString placementHint() const;
    [[nodiscard]] QString reviewTitle() const;
    [[nodiscard]] QString reviewLine() const;
    [[nodiscard]] QStringList reviewSigners() const;
    [[nodiscard]] QString reviewNoticeText() const;
    [[nodiscard]] QString sendLabel() const;
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QString workingPath() const { return m_path; }
    [[nodiscard]] bool normalized() const { return m_normalized; }
    [[nodiscard]] bool hasLetter() const { return m_letter.has_value(); }

    // Starts with the PDF to sign (an editor source map).
    Q_INVOKABLE void start(const QVariantMap &source);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    Q_INVOKABLE void setDate(const QString &day);
    // The letter-type sheet: fetches the types, then typesReady or a toast.
    Q_INVOKABLE void pickType();
    Q_INVOKABLE void chooseType(const QVariantMap &type);
    Q_INVOKABLE velto::center::SearchPickerState *userPicker();
    // A picked user ({id, name, ...}); one already signing changes nothing.
    Q_INVOKABLE void addSigner(const QVariantMap &item);
    Q_INVOKABLE void removeSigner(int index);
    Q_INVOKABLE void moveSigner(int from, int to);
    Q_INVOKABLE QString roleOf(int index) const;
    Q_INVOKABLE void setRole(int index, const QString &role);
    // The "Posisi" step is shown: the active signer checked, defaults given.
    Q_INVOKABLE void showPlacement();
    Q_INVOKABLE void selectSigner(int index, bool jumpToPage);
    // A tap on the page at (x, y) percent centres the active box there, unless a box lies there.
    Q_INVOKABLE void tapAt(double x, double y);
    // A drag of a box or its handle, from the record it had when the drag began.
    Q_INVOKABLE void dragBox(int index, const QVariantMap &from, double dx, double dy, bool resize);
    Q_INVOKABLE void goToPage(int page);
    Q_INVOKABLE void moveToThisPage();
    Q_INVOKABLE void submit();
    // The signing screen's answer.
    Q_INVOKABLE void answerSigning(bool signedNow);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void typesReady(const QVariantList &types);
    void failed(const QString &text, bool letterHeld, const QString &letterRoute);
    void signingRequested(const QVariantMap &letter);
    void signingAnswered(bool signedNow);
    // The letter is finalised: the result screen replaces the flow.
    void finished(const QVariantMap &letter, const QVariantMap &source, bool signedNow);

private:
    [[nodiscard]] center::CenterApi &api() const;
    QCoro::Task<> init();
    // Opens a PDF file on the engine thread.
    QCoro::Task<editor::PdfDocPtr> load(QString path);
    QCoro::Task<> loadTypes();
    QCoro::Task<> send();
    void setStatus(const QString &text);
    [[nodiscard]] QString letterId() const;

    center::CenterApi *m_api = nullptr;
    editor::EditorSource m_source;
    std::shared_ptr<const center::CenterSession> m_session;
    editor::PdfDocPtr m_doc;
    QString m_path;
    qint64 m_size = 0;
    bool m_normalized = false;
    bool m_loading = true;
    QVariantMap m_failure;
    int m_step = 0;
    QString m_subject;
    QString m_date;
    bool m_numbered = false;
    QString m_typeId;
    QString m_typeLabel;
    QString m_confidentiality = QStringLiteral("biasa");
    QString m_signingMode = QStringLiteral("sequential");
    std::vector<SignSigner> m_signers;
    int m_active = 0;
    int m_page = 1;
    bool m_busy = false;
    QString m_status;
    std::optional<core::Json> m_letter;
    bool m_uploaded = false;
    bool m_signersSet = false;
    bool m_finalized = false;
    int m_revision = 0;
    // Raised when the flow closes: a running straightening or recompose stops at its next page.
    editor::PdfCancel m_cancel;
};

} // namespace velto::sign
