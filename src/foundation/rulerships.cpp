#include "foundation/rulerships.h"

namespace foundation {
namespace {

struct SignRow {
  ObjectSet rules, exalt, detriment, fall;
  uint8_t dominant;
};

// Slots: 0 Sun, 1 Moon, 2 Mercury, 3 Venus, 4 Mars, 5 Jupiter, 6 Saturn, 7 Uranus, 8 Neptune,
// 9 Pluto.
constexpr SignRow kModern[12] = {
    {{4}, {0}, {3}, {6}, 4},     {{3}, {1}, {4}, {4}, 3},     {{2}, {}, {5}, {5}, 2},
    {{1}, {5, 8}, {6}, {4}, 1},  {{0}, {9}, {6}, {6}, 0},     {{2}, {2}, {5}, {3}, 2},
    {{3}, {6}, {4}, {0}, 3},     {{9}, {7}, {3}, {1}, 9},     {{5}, {}, {2}, {2}, 5},
    {{6}, {4}, {1}, {5}, 6},     {{7}, {2, 8}, {1}, {1}, 7},  {{8}, {3}, {2}, {2}, 8},
};

void FillModern(RulershipTablesRecord& r) {
  for (int n = 1; n <= 12; ++n) {
    const SignRow& row = kModern[n - 1];
    r.Rules[n] = row.rules;
    r.Exalt[n] = row.exalt;
    r.Isgnanie[n] = row.detriment;
    r.Depression[n] = row.fall;
    r.Dominant[n] = row.dominant;
  }
}

}  // namespace

RulershipTablesRecord::RulershipTablesRecord() { FillModern(*this); }

RulershipTablesRecord ModernRulerships() { return RulershipTablesRecord{}; }

RulershipTablesRecord ClassicalRulerships() {
  RulershipTablesRecord r = ModernRulerships();
  struct Change {
    int sign;
    ObjectSet rules, exalt;
    uint8_t dominant;
  };
  const Change changes[] = {
      {4, {1}, {5}, 1}, {5, {0}, {4}, 0}, {8, {4}, {7}, 4}, {11, {6}, {2}, 6}, {12, {5}, {3}, 5},
  };
  for (const Change& c : changes) {
    r.Rules[c.sign] = c.rules;
    r.Exalt[c.sign] = c.exalt;
    r.Dominant[c.sign] = c.dominant;
  }
  return r;
}

}  // namespace foundation
