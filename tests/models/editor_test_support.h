#pragma once
// The records the events editor and its pages are built from in the window tests.

#include "chartdata/option_arrays.h"
#include "models/windows/editor_page_kit.h"

namespace models_test {

// Default option arrays, the default event of every page, and a page context over them with no
// dialogs (the objects of chart 1 on the natal side). The context refers to the options, so the
// set is neither copied nor moved.
struct EditorRecords {
  EditorRecords();
  EditorRecords(const EditorRecords&) = delete;
  EditorRecords& operator=(const EditorRecords&) = delete;

  chartdata::OptionRecordSet options;
  models::EditorEventBuffers buffers;
  models::EditorPageContext context;
};

}  // namespace models_test
