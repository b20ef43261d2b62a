#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's PDF service under "/pdf": its capabilities, merging, compressing, repairing and
// unlocking of the uploaded files (pages redrawn with the rendering library), the results kept in
// memory for download, and the password answers of locked inputs.
void installDemoPdfTools(test::FakeBackend &backend);

} // namespace velto::demo
