#pragma once

#include "core/json.h"

#include <functional>
#include <memory>

namespace velto::demo {

// The caller's side of the demo's incoming call: a peer connection of its own that sends a
// generated tone, offers once its candidates are gathered and takes the user's answer, so that
// an answered call connects and runs as a real one would.
class DemoCallPeer final
{
public:
    DemoCallPeer();
    ~DemoCallPeer();
    DemoCallPeer(const DemoCallPeer &) = delete;
    DemoCallPeer &operator=(const DemoCallPeer &) = delete;

    // Starts the media; onOffer gets the offer {"sdp", "type"} with its candidates. False when
    // the media engine cannot be built here.
    bool start(std::function<void(const core::Json &offer)> onOffer);
    // The first answer counts; later ones are the same answer again.
    void setAnswer(const core::Json &description);
    // {"candidate", "sdpMid", "sdpMLineIndex"} from the other side.
    void addCandidate(const core::Json &candidate);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace velto::demo
