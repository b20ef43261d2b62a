#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's home banners kept in memory: the demo user manages them, so the administration
// (list, create, update, switch, reorder, delete, picture upload) changes what "/banners" shows:
// the switched-on banners inside their display window, in the administrators' order. The starting
// banners and the role tags come from "banners.json".
void installDemoBanners(test::FakeBackend &backend, const QString &dataDir);

// The Center's "my tasks" list from "center_my_tasks.json", filtered by its "status" query:
// "open" leaves out the finished tasks, "done" keeps only them, "all" (or none) keeps every task.
void installDemoMyTasks(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
