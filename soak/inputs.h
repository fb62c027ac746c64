// The soak's inputs: script lines for the driver, picked at random (seeded) from what the
// app shows right now, so that touches land on the entities and widget actions name real
// widgets.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace app {
struct Context;
}

namespace soak {

class Inputs {
public:
    explicit Inputs(std::uint32_t seed) : rng_(seed) {}
    // The next line; `fingerDown` tells whether the script holds a finger down now.
    std::string next(const app::Context& ctx, bool fingerDown);

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    std::string point(const app::Context& ctx);
    std::string entityPoint(const app::Context& ctx);
    std::string randomPoint(const app::Context& ctx);
    std::string waitLine();
    std::string fingerLine(const app::Context& ctx);
    std::string widgetLine(const app::Context& ctx);
    std::string keyboardLine();
    std::string text();
    std::mt19937 rng_;
};

// Whether a finger stays down after `line`, given whether one was down before it.
bool fingerDownAfter(const std::string& line, bool before);

}  // namespace soak
