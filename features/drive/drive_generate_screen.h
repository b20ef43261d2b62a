#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
}

namespace velto::drive {

// A document written by the storage's AI from a description: a Word document or a presentation,
// optionally modelled on a stored reference and backed by web research. The server writes it in
// one long request; meanwhile the work steps advance on a timer, never past saving, and the reply
// ticks them all off.
class DriveGenerateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "docx" or "pptx".
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY changed)
    Q_PROPERTY(bool webResearch READ webResearch WRITE setWebResearch NOTIFY changed)
    // The reference document's name; empty without one.
    Q_PROPERTY(QString templateName READ templateName NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // The steps of the run: [{text, state}] with state "done", "current", "failed" or "later".
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    // What the progress card announces.
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY changed)
    // The stored result: {file, name, line}; empty without one.
    Q_PROPERTY(QVariantMap result READ result NOTIFY changed)
    // The web sources of the result: [{title, url}].
    Q_PROPERTY(QVariantList research READ research NOTIFY changed)

public:
    static constexpr int kTickMs = 2200;
    static constexpr int kMinInstruction = 10;

    explicit DriveGenerateState(QObject *parent = nullptr);
    ~DriveGenerateState() override;

    [[nodiscard]] QString type() const { return m_type; }
    void setType(const QString &type);
    [[nodiscard]] bool webResearch() const { return m_webResearch; }
    void setWebResearch(bool on);
    [[nodiscard]] QString templateName() const;
    [[nodiscard]] bool generating() const { return m_generating; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool hasResult() const { return m_result.has_value(); }
    [[nodiscard]] QVariantList steps() const;
    [[nodiscard]] QString progressLabel() const;
    [[nodiscard]] QVariantMap result() const;
    [[nodiscard]] QVariantList research() const;
    [[nodiscard]] int step() const { return m_step; }

    // The picker's answer: the first file becomes the reference.
    Q_INVOKABLE void setTemplate(const QVariantList &files);
    Q_INVOKABLE void clearTemplate();
    Q_INVOKABLE void generate(const QString &instruction, const QString &fileName);
    // "Buat lagi": the form again with its fields as they were.
    Q_INVOKABLE void again();
    // "Kirim": the stored file to the system, from where it is sent.
    Q_INVOKABLE void share();
    // A research source's page: only http and https addresses open, in the browser.
    Q_INVOKABLE void openSource(const QString &url);
    // The result's file map, for opening it.
    Q_INVOKABLE [[nodiscard]] QVariantMap resultFile() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> generateTask(QString instruction, QString fileName);
    QCoro::Task<> shareTask();
    void tick();

    QString m_type = QStringLiteral("docx");
    bool m_webResearch = false;
    std::optional<core::Json> m_template;
    bool m_generating = false;
    QString m_error;
    std::optional<core::Json> m_result;
    QStringList m_steps;
    int m_step = 0;
    std::unique_ptr<core::ClockTimer> m_ticker;
};

} // namespace velto::drive
