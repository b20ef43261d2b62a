// Feeds every file of the folders given (a fuzz target's seed corpus) through the target once, so
// that the ordinary test run checks the corpus without clang. Fails when a folder holds no file.
#include "tests/fuzz/fuzz_target.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int fed = 0;
    for (int i = 1; i < argc; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                   static_cast<size_t>(bytes.size()));
            ++fed;
        }
    }
    std::printf("%d corpus files read\n", fed);
    return fed > 0 ? 0 : 1;
}
