/*
 * Holds the texts of the view shown for a failed part of a screen and passes its buttons on:
 * retry() signals the enclosing boundary, while back() calls functions that setNavigation() stored
 * once for the whole process, so every instance shares them.
 */
#include "widgets/error_view_state.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::ui {
namespace {

ErrorViewNavigation &navigation()
{
    static ErrorViewNavigation current;
    return current;
}

} // namespace

ErrorViewState::ErrorViewState(QObject *parent)
    : QObject(parent), m_title(u"Bagian ini gagal dimuat"_s),
      m_message(u"Terjadi kesalahan saat menampilkan layar. Laporan otomatis sudah dikirim ke "
                u"tim VELTO."_s)
{}

void ErrorViewState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void ErrorViewState::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

void ErrorViewState::retry()
{
    Q_EMIT retryRequested();
}

void ErrorViewState::back()
{
    const ErrorViewNavigation &nav = navigation();
    try {
        // Calling an empty std::function throws, so both are tested before canGoBack() runs. With
        // nothing installed the call does nothing.
        if (nav.canGoBack && nav.goBack && nav.canGoBack())
            nav.goBack();
        else if (nav.go)
            nav.go(u"/"_s);
    } catch (...) {
        // A navigation failure leaves the view where it is.
    }
}

void ErrorViewState::setNavigation(ErrorViewNavigation nav)
{
    navigation() = std::move(nav);
}

} // namespace velto::ui

#include "moc_error_view_state.cpp"
