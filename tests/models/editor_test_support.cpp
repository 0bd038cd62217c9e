/*
 * Fills the event buffers and page context from the option arrays, which as first member already
 * exist.
 */
#include "editor_test_support.h"

#include "foundation/chart_accessors.h"

namespace models_test {

EditorRecords::EditorRecords()
    : buffers(models::DefaultEditorEventBuffers(options.glyphs)),
      context{options.glyphs, options.aspects, foundation::ObjectsWithValues(options.charts[0]),
              {}, {}, {}, {}, nullptr} {}

}  // namespace models_test
