/*
 * Checks that apiPath joins values into a path and percent-encodes each one as UTF-8, so that
 * slashes, question marks and hashes inside a value cannot split it.
 */
#include "core/api_path.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(ApiPath, EachValueStaysOneSegment)
{
    using velto::core::apiPath;
    EXPECT_EQ(apiPath({u"chat"_s, u"api"_s, u"conversations"_s, u"42"_s}),
              u"/chat/api/conversations/42"_s);
    EXPECT_EQ(apiPath({u"files"_s, u"a/../b?x=1#f"_s}), u"/files/a%2F..%2Fb%3Fx%3D1%23f"_s);
    // Dots are encoded twice (. to %2E to %252E), because a single %2E still counts as a dot
    // segment when a URL is normalised.
    EXPECT_EQ(apiPath({u"files"_s, u".."_s}), u"/files/%252E%252E"_s);
    EXPECT_EQ(apiPath({u"files"_s, u"."_s}), u"/files/%252E"_s);
    EXPECT_EQ(apiPath({u"u"_s, u"nama spasi%20"_s}), u"/u/nama%20spasi%2520"_s);
    EXPECT_EQ(apiPath({u"u"_s, u"ü"_s}), u"/u/%C3%BC"_s);
}
