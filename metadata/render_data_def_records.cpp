// The hand-written constructor and destructors of the page records, defined
// beside their package so that the generated create and destroy always
// reach them. Members are destroyed in reverse order of declaration: a
// page's layers, then its data, then its header (layouts, then styles).

#include "md/render_data_def.h"

// Starts with the five style vectors empty.
StyleZone::StyleZone() = default;

// Destroys the five style vectors with their elements.
StyleZone::~StyleZone() = default;

// Destroys the layouts (each with its tables and rectangles), then the styles.
RenderHeader::~RenderHeader() = default;

// Destroys the text, line (with their points), image and rectangle items.
RenderData::~RenderData() = default;

// Destroys the layers with their elements, then the data and the header.
RenderRoot::~RenderRoot() = default;
