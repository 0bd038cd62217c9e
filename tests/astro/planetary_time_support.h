#pragma once
// Helpers shared by the planetary-time tests: moments of the tables' days, synodic periods as
// the event engine gives them, and table records written as the file holds them.

#include <cstdint>
#include <functional>
#include <string>

namespace planetary_time_test {

// The moment of day k of the tables (k may have a fraction).
double DayT(double k);

// Synodic periods from the object period table, as the event engine gives them.
double TableSynodic(uint8_t a, uint8_t b, int32_t kind);

// One table record with value k := f(k).
std::string Record(int32_t first, int32_t second, int32_t kind,
                   const std::function<double(int)>& f, uint8_t status = 0);
// A table rising perDay degrees a day.
std::string LinearRecord(int32_t first, int32_t second, int32_t kind, double perDay);

}  // namespace planetary_time_test
