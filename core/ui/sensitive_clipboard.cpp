/*
 * Puts a secret on the clipboard and starts a single-shot timer that takes it off again. copy()
 * keeps the text in m_copied, and clearIfOurs() clears the clipboard only while it still holds
 * that same text.
 */
#include "core/ui/sensitive_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

SensitiveClipboard &SensitiveClipboard::instance()
{
    static SensitiveClipboard clipboard;
    return clipboard;
}

SensitiveClipboard::SensitiveClipboard()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kLifetime);
    connect(&m_timer, &QTimer::timeout, this, &SensitiveClipboard::clearIfOurs);
}

void SensitiveClipboard::copy(const QString &secret)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto *data = new QMimeData;
    data->setText(secret);
    // Clipboard managers on Linux and Windows leave a copy so marked out of their history.
    data->setData(u"x-kde-passwordManagerHint"_s, QByteArrayLiteral("secret"));
    data->setData(u"ExcludeClipboardContentFromMonitorProcessing"_s, QByteArrayLiteral("1"));
    // The clipboard takes ownership of data, so it is not deleted here.
    clipboard->setMimeData(data);
    m_copied = secret;
    // Starting a running timer restarts it: a second copy gets the full lifetime.
    m_timer.start();
}

void SensitiveClipboard::clearIfOurs()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard && !m_copied.isEmpty() && clipboard->text() == m_copied)
        clipboard->clear();
    // Forgotten even when something else was copied meanwhile, so the secret is not held here
    // longer than needed.
    m_copied.clear();
}

} // namespace velto::core

#include "moc_sensitive_clipboard.cpp"
