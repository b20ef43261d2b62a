/*
 * Lets Qt name the Ctrl+K shortcut for the platform and puts that name in place of both spellings
 * found in a text.
 */
#include "core/ui/shortcut_text.h"

#include <QKeySequence>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QString searchShortcutText()
{
    return QKeySequence(Qt::CTRL | Qt::Key_K).toString(QKeySequence::NativeText);
}

QString withPlatformShortcuts(QString text)
{
    const QString key = searchShortcutText();
    text.replace(u"Ctrl/⌘ + K"_s, key);
    text.replace(u"Ctrl/⌘+K"_s, key);
    return text;
}

} // namespace velto::core
