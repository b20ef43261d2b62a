#pragma once

#include <QString>

#include <functional>

namespace velto::careers {

// Where the recruitment screens and the job board open pages and show toasts: the application's
// router and toast host, or the hooks a test installs.
struct CareersShell
{
    std::function<void(const QString &location)> open;
    std::function<void(const QString &text, bool bad)> toast;

    static CareersShell &instance();

    void push(const QString &location) const;
    // bad texts pass through the friendly-error rule first.
    void showToast(const QString &text, bool bad = false) const;
};

} // namespace velto::careers
