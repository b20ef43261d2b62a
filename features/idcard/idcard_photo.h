#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>

namespace velto::core {
class VovOda;
}

namespace velto::idcard {

// Loads an employee's photo for painting: the bearer token goes only to the program's own API
// host, the answer is bounded, and every failure gives a null image (the face then shows the
// initials).
QCoro::Task<QImage> loadIdPhoto(core::VovOda &api, QString url);

} // namespace velto::idcard
