#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <functional>
#include <vector>

namespace velto::center {

// A list of Center rows fetched page by page: the next page loads when the user scrolls within
// 400 px of the end, and a refresh starts over. A page of an older refresh never lands.
class PagedListModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen state owns its list")
    // A page is on its way.
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    // No further page is to be fetched.
    Q_PROPERTY(bool done READ isDone NOTIFY stateChanged)
    // What takes the place of the rows: "error" (the failure panel), "skeleton", "empty" or "".
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY stateChanged)
    // The failure panel while nothing is loaded: {kind, title, message, button, retry}.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY stateChanged)
    // The footer: "spinner", "error" (with footerError), "count" (with footerText) or "".
    Q_PROPERTY(QString footer READ footer NOTIFY stateChanged)
    Q_PROPERTY(QString footerError READ footerError NOTIFY stateChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY stateChanged)

public:
    static constexpr double kTrigger = 400;
    enum Role { RowRole = Qt::UserRole + 1 };
    using Fetch = std::function<QCoro::Task<CenterPage>(int page)>;

    explicit PagedListModel(Fetch fetch, QObject *parent = nullptr);
    ~PagedListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Starts over at page 1; completes when that page has loaded or failed.
    QCoro::Task<> refresh();
    // Fetches the next page unless one is on its way or the list is done (force: regardless).
    QCoro::Task<> more(bool force = false);
    // The view scrolled: the next page loads within 400 px of the end.
    Q_INVOKABLE void scrolled(double position, double maxExtent);
    // The retry of the full-page failure (a refresh) and of the footer (the next page).
    Q_INVOKABLE void retry();
    Q_INVOKABLE void retryMore();

    [[nodiscard]] const std::vector<core::Json> &rows() const { return m_rows; }
    // Replaces one member of a loaded row in place (a notification read on opening).
    void setRowMember(int index, const char *key, const core::Json &value);
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] qint64 total() const { return m_total; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] QString placeholder() const;
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QString footer() const;
    [[nodiscard]] QString footerError() const;
    [[nodiscard]] QString footerText() const;

Q_SIGNALS:
    void stateChanged();

private:
    Fetch m_fetch;
    std::vector<core::Json> m_rows;
    int m_page = 0;
    qint64 m_total = 0;
    bool m_loading = false;
    bool m_done = false;
    std::exception_ptr m_error;
    int m_generation = 0;
};

} // namespace velto::center
