#pragma once
// The operations of a change journal as the business layer reaches them, in
// their slot order. Owners delete the concrete class.

#include <cstdint>

struct MdClassDef;

// Receives one change of a replayed journal: the operation (0 added, 1
// modified, 2 deleted), the type of the record and the record, which stays
// valid only until the call returns. Its answer is not used.
using ActionReplayCallback = bool (*)(int ins_code, const MdClassDef* type, void* record, void* context);

class CVexoActionSegmentInterface {
 public:
  virtual bool Append(int ins_code, const MdClassDef* type, const void* record) = 0;
  virtual bool Reserved(intptr_t unused) = 0;
  virtual bool Replay(ActionReplayCallback callback, void* context) = 0;
  virtual bool TrimFile() = 0;

 protected:
  ~CVexoActionSegmentInterface() = default;
};
