#include "core/theme/fonts.h"

#include "core/theme/velto_theme.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>
#include <QSet>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcFonts, "velto.theme", QtInfoMsg)

// Every face in the resource: the sans weights the type scale and the views use, their tabular
// copies, the serif
// accent upright and italic, and the icon font.
constexpr std::array kFaces = {
    u":/assets/fonts/PlusJakartaSans_400Regular.ttf",
    u":/assets/fonts/PlusJakartaSans_500Medium.ttf",
    u":/assets/fonts/PlusJakartaSans_600SemiBold.ttf",
    u":/assets/fonts/PlusJakartaSans_700Bold.ttf",
    u":/assets/fonts/PlusJakartaSans_800ExtraBold.ttf",
    u":/assets/fonts/VeltoTabular_400Regular.ttf",
    u":/assets/fonts/VeltoTabular_500Medium.ttf",
    u":/assets/fonts/VeltoTabular_600SemiBold.ttf",
    u":/assets/fonts/VeltoTabular_700Bold.ttf",
    u":/assets/fonts/VeltoTabular_800ExtraBold.ttf",
    u":/assets/fonts/InstrumentSerif_400Regular.ttf",
    u":/assets/fonts/InstrumentSerif_400Regular_Italic.ttf",
    u":/assets/fonts/MaterialIcons-Regular.ttf",
};

// The face of the boot splash's initial and title.
constexpr char16_t kSplashFace[] = u":/assets/fonts/PlusJakartaSans_800ExtraBold.ttf";

// Adds one face. The resource is stored uncompressed, so the font database reads the bytes where
// the library maps them instead of a private copy of every face in each process.
bool addFace(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        const QByteArray bytes = QByteArray::fromRawData(
            reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
        return QFontDatabase::addApplicationFontFromData(bytes) >= 0;
    }
    return QFontDatabase::addApplicationFont(path) >= 0;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcFonts) << "licence text missing:" << path;
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

bool addBundledFace(const QString &path)
{
    static QSet<QString> added;
    if (added.contains(path))
        return true;
    if (!addFace(path)) {
        qCWarning(lcFonts) << "font not loaded:" << path;
        return false;
    }
    added.insert(path);
    return true;
}

bool loadSplashFace()
{
    static const bool loaded = [] {
        const bool ok = addBundledFace(QString::fromUtf16(kSplashFace));
        // The files name their family with spaces; every style asks for the theme's spelling.
        QFont::insertSubstitution(QString::fromUtf16(kFontFamily),
                                  QString::fromUtf16(kBundledSansFamily));
        return ok;
    }();
    return loaded;
}

bool loadBundledFonts()
{
    static const bool loaded = [] {
        bool ok = loadSplashFace();
        for (const char16_t *face : kFaces)
            ok = addBundledFace(QString::fromUtf16(face)) && ok;
        return ok;
    }();
    return loaded;
}

const QList<FontLicense> &fontLicenses()
{
    static const QList<FontLicense> licenses = {
        {{QString::fromUtf16(kBundledSansFamily)},
         readText(u":/assets/fonts/OFL-PlusJakartaSans.txt"_s)},
        // A modified version of Plus Jakarta Sans under another name, as its licence allows.
        {{QString::fromUtf16(kTabularFamily)},
         readText(u":/assets/fonts/OFL-PlusJakartaSans.txt"_s)},
        {{QString::fromUtf16(kBundledSerifFamily)},
         readText(u":/assets/fonts/OFL-InstrumentSerif.txt"_s)},
        {{QString::fromUtf16(kBundledIconFamily)},
         readText(u":/assets/fonts/LICENSE-MaterialIcons.txt"_s)},
    };
    return licenses;
}

} // namespace velto::core
