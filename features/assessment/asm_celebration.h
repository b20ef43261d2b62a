#pragma once

#include "features/assessment/asm_models.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::assessment {

// New competency badges as entries of the engagement celebration overlay (one per badge, in the
// given order); an empty list celebrates nothing. The view AsmCelebration shows them.
[[nodiscard]] QVariantList celebrateAsmBadges(const QList<AsmBadge> &badges);

} // namespace velto::assessment
