/*
 * Converts the configuration between memory and XML with tinyxml2. Load parses the whole document
 * before it touches a member, then reads the flag and one DLFinace element per set. Save builds a
 * new document in memory, prints it to a buffer and hands the bytes to base::ReplaceFileSafely.
 * Kinds are numbers in memory and names in the file, with kDLKindNames used in both directions.
 */
#include "tables/views/dl_builder_cfg.h"

#include <tinyxml2.h>

#include <cstring>

#include "base/files/file_replace.h"

namespace {

// Appends the kind named by `text`; an unknown or missing name is dropped.
void AppendKind(const char* text, std::vector<int32_t>* kinds) {
  if (text == nullptr) return;
  for (const XmlEnumEntry& entry : kDLKindNames) {
    // The match is exact in case and spaces, so "dl_acc" or " DL_ACC" finds nothing.
    if (std::strcmp(entry.name, text) == 0) {
      kinds->push_back(entry.value);
      return;
    }
  }
}

DLFinace ReadFinace(const tinyxml2::XMLElement* element) {
  DLFinace finace;
  XmlGetChildText(element, "data_dir", finace.data_dir, sizeof(finace.data_dir));
  XmlGetChildText(element, "finace_file", finace.finace_file, sizeof(finace.finace_file));
  for (const tinyxml2::XMLElement* link = element->FirstChildElement("data_link"); link != nullptr;
       link = link->NextSiblingElement("data_link")) {
    // GetText gives null for an empty data_link element, which AppendKind drops.
    AppendKind(link->GetText(), &finace.data_link);
  }
  return finace;
}

void WriteFinace(tinyxml2::XMLElement* root, const DLFinace& finace) {
  tinyxml2::XMLElement* element = XmlAddChild(root, "DLFinace");
  XmlAddChildText(element, "data_dir", finace.data_dir);
  XmlAddChildText(element, "finace_file", finace.finace_file);
  // A value without a name adds nothing.
  for (int32_t kind : finace.data_link) XmlAddChildEnum(element, "data_link", kDLKindNames, kDLKindCount, kind);
}

}  // namespace

bool CDLBuilderCfg::Load(const char* path) {
  tinyxml2::XMLDocument document;
  if (path == nullptr || document.LoadFile(path) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = document.RootElement();
  if (root == nullptr) return false;
  // The root's name is not checked: any root holding the elements is read.
  uint8_t show = b_show_window ? 1 : 0;
  // show starts as the current flag, so a file that states none, or a value such as "yes", leaves
  // b_show_window as it was.
  XmlGetChildBool(root, "b_show_window", &show);
  b_show_window = show != 0;
  for (const tinyxml2::XMLElement* element = root->FirstChildElement("DLFinace"); element != nullptr;
       element = element->NextSiblingElement("DLFinace")) {
    entries.push_back(ReadFinace(element));
  }
  return true;
}

bool CDLBuilderCfg::Save(const char* path) const {
  if (path == nullptr) return false;
  tinyxml2::XMLDocument document;
  // tinyxml2 does not transcode, so the texts must already hold bytes of the encoding declared
  // here.
  XmlAddDeclaration(&document, "1.0", "GB2312", "yes");
  tinyxml2::XMLElement* root = XmlAddChild(&document, "dl_builder_cfg");
  XmlAddChildBool(root, "b_show_window", b_show_window);
  for (const DLFinace& finace : entries) WriteFinace(root, finace);
  tinyxml2::XMLPrinter printer;
  document.Print(&printer);
  // The printer's size counts the terminating NUL.
  return base::ReplaceFileSafely(path, printer.CStr(), static_cast<uint64_t>(printer.CStrSize() - 1));
}
