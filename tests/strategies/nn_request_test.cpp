// The neural-net request through its message: the small fields in WParam and LParam, the others
// beside it.

#include <gtest/gtest.h>

#include "strategies/nn_request.h"

namespace {

using strategies::NNRequest;

TEST(NNRequestMessage, PacksIntoTheMessageAndUnpacksWhole) {
  struct Case {
    int showNN, showLinear, kind;
    int32_t bars;
    int astroBox;
    int32_t wparam;
    intptr_t lparam;
  };
  const Case cases[] = {
      {1, 0, 3, 500, 0, 1, 3 | (500 << 16)},
      {1, 1, 1, 1000, 1, 0x10101, 1 | (1000 << 16)},
      // 10,000,000 bars: the high word keeps its low 16 bits, the channel the whole count.
      {0, 1, 2, 10000000, 0, 0x100, 2 | ((10000000 & 0xFFFF) << 16)},
  };
  for (const Case& c : cases) {
    NNRequest sent;
    strategies::NNRequestChannel channel;
    strategies::NNRequestMessage message;
    strategies::PackNNRequest(sent, c.showNN, c.showLinear, c.kind, c.bars, c.astroBox, 6.5, 48,
                              "Astro cycles", channel, message);
    EXPECT_EQ(message.WParam & 0xFFFF, c.wparam & 0xFFFF) << c.bars;
    EXPECT_EQ(message.WParam >> 16, c.astroBox);
    EXPECT_EQ(message.LParam & 0xFFFF, c.lparam & 0xFFFF);
    EXPECT_EQ((message.LParam >> 16) & 0xFFFF, (c.lparam >> 16) & 0xFFFF);
    NNRequest received;
    strategies::UnpackNNRequest(received, message, channel);
    EXPECT_EQ(received, sent);
    EXPECT_EQ(received.RequestBars, c.bars);
    EXPECT_EQ(received.RequestModelName, "Astro cycles");
    EXPECT_EQ(received.RequestHidden, 48);
  }
}

}  // namespace
