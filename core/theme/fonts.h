#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velto::core {

// The family that the bundled Plus Jakarta Sans files name themselves; the theme's kFontFamily
// is mapped onto it.
inline constexpr char16_t kBundledSansFamily[] = u"Plus Jakarta Sans";
// The family of the bundled serif accent face.
inline constexpr char16_t kBundledSerifFamily[] = u"Instrument Serif";
// The family of the tabular face: Plus Jakarta Sans whose digits are its tabular forms, all of
// one width, for counters, clocks and tables (written at build time from the bundled files).
inline constexpr char16_t kTabularFamily[] = u"Velto Tabular";
// The family of the bundled icon font; an icon is drawn by writing its name in this family.
inline constexpr char16_t kBundledIconFamily[] = u"Material Icons";

// The bundled bold Inter face, kept once for every drawing that uses it (stories, posters) and
// added on first use, not at start.
inline constexpr char16_t kBundledInterBoldPath[] = u":/assets/fonts/Inter_700Bold.ttf";

// One entry of the program's third-party licences: the packages it covers and the licence text.
struct FontLicense
{
    QStringList packages;
    QString text;
};

// Adds the typefaces compiled into the program (":/assets/fonts/") to Qt's font database and maps
// the theme's family name onto them. Needs a QGuiApplication. Runs once per process; later calls
// return the first result. False when a face failed to load (text then falls back to the
// system's faces).
bool loadBundledFonts();

// Adds the one face the boot splash writes in (the extra bold sans, which its heavier initial
// resolves to as well) and maps the theme's family name onto it, so that the splash draws before
// the other faces are read; loadBundledFonts adds the rest later, before any text of theirs can
// show. Same once-per-process rules and result.
bool loadSplashFace();

// Adds one face from the program's resources to Qt's font database, once per path however many
// drawings ask for it. False when the face cannot be loaded. Main thread only.
bool addBundledFace(const QString &path);

// The licences of the bundled fonts for an about/licences reader, read from the resources on the
// first call and kept for the process (Qt has no licence registry to add them to).
[[nodiscard]] const QList<FontLicense> &fontLicenses();

} // namespace velto::core
