/*
 * Puts one generated clip into a folder under the system's temporary directory, and leaves a file
 * that is already there alone.
 */
#include "tools/demo_backend/demo_video_samples.h"

#include "tools/demo_backend/demo_social.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

QString demoVideoSamplesDir()
{
    return QDir::tempPath() + u"/velto-demo-video"_s;
}

void installDemoVideoSamples(const QString &folder)
{
    const QString path = folder + u"/senam-pagi.webm"_s;
    if (QFile::exists(path) || !QDir().mkpath(folder))
        return;
    const QByteArray clip = demoSocialClip(1);
    QFile out(path + u".part"_s);
    if (clip.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(clip) != clip.size())
        return;
    // Closed first so the data is flushed; the final name appears only once the clip is complete.
    out.close();
    QFile::rename(out.fileName(), path);
}

} // namespace velto::demo
