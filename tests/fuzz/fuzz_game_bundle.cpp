// A game bundle (a ZIP file) unpacked as the game store unpacks a download.
#include "features/games/safe_zip.h"
#include "tests/fuzz/fuzz_target.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString zip = dir.filePath(QStringLiteral("bundle.zip"));
    {
        QFile file(zip);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    try {
        (void)velto::games::extractZipNow(zip, dir.filePath(QStringLiteral("out")));
    } catch (const velto::games::ZipExtractException &) {
        // A refused bundle: the reader's own answer.
    } catch (const std::runtime_error &) {
        // A corrupt stream or a failed write.
    }
    return 0;
}
