#pragma once

#include "features/share/share_payload.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::share {

// The share screen for one payload: what was shared, the targets that fit it, the busy status of
// the running target, and the runs of the targets themselves.
class ShareTargetScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The payload id from the route; setting it loads the share.
    Q_PROPERTY(QString shareId READ shareId WRITE setShareId NOTIFY loaded)
    // The route's location ("/share?id=<id>"); setting it loads the share of its "id".
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY loaded)
    Q_PROPERTY(bool loading READ loading NOTIFY loaded)
    // A share with something in it was found.
    Q_PROPERTY(bool found READ found NOTIFY loaded)
    // A target is running: the list takes no taps, the screen cannot be closed.
    Q_PROPERTY(bool busy READ busy NOTIFY statusChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // Fraction done of the running step; below 0 when there is no measure.
    Q_PROPERTY(double progress READ progress NOTIFY statusChanged)
    // The preview: a map with "summary", "size", "images", "moreImages", "files", "moreFiles",
    // "subject", "text", "hosts".
    Q_PROPERTY(QVariantMap preview READ preview NOTIFY loaded)
    // At most two suggested targets, then {"title", "targets"} per group.
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY loaded)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY loaded)
    Q_PROPERTY(bool hasTargets READ hasTargets NOTIFY loaded)
    // The payload's text is its chat caption to start with; "Pesan" hint when there are no files.
    Q_PROPERTY(QString caption READ caption NOTIFY loaded)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY loaded)

public:
    explicit ShareTargetScreenState(QObject *parent = nullptr);
    ~ShareTargetScreenState() override;

    [[nodiscard]] QString shareId() const { return m_id; }
    void setShareId(const QString &id);
    [[nodiscard]] QString location() const { return m_location; }
    void setLocation(const QString &location);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool found() const { return m_payload && !m_payload->isEmpty(); }
    [[nodiscard]] bool busy() const { return m_status.has_value(); }
    [[nodiscard]] QString status() const { return m_status.value_or(QString()); }
    [[nodiscard]] double progress() const { return m_progress.value_or(-1); }
    [[nodiscard]] QVariantMap preview() const;
    [[nodiscard]] QVariantList suggestions() const;
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] bool hasTargets() const { return !m_actions.empty(); }
    [[nodiscard]] QString caption() const;
    [[nodiscard]] int fileCount() const;
    [[nodiscard]] const std::optional<SharePayload> &payload() const { return m_payload; }

    // A tap on a target.
    Q_INVOKABLE void run(int action);
    // "Aplikasi lain": the system's share hand-off.
    Q_INVOKABLE void systemShare();
    // The chat sheet's choice: conversation maps in picking order and the caption.
    Q_INVOKABLE void sendToChats(const QVariantList &conversations, const QString &caption);
    // The storage sheet's choice.
    Q_INVOKABLE void saveToDrive(const QString &folder, const QString &label, bool isPrivate,
                                 const QVariantMap &names);
    // The task dialog's text: the task is made from it.
    Q_INVOKABLE void createTask(const QString &text);
    // A pick in the "Tanya Velto AI" menu.
    Q_INVOKABLE void askAi(const QString &mode);
    Q_INVOKABLE [[nodiscard]] int columnsFor(double width) const;
    // The document type chosen in "Simpan sebagai"; a type that holds several documents asks
    // for the document's name first.
    Q_INVOKABLE void pickPersonalType(const QString &key);
    // Files the first file as a personal document of type key, named name for several-of types.
    Q_INVOKABLE void savePersonal(const QString &key, const QString &name);
    // The trip chosen in "Tambahkan ke perjalanan": the cost sheet opens for it.
    Q_INVOKABLE void pickTrip(const QString &tripId);
    // The cost sheet's answer: the cost is added to the trip.
    Q_INVOKABLE void addTripExpense(const QString &tripId, const QString &kind, double amount,
                                    const QString &note, const QString &photo);

    // The feature keys the targets are offered by (tests and the shell's current set).
    void setFeatureKeys(const QSet<QString> &keys);

Q_SIGNALS:
    void loaded();
    void statusChanged();
    void toastRequested(const QString &text, bool bad, const QString &actionLabel,
                        const QString &actionRoute);
    void closeRequested();
    void openRequested(const QString &location, const QVariantMap &extra);
    // A target that is not part of this version was chosen.
    void unavailableRequested(const QString &label);
    void chatPickRequested(const QString &preselect, const QString &name);
    void drivePickRequested();
    void aiMenuRequested(bool singleLink);
    // The task dialog, with the share's subject and text.
    void taskPromptRequested(const QString &initial);
    // The story composer with the shared picture or video, or with the text when there is none.
    void storyRequested(const QString &path, const QString &text);
    // The storage AI chat limited to these uploaded files (storage file maps).
    void driveAiRequested(const QVariantList &files);
    // "Simpan sebagai": [{id, label, icon}] of the document types.
    void personalTypesRequested(const QVariantList &types);
    // The name of a document whose type holds several.
    void personalNameRequested(const QString &key, const QString &title);
    // "Tambahkan ke perjalanan": [{id, label, subtitle, icon}] of the trips a cost may be added to.
    void tripsRequested(const QVariantList &trips);
    // The cost sheet for the trip, with the shared picture as its receipt.
    void expenseRequested(const QString &tripId, const QString &photo);
    // The reimbursement form with the files as its receipts.
    void reimburseRequested(const QStringList &paths);

private:
    QCoro::Task<> systemShareRun(QStringList paths, QStringList mimes, QString subject,
                                 QString text);
    QCoro::Task<> load(QString id);
    QCoro::Task<> guard(std::function<QCoro::Task<>()> step, QString label);
    QCoro::Task<> runChats(std::vector<core::Json> conversations, QString caption);
    QCoro::Task<> runDrive(QString folder, QString label, bool isPrivate,
                           QHash<QString, QString> names);
    QCoro::Task<> runEmail();
    QCoro::Task<> runTask(QString text);
    QCoro::Task<> runNote();
    void runPreset(const QString &preset);
    // The targets whose whole rule is on this screen, one each.
    void runActivityImport();
    void runTaskPrompt();
    void runCopyText();
    // The targets that hand the files to another feature's screen.
    void runStatus();
    void runEditor(ShareAction action);
    void runPdfTools();
    bool openPdfTool(const QString &toolId);
    QCoro::Task<> runScan();
    QCoro::Task<> runAiFile();
    [[nodiscard]] QVariantList sources() const;
    [[nodiscard]] QSet<QString> featureKeys() const;
    QCoro::Task<> runPersonalTypes();
    QCoro::Task<> runPersonalUpload(QString key, QString name);
    QCoro::Task<> runTrips();
    QCoro::Task<> runTripExpense(QString tripId, QString kind, qint64 amount, QString note,
                                 QString photo);
    void setStatus(const QString &text, std::optional<double> progress = std::nullopt);
    void clearStatus();
    void refreshActions();

    QString m_id;
    QString m_location;
    bool m_loading = true;
    bool m_autoRan = false;
    std::optional<SharePayload> m_payload;
    std::optional<QString> m_status;
    std::optional<double> m_progress;
    std::vector<ShareAction> m_actions;
    std::optional<QSet<QString>> m_keys;
    // The document types of the running personal-document run.
    struct DocType
    {
        QString key;
        QString label;
        bool multi = false;
    };
    std::vector<DocType> m_docTypes;
};

} // namespace velto::share
