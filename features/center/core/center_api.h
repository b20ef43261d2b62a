#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QUrlQuery;

namespace velto::core {
class VovOda;
}

namespace velto::center {

class CenterSession;

// The one failure of every Center call. status 0: no answer came from the server, or the failure
// was not an HTTP one.
class CenterError : public std::exception
{
public:
    CenterError(int status, QString message, std::optional<QString> code = std::nullopt);

    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const std::optional<QString> &code() const { return m_code; }
    // The user's role does not reach the function (403 other than "not linked").
    [[nodiscard]] bool isForbidden() const;
    // The sign-in account has no Center user (its code, or any 401).
    [[nodiscard]] bool isNotLinked() const;
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QString m_message;
    std::optional<QString> m_code;
    QByteArray m_what;
};

// One page of a paged list: its rows and the number of rows on all pages.
struct CenterPage
{
    std::vector<core::Json> rows;
    qint64 total = 0;
};

// A query as callers build it: keys in order, values of any JSON kind (null drops the key).
using CenterQuery = std::vector<std::pair<QString, core::Json>>;

// The filters of a query that an export carries: each text value that is not empty, by its key.
[[nodiscard]] QVariantMap exportFilterOf(const CenterQuery &query);

// The client of the Center back-end under "/center/api/v1": cleans queries, unwraps the Center's
// answer envelope, turns every failure into CenterError and keeps the signed-in user's Center
// session. The session and the per-user caches are dropped when the user's session ends.
class CenterApi final : public QObject
{
    Q_OBJECT

public:
    using Progress = std::function<void(double)>;
    static constexpr char16_t kPrefix[] = u"/center/api/v1";

    explicit CenterApi(core::VovOda &oda, QObject *parent = nullptr);
    ~CenterApi() override;

    // The process client, around VovOda::instance().
    static CenterApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process client.
    static void setInstance(CenterApi *api);

    [[nodiscard]] core::VovOda &oda() const { return m_oda; }

    // Every path below is relative to the Center prefix and begins with "/". An id from data
    // goes into a path through core::pathSegment().
    QCoro::Task<core::Json> get(QString path, CenterQuery query = {});
    QCoro::Task<core::Json> obj(QString path, CenterQuery query = {});
    QCoro::Task<std::vector<core::Json>> list(QString path, CenterQuery query = {});
    QCoro::Task<CenterPage> page(QString path, CenterQuery query = {});
    // An empty object is sent without a body or with a null one.
    QCoro::Task<core::Json> post(QString path);
    QCoro::Task<core::Json> post(QString path, core::Json body);
    QCoro::Task<core::Json> put(QString path, core::Json body);
    QCoro::Task<core::Json> patch(QString path);
    QCoro::Task<core::Json> patch(QString path, core::Json body);
    QCoro::Task<core::Json> del(QString path);
    // files: (field name, local path) pairs; a field name may repeat.
    QCoro::Task<core::Json> upload(QString path, std::vector<std::pair<QString, QString>> files,
                                   std::vector<std::pair<QString, QString>> fields = {});
    // Downloads into a fresh file of the private temporary folder; returns its path.
    QCoro::Task<QString> download(QString path, QString fileName, CenterQuery query = {},
                                  Progress onProgress = {});
    QCoro::Task<QString> text(QString path);

    // The absolute address of a stored file reference.
    [[nodiscard]] QString fileUrl(const QString &reference) const;
    // The Center path of a stored file reference, for get() or download().
    [[nodiscard]] static QString filePath(const QString &reference);

    [[nodiscard]] bool can(const QString &permission) const;
    [[nodiscard]] bool canAny(const QStringList &permissions) const;
    // The cached session, null before the first successful loadSession().
    [[nodiscard]] std::shared_ptr<const CenterSession> session() const { return m_session; }
    // GET "/auth/me"; the new session replaces the cached one (a failure keeps it).
    QCoro::Task<std::shared_ptr<const CenterSession>> loadSession();
    // Forgets the session and every per-user cache (the session scope calls it at sign-out).
    void reset();

    // The Center users that can be assigned, loaded once per signed-in user.
    QCoro::Task<std::vector<core::Json>> availableUsers();

    // --- The pure rules, public for the tests and for callers that read nested fields
    // Copy of value when it is an object, else an empty object.
    [[nodiscard]] static core::Json map(const core::Json &value);
    // The object elements of a list; empty for anything else.
    [[nodiscard]] static std::vector<core::Json> rows(const core::Json &value);
    // The query without null and blank-text values, other values in their text form; nothing
    // when there is no query.
    [[nodiscard]] static std::optional<std::vector<std::pair<QString, QString>>>
    clean(const CenterQuery &query);
    // "?" and the cleaned query form-encoded (space as "+"); empty when nothing remains.
    [[nodiscard]] static QString queryString(const CenterQuery &query);
    [[nodiscard]] static core::Json unwrap(core::Json body);
    // Any caught failure as a CenterError.
    [[nodiscard]] static CenterError wrap(const std::exception_ptr &error);
    // A file name with the characters that cannot be in one replaced by "_".
    [[nodiscard]] static QString safeFileName(const QString &name);

Q_SIGNALS:
    // The cached session was replaced or dropped.
    void sessionChanged();

private:
    [[nodiscard]] static QString full(const QString &path);
    [[nodiscard]] static QUrlQuery urlQuery(const CenterQuery &query);
    // The unwrapped answer of a request, or its failure as a CenterError.
    static QCoro::Task<core::Json> answer(QCoro::Task<core::Json> request);

    core::VovOda &m_oda;
    std::shared_ptr<const CenterSession> m_session;
    std::optional<std::vector<core::Json>> m_availableUsers;
    QString m_availableUsersOwner; // the Center user id the list was loaded for
    // Raised by reset(): a load that started before it never fills the new user's state.
    quint64 m_epoch = 0;
};

} // namespace velto::center
