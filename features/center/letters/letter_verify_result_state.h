#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace velto::center::letters {

// The verification result: what the public service says about a code or a PDF file, and the
// comparison of a file the user holds with the verified letter.
class LetterVerifyResultState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The code to verify, or the local PDF to look up among all letters (one of the two).
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY changed)
    // The first load, or a reload, is running: the skeleton shows.
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // A file comparison is running.
    Q_PROPERTY(bool checking READ isChecking NOTIFY changed)
    // The failure of the last verification fetch ("" when none).
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The verification answer as shown (empty while none is held); see verificationView().
    Q_PROPERTY(QVariantMap verification READ verification NOTIFY changed)
    Q_PROPERTY(bool hasVerification READ hasVerification NOTIFY changed)
    // A verified letter is held: the share action and the compare button show.
    Q_PROPERTY(bool valid READ isValid NOTIFY changed)
    // The last comparison as shown (empty while none is held); see checkView().
    Q_PROPERTY(QVariantMap check READ check NOTIFY changed)
    Q_PROPERTY(bool hasCheck READ hasCheck NOTIFY changed)
    // Nothing to show at all: the "Tidak ditemukan" note.
    Q_PROPERTY(bool notFound READ notFound NOTIFY changed)

public:
    explicit LetterVerifyResultState(QObject *parent = nullptr);
    ~LetterVerifyResultState() override;

    [[nodiscard]] QString code() const { return m_code; }
    void setCode(const QString &code);
    [[nodiscard]] QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isChecking() const { return m_checking; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantMap verification() const;
    [[nodiscard]] bool hasVerification() const { return m_verification.has_value(); }
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] QVariantMap check() const;
    [[nodiscard]] bool hasCheck() const { return m_check.has_value(); }
    [[nodiscard]] bool notFound() const;

    // Verifies the code, or looks the file up (first load, pull-to-refresh, retry).
    Q_INVOKABLE void load();
    // Lets the user pick a PDF and compares it with the verified letter.
    Q_INVOKABLE void pickPdf();
    // Compares the file at path with the verified letter.
    Q_INVOKABLE void compare(const QString &path);
    // Shares the verified letter's address.
    Q_INVOKABLE void share();

    QCoro::Task<> runLoad();
    QCoro::Task<> runCheck(QString path, bool anyFile);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> pickAndCompare();

    QString m_code;
    QString m_filePath;
    bool m_loading = true;
    bool m_checking = false;
    QString m_error;
    std::optional<core::Json> m_verification;
    std::optional<core::Json> m_check;
    QString m_localHash;
    int m_loadSeq = 0;
    int m_checkSeq = 0;
};

} // namespace velto::center::letters
