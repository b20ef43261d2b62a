#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The demo's personal tasks: those of "office_tasks.json" kept in memory, so that a task created,
// changed, completed or deleted in the program shows in the task list that reloads after it.
// With the shared world, they are the tasks the briefing and the AI name.
void installDemoTasks(test::FakeBackend &backend, const QString &dataDir,
                      const std::shared_ptr<DemoWorld> &shared = {});

} // namespace velto::demo
