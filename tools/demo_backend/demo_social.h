#pragma once

#include "tools/demo_backend/demo_world.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
struct RecordedRequest;
class Responder;
} // namespace velto::test

namespace velto::demo {

// The demo's community under "/chat/api": posts with photos, a carousel, a coloured text, a
// kudos and reels, comments with mentions and answers, likes, saves, views, hashtags, profiles,
// audiences, the configuration (the demo user is an administrator), reports and their
// moderation, and sharing into the chat's conversations; counts change as the user acts and go
// out on the chat socket.
void installDemoSocial(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world);

// A photo for the demo's posts, drawn on first use (a JPEG of 1080 × height).
[[nodiscard]] QByteArray demoSocialPhoto(int index, int height);
// A short vertical clip for the demo's reels (VP8 and Vorbis in WebM, 360 × 640), made with the
// media pipeline library on first use; empty when it cannot be made.
[[nodiscard]] QByteArray demoSocialClip(int index);
// Answers bytes honouring a "Range: bytes=a-b" header with 206 and Content-Range.
void answerRanged(const test::RecordedRequest &request, test::Responder r, const QByteArray &bytes,
                  const QByteArray &type);

} // namespace velto::demo
