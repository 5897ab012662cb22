#pragma once
// The update program's log "Kerno.log".

class CHalcorRoot;
class CLogVexo;

namespace kerno {

// The log "Kerno" of the root's log factory: one file "Kerno.log", opened at
// the first line in the folder current at that moment, unbuffered, without
// console echo, each line stamped with the full date and time. The factory
// owns it; null when it cannot be made.
CLogVexo* CreateKernoLog(CHalcorRoot* root);

}  // namespace kerno
