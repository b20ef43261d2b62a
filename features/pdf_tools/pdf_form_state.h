/*
 * Gives a QML screen one object for the whole course of filling a form: start() loads it,
 * setValue() and toggle() edit it, save() ends in exportRequested. State such as loading, saving
 * and error is announced by changed, the field rows by fieldsChanged, so a busy flag that flips
 * does not rebuild the inputs.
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
#include <vector>

namespace velto::pdf_tools {

// "Isi formulir": the PDF's interactive fields as the server lists them, one input each, and
// the filled PDF from the server. The PDF's password lives only in this screen's memory and in
// the requests that need it.
class PdfFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool flatten READ flatten WRITE setFlatten NOTIFY changed)
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY changed)
    Q_PROPERTY(QVariant source READ sourceVariant NOTIFY changed)
    // {name, kind, label, note, readOnly, options, value, maxLength, multiline}
    Q_PROPERTY(QVariantList fields READ fieldRows NOTIFY fieldsChanged)
    Q_PROPERTY(int fieldCount READ fieldCount NOTIFY fieldsChanged)

public:
    explicit PdfFormState(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool flatten() const { return m_flatten; }
    void setFlatten(bool on);
    [[nodiscard]] QString sourceName() const { return m_source.name; }
    [[nodiscard]] QVariant sourceVariant() const { return m_source.toVariant(); }
    [[nodiscard]] QVariantList fieldRows() const;
    [[nodiscard]] int fieldCount() const { return static_cast<int>(m_fields.size()); }
    // The values by field name, including edits that the rows do not show yet.
    [[nodiscard]] const core::Json &values() const { return m_values; }

    Q_INVOKABLE void start(const QVariantMap &source);
    // Loads the same source again with the last password given; does nothing until start() has
    // accepted a file.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void setValue(const QString &name, const QVariant &value);
    // A list field's chip toggled.
    Q_INVOKABLE void toggle(const QString &name, const QString &option);
    Q_INVOKABLE QStringList selectedOf(const QString &name) const;
    Q_INVOKABLE void save();
    Q_INVOKABLE void answerPassword(const QString &password);
    Q_INVOKABLE void cancelPassword();

Q_SIGNALS:
    void changed();
    void fieldsChanged();
    void toast(const QString &text, bool bad);
    // Must be met with answerPassword() or cancelPassword(), otherwise loading stays true; retry
    // is true when the last password was wrong.
    void passwordRequested(const QString &name, bool retry);
    // Sent by the object to itself: load() waits on it, and an invalid variant stands for cancel.
    void passwordAnswered(const QVariant &password);
    // The path is that of the downloaded result, while source describes the form it was made from.
    void exportRequested(const QString &path, const QString &name, const QVariant &source);

private:
    QCoro::Task<> load();
    QCoro::Task<> saveTask();

    editor::EditorSource m_source;
    std::vector<core::Json> m_fields;
    // Keyed by field name and replaced together with m_fields on each successful load.
    core::Json m_values = core::Json::object();
    // True from the start, so the screen shows loading even before start() is called.
    bool m_loading = true;
    bool m_saving = false;
    bool m_flatten = false;
    QString m_error;
    // Unset until the user has answered once; then used again by retry() and by the fill run.
    std::optional<QString> m_password;
};

} // namespace velto::pdf_tools
