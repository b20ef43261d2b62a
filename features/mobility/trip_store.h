#pragma once

#include "core/sealed_store.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velto::mobility {

// The trip recorder's stores (the open trip, its unsent fixes, the pause settings): where a
// person drove is theirs alone, so every value is sealed at rest under a device key of the
// signed-in user and kept in that user's own folder. Another user's session neither reads nor
// uploads it; signing out removes it. Reads and writes are synchronous once the store is open for
// the current user, so the recorder can store on every tenth fix without waiting.
class TripStore final
{
public:
    static TripStore &instance();
    ~TripStore();

    // The signed-in user's account id, empty when nobody is signed in. Tests replace it.
    std::function<QString()> currentUser;

    // Opens the store for the signed-in user: binds that user's folder and reads (or makes) the
    // key. False when nobody is signed in or the key cannot be had; the store then keeps nothing.
    QCoro::Task<bool> open();
    // Whether the store is open for the user signed in now.
    [[nodiscard]] bool isOpen() const;
    // The user whose values the open store holds (empty when it is not open): work started for
    // one user checks this after each wait, so nothing of theirs lands in another's store.
    [[nodiscard]] QString user() const { return isOpen() ? m_user : QString(); }

    // The opened value under key, or none: no value, a store not open, or a value that does not
    // open (changed or foreign), which is removed.
    [[nodiscard]] std::optional<QString> text(const QString &key) const;
    // Seals and writes the value; a failure is logged and the value kept in memory only.
    void setText(const QString &key, const QString &value);
    void remove(const QString &key);
    [[nodiscard]] bool contains(const QString &key) const;
    // The stored keys beginning with prefix.
    [[nodiscard]] QStringList keys(const QString &prefix) const;

    // Removes every value of the bound user and forgets the key (sign-out).
    void clear();

    // The folder of a user's values (tests look at the bytes on disk).
    [[nodiscard]] static QString folderFor(const QString &user);

private:
    TripStore();
    [[nodiscard]] QString pathOf(const QString &key) const;

    QString m_user;
    QString m_folder;
    QByteArray m_key;
    std::shared_ptr<core::SealedStore> m_sealed;
};

} // namespace velto::mobility
