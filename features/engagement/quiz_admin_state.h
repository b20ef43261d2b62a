#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
}

namespace velto::engage {

struct QuizQuestion;
class QuizEditorState;

// The quiz game's question bank for engagement administrators: search (350 ms after the last
// key), category chips, switching a question on or off with rollback, deleting, and opening the
// editor. Only the newest of overlapping loads changes the list.
class QuizAdminState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The context says the user may not administer: only "Khusus admin" shows.
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    // The category chips and the chosen one (empty: "Semua").
    Q_PROPERTY(QStringList categories READ categories NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    // "loading", "error" or "data".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // "<n> soal · <m> aktif".
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // The cards {id, question, answer, pills [{text, tone}], active, busy, switchLabel}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // The cards' ids in their order: the list's rows follow this, so that a card whose switch or
    // busy mark changed stays the same item and keeps the keyboard focus it had.
    Q_PROPERTY(QStringList ids READ ids NOTIFY changed)
public:
    explicit QuizAdminState(QObject *parent = nullptr);
    ~QuizAdminState() override;

    [[nodiscard]] bool locked() const
    {
        return m_refused || m_canAdmin == std::optional<bool>(false);
    }
    [[nodiscard]] QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    [[nodiscard]] QStringList categories() const { return m_categories; }
    [[nodiscard]] QString category() const { return m_category; }
    [[nodiscard]] QString view() const;
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] QStringList ids() const;

    // On opening: asks whether the user may administer, and loads once the answer is yes.
    Q_INVOKABLE void start();
    // Loads now (the keyboard's search action, pull-to-refresh, after a save).
    Q_INVOKABLE void load();
    // "Coba lagi" of the error panel.
    Q_INVOKABLE void retry();
    // The clear button: empties the search and loads.
    Q_INVOKABLE void clearSearch();
    // A chip: a category, or empty for "Semua".
    Q_INVOKABLE void chooseCategory(const QString &category);
    // The card's switch.
    Q_INVOKABLE void toggle(const QString &id, bool active);
    // Deletes after the user confirmed.
    Q_INVOKABLE void remove(const QString &id);
    // The question text of a card, for the confirmation.
    Q_INVOKABLE [[nodiscard]] QString questionText(const QString &id) const;
    // Fills the editor for the question with this id, or for a new question when empty.
    Q_INVOKABLE void edit(velto::engage::QuizEditorState *editor, const QString &id) const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runContext();
    QCoro::Task<> runToggle(QString id, bool active);
    QCoro::Task<> runRemove(QString id);

    std::optional<bool> m_canAdmin;
    // The context said the user administers, or could not be read: the bank may load.
    bool m_gateOpen = false;
    // The server answered 403.
    bool m_refused = false;
    QString m_search;
    QStringList m_categories;
    QString m_category;
    std::unique_ptr<QList<QuizQuestion>> m_items;
    QString m_error;
    quint64 m_generation = 0;
    QSet<QString> m_busy;
    std::unique_ptr<core::ClockTimer> m_debounce;
};

} // namespace velto::engage
