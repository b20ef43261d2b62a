#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace velto::chat {

// The bytes of a library sticker: from the sticker file cache (downloaded into it when it is not
// there), else by the API client's limited GET of the address (the token only to the program's
// own origins), at most 8 MiB. An empty answer fails with "Stiker kosong".
QCoro::Task<QByteArray> stickerBytes(QString url);

// Gives the photo studio's sticker sheet the user's sticker library. Call once at start-up.
void plugStickersIntoStudio();

} // namespace velto::chat
