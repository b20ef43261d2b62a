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

#include <optional>
#include <vector>

namespace velto::ai {

class AiApi;

// How many template cards stand in a row at a width.
[[nodiscard]] int templateColumns(double width);
// Whether a template passes the filter (name and description, ignoring case).
[[nodiscard]] bool templateMatches(const core::Json &tpl, const QString &query);
// One template as a card row: {name, description, formats, badgeIcon, badgeTone, letter,
// accessibleLabel}.
[[nodiscard]] QVariantMap templateCard(const core::Json &tpl);
// One field of a template as the form draws it: {name, kind, label, hint, minLines, maxLines,
// multiline, readOnly, date, numeric, required}.
[[nodiscard]] QVariantMap templateField(const core::Json &field);
// The value a field sends: a list of non-empty trimmed lines for "list", else the trimmed text;
// none when the text is empty.
[[nodiscard]] std::optional<core::Json> templateFieldValue(const QString &kind,
                                                           const QString &text);
// A picked date as the form writes it: "Senin, 5 Januari 2026".
[[nodiscard]] QString templateDateText(int year, int month, int day);

// The document templates the server offers, with a filter.
class AiTemplatesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The templates passing the filter, as cards (see templateCard) with "index" into all.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool notSupported READ notSupported NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The empty panel's message when nothing passes a typed filter.
    Q_PROPERTY(QString notFoundText READ notFoundText NOTIFY changed)

public:
    explicit AiTemplatesState(QObject *parent = nullptr);
    AiTemplatesState(AiApi &api, QObject *parent = nullptr);
    ~AiTemplatesState() override;

    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] bool isLoaded() const { return m_templates.has_value(); }
    [[nodiscard]] bool notSupported() const { return m_notSupported; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] const QString &query() const { return m_query; }
    void setQuery(const QString &text);
    [[nodiscard]] QString notFoundText() const;

    Q_INVOKABLE void reload();
    // The whole template of a card, for its form.
    Q_INVOKABLE [[nodiscard]] QVariantMap templateAt(int index) const;
    Q_INVOKABLE [[nodiscard]] int columns(double width) const { return templateColumns(width); }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    AiApi &m_api;
    std::optional<std::vector<core::Json>> m_templates;
    bool m_notSupported = false;
    QString m_error;
    QString m_query;
};

// The fill-in form of one template and the document it produces (a file or a job).
class AiTemplateFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap templateMap READ templateMap WRITE setTemplateMap NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QStringList sections READ sections NOTIFY changed)
    // The inputs, see templateField.
    Q_PROPERTY(QVariantList fields READ fields NOTIFY changed)
    Q_PROPERTY(QStringList formats READ formats NOTIFY changed)
    Q_PROPERTY(QString format READ format WRITE setFormat NOTIFY changed)
    Q_PROPERTY(QString instructionLabel READ instructionLabel NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The produced file as the file card reads it; empty when none.
    Q_PROPERTY(QVariantMap resultFile READ resultFile NOTIFY changed)
    Q_PROPERTY(QString resultJobId READ resultJobId NOTIFY changed)
    Q_PROPERTY(QString resultNote READ resultNote NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)

public:
    explicit AiTemplateFormState(QObject *parent = nullptr);
    AiTemplateFormState(AiApi &api, QObject *parent = nullptr);
    ~AiTemplateFormState() override;

    [[nodiscard]] QVariantMap templateMap() const;
    void setTemplateMap(const QVariantMap &map);
    void setTemplate(core::Json tpl);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QStringList sections() const;
    [[nodiscard]] QVariantList fields() const;
    [[nodiscard]] const QStringList &formats() const { return m_formats; }
    [[nodiscard]] const QString &format() const { return m_format; }
    void setFormat(const QString &format);
    [[nodiscard]] QString instructionLabel() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] const QVariantMap &resultFile() const { return m_resultFile; }
    [[nodiscard]] const QString &resultJobId() const { return m_resultJobId; }
    [[nodiscard]] const QString &resultNote() const { return m_resultNote; }
    [[nodiscard]] bool hasResult() const
    {
        return !m_resultFile.isEmpty() || !m_resultJobId.isEmpty();
    }

    // Sends the form: values by field name and the free instruction.
    Q_INVOKABLE void submit(const QVariantMap &values, const QString &instruction);
    Q_INVOKABLE [[nodiscard]] QString dateText(int year, int month, int day) const
    {
        return templateDateText(year, month, day);
    }
    Q_INVOKABLE void openFile(const QVariantMap &file);
    Q_INVOKABLE void openFileWith(const QVariantMap &file) { openRemote(file, false); }
    Q_INVOKABLE void shareFile(const QVariantMap &file) { openRemote(file, true); }
    Q_INVOKABLE void editFile(const QVariantMap &file);
    Q_INVOKABLE void openJob(const QString &jobId) const;

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // A drive document to show full-screen: {id, name, mime, office}.
    void driveFileRequested(const QVariantMap &file);

private:
    QCoro::Task<> send(core::Json body);
    void openRemote(const QVariantMap &file, bool share);

    AiApi &m_api;
    core::Json m_template = core::Json::object();
    std::vector<core::Json> m_fields;
    QStringList m_formats;
    QString m_format;
    bool m_busy = false;
    QString m_error;
    QVariantMap m_resultFile;
    QString m_resultJobId;
    QString m_resultNote;
};

} // namespace velto::ai
