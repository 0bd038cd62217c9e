#pragma once
// Signal texts (profit profiles, transaction lists) shown in a rich-text box.

#include "neuralnet/bss_simulator.h"

class QTextEdit;

namespace neuralnet {

// Box := Text, each line in its colour and weight.
void ShowProfileText(QTextEdit& Box, const ProfileText& Text);
// The lines the box shows, with their colours and weights as written by ShowProfileText.
ProfileText ProfileTextOf(const QTextEdit& Box);

}  // namespace neuralnet
