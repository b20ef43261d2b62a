#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::drive {

class DriveApi;

// Who may see one file or folder: the whole workspace, or named accounts each allowed to view or
// to edit. Answers saved() when a change was stored.
class DriveAccessSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    // The friendly text of a failed load; nothing can be saved until a load succeeds.
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    // "workspace" or "private".
    Q_PROPERTY(QString visibility READ visibility NOTIFY stateChanged)
    Q_PROPERTY(bool folder READ folder NOTIFY stateChanged)
    // [{userId, name, email, initials, editor}].
    Q_PROPERTY(QVariantList members READ members NOTIFY membersChanged)
    // The found accounts that are not members yet: [{id, name, email, initials}].
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY membersChanged)
    // The note under the search when no candidate is left; empty otherwise.
    Q_PROPERTY(QString candidatesNote READ candidatesNote NOTIFY membersChanged)

public:
    explicit DriveAccessSheetState(QObject *parent = nullptr);
    ~DriveAccessSheetState() override;

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString visibility() const { return m_visibility; }
    [[nodiscard]] bool folder() const { return m_folder; }
    [[nodiscard]] QVariantList members() const;
    [[nodiscard]] QVariantList candidates() const;
    [[nodiscard]] QString candidatesNote() const;

    // Loads the access of a file or folder and the first accounts.
    Q_INVOKABLE void start(const QString &id, bool folder);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void setVisibility(const QString &key);
    // Adds the found account, or removes the member with that id.
    Q_INVOKABLE void toggle(const QString &userId);
    Q_INVOKABLE void setEditor(const QString &userId, bool editor);
    // The search text changed: the accounts are asked for 250 ms after the last change.
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void save();
    // The sheet closed: a pending search is dropped.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void stateChanged();
    void membersChanged();
    void saved();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> init();
    QCoro::Task<> searchTask(QString text);
    QCoro::Task<> saveTask();
    [[nodiscard]] DriveApi &api() const;

    QString m_id;
    bool m_folder = false;
    QString m_visibility = QStringLiteral("private");
    std::vector<core::Json> m_members;
    std::vector<core::Json> m_users;
    QString m_query;
    bool m_loading = true;
    bool m_saving = false;
    QString m_error;
    int m_searchSeq = 0;
    std::unique_ptr<core::ClockTimer> m_debounce;
};

} // namespace velto::drive
