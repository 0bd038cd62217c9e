#pragma once
// Helpers of the neural-net tests: inputs read from a table, and a small daily price history
// with a model object over it.

#include <memory>
#include <vector>

#include "astro/time_zones.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/double_list.h"
#include "models/find_dynamic.h"
#include "neuralnet/net_inputs.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace nn_test {

// Input i at bar b is Values[b][i]; a bar beyond the table reads missing.
class TableInputs final : public neuralnet::TInputsAbstract {
 public:
  explicit TableInputs(std::vector<std::vector<double>> Values) : values_(std::move(Values)) {}
  int32_t Count() const override { return values_.empty() ? 0 : static_cast<int32_t>(values_[0].size()); }
  double Value(int32_t Index, int32_t Bar, int32_t) const override {
    if (Bar < 0 || static_cast<size_t>(Bar) >= values_.size()) return 1e10;
    return values_[static_cast<size_t>(Bar)][static_cast<size_t>(Index)];
  }
  std::vector<std::vector<double>>& Rows() { return values_; }

 private:
  std::vector<std::vector<double>> values_;
};

// A daily history of the closes (opens missing unless given) from 2003-01-06 on, one bar a
// day, and a model object over it (no grid laid).
struct PriceFixture {
  explicit PriceFixture(const std::vector<double>& Closes, const std::vector<double>& Opens = {});

  prices::PriceRecords records;
  prices::TTime_Set prices;
  foundation::ChartTableArray charts{};
  astro::T_TZ zones;
  foundation::DateOptions dates;
  std::unique_ptr<models::TFindDynamic> model;

  // The moments of the bars, then Ahead more days.
  foundation::TCorvaDoubleList Times(int Ahead = 0) const;
  models::ModelTextSettings Texts() const { return {zones, dates}; }
};

}  // namespace nn_test
