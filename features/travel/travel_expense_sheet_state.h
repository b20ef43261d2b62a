#pragma once

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::travel {

class TravelApi;

// One expense of a business trip being recorded: category, amount, day and description, and,
// when the user may claim it, the reimbursement request with its receipt photos. A save closes
// the sheet with the trip's new detail bundle.
// Not final: QML derives from the types it creates.
class TravelExpenseSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The expense categories: [{value, label, icon}].
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    // The chosen category's value.
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    // The amount field's text; only its digits count.
    Q_PROPERTY(QString amount READ amount WRITE setAmount NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    // The expense day ("yyyy-MM-dd"), its label on the date button, and the days the picker offers.
    Q_PROPERTY(QString day READ day NOTIFY changed)
    Q_PROPERTY(QString dayLabel READ dayLabel NOTIFY changed)
    Q_PROPERTY(QString firstDay READ firstDay NOTIFY changed)
    Q_PROPERTY(QString lastDay READ lastDay NOTIFY changed)
    // The user may put this expense into the reimbursement flow (the switch is shown).
    Q_PROPERTY(bool canReimburse READ canReimburse NOTIFY changed)
    // The switch: the expense is submitted for reimbursement (receipts are offered).
    Q_PROPERTY(bool reimburse READ reimburse WRITE setReimburse NOTIFY changed)
    // The receipt photos picked: [{path, name}].
    Q_PROPERTY(QVariantList photos READ photos NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // "Simpan & ajukan" or "Simpan klaim".
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)

public:
    explicit TravelExpenseSheetState(QObject *parent = nullptr);
    explicit TravelExpenseSheetState(TravelApi &api, QObject *parent = nullptr);

    [[nodiscard]] static QVariantList categories();
    [[nodiscard]] QString category() const { return m_category; }
    void setCategory(const QString &category);
    [[nodiscard]] QString amount() const { return m_amount; }
    void setAmount(const QString &amount);
    [[nodiscard]] QString description() const { return m_description; }
    void setDescription(const QString &description);
    [[nodiscard]] QString day() const;
    [[nodiscard]] QString dayLabel() const;
    [[nodiscard]] QString firstDay() const;
    [[nodiscard]] QString lastDay() const;
    [[nodiscard]] bool canReimburse() const { return m_canReimburse; }
    [[nodiscard]] bool reimburse() const { return m_reimburse; }
    void setReimburse(bool on);
    [[nodiscard]] QVariantList photos() const;
    [[nodiscard]] const QStringList &photoPaths() const { return m_photos; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QString saveLabel() const;

    // The amount typed with every other character dropped ("1.250.000" is 1250000); 0 when none.
    [[nodiscard]] static qint64 amountOf(const QString &text);
    // The day an expense starts on: today, or the trip's last day once that day has passed.
    [[nodiscard]] static QDate initialDay(const QString &endDate, const QDateTime &now);

    // A fresh sheet for the trip; trip is the trip record (its "end_date" sets the first day).
    Q_INVOKABLE void begin(const QString &tripId, bool canReimburse, const QVariantMap &trip);
    // A day picked in the date picker ("yyyy-MM-dd").
    Q_INVOKABLE void setDay(const QString &day);
    // "Foto struk" / "Tambah struk": camera or gallery images appended to the receipts.
    Q_INVOKABLE void pickPhotos(bool camera);
    Q_INVOKABLE void addPhotos(const QStringList &paths);
    Q_INVOKABLE void removePhoto(int index);
    // "Simpan klaim" / "Simpan & ajukan".
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();
    // The expense is stored: the sheet closes with the trip's detail bundle; stale when the
    // receipts went up but the trip could not be fetched again (the screen reloads it).
    void saved(const QVariantMap &detail, bool stale);
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> saveTask();
    QCoro::Task<> pickTask(bool camera);

    TravelApi &m_api;
    QString m_tripId;
    QString m_category = QStringLiteral("konsumsi");
    QString m_amount;
    QString m_description;
    QDate m_day;
    bool m_canReimburse = false;
    bool m_reimburse = false;
    QStringList m_photos;
    bool m_saving = false;
    bool m_picking = false;
    QString m_error;
};

} // namespace velto::travel
