#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The account profile of the demo world ("profile.json"), held in memory: "Simpan profil" keeps
// the username, postal code and bio, and a new photo is kept and served at the profile's picture
// address. Once the profile changed, "/me" answers with those values for the account's own
// tokens (superadminToken's requests still get the earlier "/me", which must already be
// installed), so that every screen showing the name, username or photo follows the change. The
// linked WhatsApp number's verification counts as sent a few seconds after it started, and the
// number is verified from then on.
void installDemoProfile(test::FakeBackend &backend, const QString &dataDir,
                        const QString &superadminToken);

} // namespace velto::demo
