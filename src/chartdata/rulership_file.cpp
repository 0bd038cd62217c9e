#include "chartdata/rulership_file.h"

#include "chartdata/ini_binder.h"

namespace chartdata {

void BindRulerships(IniBinder& io, const std::string& Section,
                    foundation::RulershipTablesRecord& Tables) {
  for (int n = 1; n <= 12; ++n) {
    const std::string sign = std::to_string(n);
    io.Set(Section, "Array_Of_Rules_Zodiak" + sign, Tables.Rules[n]);
    io.Set(Section, "Array_Of_Exalt_Zodiak" + sign, Tables.Exalt[n]);
    io.Set(Section, "Array_Of_Isgnanie_Zodiak" + sign, Tables.Isgnanie[n]);
    io.Set(Section, "Array_Of_Depression_Zodiak" + sign, Tables.Depression[n]);
    io.Integer(Section, "Array_Of_Dominant_Zodiak_Single" + sign, Tables.Dominant[n]);
  }
}

void LoadRulershipFile(const std::string& FileName, foundation::RulershipTablesRecord& Tables) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Read);
  BindRulerships(io, RulershipSection, Tables);
}

foundation::Outcome SaveRulershipFile(const std::string& FileName,
                                      const foundation::RulershipTablesRecord& Tables) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Write);
  foundation::RulershipTablesRecord copy = Tables;
  BindRulerships(io, RulershipSection, copy);
  return io.Finish();
}

}  // namespace chartdata
