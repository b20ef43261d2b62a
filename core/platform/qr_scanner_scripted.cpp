/*
 * Changes the scripted torch and failure state, emitting changed() each time so that bound
 * properties are read again.
 */
#include "core/platform/qr_scanner_scripted.h"

namespace velto::core {

void ScriptedQrScanner::toggleTorch()
{
    m_torch = !m_torch;
    Q_EMIT changed();
}

void ScriptedQrScanner::setFailure(const QString &kind)
{
    m_failure = kind;
    Q_EMIT changed();
}

} // namespace velto::core

#include "moc_qr_scanner_scripted.cpp"
