/*
 * Exports the C entry points that hand out the version text and new engines.
 */
#include "host/api/vexo_xml_exports.h"

#include "host/xml/vexo_xml_impl.h"

extern "C" bool __vexo_xml_version(const char** text) {
  if (text != nullptr) *text = "vexo xml 0.00";
  return true;
}

// True does not prove that an engine exists: `*out` is null when memory ran out.
extern "C" bool __vexo_xml_create(CHalcorRoot* root, CVexoXML** out) {
  CVexoXML* engine = CVexoXMLImpl::Create(root);
  if (out != nullptr) {
    *out = engine;
  } else if (engine != nullptr) {
    // Nobody takes the engine, so it is released here.
    engine->Release();
  }
  return true;
}
