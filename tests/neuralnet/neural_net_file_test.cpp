// The net's structure as the builders make it, its binary file byte by byte, the round trip of
// every stored value, the older versions, and the files that are refused without a change.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "foundation/random_generator.h"
#include "neuralnet/neural_net.h"
#include "support/test_support.h"

namespace {

using neuralnet::NeuralNetLink;
using neuralnet::TNeuroNet;
using neuralnet::TTrainingRegime;

// Copies the bytes out, because the file's fields are packed and often unaligned, such as a double
// at 3073. Nothing checks the offset: it must leave room for a whole T within the string.
template <class T>
T At(const std::string& Bytes, size_t Offset) {
  T v;
  std::memcpy(&v, Bytes.data() + Offset, sizeof v);
  return v;
}

// Overwrites in place and never lengthens the string, so Offset plus the size of T must lie within
// it. T is named in the calls because it decides how many bytes change.
template <class T>
void Put(std::string& Bytes, size_t Offset, T V) {
  std::memcpy(Bytes.data() + Offset, &V, sizeof V);
}

// Layers count from 1, neurons and links from 0. Each input neuron has one link of its own, and
// every later neuron has one link per neuron of the layer below, in that layer's order.
TEST(NeuralNetStructure, BuildersLinkEveryLayerToTheOneBelow) {
  foundation::RandomGenerator random(7);
  TNeuroNet net(3, nullptr, random);
  ASSERT_TRUE(net.Build3Layer(10, 32, 1).ok());
  EXPECT_EQ(net.TopologyText(), "10->32->1");
  EXPECT_EQ(net.LinkCount(), 353);  // 1 + 32 x 10 + 1 x 32
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(net.NeuronLinksInUse(1, i), 1);
  for (int32_t h = 0; h < 32; ++h) {
    ASSERT_EQ(net.NeuronLinksInUse(2, h), 10);
    for (int32_t k = 0; k < 10; ++k) {
      const NeuralNetLink link = net.Link(2, h, k);
      EXPECT_EQ(link.Active, 1);
      EXPECT_EQ(link.SourceLayer, 1);
      EXPECT_EQ(link.SourceIndex, k);
      EXPECT_EQ(link.LastStep, 0);
      // A weight of exactly 0 is ruled out too, so a link that was never given a start value would
      // be noticed.
      EXPECT_TRUE(link.Weight != 0 && std::abs(link.Weight) <= 0.1);
    }
  }
  EXPECT_EQ(net.NeuronLinksInUse(3, 0), 32);
  EXPECT_EQ(net.LayerLinksInUse(2), 320);
  // The bound for the linear weights shrinks with the number of inputs: for ten it is 0.005.
  for (int32_t i = 0; i < 10; ++i) EXPECT_LE(std::abs(net.LinearWeight(i, 0)), 0.05 / 10);

  // The same object is built again with another number of layers, so nothing of the 10-32-1 net
  // may remain in the counts. The total is 1 + 12 + 6 + 2 = 21.
  ASSERT_TRUE(net.Build4Layer(4, 3, 2, 1).ok());
  EXPECT_EQ(net.LayerCount(), 4);
  EXPECT_EQ(net.TopologyText(), "4->3->2->1");
  EXPECT_EQ(net.LinkCount(), 1 + 3 * 4 + 2 * 3 + 1 * 2);
  EXPECT_EQ(net.Link(3, 1, 2).SourceLayer, 2);

  // A link into a full neuron is refused; one between input neurons sets the input's weight.
  EXPECT_FALSE(net.AddLink(1, 0, 0.5, 0, 2));
  EXPECT_TRUE(net.AddLink(1, 2, 0.25, 2, 1));
  EXPECT_EQ(net.Link(1, 2, 0).Weight, 0.25);
  // The used count still goes up from 1 to 2, although the weight went into the input's link 0.
  EXPECT_EQ(net.NeuronLinksInUse(1, 2), 2);

  // The topology text keeps 30 characters.
  net.SetLayerCount(5);
  // Five sizes of five digits and four arrows make 25 + 8 = 33 characters, so the last size loses
  // three digits. The text is for display and cannot be relied on to recover the sizes.
  const int32_t sizes[] = {50000, 50000, 50000, 50000, 50000};
  const int32_t none[] = {0, 0, 0, 0, 0};
  ASSERT_TRUE(net.CreateLayers(sizes, none).ok());
  EXPECT_EQ(net.TopologyText(), "50000->50000->50000->50000->50");
}

// The saved bytes serve as a snapshot of header, structure and weights. A build that drew new
// weights or resized a layer before refusing would change them.
TEST(NeuralNetStructure, BuildOfTooManyNeuronsIsRefusedAndKeepsTheNet) {
  foundation::RandomGenerator random(1);
  TNeuroNet net(3, nullptr, random);
  ASSERT_TRUE(net.Build3Layer(3, 2, 1).ok());
  TTrainingRegime regime;
  const std::string before = net.SaveToBytes(regime);
  // The cases cover an input layer and a hidden layer of 52,001 neurons and a hidden layer of
  // none. All act on the same net, so each must leave it intact for the next.
  for (auto build : std::initializer_list<std::function<foundation::Outcome()>>{
           [&] { return net.Build3Layer(52001, 2, 1); },
           [&] { return net.Build4Layer(3, 52001, 2, 1); },
           [&] { return net.Build3Layer(3, 0, 1); }}) {
    const foundation::Outcome o = build();
    EXPECT_FALSE(o.ok());
    EXPECT_FALSE(o.message().empty());
    EXPECT_EQ(net.SaveToBytes(regime), before);
  }
}

TEST(NeuralNetHeaderRules, ChoicesStrategyIntervalsAndOrbDriver) {
  neuralnet::NeuralNetHeader h;
  struct Choice {
    uint8_t net, linear;
    int choice;
  };
  // Both models on gives 0, the net alone 1, the linear model alone 2. Both off also gives 0, so
  // the choice does not tell that state from both on.
  for (const Choice c : {Choice{1, 1, 0}, Choice{1, 0, 1}, Choice{0, 1, 2}, Choice{0, 0, 0}}) {
    h.TrainNet = c.net;
    h.TrainLinear = c.linear;
    EXPECT_EQ(neuralnet::ModelChoice(h), c.choice);
  }
  neuralnet::SetModelChoice(h, 2);
  EXPECT_EQ(h.TrainNet, 0);
  EXPECT_EQ(h.TrainLinear, 1);
  // 7 lies outside the choices 0 to 2, and the linear model is still on after it.
  neuralnet::SetModelChoice(h, 7);
  EXPECT_EQ(h.TrainLinear, 1);

  // Members 0, 2 and 3 have names, joined by semicolons; 9 has none and adds nothing, not even a
  // separator.
  EXPECT_EQ(neuralnet::StrategyText(foundation::ObjectSet{0, 2, 3, 9}), "Short;Long Term;All");

  // With an optimum of 100 and no minimum set here, the limit falls between 65 and 66.
  h.OptInterval = 100;
  EXPECT_TRUE(neuralnet::IsTooShortForNet(h, 65));
  EXPECT_FALSE(neuralnet::IsTooShortForNet(h, 66));
  // A minimum that is set takes precedence over the limit drawn from OptInterval: 31 is now
  // enough, where 65 was too short before.
  h.MinInterval = 30;
  EXPECT_FALSE(neuralnet::IsTooShortForNet(h, 31));

  struct Driver {
    uint8_t driver, net, linear;
    bool byLinear;
  };
  // With driver 0 the linear model drives only when the net is off. With driver 1 it drives
  // whenever it is on, even beside the net. With driver 2 it does not drive even when it is the
  // only model on.
  for (const Driver d : {Driver{0, 1, 1, false}, Driver{0, 0, 1, true}, Driver{1, 1, 1, true},
                         Driver{1, 1, 0, false}, Driver{2, 0, 1, false}}) {
    h.OrbDriver = d.driver;
    h.TrainNet = d.net;
    h.TrainLinear = d.linear;
    EXPECT_EQ(neuralnet::OrbsByLinearModel(h), d.byLinear) << int(d.driver) << int(d.net);
  }
}

// A 10-32-1 net with a regime of its own, as the layout test reads it.
class NetFile : public testing::Test {
 protected:
  // These regime values are the ones the layout test expects at 3068, 3069, 3089 and 3097. A
  // failed build here is fatal, so the test body does not run on an empty net.
  void SetUp() override {
    ASSERT_TRUE(net.Build3Layer(10, 32, 1).ok());
    regime.RegimeKind = 3;
    regime.RegimeBars = 777;
    regime.Smoothing = 12.5;
    regime.ErrorKind = 1;
  }
  // Must stay declared before the net, which takes it in its constructor, since members are
  // initialised in order of declaration. The fixed seed gives each test the same weights.
  foundation::RandomGenerator random{11};
  TNeuroNet net{3, nullptr, random};
  TTrainingRegime regime;
};

// Pins the format by absolute offsets. A round trip would still pass if writer and reader moved a
// field together, but files saved earlier would then no longer load.
TEST_F(NetFile, BytesLieAtTheirOffsets) {
  const std::string bytes = net.SaveToBytes(regime);
  // The length byte of the text that follows, which has 7 characters. With 143 zeros after them
  // the version block takes 1 + 7 + 143 = 151 bytes.
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(bytes.substr(1, 7), "NN v7.0");
  EXPECT_EQ(bytes.substr(8, 143), std::string(143, '\0'));
  // The header from 151: layer count, hidden sizes, activations, switches, link count, inputs,
  // topology.
  EXPECT_EQ(At<int32_t>(bytes, 151), 3);
  EXPECT_EQ(At<int32_t>(bytes, 155), 32);
  // The second hidden size reads 16 although this net has one hidden layer, so the sizes must be
  // read together with the layer count.
  EXPECT_EQ(At<int32_t>(bytes, 159), 16);
  // The length 4 is needed because the literal begins with a zero byte, at which a plain string
  // constructor would stop.
  EXPECT_EQ(bytes.substr(163, 4), std::string("\0\1\0\0", 4));
  EXPECT_EQ(At<int32_t>(bytes, 151 + 19), 353);
  EXPECT_EQ(At<int32_t>(bytes, 151 + 279), 10);
  EXPECT_EQ(bytes[151 + 283], 9);
  EXPECT_EQ(bytes.substr(151 + 284, 9), "10->32->1");
  EXPECT_EQ(At<int32_t>(bytes, 151 + 2043), 1000);
  EXPECT_EQ(At<double>(bytes, 151 + 2047), 1e10);
  // This block runs to the header's end, as 2343 + 501 = 2844.
  EXPECT_EQ(bytes.substr(151 + 2343, 501), std::string(501, '\0'));
  // 151 + 2,844 = 2,995: the model-info block, then the regime.
  EXPECT_EQ(bytes.substr(2995, 73), std::string(73, '\0'));
  // The regime starts at 2995 + 73 = 3068 and takes 33 bytes without padding, so the four-byte
  // number after its kind lies at the odd offset 3069.
  EXPECT_EQ(bytes[3068], 3);
  EXPECT_EQ(At<int32_t>(bytes, 3069), 777);
  EXPECT_EQ(At<double>(bytes, 3073), 5.0);
  EXPECT_EQ(At<double>(bytes, 3081), 2.2);
  EXPECT_EQ(At<double>(bytes, 3089), 12.5);
  EXPECT_EQ(At<int32_t>(bytes, 3097), 1);
  EXPECT_EQ(At<int32_t>(bytes, 3101), 3);
  EXPECT_EQ(At<int32_t>(bytes, 3105), 10);
  // Each table has five places of four bytes whatever the number of layers, and the unused places
  // hold zero. That keeps the first neuron at 3109 + 3 x 20 = 3169.
  const int32_t sizes[] = {10, 32, 1, 0, 0}, caps[] = {1, 10, 32, 0, 0}, used[] = {10, 320, 32, 0, 0};
  for (int l = 0; l < 5; ++l) {
    EXPECT_EQ(At<int32_t>(bytes, 3109 + 4 * l), sizes[l]);
    EXPECT_EQ(At<int32_t>(bytes, 3129 + 4 * l), caps[l]);
    EXPECT_EQ(At<int32_t>(bytes, 3149 + 4 * l), used[l]);
  }
  // The neurons from 3,169: used links, capacity, output, net input, flag, then the links.
  EXPECT_EQ(At<int32_t>(bytes, 3169), 1);
  EXPECT_EQ(At<int32_t>(bytes, 3173), 1);
  // A neuron's own fields take 4 + 4 + 8 + 8 + 1 = 25 bytes, so its first link begins at 3169 + 25
  // = 3194.
  EXPECT_EQ(At<double>(bytes, 3194), net.Link(1, 0, 0).Weight);
  // A link takes 21 bytes: weight 8, last step 8, active flag 1, source layer 2 and source index
  // 2. The ten inputs with one link each take 460 bytes, which puts the first hidden neuron at
  // 3629.
  const size_t hidden0 = 3169 + 10 * (25 + 21);
  EXPECT_EQ(At<int32_t>(bytes, hidden0), 10);
  EXPECT_EQ(At<int32_t>(bytes, hidden0 + 4), 10);
  const size_t link3 = hidden0 + 25 + 3 * 21;
  EXPECT_EQ(At<double>(bytes, link3), net.Link(2, 0, 3).Weight);
  EXPECT_EQ(bytes[link3 + 16], 1);
  EXPECT_EQ(At<uint16_t>(bytes, link3 + 17), 1);
  EXPECT_EQ(At<uint16_t>(bytes, link3 + 19), 3);
  // Skips the 32 hidden neurons of 235 bytes and the output neuron of 697, which gives 11846. Ten
  // linear weights of 8 bytes end the file at 11926, and their steps are not stored.
  const size_t linear = hidden0 + 32 * (25 + 10 * 21) + (25 + 32 * 21);
  ASSERT_EQ(bytes.size(), linear + 10 * 8);
  EXPECT_EQ(At<double>(bytes, linear + 8 * 4), net.LinearWeight(4, 0));
}

TEST_F(NetFile, SaveAndLoadReproduceEveryValue) {
  net.Header.Author = "Аналитик";  // written in Windows-1251
  net.Header.Memo = "line one\rline two";
  net.Header.Strategy = foundation::ObjectSet{1, 3};
  net.Header.OptInterval = 250;
  net.Header.PriceFile = "spx.csv";
  net.Header.TrainingEndT = 1.0375;
  // Gives the neurons and links distinct values, mostly other than zero, so that a field skipped
  // or read from its neighbour cannot pass unnoticed.
  for (int l = 1; l <= 3; ++l)
    for (int32_t n = 0; n < net.Size(l); ++n) {
      net.SetOutput(l, n, 0.1 * n + l);
      net.SetNetInput(l, n, -0.2 * n);
      net.SetFlag(l, n, static_cast<uint8_t>(n % 3));
      for (int32_t k = 0; k < net.NeuronLinksInUse(l, n); ++k) {
        NeuralNetLink link = net.Link(l, n, k);
        link.LastStep = 0.001 * (k + 1);
        net.SetLink(l, n, k, link);
      }
    }
  // Set only to show that it is lost: the linear steps are not in the file and are 0 after
  // loading.
  for (int32_t i = 0; i < 10; ++i) net.SetLinearStep(i, 0, 0.5);
  const std::string path = testing_support::TestHome() + "QV_Neural_Net/net.nn3";
  ASSERT_TRUE(net.SaveToFile(path, regime).ok());

  foundation::RandomGenerator other(99);
  TNeuroNet back(3, nullptr, other);
  // The receiving net has another shape and another seed, so equal sizes and weights afterwards
  // can only come from the file.
  ASSERT_TRUE(back.Build3Layer(2, 2, 2).ok());
  TTrainingRegime read;
  ASSERT_TRUE(back.LoadFromFile(path, read).ok());
  EXPECT_EQ(back.Header, net.Header);
  EXPECT_EQ(back.Header.Author, "Аналитик");
  EXPECT_EQ(read.RegimeKind, 3);
  EXPECT_EQ(read.RegimeBars, 777);
  EXPECT_EQ(read.Smoothing, 12.5);
  EXPECT_EQ(read.ErrorKind, 1);
  EXPECT_EQ(back.LayerCount(), 3);
  // Goes through all five places, so the unused layers 4 and 5 must agree as well.
  for (int l = 1; l <= 5; ++l) {
    ASSERT_EQ(back.Size(l), net.Size(l));
    EXPECT_EQ(back.Capacity(l), net.Capacity(l));
    EXPECT_EQ(back.LayerLinksInUse(l), net.LayerLinksInUse(l));
  }
  for (int l = 1; l <= 3; ++l)
    for (int32_t n = 0; n < net.Size(l); ++n) {
      EXPECT_EQ(back.Output(l, n), net.Output(l, n));
      EXPECT_EQ(back.NetInput(l, n), net.NetInput(l, n));
      EXPECT_EQ(back.Flag(l, n), net.Flag(l, n));
      ASSERT_EQ(back.NeuronLinksInUse(l, n), net.NeuronLinksInUse(l, n));
      // Runs to the capacity, not the used count, because the file stores every link a neuron has
      // room for.
      for (int32_t k = 0; k < net.Capacity(l); ++k) EXPECT_EQ(back.Link(l, n, k), net.Link(l, n, k));
    }
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(back.LinearWeight(i, 0), net.LinearWeight(i, 0));
    EXPECT_EQ(back.LinearStep(i, 0), 0);
  }
  EXPECT_EQ(back.Inputs(), nullptr);
}

