#pragma once

#include "core/json.h"
#include "features/editor/editor_common.h"
#include "features/pdf_tools/pdf_tool_catalog.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::pdf_tools {

// "Buka" hands a result to the system only for the kinds the tools make (pdf, docx, xlsx, pptx,
// txt, jpg, zip), never for whatever else a server might name a file.
[[nodiscard]] bool pdfToolOutputOpens(const QString &name);

// The screen through which every server and device tool runs: the input files, the options, one
// run per file (or one over all for tools that join files), password prompts, server DOCX jobs
// and one result card per output.
class PdfToolScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The tool: {id, title, subtitle, icon, color, multi, pdf (takes PDFs), gallery (takes
    // pictures), canAdd, minFiles}.
    Q_PROPERTY(QVariantMap tool READ tool NOTIFY toolChanged)
    // False when the server does not offer the tool: the warning shows and the run is off.
    Q_PROPERTY(bool serverAvailable READ serverAvailable NOTIFY capsChanged)
    // The listed inputs: {name, drive, pdf}.
    Q_PROPERTY(QVariantList files READ files NOTIFY filesChanged)
    Q_PROPERTY(QString runLabel READ runLabel NOTIFY filesChanged)
    Q_PROPERTY(bool runEnabled READ runEnabled NOTIFY stateChanged)
    // A run is in progress, its status line and its progress (below 0: no value).
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString status READ status NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    // A server DOCX job runs (the cancel button shows), and its cancel was asked for.
    Q_PROPERTY(bool jobRunning READ jobRunning NOTIFY stateChanged)
    Q_PROPERTY(bool cancelling READ cancelling NOTIFY stateChanged)
    // The result cards: {label, name, ok, error, summary, preview, saved, canOpen, canChain}.
    Q_PROPERTY(QVariantList outputs READ outputs NOTIFY outputsChanged)
    // Two or more results have a file: "Bagikan semua" and "Simpan semua ke VelDrive" show.
    Q_PROPERTY(bool severalResults READ severalResults NOTIFY outputsChanged)
    // The options as the form reads them.
    Q_PROPERTY(QVariantMap options READ options NOTIFY optionsChanged)
    // The image of an image watermark, by name; empty when none is chosen.
    Q_PROPERTY(QString watermarkImageName READ watermarkImageName NOTIFY optionsChanged)

public:
    explicit PdfToolScreenState(QObject *parent = nullptr);
    ~PdfToolScreenState() override;

    // Opens the screen for a tool with the given files (EditorSource maps).
    Q_INVOKABLE void start(const QString &toolId, const QVariantList &files);
    void startWith(const PdfTool &tool, std::vector<editor::EditorSource> files);

    // Adding and arranging inputs (ignored while busy).
    Q_INVOKABLE void pickFromDevice();
    Q_INVOKABLE void pickFromGallery();
    // A stored file downloaded by the storage picker's dialog, as an editor source.
    Q_INVOKABLE void addSource(const QVariant &source);
    Q_INVOKABLE void removeFile(int index);
    // A row dragged from position from to the drop position to (counted before the move).
    Q_INVOKABLE void moveFile(int from, int to);
    Q_INVOKABLE void pickWatermarkImage();

    // Writing options: a value of the key's own kind, a typed text (numeric: a whole number,
    // else the stored value stays), one slot of the header or footer.
    Q_INVOKABLE void setOption(const QString &key, const QVariant &value);
    Q_INVOKABLE void setTextOption(const QString &key, const QString &text, bool numeric);
    Q_INVOKABLE void setSlotOption(const QString &part, const QString &slot, const QString &text);

    Q_INVOKABLE void run();
    Q_INVOKABLE void cancelJob();
    // The password dialog's answer; cancelPassword() for "Batal" and any other dismissal.
    Q_INVOKABLE void answerPassword(const QString &password);
    Q_INVOKABLE void cancelPassword();
    // The folder sheet's answer: a folder id, "/" for the top level, or "" when dismissed.
    Q_INVOKABLE void answerFolder(const QString &folderId);

    Q_INVOKABLE void openOutput(int index);
    Q_INVOKABLE void shareOutput(int index);
    Q_INVOKABLE void saveOutput(int index);
    Q_INVOKABLE void shareAll();
    Q_INVOKABLE void saveAll();
    // The tools that can take the result further: {id, title, subtitle, icon, color}.
    Q_INVOKABLE QVariantList chainTools(int index) const;
    // Hands the result to another tool (openToolRequested).
    Q_INVOKABLE void chain(int index, const QString &toolId);

    [[nodiscard]] QVariantMap tool() const;
    [[nodiscard]] bool serverAvailable() const;
    [[nodiscard]] QVariantList files() const;
    [[nodiscard]] QString runLabel() const;
    [[nodiscard]] bool runEnabled() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] double progress() const { return m_progress.value_or(-1); }
    [[nodiscard]] bool jobRunning() const { return m_jobId.has_value(); }
    [[nodiscard]] bool cancelling() const { return m_cancelling; }
    [[nodiscard]] QVariantList outputs() const;
    [[nodiscard]] bool severalResults() const;
    [[nodiscard]] QVariantMap options() const;
    [[nodiscard]] QString watermarkImageName() const;

