#pragma once
// The codes of the messages the program's windows send and broadcast to each other (WParam 16
// bits, LParam a number or the sender), in one table so that no two meanings share a code. The
// broadcast itself is foundation/windows/broadcast.h. A new message gets its code here and a
// row in AllMessageCodes.

#include <array>

namespace foundation {

inline constexpr int MsgFoundEventsChanged = 0x53D;
inline constexpr int MsgDynamicWeightsChanged = 0x53E;
inline constexpr int MsgEventModelEdited = 0x53F;
inline constexpr int MsgEventSearchClosed = 0x541;
inline constexpr int MsgEventSearchChanged = 0x542;
inline constexpr int MsgEventSearchRescaled = 0x543;
inline constexpr int MsgChartChanged = 0x545;        // WParam 0, or LearningIntervalMoved
inline constexpr int MsgIndexesChanged = 0x546;
inline constexpr int MsgPointerMoved = 0x547;
inline constexpr int MsgPriceDataReplaced = 0x548;   // always with BroadcastToFormsWait
inline constexpr int MsgStrategyChanged = 0x552;
inline constexpr int MsgZigzagDialog = 0x553;        // to the main window
inline constexpr int MsgKnowledgeChanged = 0x554;
inline constexpr int MsgStrategyRepaint = 0x558;
inline constexpr int MsgShowBreakInspector = 0x559;  // to the main window
inline constexpr int MsgAutoBreakClose = 0x55A;    // LParam the owner of the inspector
inline constexpr int MsgAutoBreakRefresh = 0x55B;  // WParam 10: the inspectors show RecalcAfter
inline constexpr int MsgAutoBreakClear = 0x55C;
inline constexpr int MsgAutoBreakProfit = 0x55D;   // LParam the owner that reports
inline constexpr int MsgPredictorCommand = 0x55E;    // WParam one of the PredictorCommand values
inline constexpr int MsgRecalculateVazidAdezod = 0x560;  // to the main window
// The model clipboard holds a model for the events view (broadcast by the windows that put
// one there); the main window takes it.
inline constexpr int MsgPasteModelToVazidAdezod = 0x562;
inline constexpr int MsgBradleyModelChanged = 0x565;  // WParam one of the BradleyRefresh values
inline constexpr int MsgCompositeSpectrum = 0x566;  // to the composite window: WParam 0 compute, 1, 2 a click
inline constexpr int MsgProfileChanged = 0x567;
inline constexpr int MsgEditModel = 0x569;           // to the main window
inline constexpr int MsgResultsPanelToggled = 0x56A;
inline constexpr int MsgShowMainPanels = 0x56C;      // to the main window
inline constexpr int MsgPriceDataAdded = 0x56D;
// The index frames' own codes, broadcast with LParam = the window that owns the frame.
inline constexpr int MsgSpectrumIndexChanged = 0x577;
inline constexpr int MsgMesaIndexChanged = 0x578;
inline constexpr int MsgChaosIndexChanged = 0x581;
// The Bradley windows show or hide the weight sliders of their terms by the terms' active flags.
inline constexpr int MsgBradleyTermVisibility = 0x579;
inline constexpr int MsgNNRequest = 0x57A;           // to the main window
inline constexpr int MsgAddIndexPreview = 0x57B;     // to the main window
inline constexpr int MsgOpenHarmonicBox = 0x57C;     // to the main window, WParam 100
inline constexpr int MsgProjectionColor = 0x57E;     // to a neural-net host, LParam the colour
inline constexpr int MsgBuildMetricsFile = 0x57F;    // to the main window, answered synchronously
inline constexpr int MsgTransparencyChanged = 0x580;
inline constexpr int MsgModelClipboardChanged = 0x582;
inline constexpr int MsgCompanionRefresh = 0x650;
inline constexpr int MsgSetProgress = 0x705;         // WParam = percent of either progress window
inline constexpr int MsgBreakPressed = 0x711;
inline constexpr int MsgAdvisorCommand = 0x861;
inline constexpr int MsgPolarChoice = 0x891;
inline constexpr int MsgTimeClicked = 0x92C;
inline constexpr int MsgOptionsRepaint = 0x1400;
inline constexpr int MsgEventHelpPick = 0x1B00;

// Every code above, once.
inline constexpr std::array AllMessageCodes = {
    MsgFoundEventsChanged,  MsgDynamicWeightsChanged,  MsgEventModelEdited,
    MsgEventSearchClosed,   MsgEventSearchChanged,     MsgEventSearchRescaled,
    MsgChartChanged,        MsgIndexesChanged,         MsgPointerMoved,
    MsgPriceDataReplaced,   MsgStrategyChanged,        MsgZigzagDialog,
    MsgKnowledgeChanged,    MsgStrategyRepaint,        MsgShowBreakInspector,
    MsgAutoBreakClose,      MsgAutoBreakRefresh,       MsgAutoBreakClear,
    MsgAutoBreakProfit,     MsgPredictorCommand,       MsgRecalculateVazidAdezod,
    MsgPasteModelToVazidAdezod, MsgBradleyModelChanged,    MsgProfileChanged,
    MsgEditModel,           MsgResultsPanelToggled,    MsgShowMainPanels,
    MsgPriceDataAdded,      MsgMesaIndexChanged,       MsgChaosIndexChanged,
    MsgNNRequest,           MsgAddIndexPreview,        MsgOpenHarmonicBox,
    MsgProjectionColor,
    MsgBuildMetricsFile,    MsgTransparencyChanged,    MsgModelClipboardChanged,
    MsgCompanionRefresh,    MsgSetProgress,            MsgBreakPressed,
    MsgAdvisorCommand,      MsgPolarChoice,            MsgTimeClicked,
    MsgOptionsRepaint,      MsgEventHelpPick,          MsgSpectrumIndexChanged,
    MsgCompositeSpectrum,   MsgBradleyTermVisibility,
};

constexpr bool MessageCodesDistinct() {
  for (size_t i = 0; i < AllMessageCodes.size(); ++i)
    for (size_t j = i + 1; j < AllMessageCodes.size(); ++j)
      if (AllMessageCodes[i] == AllMessageCodes[j]) return false;
  return true;
}
static_assert(MessageCodesDistinct(), "two window messages share a code");

// WParam of MsgPredictorCommand.
enum PredictorCommand : int {
  PredictorStackPanels = 1,     // stack the projection windows' panels down the left edge
  PredictorRepaintCharts = 2,   // repaint the main charts
  PredictorRouteMouse = 3,      // route the main chart's mouse to the line window in LParam
  PredictorReleaseMouse = 5,
  PredictorCursorButtons = 100, // LParam 0 pointer, 1 magnifier
  PredictorCloseAll = 101,      // close every projection window
};
// WParam of MsgBradleyModelChanged: what the Bradley window does with its model.
enum BradleyRefresh : int {
  BradleyResum = 0,          // re-sum the groups from the kept hits and combine (when calculated)
  BradleyUncalculated = 1,   // the events changed: the model needs a new calculation
  BradleyRebuildTerms = 2,   // the groups changed: a new calculation and new term panels
  BradleyTermPanels = 3,     // new term panels
};

// WParam of MsgChartChanged and MsgPredictorCommand when the end of the learning interval moved.
inline constexpr int LearningIntervalMoved = 1001;

}  // namespace foundation
