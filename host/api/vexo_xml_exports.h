#pragma once
// The exports of the XML engine, named after the module ("vexo_xml"): the
// module host library exports them, and the root's XML module calls the
// create function for every owner that asks for an engine.

class CHalcorRoot;
class CVexoXML;

extern "C" {
// Stores the address of the engine's version text where `text` points.
bool __vexo_xml_version(const char** text);
// Stores a new engine for `root` where `out` points (null when memory runs
// out) and answers true. The caller ends the engine with CVexoXML::Release.
bool __vexo_xml_create(CHalcorRoot* root, CVexoXML** out);
}

using VexoXmlVersionFn = bool (*)(const char**);
using VexoXmlCreateFn = bool (*)(CHalcorRoot*, CVexoXML**);
