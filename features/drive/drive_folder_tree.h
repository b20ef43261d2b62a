#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::drive {

// The folder picker's tree: the scope's folders as an expandable tree opened down to the current
// folder, or, while a query is typed, the folders whose name holds it with their parent's path.
class FolderTreeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The folder maps the caller loaded.
    Q_PROPERTY(QVariantList folders READ folders WRITE setFolders NOTIFY changed)
    // The folder to mark; "" or "/" for the top level.
    Q_PROPERTY(QString currentId READ currentId WRITE setCurrentId NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The rows shown: {id, name, depth, hasKids, open, subtitle, restricted, count, current}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "<n> folder" of all folders given.
    Q_PROPERTY(QString countLabel READ countLabel NOTIFY changed)
    // "Tidak ada folder \"<query>\"" when a query finds nothing, else empty.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // Whether the top-level entry shows (no query) and is the current one.
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(bool rootCurrent READ rootCurrent NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] QVariantList folders() const { return m_input; }
    void setFolders(const QVariantList &folders);
    [[nodiscard]] QString currentId() const { return m_current; }
    void setCurrentId(const QString &id);
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString countLabel() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] bool searching() const { return !normalisedQuery().isEmpty(); }
    [[nodiscard]] bool rootCurrent() const { return m_current.isEmpty() || m_current == u'/'; }

    // Opens or closes a folder's children; the folders inside keep their state.
    Q_INVOKABLE void toggle(const QString &id);

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    void branch(const QString &parent, int depth, QVariantList &out) const;
    [[nodiscard]] QVariantMap row(const core::Json &folder, int depth, bool kids, bool open,
                                  const QString &subtitle) const;
    [[nodiscard]] QString normalisedQuery() const { return m_query.trimmed().toLower(); }

    QVariantList m_input;
    std::vector<core::Json> m_folders;
    QHash<QString, std::vector<const core::Json *>> m_children; // "/" for the top level
    QSet<QString> m_open;
    QString m_current;
    QString m_query;
};

} // namespace velto::drive