TEST_F(NetFile, OlderVersionsLoadWithTheirShorterRegime) {
  const std::string v7 = net.SaveToBytes(regime);
  struct Version {
    const char* text;
    size_t regimeBytes;
    double smoothing;
  };
  // Version 7 stores 33 regime bytes. Version 6 lacks the four of the error kind, leaving 29, and
  // version 5 also lacks the eight of the smoothing, leaving 21.
  for (const Version v : {Version{"NN v6.0", 29, 12.5}, Version{"NN v5.0", 21, 6.0}}) {
    std::string old = v7;
    old.replace(1, 7, v.text);
    // Cuts the missing fields from the regime's end: 4 bytes at 3097 for version 6, 12 bytes at
    // 3089 for version 5. All that follows moves forward by as much.
    old.erase(3068 + v.regimeBytes, 33 - v.regimeBytes);
    TNeuroNet back(3, nullptr, random);
    TTrainingRegime read;
    // Neither version may leave the 99: version 6 reads 12.5 from the file, and version 5 sets 6,
    // as it stores none.
    read.Smoothing = 99;
    read.ErrorKind = 4;  // the older versions do not store it: it stays
    ASSERT_TRUE(back.LoadFromBytes(old, read).ok()) << v.text;
    EXPECT_EQ(read.RegimeBars, 777);
    EXPECT_EQ(read.Smoothing, v.smoothing) << v.text;
    EXPECT_EQ(read.ErrorKind, 4);
    // A link and a linear weight from far behind the regime show that the reader moved on by the
    // version's own length.
    EXPECT_EQ(back.Link(2, 5, 7), net.Link(2, 5, 7));
    EXPECT_EQ(back.LinearWeight(9, 0), net.LinearWeight(9, 0));
  }
}