    // For tests and the runner.
    [[nodiscard]] const std::vector<editor::EditorSource> &fileList() const { return m_files; }
    [[nodiscard]] const core::Json &optionsJson() const { return m_options; }
    // The options object sent to the server for files.
    [[nodiscard]] core::Json serverOptions(const std::vector<editor::EditorSource> &files) const;
    void setCapsForTest(const PdfToolCaps &caps);

    struct Output
    {
        QString label;
        std::optional<QString> path;
        QString name;
        qint64 size = 0;
        qint64 inputSize = 0;
        core::Json meta = core::Json::object();
        std::optional<QString> error;
        bool saved = false;
        // The input the result came from, kept by reference rather than found again by name.
        std::optional<editor::EditorSource> source;
    };
    [[nodiscard]] const std::vector<Output> &outputList() const { return m_outputs; }

Q_SIGNALS:
    void toolChanged();
    void capsChanged();
    void filesChanged();
    void stateChanged();
    void outputsChanged();
    void optionsChanged();
    void toast(const QString &text, bool bad);
    // Ask for the password of a locked PDF; answer with answerPassword() or cancelPassword().
    void passwordRequested(const QString &name, bool retry);
    void passwordAnswered(const QVariant &password);
    // Show the folder sheet; answer with answerFolder().
    void folderRequested(const QVariantList &folders);
    void folderAnswered(const QString &folderId);
    // Open another tool on this result: the tool's id and the source map.
    void openToolRequested(const QString &toolId, const QVariantMap &source);
    // A run ended with every output made: the haptic pulse.
    void allSucceeded();

private:
    class Cancelled;
    QCoro::Task<> loadCaps();
    QCoro::Task<> runAll();
    QCoro::Task<> runOne(std::vector<editor::EditorSource> files, QString label);
    QCoro::Task<> attempt(std::vector<editor::EditorSource> files, QString label);
    QCoro::Task<PdfToolResult> docxJob(std::vector<editor::EditorSource> files, QString label);
    QCoro::Task<std::optional<QString>> askPassword(QString name, bool retry);
    QCoro::Task<> addFromDevice();
    QCoro::Task<> addFromGallery();
    QCoro::Task<> chooseWatermark();
    QCoro::Task<bool> saveOne(int index);
    QCoro::Task<> saveEvery();
    void setStatus(const QString &status);
    void failureCard(const QString &label, const QString &message,
                     const std::vector<editor::EditorSource> &files);

    std::optional<PdfTool> m_tool;
    std::vector<editor::EditorSource> m_files;
    core::Json m_options = core::Json::object();
    std::vector<Output> m_outputs;
    std::optional<editor::EditorSource> m_watermarkImage;
    std::optional<PdfToolCaps> m_caps;
    bool m_busy = false;
    QString m_status;
    std::optional<double> m_progress;
    QHash<QString, QString> m_passwords;
    std::optional<QString> m_jobId;
    bool m_cancelling = false;
    bool m_alive = true;
};

} // namespace velto::pdf_tools
