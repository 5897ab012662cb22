#pragma once
// How the rule page runs the rule editor (dialog 27): it makes it through
// the dialog factory by id and runs it through this interface, which the
// editor implements.

struct BRAutomation;

class IRuleEditor {
 public:
  virtual ~IRuleEditor() = default;
  // Runs the editor modally without a parent over a copy of `rule` (null:
  // a new rule); answers IDOK or IDCANCEL.
  virtual int RunForRule(const BRAutomation* rule) = 0;
};

// Makes dialog 27 and runs it for `rule`; answers its result, or IDCANCEL
// when no editor is registered under that id.
int RunRuleEditor(const BRAutomation* rule);
