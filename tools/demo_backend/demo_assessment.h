#pragma once

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The assessment area of the demo, as far as the badge views use it: the user's competency
// badges (one not yet seen, one without a picture), their pictures that need the user's token,
// the certificates, and marking badges seen.
void installDemoAssessment(test::FakeBackend &backend);

} // namespace velto::demo
