#pragma once

#include <QByteArray>
#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The sticker library (packs, favourites, recently sent), the GIF search and the pictures they
// show, so that the expression panel has something to offer on the demo.
void installDemoStickers(test::FakeBackend &backend, const QString &dataDir);

// A sticker or GIF address as the demo stores it ("/chat/api/stickers/img/<file>") made absolute
// on the running back-end; any other address is returned as it is.
[[nodiscard]] QString demoStickerAddress(const test::FakeBackend &backend, const QString &stored);

// A sticker archive as people share them: a title, an author, a tray picture and count WebP
// stickers drawn from the demo's pictures.
[[nodiscard]] QByteArray demoStickerArchive(const QString &dataDir, int count);
// Where the demo writes its sample archive ("stiker-kantor.wastickers") at start.
[[nodiscard]] QString demoStickerSamplesDir();
void demoWriteStickerSample(const QString &dataDir);

} // namespace velto::demo
