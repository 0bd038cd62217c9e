#pragma once
// The neural-net request: what the spectrum, composite and fast-solution windows ask of a new
// neural-net window, sent to the main window as MsgNNRequest. WParam and LParam carry the small
// fields; the smoothing, the hidden units, the model name and the bar count travel beside the
// message in the request channel, which the sender fills just before it sends and the main
// window's handler reads (the program state owns the one channel).

#include <cstdint>
#include <string>

namespace strategies {

struct NNRequest {
  int16_t ShowNN = 0;             // 1: the net is on
  int16_t ShowLinear = 0;         // 1: the linear model is on
  int16_t RequestRegimeKind = 0;  // the training regime kind
  int32_t RequestBars = 0;        // training bars (0: keep the window's value)
  int16_t AstroBox = 0;           // 1: run the window's "Astro Box" after setting up
  double RequestSmoothing = 0;    // multiframe smoothing
  int16_t RequestHidden = 0;      // hidden units
  std::string RequestModelName;   // the window's caption, at most 255 characters

  friend bool operator==(const NNRequest&, const NNRequest&) = default;
};

// The values that travel beside the message.
struct NNRequestChannel {
  double Smoothing = 0;
  int16_t Hidden = 0;
  std::string ModelName;
  int32_t Bars = 0;  // whole: the frames allow up to 10,000,000 bars
};

// WParam: low word ShowLinear x 256 + (ShowNN and 255), high word AstroBox; LParam: low word
// the regime kind, high word the low 16 bits of the bar count.
struct NNRequestMessage {
  int32_t WParam = 0;
  intptr_t LParam = 0;
};

// Fills the request, parks the side values in Channel and packs Message.
void PackNNRequest(NNRequest& Request, int ShowNN, int ShowLinear, int RegimeKind, int32_t Bars,
                   int AstroBox, double Smoothing, int HiddenUnits, const std::string& ModelName,
                   NNRequestChannel& Channel, NNRequestMessage& Message);
// The request of a message, with the side values taken back from Channel.
void UnpackNNRequest(NNRequest& Request, const NNRequestMessage& Message,
                     const NNRequestChannel& Channel);

}  // namespace strategies
