#include "features/chat/avatar_viewer_state.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::AvatarViewerState;

namespace {

// The name a saved or shared profile photo gets: safe on every file system, never empty, and
// with the extension of the picture's own format.
TEST(AvatarViewer, FileNamesOfSavedPhotos)
{
    struct Case
    {
        QString name;
        QString type;
        QString file;
    };
    const Case cases[] = {
        {u"  Tim HR / Ops  "_s, u"jpeg"_s, u"foto-profil-Tim_HR_Ops.jpg"_s},
        {u"%%% ***"_s, u"png"_s, u"foto-profil-velto.png"_s},
        {u"   "_s, u"png"_s, u"foto-profil-velto.png"_s},
        {u"Ayu_Lestari-2"_s, u"webp"_s, u"foto-profil-Ayu_Lestari-2.webp"_s},
        {u"../../etc/passwd"_s, u""_s, u"foto-profil-_etc_passwd.jpg"_s},
        {u"Dewi Ç"_s, u"gif"_s, u"foto-profil-Dewi_.jpg"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(AvatarViewerState::fileNameFor(c.name, c.type), c.file);
    }
}

} // namespace
