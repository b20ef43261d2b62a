#pragma once

#include <QString>
#include <QStringList>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's text recognition for scanned pages ("/pdf/ocr-image") and the sample photos a
// person can import into the scanner: a page on a dark desk and a book spread, written into
// samplesDir at start.
void installDemoScan(test::FakeBackend &backend, const QString &samplesDir);

// The lines the demo's recognition reads on every scanned page.
[[nodiscard]] const QStringList &demoScanLines();

// Where the demo puts its sample photos when nothing else is said.
[[nodiscard]] QString demoScanSamplesDir();

} // namespace velto::demo
