#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::drive {

// The file picker of the storage: the user's files searched by name, content and tags, shown as
// rows, one chosen at once or several ticked and confirmed; it never changes anything on the
// server. Other features open it to take stored files.
class DriveFilePickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The sheet's first line, and its second: "<n> dipilih · <subtitle>" when several may be
    // chosen, else the subtitle alone.
    Q_PROPERTY(QString title READ title NOTIFY setupChanged)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY pickedChanged)
    // Several files are ticked and confirmed, instead of one chosen by a tap.
    Q_PROPERTY(bool multi READ multi NOTIFY setupChanged)
    // A load runs: the placeholder rows show.
    Q_PROPERTY(bool loading READ loading NOTIFY rowsChanged)
    // The failure of the last load, shown only while no rows are left from an earlier one.
    Q_PROPERTY(QString error READ error NOTIFY rowsChanged)
    // The rows: {id, name, subtitle, glyph, tone, thumb, chosen}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY pickedChanged)
    // The empty panel's title and message when nothing is listed.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY rowsChanged)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY pickedChanged)
    // "Pakai <n> file", or "Semua file" while none is ticked.
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY pickedChanged)

public:
    using Filter = std::function<bool(const core::Json &file)>;

    explicit DriveFilePickerState(QObject *parent = nullptr);
    ~DriveFilePickerState() override;

    // Documents a generated document can learn from: a name ending in .doc(x), .ppt(x), .pdf,
    // .md or .txt, in any case.
    [[nodiscard]] static bool isReferenceDocument(const core::Json &file);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString headerLine() const;
    [[nodiscard]] bool multi() const { return m_multi; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_files.empty() ? m_error : QString(); }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] int pickedCount() const { return static_cast<int>(m_picked.size()); }
    [[nodiscard]] QString confirmLabel() const;

    // Opens the picker: the files that start out ticked (file maps; the caller's list stays as
    // it is), its header, the mode, and a filter ("" for every file, "documents" for reference
    // documents); then the first load runs.
    Q_INVOKABLE void open(const QVariantList &initial, const QString &title,
                          const QString &subtitle, bool multi, const QString &filter);
    // The same from C++, with any filter.
    void openWith(const std::vector<core::Json> &initial, const QString &title,
                  const QString &subtitle, bool multi, Filter filter);
    // The search text changed: a load 400 ms after the typing pauses.
    Q_INVOKABLE void setQuery(const QString &text);
    // The search key, and the retry of the error panel: a load at once.
    Q_INVOKABLE void reload();
    // Ticks or unticks a file (several may be chosen).
    Q_INVOKABLE void toggle(const QString &id);
    // "Kosongkan": nothing ticked.
    Q_INVOKABLE void clearPicked();
    // What the sheet answers: the ticked file maps in the order chosen.
    Q_INVOKABLE [[nodiscard]] QVariantList picked() const;
    // What a tap answers when one file is chosen: the listed file's map alone.
    Q_INVOKABLE [[nodiscard]] QVariantList choose(const QString &id) const;
    // The sheet closed: a pending search is dropped and late answers change nothing.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void setupChanged();
    void rowsChanged();
    void pickedChanged();

private:
    QCoro::Task<> load();
    [[nodiscard]] bool isPicked(const QString &id) const;

    QString m_title;
    QString m_subtitle;
    bool m_multi = false;
    Filter m_filter;
    QString m_query;
    std::vector<core::Json> m_files;
    std::vector<core::Json> m_picked;
    bool m_loading = true;
    QString m_error;
    int m_loadSeq = 0;
    std::unique_ptr<core::ClockTimer> m_debounce;
};

} // namespace velto::drive
