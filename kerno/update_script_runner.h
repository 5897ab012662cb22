#pragma once
// Carries out the instructions of one update script in the program folder
// (the current directory when Run begins).
//
// States: empty (constructed, after Destroy) and ready (after a successful
// Init). Run and SaveFile need ready; Destroy returns to empty.
//
// Run checks every instruction before it writes anything: a file whose
// digest does not match, whose path leaves the program folder, a command
// that cannot be carried out, or a resource list that lies outside the
// program folder or does not load stops the run with nothing written. It then removes the temporary files an
// earlier, killed run left beside the targets, and stages every file in a
// temporary file of its own beside its target; a target that is no plain
// file or cannot be replaced, or a write that fails, removes what was
// staged and changes nothing. Only when all are staged are they renamed
// into place, and only then is the resource list written.

#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_cfg.h"

class CLogVexo;
class CVexoXML;

class UpdateScriptRunner {
 public:
  UpdateScriptRunner() = default;
  ~UpdateScriptRunner();
  UpdateScriptRunner(const UpdateScriptRunner&) = delete;
  UpdateScriptRunner& operator=(const UpdateScriptRunner&) = delete;

  // Keeps `log` (not owned; it must outlive the runner) and a clone of
  // `engine` of its own, so that loading the resource list never disturbs
  // the caller's script. False when the clone cannot be made.
  bool Init(CLogVexo* log, CVexoXML* engine);
  // Carries out the script's instructions in list order; true only when
  // every one of them was checked, written and recorded.
  bool Run(const Vec_UpdateIns& script);
  // Carries out one CMD_SAVE_FILE: checks the file, writes it and records it
  // in the resource list. False, logged, on any failure; a file that fails
  // its check is not written.
  bool SaveFile(const UpdateIns& ins);
  // The other commands are not carried out here: they change nothing and
  // answer false.
  bool DeleteFile(const UpdateIns& ins);
  bool BackupFile(const UpdateIns& ins);
  bool MakeDir(const UpdateIns& ins);
  bool RemoveDir(const UpdateIns& ins);
  // Releases the engine clone and forgets the resource list's path.
  void Destroy();

 private:
  // The file an instruction carries, decoded and checked.
  struct CheckedFile {
    std::vector<uint8_t> bytes;
    std::string path;  // absolute, inside the program folder
  };

  struct Staged;

  bool Check(const UpdateIns& ins);
  bool Stage(const UpdateIns& ins, std::vector<Staged>* staged);
  bool RecordResources(const std::vector<ZelResource>& resources);
  bool CheckFile(const UpdateIns& ins, CheckedFile* file);
  bool Execute(const UpdateIns& ins);
  bool CanLoadResourceList();
  bool RecordResource(const ZelResource& resource);

  CLogVexo* log_ = nullptr;
  CVexoXML* engine_ = nullptr;
  std::string resource_list_;  // absolute, inside the program folder
  std::string folder_;
};
