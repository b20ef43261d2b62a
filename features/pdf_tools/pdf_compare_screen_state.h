#pragma once

#include "features/editor/editor_common.h"
#include "features/pdf_tools/text_diff.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::pdf_tools {

// The compare screen: an old and a new version of a PDF, their texts compared word by word, the
// differences shown inline and shared as a marked plain-text report.
class PdfCompareScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The chosen files' display names; empty while a side has none.
    Q_PROPERTY(QString oldName READ oldName NOTIFY changed)
    Q_PROPERTY(QString newName READ newName NOTIFY changed)
    // A comparison runs: the cards and the button are disabled and status shows its step.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // "Bandingkan" may be pressed: both files chosen and nothing running.
    Q_PROPERTY(bool canCompare READ canCompare NOTIFY changed)
    // A comparison's result is shown (and can be shared).
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // Words added and removed over the whole result.
    Q_PROPERTY(int added READ added NOTIFY changed)
    Q_PROPERTY(int removed READ removed NOTIFY changed)
    // "Hanya perubahan": long unchanged stretches are folded.
    Q_PROPERTY(bool onlyChanges READ onlyChanges WRITE setOnlyChanges NOTIFY changed)
    // The shown parts as rich text: added ones green and bold, removed ones red and struck.
    Q_PROPERTY(QString resultHtml READ resultHtml NOTIFY changed)

public:
    explicit PdfCompareScreenState(QObject *parent = nullptr);

    [[nodiscard]] QString oldName() const { return m_a ? m_a->name : QString(); }
    [[nodiscard]] QString newName() const { return m_b ? m_b->name : QString(); }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] bool canCompare() const { return !m_busy && m_a && m_b; }
    [[nodiscard]] bool hasResult() const { return m_result.has_value(); }
    [[nodiscard]] int added() const;
    [[nodiscard]] int removed() const;
    [[nodiscard]] bool onlyChanges() const { return m_onlyChanges; }
    void setOnlyChanges(bool on);
    [[nodiscard]] QString resultHtml() const;
    // The parts shown: all of them, or folded while only changes are wanted.
    [[nodiscard]] std::vector<DiffPart> visibleParts() const;
    // The report that "Bagikan laporan" writes, and its file name.
    [[nodiscard]] QString reportText() const;
    [[nodiscard]] QString reportName() const;

    // The files the tool was given (editor sources): the first two become old and new.
    Q_INVOKABLE void start(const QVariantList &files);
    // A file chosen for the old (0) or the new (1) side; the last result goes.
    Q_INVOKABLE void setSource(int side, const QVariant &source);
    // "Dari perangkat" for a side.
    Q_INVOKABLE void pickFromDevice(int side);
    // "Bandingkan".
    Q_INVOKABLE void compare();
    // "Bagikan laporan".
    Q_INVOKABLE void shareReport();
    // The password dialog's answer, and its cancel.
    Q_INVOKABLE void answerPassword(const QString &password);
    Q_INVOKABLE void cancelPassword();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // A locked PDF needs its password; retry after a wrong one.
    void passwordRequested(const QString &name, bool retry);
    void passwordAnswered(const QVariant &password);

private:
    QCoro::Task<> pickDevice(int side);
    QCoro::Task<> run();
    QCoro::Task<QString> textOf(editor::EditorSource source);
    QCoro::Task<> share();
    void setStatus(const QString &text);

    std::optional<editor::EditorSource> m_a;
    std::optional<editor::EditorSource> m_b;
    std::optional<std::vector<DiffPart>> m_result;
    bool m_busy = false;
    bool m_onlyChanges = true;
    QString m_status;
};

} // namespace velto::pdf_tools
