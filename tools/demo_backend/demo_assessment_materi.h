#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The curriculum of the assessment area: the learning units of every track with their Markdown,
// and which of them the demo user has read (and when).
struct AsmMateri;

[[nodiscard]] std::shared_ptr<AsmMateri> seedAsmMateri(const core::Json &seed);
// How many units there are, and how many the user has read.
[[nodiscard]] std::size_t asmUnitCount(const AsmMateri &materi);
[[nodiscard]] std::size_t asmReadCount(const AsmMateri &materi);
// The units of a track as lists show them, in curriculum order.
[[nodiscard]] core::Json asmUnitBriefs(const AsmMateri &materi, const std::string &track);
// "/assessment/curriculum", "/assessment/units/<id>" and its read mark.
void installDemoAsmMateri(test::FakeBackend &backend, std::shared_ptr<AsmMateri> materi);

// A certificate as its one-page PDF.
[[nodiscard]] QByteArray asmCertificatePdf(const core::Json &certificate);
// The public address that verifies certificates (the demo's public listener), once it listens;
// certificates then carry their verification link there.
void setDemoAsmVerifyBase(const QString &base);
[[nodiscard]] QString demoAsmVerifyBase();
// Where the public page finds the certificates (set by the assessment area).
void setDemoAsmCertificates(std::function<core::Json()> source);
// The public page "/v/sertifikat/<code>" of the listener.
void installDemoAsmVerify(test::FakeBackend &publicWeb);

} // namespace velto::demo
