#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The forms area of the demo: an inbox of forms addressed to the user (an open one with a jump
// and a file question, a closed one, one already answered, one whose quota is reached), the
// user's own forms with a few hundred responses over the last weeks (with answer files), the
// templates, collaborators of the shared cast, publishing, closing, duplicating and deleting,
// uploaded images and answer files, exports as real xlsx and csv files, and the server's "field"
// refusals: a submitted e-mail address at example.com, a published choice question without a
// title.
void installDemoForms(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                      const QString &dataDir);

} // namespace velto::demo
