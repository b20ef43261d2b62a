#pragma once

#include "core/json.h"
#include "features/careers/job_editor_state.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::careers {

// The writing assistant of a job posting: the recruiter's notes go with the posting to the AI,
// the answer comes back split into parts that can be ticked and edited, and the ticked parts
// return to the editor. Nothing of the posting changes here.
class AiAssistState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The failure of the last request, or empty.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // "Menulis…", "Buat draf" or "Buat ulang".
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    // The answer's warnings, each with its reminder.
    Q_PROPERTY(QStringList warnings READ warnings NOTIFY changed)
    // [{key, label, selected, fields: [{key, lines}]}] in display order.
    Q_PROPERTY(QVariantList parts READ parts NOTIFY changed)
    // Bumped when a new answer replaces the part texts.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit AiAssistState(QObject *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool hasResult() const { return m_hasResult; }
    [[nodiscard]] QString buttonLabel() const;
    [[nodiscard]] QStringList warnings() const { return m_warnings; }
    [[nodiscard]] QVariantList parts() const;
    [[nodiscard]] int revision() const { return m_revision; }

    // A fresh start over the editor's posting as it stands.
    Q_INVOKABLE void start(JobEditorState *editor);
    void setContext(core::Json context);
    Q_INVOKABLE void setNotes(const QString &notes) { m_notes = notes; }
    Q_INVOKABLE void generate();
    Q_INVOKABLE void setSelected(const QString &part, bool selected);
    Q_INVOKABLE [[nodiscard]] QString text(const QString &field) const;
    Q_INVOKABLE void setText(const QString &field, const QString &text);
    // The ticked parts' texts as they stand in the fields.
    Q_INVOKABLE [[nodiscard]] QVariantMap chosen() const;
    // The sheet closed: an answer still on its way is dropped.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();
    void revisionChanged();

private:
    QCoro::Task<> runGenerate(int generation);

    core::Json m_context = core::Json::object();
    QString m_notes;
    bool m_busy = false;
    QString m_error;
    bool m_hasResult = false;
    QStringList m_warnings;
    QHash<QString, bool> m_selected;
    QHash<QString, QString> m_texts;
    int m_generation = 0;
    int m_revision = 0;
};

} // namespace velto::careers
