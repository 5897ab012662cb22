#pragma once
// The static definition of a business state machine: one constant record per
// business-object class, with its method, state and transition tables. The
// frame's dump reads only the method table (the name of a running method).

#include <cstdint>

// One method of a definition. Ids run 1, 2, 3 ... in table order, so the
// method with id m is entry m - 1.
struct BizFAMethod {
  int32_t id;
  const char* name;
  int32_t kind;
};

// One state; a state's entry is found by indexing the table with its id.
struct BizFAState {
  int32_t id;
  int32_t flags;
};

// In `state`, every method with an id in first..last leads to `next`.
struct BizFATransition {
  int32_t state;
  int32_t first_method;
  int32_t last_method;
  int32_t next_state;
};

struct BizFADef {
  const char* name;
  int32_t class_id;
  int32_t start_method;
  int32_t end_method;
  const BizFAMethod* methods;
  int32_t method_count;
  const BizFAState* states;
  int32_t state_count;
  const BizFATransition* transitions;
  int32_t transition_count;
};
