#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::mobility {

// The input of one extra trip cost: kind, amount, note and the receipt photo, checked before the
// sheet gives them to its caller.
class MobilityExpenseSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "tol", "parkir" or "lainnya".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QString amount READ amount WRITE setAmount NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    // The attached receipt image; empty when none.
    Q_PROPERTY(QString photo READ photo NOTIFY changed)
    // The note field's label and hint follow the kind.
    Q_PROPERTY(QString noteLabel READ noteLabel NOTIFY changed)
    Q_PROPERTY(QString noteHint READ noteHint NOTIFY changed)

public:
    explicit MobilityExpenseSheetState(QObject *parent = nullptr);

    [[nodiscard]] QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    [[nodiscard]] QString amount() const { return m_amount; }
    void setAmount(const QString &amount);
    [[nodiscard]] QString note() const { return m_note; }
    void setNote(const QString &note);
    [[nodiscard]] QString photo() const { return m_photo; }
    [[nodiscard]] QString noteLabel() const;
    [[nodiscard]] QString noteHint() const;

    // The amount typed, digits only ("Rp 25.000" is 25000); 0 when none can be read.
    [[nodiscard]] static qint64 amountOf(const QString &text);

    // A fresh sheet, with initialPhoto attached from the start when not empty.
    Q_INVOKABLE void reset(const QString &initialPhoto);
    // "Foto struk" (camera) or "Galeri": a picked image replaces the attached one.
    Q_INVOKABLE void pick(bool camera);
    // "Simpan": saved() with the checked input, or a refusal toast.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void saved(const QString &kind, double amount, const QString &note, const QString &photo);

private:
    QCoro::Task<> pickPhoto(bool camera);

    QString m_kind = QStringLiteral("tol");
    QString m_amount;
    QString m_note;
    QString m_photo;
    bool m_picking = false;
};

} // namespace velto::mobility
