#include "widgets/qr_code_item.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::ui::QrMatrix;

namespace {

TEST(QrMatrix, EncodesTheLinkWithFinderPatterns)
{
    const QrMatrix qr = QrMatrix::encode(u"https://wa.me/6281110002000?text=VELTO-4821"_s);
    ASSERT_GE(qr.size, 21);
    EXPECT_EQ((qr.size - 17) % 4, 0); // a valid QR version
    // The three finder patterns: a dark 7×7 ring with a light ring inside it.
    for (const auto &[ox, oy] : {std::pair{0, 0}, {qr.size - 7, 0}, {0, qr.size - 7}}) {
        EXPECT_TRUE(qr.isDark(ox, oy) && qr.isDark(ox + 6, oy + 6) && qr.isDark(ox + 3, oy + 3));
        EXPECT_FALSE(qr.isDark(ox + 1, oy + 1));
    }
    EXPECT_EQ(QrMatrix::encode(QString()).size, 0);
}

TEST(QrMatrix, TheLevelChoosesTheSmallestVersionThatHoldsTheText)
{
    // 60 bytes fit version 4 at level L (78 bytes there) but need version 7 at level H.
    const QString text = u"https://velto.example/engage/checkin?e=ev_0001&c=ABCD-123456"_s;
    ASSERT_EQ(text.size(), 60);
    EXPECT_EQ(QrMatrix::encode(text, u"L"_s).size, 17 + 4 * 4);
    EXPECT_EQ(QrMatrix::encode(text, u"H"_s).size, 17 + 4 * 7);
    // An unknown level falls back to the default.
    EXPECT_EQ(QrMatrix::encode(text, u"X"_s).size, QrMatrix::encode(text).size);
}

} // namespace
