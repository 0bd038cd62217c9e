// The colour legend's settings file: a round trip of all eleven colours, and a file that holds
// only some keys.

#include <gtest/gtest.h>

#include <fstream>

#include "composite/composite_colours.h"
#include "foundation/distribution.h"
#include "foundation/program_files.h"

namespace {

using namespace composite;

TEST(CompositeColours, TheFileRoundTripsEveryColour) {
  CompositeColors c;
  int32_t v = 1;
  for (const CompositeColorKey& k : CompositeColorKeys()) c.*k.Field = v++ * 12345;
  ASSERT_TRUE(WriteCompositeColors(c).ok());
  CompositeColors back;
  ReadCompositeColors(back);
  EXPECT_EQ(back, c);
  // The keys in the file's order, "Cluseting" as the format spells it.
  std::ifstream in(CompositeColorsFile());
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_LT(text.find("Composite_Min_Hot_Color=12345"), text.find("SpecPoints_Cluseting_Probab_High="));
  EXPECT_NE(text.find("Predictable_Zones_Inactive_Zones=135795"), std::string::npos);
}

TEST(CompositeColours, AFileWithOneKeyChangesOneColour) {
  {
    std::ofstream out(CompositeColorsFile());
    out << "[COLORS]\nComposite_Max_Hot_Color=255\n";
  }
  CompositeColors c;
  ReadCompositeColors(c);
  CompositeColors expected;
  expected.CompositeMaxHotColor = 255;
  EXPECT_EQ(c, expected);
  ReadCompositeColors(c, foundation::ProgramFolder() + "missing.ini");
  EXPECT_EQ(c, expected);
}

// The clustering colours change only the top colour of the positive columns and the far colour
// of the negative ones.
TEST(CompositeColours, ClusteringColoursKeepTheBaseColours) {
  foundation::TDistribution d;
  d.SetColors(1, 2, 3, 4);
  CompositeColors c;
  ApplyClusteringColors(c, d);
  EXPECT_EQ(d.Color1(), 1);
  EXPECT_EQ(d.Color2(), c.ClusteringHighColor);
  EXPECT_EQ(d.Color3(), 3);
  EXPECT_EQ(d.Color4(), c.ClusteringLowColor);
}

}  // namespace
