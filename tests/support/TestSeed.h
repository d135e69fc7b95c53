#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

namespace tessaly::test {

// The seed of a randomised test: TESSALY_TEST_SEED when it is set, else `fixed` when the test has one,
// else a fresh one. It is printed, and kept in the test's XML report, so that a failing run can be
// repeated with TESSALY_TEST_SEED=N.
inline std::uint32_t TestSeed(std::optional<std::uint32_t> fixed = std::nullopt)
{
    std::uint32_t seed = 0;
    const char* given = std::getenv("TESSALY_TEST_SEED");
    if (given != nullptr && *given != '\0') {
        char* end = nullptr;
        seed = static_cast<std::uint32_t>(std::strtoul(given, &end, 10));
        EXPECT_EQ(*end, '\0') << "TESSALY_TEST_SEED is not a number: " << given;
    } else {
        seed = fixed ? *fixed : std::random_device{}();
    }
    std::cout << "[   SEED   ] TESSALY_TEST_SEED=" << seed << " repeats this run" << std::endl;
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    return seed;
}

} // namespace tessaly::test
