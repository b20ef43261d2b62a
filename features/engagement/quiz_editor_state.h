#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

namespace velto::engage {

struct QuizQuestion;

// The editor of one quiz question: the texts, two to six options with the correct one marked,
// the difficulty, the checks in order, and the save, which keeps the sheet and what was typed
// until the server has taken it.
class QuizEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "Soal baru" or "Ubah soal".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString question MEMBER m_question NOTIFY changed)
    Q_PROPERTY(QString category MEMBER m_category NOTIFY changed)
    Q_PROPERTY(QString explanation MEMBER m_explanation NOTIFY changed)
    Q_PROPERTY(QStringList options READ options NOTIFY optionsChanged)
    // The index of the correct option, and the difficulty 1 to 3.
    Q_PROPERTY(int answer READ answer WRITE setAnswer NOTIFY changed)
    Q_PROPERTY(int difficulty MEMBER m_difficulty NOTIFY changed)
    // The category chips offered under the field.
    Q_PROPERTY(QStringList categories READ categories NOTIFY changed)
    // "Tambah opsi" below six options, the remove buttons above two.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY optionsChanged)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY optionsChanged)
    // A save is on its way.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit QuizEditorState(QObject *parent = nullptr);
    ~QuizEditorState() override;

    // Starts from a question (none: a new one), the screen's categories and its chosen category.
    void setup(const QuizQuestion *question, const QStringList &categories,
               const QString &category);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList options() const { return m_options; }
    [[nodiscard]] int answer() const { return m_answer; }
    void setAnswer(int index);
    [[nodiscard]] QStringList categories() const { return m_categories; }
    [[nodiscard]] bool canAdd() const { return m_options.size() < 6; }
    [[nodiscard]] bool canRemove() const { return m_options.size() > 2; }
    [[nodiscard]] bool busy() const { return m_busy; }

    // "A" for the first option, "B" for the second, …
    Q_INVOKABLE [[nodiscard]] static QString letter(int index);
    Q_INVOKABLE void setOption(int index, const QString &text);
    Q_INVOKABLE void addOption();
    Q_INVOKABLE void removeOption(int index);
    // The first failing check's message, or empty when the question can be saved.
    Q_INVOKABLE [[nodiscard]] QString check() const;
    // "Simpan": checks, then creates or updates; saved tells the screen, a failure a toast.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();
    void optionsChanged();
    void toast(const QString &message, bool bad);
    // The server took the question: "Soal ditambahkan" or "Soal diperbarui".
    void saved(const QString &message);

private:
    QCoro::Task<> runSave();

    QString m_id;
    bool m_active = true;
    QString m_question;
    QString m_category;
    QString m_explanation;
    QStringList m_options;
    QStringList m_categories;
    int m_answer = 0;
    int m_difficulty = 1;
    bool m_busy = false;
};

} // namespace velto::engage
