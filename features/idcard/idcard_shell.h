#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

namespace velto::idcard {

// Where the ID card screens reach the rest of the program: the router, the toast host, the
// desktop's share and picture folders and the camera check, or the stand-ins a test installs.
struct IdCardShell
{
    std::function<void(const QString &location)> open;
    std::function<void(const QString &text, bool bad)> toast;
    std::function<bool(const QStringList &paths, const QStringList &mimes, const QString &subject)>
        share;
    std::function<bool(const QString &path, const QString &album)> gallery;
    std::function<bool()> camera;

    static IdCardShell &instance();

    void push(const QString &location) const;
    // bad texts pass through the friendly-error rule first.
    void showToast(const QString &text, bool bad = false) const;
    QCoro::Task<bool> shareFiles(QStringList paths, QStringList mimes, QString subject) const;
    QCoro::Task<bool> saveToGallery(QString path, QString album) const;
    // Whether a camera (or the clip standing in for one) can feed the scanner.
    [[nodiscard]] bool hasCamera() const;
    // Asks the platform for full (value 1.0) or the system's (value -1.0) screen brightness;
    // a missing native side or any failure is ignored.
    static void setBrightness(double value);
};

} // namespace velto::idcard
