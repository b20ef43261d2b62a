#include "core/random.h"

#include <QRandomGenerator>

#include <random>
#include <vector>

namespace velto::core {
namespace {

class SystemRandom final : public Random
{
public:
    SystemRandom() : m_engine(std::random_device{}()) {}
    double uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    // The operating system's cryptographic source (getrandom), as the crypto library's own
    // generator is seeded from; Qt's access to it needs no library of its own at start.
    QByteArray secureBytes(int count) override
    {
        if (count <= 0)
            return {};
        std::vector<quint32> words((static_cast<std::size_t>(count) + 3) / 4);
        QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
        QByteArray out(reinterpret_cast<const char *>(words.data()), count);
        return out;
    }

private:
    std::mt19937_64 m_engine;
};

Random *g_randomOverride = nullptr;

} // namespace

Random &Random::instance()
{
    static SystemRandom system;
    return g_randomOverride ? *g_randomOverride : system;
}

void Random::setInstance(Random *random)
{
    g_randomOverride = random;
}

} // namespace velto::core
