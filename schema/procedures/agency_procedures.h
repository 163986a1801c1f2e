#pragma once
// The travel agencies and the day-ski business (agency_procedures.cpp):
// PR_FEI010MS_01 (agencies), PR_FE020MS_01 (bus counts), PR_FEI040MS_01
// (the lottery's base data) and PR_FEI040MS_02 (the draw).
#include <cstdint>
#include <optional>

namespace schema::procedures {

// The draw's random keys come from std::mt19937_64 seeded by
// std::random_device; a test fixes the seed here (std::nullopt: random).
void setLotterySeed(std::optional<std::uint64_t> seed);

} // namespace schema::procedures
