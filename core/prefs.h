#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace velto::core {

// A write to the preference store failed; the stored value is the old one.
class PrefsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The one key-value preference store of the program: settings, queues and caches in one SQLite
// file (WAL, one transaction per write, readable by the user only). Keys are kept exactly as
// given ("cache:/me", "features:42"). A value has one kind; reading it as another kind gives
// nothing, as if absent.
class Prefs final
{
public:
    explicit Prefs(const QString &filePath);
    ~Prefs();
    Prefs(const Prefs &) = delete;
    Prefs &operator=(const Prefs &) = delete;

    // The process store "prefs.sqlite" in the program's data folder. A store whose file does not
    // exist yet reads as empty and is made by its first write.
    static Prefs &instance();
    // Replaces the process store (tests); nullptr restores the default.
    static void setInstance(Prefs *prefs);

    [[nodiscard]] QString filePath() const;

    [[nodiscard]] bool contains(const QString &key) const;
    [[nodiscard]] std::optional<QString> text(const QString &key) const;
    [[nodiscard]] std::optional<bool> boolean(const QString &key) const;
    [[nodiscard]] std::optional<qint64> integer(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> stringList(const QString &key) const;
    // Every key that begins with prefix, sorted.
    [[nodiscard]] QStringList keys(const QString &prefix = {}) const;

    void setText(const QString &key, const QString &value);
    void setBool(const QString &key, bool value);
    void setInteger(const QString &key, qint64 value);
    void setStringList(const QString &key, const QStringList &value);
    void remove(const QString &key);
    // Removes every key that begins with prefix (compared exactly, no wildcards).
    void removeByPrefix(const QString &prefix);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace velto::core
