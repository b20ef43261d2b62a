/*
 * Forwards to IdCardScreenState's static functions, so views can use the same rules without
 * creating a card state.
 */
#include "features/idcard/idcard_ui.h"

#include "features/idcard/idcard_screen_state.h"

namespace velto::idcard {

qreal IdCardUi::cardWidth(qreal w, qreal h) const
{
    return IdCardScreenState::cardWidth(w, h);
}

QColor IdCardUi::sealTone(bool dark) const
{
    return IdCardScreenState::sealTone(dark);
}

} // namespace velto::idcard

#include "moc_idcard_ui.cpp"
