// The webrtcbin glue that calls and rooms share: reports from the element's threads reach the
// owner on its own thread, and none once the owner has let go.
#include "core/media/gst_webrtc_glue.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::Literals::StringLiterals;
using velto::core::GstBridge;
using velto::core::GstBridgePtr;

namespace {

struct Owner : QObject
{
    QList<std::pair<int, QString>> candidates;
    QThread *candidateThread = nullptr;

    static void onCandidate(Owner *owner, int mline, const QString &candidate)
    {
        owner->candidates.push_back({mline, candidate});
        owner->candidateThread = QThread::currentThread();
    }
};

void letGo(const GstBridgePtr<Owner> &bridge)
{
    const std::lock_guard lock(bridge->mutex);
    bridge->target = nullptr;
}

// What the element does: call the handler from a thread of its own, with the bridge as data.
void fromStreamingThread(const GstBridgePtr<Owner> &bridge, guint mline, const char *candidate,
                         bool letGoBeforeDelivery = false)
{
    GstBridgePtr<Owner> data = bridge;
    std::thread([&] {
        velto::core::onBridgedIceCandidate<Owner, Owner::onCandidate>(
            nullptr, mline, const_cast<gchar *>(candidate), &data);
    }).join();
    if (letGoBeforeDelivery)
        letGo(bridge);
    QCoreApplication::sendPostedEvents();
}

TEST(GstWebrtcGlueTest, ReportsReachTheOwnerOnItsThreadUntilItLetsGo)
{
    Owner owner;
    const auto bridge = std::make_shared<GstBridge<Owner>>();
    bridge->target = &owner;

    fromStreamingThread(bridge, 1, "candidate:1 1 UDP 2 127.0.0.1 5000 typ host");
    ASSERT_EQ(owner.candidates.size(), 1);
    EXPECT_EQ(owner.candidates.at(0).first, 1);
    EXPECT_EQ(owner.candidates.at(0).second, u"candidate:1 1 UDP 2 127.0.0.1 5000 typ host"_s);
    EXPECT_EQ(owner.candidateThread, QThread::currentThread());

    // Reported while the owner still held on, delivered after it let go: dropped all the same.
    fromStreamingThread(bridge, 2, "candidate:in-flight", true);
    EXPECT_EQ(owner.candidates.size(), 1);

    fromStreamingThread(bridge, 0, "candidate:late");
    EXPECT_EQ(owner.candidates.size(), 1);
}

TEST(GstWebrtcGlueTest, MediaIdsByMediaLine)
{
    const struct
    {
        QString sdp;
        QStringList mids;
    } cases[] = {
        {u""_s, {}},
        {u"v=0\r\ns=-\r\n"_s, {}},
        // A section without a media id keeps its place, so later lines still line up.
        {u"v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 96\r\na=mid:0\r\n"
         "m=application 9 UDP/DTLS/SCTP webrtc-datachannel\r\n"
         "m=video 9 UDP/TLS/RTP/SAVPF 97\r\na=sendrecv\r\na=mid:video1\r\n"_s,
         {u"0"_s, QString(), u"video1"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(velto::core::mediaIdsOf(c.sdp), c.mids) << c.sdp.toStdString();
}

} // namespace
