#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velto::center {
class CenterApi;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::hris {

// The payslip composer: employee, period, base salary, named allowance and deduction lines, the
// statutory switches and a live estimate; a preview, from which one press issues the slip.
// Not final: QML derives from the types it creates.
class PayrollComposerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY changed)
    Q_PROPERTY(QString monthName READ monthText NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(QString issuedText READ issuedText NOTIFY changed)
    Q_PROPERTY(QString issued READ issued NOTIFY changed)
    Q_PROPERTY(QString taxStatus READ taxStatus NOTIFY changed)
    Q_PROPERTY(QString employeeNumber READ employeeNumber WRITE setEmployeeNumber NOTIFY changed)
    Q_PROPERTY(QString baseSalary READ baseSalary NOTIFY changed)
    Q_PROPERTY(QString pph21 READ pph21 NOTIFY changed)
    // Allowance and other deduction lines: [{name, amount}].
    Q_PROPERTY(QVariantList allowances READ allowances NOTIFY changed)
    Q_PROPERTY(QVariantList deductionLines READ deductionLines NOTIFY changed)
    Q_PROPERTY(bool jht READ jht WRITE setJht NOTIFY changed)
    Q_PROPERTY(bool jp READ jp WRITE setJp NOTIFY changed)
    Q_PROPERTY(bool bpjs READ bpjs WRITE setBpjs NOTIFY changed)
    Q_PROPERTY(bool manualPph READ manualPph WRITE setManualPph NOTIFY changed)
    Q_PROPERTY(bool preview READ preview NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The estimate: {earnings: [{label, value}], deductions: [...], earningsTotal,
    // deductionsTotal, net, negative}.
    Q_PROPERTY(QVariantMap estimate READ estimate NOTIFY changed)
    // The preview hero's first line.
    Q_PROPERTY(QString previewHeading READ previewHeading NOTIFY changed)

public:
    using Line = std::pair<QString, qint64>;
    static constexpr int kMaxLines = 12;

    explicit PayrollComposerState(QObject *parent = nullptr);
    PayrollComposerState(CenterApi &api, QDateTime opened, QObject *parent = nullptr);

    [[nodiscard]] QString employeeName() const;
    [[nodiscard]] QString monthText() const;
    [[nodiscard]] int month() const { return m_month; }
    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] QString issued() const { return m_issued.toString(u"yyyy-MM-dd"); }
    [[nodiscard]] QString issuedText() const;
    [[nodiscard]] QString taxStatus() const { return m_taxStatus; }
    [[nodiscard]] QString employeeNumber() const { return m_employeeNumber; }
    void setEmployeeNumber(const QString &number);
    [[nodiscard]] QString baseSalary() const { return m_base; }
    [[nodiscard]] QString pph21() const { return m_pph; }
    [[nodiscard]] QVariantList allowances() const { return linesOf(m_allowances); }
    [[nodiscard]] QVariantList deductionLines() const { return linesOf(m_others); }
    [[nodiscard]] bool jht() const { return m_jht; }
    void setJht(bool on);
    [[nodiscard]] bool jp() const { return m_jp; }
    void setJp(bool on);
    [[nodiscard]] bool bpjs() const { return m_bpjs; }
    void setBpjs(bool on);
    [[nodiscard]] bool manualPph() const { return m_manualPph; }
    void setManualPph(bool on);
    [[nodiscard]] bool preview() const { return m_preview; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantMap estimate() const;
    [[nodiscard]] QString previewHeading() const;

    // A rupiah field ("base", "pph21") was edited; returns the text it shows.
    Q_INVOKABLE QString editMoney(const QString &field, const QString &text);
    // A line of "allowances" or "others": its name or amount was edited.
    Q_INVOKABLE void setLineName(const QString &list, int index, const QString &name);
    Q_INVOKABLE QString setLineAmount(const QString &list, int index, const QString &text);
    Q_INVOKABLE void addLine(const QString &list);
    Q_INVOKABLE void removeLine(const QString &list, int index);
    Q_INVOKABLE bool canAdd(const QString &list) const;
    // Choices of the month, year and tax status sheets: [{id, label, selected}].
    Q_INVOKABLE QVariantList choices(const QString &key) const;
    Q_INVOKABLE void choose(const QString &key, const QString &value);
    Q_INVOKABLE void setIssued(const QString &day);
    Q_INVOKABLE velto::center::SearchPickerState *employeePicker();
    Q_INVOKABLE void pickEmployee(const QVariantMap &item);
    // "Ubah data": back to the form with every value kept.
    Q_INVOKABLE void edit();
    // The bottom button: checks, then shows the preview, or (in the preview) issues the slip.
    Q_INVOKABLE void submit();

    // Digits of a field as an integer; 0 for none.
    [[nodiscard]] static qint64 num(const QString &text);
    // amount × basisPoints / 10000, rounded half away from zero.
    [[nodiscard]] static qint64 pct(qint64 amount, int basisPoints);
    // What a rupiah field shows for a typed text: at most 13 digits, grouped by dots.
    [[nodiscard]] static QString thousand(const QString &typed);
    [[nodiscard]] std::vector<Line> earnings() const;
    [[nodiscard]] std::vector<Line> deductions() const;
    // The first failing check; "" when everything passes.
    [[nodiscard]] QString check() const;
    [[nodiscard]] core::Json body() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The slip was issued: the page closes with it.
    void issuedRecord(const QVariantMap &record);
    // A press stopped at the check or by the back-end: its note is set.
    void refused();

private:
    struct EditLine
    {
        QString name;
        QString amount;
    };
    [[nodiscard]] static QVariantList linesOf(const std::vector<EditLine> &lines);
    std::vector<EditLine> &listOf(const QString &list);
    QCoro::Task<> issue();

    CenterApi &m_api;
    QDate m_today;
    std::optional<PickItem> m_employee;
    int m_year;
    int m_month;
    QDate m_issued;
    QString m_employeeNumber;
    QString m_taxStatus = QStringLiteral("TK/0");
    QString m_base = QStringLiteral("9.000.000");
    QString m_pph = QStringLiteral("0");
    std::vector<EditLine> m_allowances;
    std::vector<EditLine> m_others;
    bool m_jht = true;
    bool m_jp = true;
    bool m_bpjs = true;
    bool m_manualPph = true;
    bool m_preview = false;
    bool m_busy = false;
    QString m_error;
    QPointer<SearchPickerState> m_picker;
    std::shared_ptr<const PickerSpec> m_pickerSpec;
};

} // namespace velto::center::hris
