#pragma once

#include "features/people/people_models.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>
#include <vector>

namespace velto::people {

class PeopleListModel;

// The employee directory: the shared directory filtered on the device by a search text, a type,
// a status and four choices, with the letter index and the row shortcuts.
class PeopleScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What the directory section shows.
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    // The failure of the last load ({message, code, status}).
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // A directory has been loaded: the selector and the chips show.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY filtersChanged)
    // "all", "internal" or "projek".
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY filtersChanged)
    // "aktif", "off" or "all".
    Q_PROPERTY(QString status READ status NOTIFY filtersChanged)
    // The chips: [{key, label, glyph, selected, enabled}] in their order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY filtersChanged)
    // The type selector's three choices [{value, label}] with their counts.
    Q_PROPERTY(QVariantList typeOptions READ typeOptions NOTIFY changed)
    Q_PROPERTY(bool filtered READ isFiltered NOTIFY filtersChanged)
    // The department cards [{name, count}] (none while filtered or for project staff).
    Q_PROPERTY(QVariantList departmentCards READ departmentCards NOTIFY filtersChanged)
    // "<n> karyawan" or "<n> hasil".
    Q_PROPERTY(QString countLine READ countLine NOTIFY filtersChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY filtersChanged)
    Q_PROPERTY(velto::people::PeopleListModel *rows READ rows CONSTANT)
    // The index letters of the people shown, and whether the index shows.
    Q_PROPERTY(QStringList letters READ letters NOTIFY filtersChanged)
    Q_PROPERTY(bool indexShown READ isIndexShown NOTIFY filtersChanged)
    // The organisation chart button (not for project staff).
    Q_PROPERTY(bool orgButton READ hasOrgButton NOTIFY changed)
    // The viewer may add employees.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    // The chat is among the user's features: rows offer a chat button.
    Q_PROPERTY(bool chatOn READ isChatOn NOTIFY changed)
    // A pull-to-refresh is on its way.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)

public:
    enum class Phase { Loading, Denied, Failed, Ready };
    Q_ENUM(Phase)

    explicit PeopleScreenState(QObject *parent = nullptr);
    ~PeopleScreenState() override;

    [[nodiscard]] Phase phase() const;
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] bool isLoaded() const { return m_directory != nullptr; }
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &text);
    [[nodiscard]] QString type() const { return m_type; }
    void setType(const QString &type);
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QVariantList typeOptions() const;
    [[nodiscard]] bool isFiltered() const;
    [[nodiscard]] QVariantList departmentCards() const;
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] int shownCount() const { return static_cast<int>(m_shown.size()); }
    [[nodiscard]] PeopleListModel *rows() const { return m_rows; }
    [[nodiscard]] QStringList letters() const { return m_letters; }
    [[nodiscard]] bool isIndexShown() const;
    [[nodiscard]] bool hasOrgButton() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool isChatOn() const;
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }

    // The options of a chip's sheet (key "status", "department", "project", "location",
    // "position") passing the sheet's search text: {title, current, options: [{name, count}],
    // searchable}.
    Q_INVOKABLE [[nodiscard]] QVariantMap sheet(const QString &key, const QString &search) const;
    // Applies a sheet's result: "__all__" clears the choice.
    Q_INVOKABLE void pick(const QString &key, const QString &result);
    // A department card: filters by that department.
    Q_INVOKABLE void pickDepartment(const QString &name);
    Q_INVOKABLE void reset();
    Q_INVOKABLE void refresh();
    // The Center's form added an employee: the toast and a fresh reload.
    Q_INVOKABLE void employeeAdded();
    // The Center's form could not be opened: the failure toast.
    Q_INVOKABLE void employeeFormFailed(const QString &message);
    // The error panel's retry: a plain reload.
    Q_INVOKABLE void retry();
    // The row of the first person of a letter, -1 when none.
    Q_INVOKABLE [[nodiscard]] int firstRowOf(const QString &letter) const;
    // Where the letter jump first scrolls for the row (before it settles on the letter's
    // header): 66 per row and 30 per header above it at the text scale, and 230 for what stands
    // above the first row.
    Q_INVOKABLE [[nodiscard]] double jumpEstimate(int row, double textScale) const;
    // Row actions, by the person's id.
    Q_INVOKABLE void openPerson(const QString &id);
    Q_INVOKABLE void chat(const QString &id, const QString &callType = {});
    Q_INVOKABLE void call(const QString &id);
    Q_INVOKABLE void openChart();
    // The photo viewer of a row: {url, name, subtitle, actions}, empty without a photo.
    Q_INVOKABLE [[nodiscard]] QVariantMap photo(const QString &id) const;
    Q_INVOKABLE void photoAction(const QString &id, const QString &action);

    // The people that pass the filters, in the server's order.
    [[nodiscard]] const std::vector<const Person *> &shown() const { return m_shown; }

Q_SIGNALS:
    void changed();
    void filtersChanged();

private:
    void follow();
    void apply();
    void rebuildSearchIndex();
    // The folded searchable texts are made on a worker thread as a directory arrives; a search
    // before they are there makes them at once.
    void startSearchTexts();
    void ensureSearchTexts();
    [[nodiscard]] bool passes(std::size_t index, const QStringList &tokens) const;
    [[nodiscard]] const Person *find(const QString &id) const;

    // What the filters read of one person, taken from the record once per directory: a filter
    // change or a keystroke then compares texts it already has.
    struct Indexed
    {
        QString letter;
        std::optional<QString> department;
        std::optional<QString> title;
        std::optional<QString> location;
        QStringList projects;
        bool internal = false;
        bool project = false;
        bool off = false;
    };

    std::shared_ptr<const PeopleDirectory> m_directory;
    // Each person of m_directory, in its order.
    std::vector<Indexed> m_index;
    // The folded searchable texts of each person (empty until made), and the count of the
    // directories they were started for: a late result for an earlier one is dropped.
    std::vector<QString> m_searchTexts;
    int m_searchGeneration = 0;
    QString m_query;
    QString m_type = QStringLiteral("all");
    QString m_status = QStringLiteral("aktif");
    std::optional<QString> m_dept;
    std::optional<QString> m_project;
    std::optional<QString> m_position;
    std::optional<QString> m_location;
    std::vector<const Person *> m_shown;
    // The index letter of each person shown.
    std::vector<QString> m_shownLetters;
    QStringList m_letters;
    PeopleListModel *m_rows;
    bool m_refreshing = false;
};

} // namespace velto::people
