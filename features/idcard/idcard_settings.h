#pragma once

#include <QString>

// The installation's own values on the ID card: the host of the verification links and the
// company block printed on the card's back. Each is a setting of the deployment (an environment
// variable), with the demo installation's value when it is not set.
namespace velto::idcard::IdCardSettings {

// "VELTO_IDCARD_HOST": the host name of the verification links.
[[nodiscard]] QString verifyHost();
// "VELTO_COMPANY_NAME", "VELTO_COMPANY_ADDRESS", "VELTO_COMPANY_PHONE", "VELTO_COMPANY_EMAIL",
// "VELTO_COMPANY_WEBSITE": the operating company's legal name and contact.
[[nodiscard]] QString companyName();
[[nodiscard]] QString companyAddress();
[[nodiscard]] QString companyPhone();
[[nodiscard]] QString companyEmail();
[[nodiscard]] QString companyWebsite();

} // namespace velto::idcard::IdCardSettings
