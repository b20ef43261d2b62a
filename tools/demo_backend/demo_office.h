#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's personal tasks: those of "office_tasks.json" kept in memory, so that a task created,
// changed, completed or deleted in the program shows in the task list that reloads after it.
void installDemoTasks(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