// Each entry damages its own copy of one good file, so a refusal has a single cause. The offsets
// are those pinned by the layout test and must change with them.
TEST_F(NetFile, UnsoundFilesAreRefusedAndChangeNothing) {
  const std::string good = net.SaveToBytes(regime);
  const size_t hidden0 = 3169 + 10 * (25 + 21);
  const size_t link3 = hidden0 + 25 + 3 * 21;
  const size_t linear = hidden0 + 32 * (25 + 10 * 21) + (25 + 32 * 21);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"version NN v8.0", [](std::string& b) { b.replace(1, 7, "NN v8.0"); }},
      {"a length byte beyond the version block", [](std::string& b) { b[0] = static_cast<char>(200); }},
      {"two layers", [](std::string& b) { Put<int32_t>(b, 3101, 2); }},
      {"six layers", [](std::string& b) { Put<int32_t>(b, 3101, 6); }},
      {"an input count other than the first layer's", [](std::string& b) { Put<int32_t>(b, 3105, 11); }},
      {"a layer of 52,001 neurons", [](std::string& b) { Put<int32_t>(b, 3109 + 4, 52001); }},
      {"a neuron of another capacity", [](std::string& b) { Put<int32_t>(b, hidden0 + 4, 9); }},
      {"more used links than room", [](std::string& b) { Put<int32_t>(b, hidden0, 11); }},
      {"a link from the layer above", [](std::string& b) { Put<uint16_t>(b, hidden0 + 25 + 17, 2); }},
      {"a link from a neuron beyond the layer", [](std::string& b) { Put<uint16_t>(b, hidden0 + 25 + 19, 10); }},
      {"a cut file", [](std::string& b) { b.resize(b.size() - 1); }},
      {"a byte too many", [](std::string& b) { b.push_back('\0'); }},
      {"only the header", [](std::string& b) { b.resize(3000); }},
      {"nothing", [](std::string& b) { b.clear(); }},
      // A net of such numbers forecasts none at every bar.
      {"a weight that is no number", [&](std::string& b) { Put<double>(b, link3, nan); }},
      {"an input's own weight that is infinite", [&](std::string& b) { Put<double>(b, 3169 + 25, -inf); }},
      {"a last step that is no number", [&](std::string& b) { Put<double>(b, link3 + 8, nan); }},
      {"a linear weight that is infinite", [&](std::string& b) { Put<double>(b, linear + 8 * 9, inf); }},
      {"a multiframe smoothing that is no number", [&](std::string& b) { Put<double>(b, 3089, nan); }},
  };
  foundation::RandomGenerator other(5);
  // A net of another shape than the file's, so that a load that took over the sizes or some
  // weights before finding the damage would alter its saved bytes.
  TNeuroNet target(3, nullptr, other);
  ASSERT_TRUE(target.Build3Layer(3, 2, 1).ok());
  TTrainingRegime kept;
  kept.RegimeBars = 42;
  const std::string before = target.SaveToBytes(kept);
  for (const Damage& d : damages) {
    std::string bytes = good;
    d.apply(bytes);
    TTrainingRegime read;
    // Stands for the caller's regime: most damages lie behind it in the file, so it must not be
    // filled until the whole file has passed.
    read.RegimeBars = 42;
    const foundation::Outcome o = target.LoadFromBytes(bytes, read);
    EXPECT_EQ(o.code(), neuralnet::NetFileInvalid) << d.what;
    EXPECT_EQ(o.message(), "Invalid NN Format !\r\nWe recommend to train this neural net once again.");
    EXPECT_EQ(read.RegimeBars, 42) << d.what;
    EXPECT_EQ(target.SaveToBytes(kept), before) << d.what;
  }
  // An inactive link is not read by any pass, wherever it points.
  std::string inactive = good;
  // Clears the active flag of the first hidden neuron's first link and points it at input 4000 of
  // 10. The same kind of index is refused above while the link is active. This load succeeds and
  // replaces the target net, so it has to come after the loop.
  inactive[hidden0 + 25 + 16] = 0;
  Put<uint16_t>(inactive, hidden0 + 25 + 19, 4000);
  EXPECT_TRUE(target.LoadFromBytes(inactive, kept).ok());
}

}  // namespace
