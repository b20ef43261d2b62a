#pragma once

#include "features/chat/call/call_media.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace velto::chat::test {

using core::Json;
using namespace Qt::Literals::StringLiterals;

// The media engine played by the test: descriptions are labelled texts, the connection comes up
// when the test says so, and every remote description and candidate is recorded in order.
class ScriptedMedia final : public CallMedia
{
public:
    QString name;
    bool micFails = false;
    bool cameraFails = false;
    bool gatheringDone = true;
    bool peer = false;
    bool camera = false;
    bool released = false;
    bool switchable = false; // whether a camera switch succeeds
    Signaling state = Signaling::Stable;
    Json local;
    std::vector<Json> remotes;
    // Each added candidate with the number of remote descriptions set before it.
    std::vector<std::pair<QString, size_t>> candidates;

    QCoro::Task<> capture(bool video) override
    {
        if (micFails)
            throw CallMediaError(u"Izin mikrofon diperlukan."_s);
        if (video && cameraFails)
            throw CallMediaError(u"kamera sibuk"_s);
        camera = video;
        co_return;
    }
    bool hasVideo() const override { return camera; }
    void createPeer(const Json &) override { peer = true; }
    bool hasPeer() const override { return peer && !released; }
    QCoro::Task<Json> createOffer() override
    {
        state = Signaling::HaveLocalOffer;
        local = {{"sdp", (u"offer-"_s + name).toStdString()}, {"type", "offer"}};
        co_return Json(local); // a copy: the promise may move from what it is handed
    }
    QCoro::Task<Json> createAnswer() override
    {
        state = Signaling::Stable;
        local = {{"sdp", (u"answer-"_s + name).toStdString()}, {"type", "answer"}};
        co_return Json(local); // a copy: the promise may move from what it is handed
    }
    QCoro::Task<> setRemoteDescription(Json description) override
    {
        state = description["type"] == "offer" ? Signaling::HaveRemoteOffer : Signaling::Stable;
        remotes.push_back(std::move(description));
        co_return;
    }
    void addIceCandidate(const Json &candidate) override
    {
        candidates.emplace_back(QString::fromStdString(candidate["candidate"].get<std::string>()),
                                remotes.size());
    }
    Signaling signaling() const override { return state; }
    bool gatheringComplete() const override { return gatheringDone; }
    Json localDescription() const override
    {
        Json gathered = local;
        gathered["sdp"] = local["sdp"].get<std::string>() + "+kandidat";
        return gathered;
    }
    bool switchCamera() override { return switchable; }
    QCoro::Task<> addCamera() override
    {
        camera = true;
        co_return;
    }
    void setMicEnabled(bool) override {}
    void setCameraEnabled(bool) override {}
    void release() override { released = true; }

    void connectNow() { Q_EMIT connectionChanged(Connection::Connected); }
};

} // namespace velto::chat::test
