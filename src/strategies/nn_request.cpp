/*
 * Splits a neural-net request between two message integers and a side channel, and joins them
 * again on the receiving side. Packing stores the narrowed values in the request first and builds
 * both parts from those. The channel must stay unchanged until the message is unpacked, as another
 * packing into it replaces the side values.
 */
#include "strategies/nn_request.h"

#include "foundation/text_toolbox.h"

namespace strategies {

void PackNNRequest(NNRequest& Request, int ShowNN, int ShowLinear, int RegimeKind, int32_t Bars,
                   int AstroBox, double Smoothing, int HiddenUnits, const std::string& ModelName,
                   NNRequestChannel& Channel, NNRequestMessage& Message) {
  Request.ShowNN = static_cast<int16_t>(ShowNN);
  Request.ShowLinear = static_cast<int16_t>(ShowLinear);
  Request.RequestRegimeKind = static_cast<int16_t>(RegimeKind);
  Request.RequestBars = Bars;
  Request.AstroBox = static_cast<int16_t>(AstroBox);
  Request.RequestSmoothing = Smoothing;
  Request.RequestHidden = static_cast<int16_t>(HiddenUnits);
  Request.RequestModelName = foundation::CutToChars(ModelName);
  Channel.Smoothing = Request.RequestSmoothing;
  Channel.Hidden = Request.RequestHidden;
  Channel.ModelName = Request.RequestModelName;
  Channel.Bars = Request.RequestBars;
  // Masking stops a negative field, sign-extended by the cast, from spilling into the high word.
  // All three flags at 1 give 257 + 65536 = 65793.
  const uint32_t low = (static_cast<uint32_t>(Request.ShowLinear) * 256 +
                        (static_cast<uint32_t>(Request.ShowNN) & 255)) & 0xFFFF;
  const uint32_t high = static_cast<uint32_t>(Request.AstroBox) & 0xFFFF;
  Message.WParam = static_cast<int32_t>(low | (high << 16));
  const uint32_t kind = static_cast<uint32_t>(Request.RequestRegimeKind) & 0xFFFF;
  // Only a remainder fits here: 70000 bars become 4464. Unpacking therefore takes the count from
  // the channel.
  const uint32_t bars = static_cast<uint32_t>(Request.RequestBars) & 0xFFFF;
  Message.LParam = static_cast<intptr_t>(kind | (bars << 16));
}

void UnpackNNRequest(NNRequest& Request, const NNRequestMessage& Message,
                     const NNRequestChannel& Channel) {
  // Unsigned, so the shifts bring in zeros and not copies of the sign bit.
  const uint32_t w = static_cast<uint32_t>(Message.WParam);
  const uint32_t l = static_cast<uint32_t>(Message.LParam);
  Request.ShowNN = static_cast<int16_t>(w & 255);
  Request.ShowLinear = static_cast<int16_t>((w >> 8) & 255);
  Request.AstroBox = static_cast<int16_t>(w >> 16);
  Request.RequestRegimeKind = static_cast<int16_t>(l & 0xFFFF);
  Request.RequestBars = Channel.Bars;
  Request.RequestSmoothing = Channel.Smoothing;
  Request.RequestHidden = Channel.Hidden;
  Request.RequestModelName = Channel.ModelName;
}

}  // namespace strategies
