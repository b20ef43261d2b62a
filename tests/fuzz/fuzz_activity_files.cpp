// GPX, TCX and FIT files as the import reads them; the first byte picks the name's extension, so
// that a file is also tried with a name that does not match its contents.
#include "features/activity/activity_files.h"
#include "tests/fuzz/fuzz_target.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const char *const kNames[] = {"a.gpx", "a.tcx", "a.fit", "a.txt"};
    const QString name = QString::fromLatin1(kNames[data[0] % 4]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1),
                           static_cast<qsizetype>(size - 1));
    try {
        const auto parsed = velto::activity::parseActivityFile(bytes, name);
        (void)velto::activity::draftFromParsed(parsed, velto::activity::fileClientId(bytes),
                                               parsed.sport.value_or(velto::activity::Sport::Run));
    } catch (const velto::activity::ActivityFileException &) {
    } catch (const std::out_of_range &) {
        // A FIT file cut inside a record.
    }
    return 0;
}
