#pragma once
// The installed family a face name of the program is drawn with. The
// program names its faces as its forms do ("宋体", "Arial"); the font
// configuration maps a name that no installed font carries to one that is.
// Asked once per name, the answer spares the toolkit a search through its
// whole fallback list for every size, weight, style hint and script the
// name is later used in; what is drawn stays the same.

class QFont;
class QString;

namespace ui {

// The family the font configuration draws the GBK face `face` with, for
// Chinese text; `face` itself when the configuration names none.
QString UiFontFamily(const char* face);

// A font of the GBK face `face`, drawn with the family above.
QFont UiFaceFont(const char* face);

}  // namespace ui
