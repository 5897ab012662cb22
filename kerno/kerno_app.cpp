#include "kerno/kerno_app.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "host/api/halcor_exports.h"
#include "host/api/halcor_root.h"
#include "host/api/log_vexo.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/api/vexo_xml_exports.h"
#include "kerno/client_process.h"
#include "kerno/kerno_log.h"
#include "kerno/script_confinement.h"
#include "kerno/split_command_line.h"
#include "kerno/update_script_runner.h"
#include "md/accounting_cfg.h"
#include "platform/disk_calls.h"
#include "platform/disk_path.h"
#include "platform/exe_path.h"

namespace kerno {
namespace {

// Logs the command line and its tokens; answers the last token that holds
// ".xml", or empty.
std::string FindScriptPath(const char* command_line, CLogVexo* log) {
  log->Printf("cmd line is: %s", command_line != nullptr ? command_line : "null");
  std::vector<std::string> tokens;
  // A failed split keeps the tokens read before it, and they count.
  if (command_line != nullptr) SplitCommandLine(command_line, tokens);
  std::string script;
  for (size_t i = 0; i < tokens.size(); ++i) {
    log->Printf("cmd-%d: %s", static_cast<int>(i), tokens[i].c_str());
    if (tokens[i].find(".xml") != std::string::npos) script = tokens[i];
  }
  return script;
}

// The script record the engine holds, or null when the file does not load
// or its root is not an update script.
const Vec_UpdateIns* LoadScript(CVexoXML* engine, const std::string& path) {
  if (!engine->LoadFile(path.c_str())) return nullptr;
  const VexoXmlResult* result = engine->GetResult();
  if (result->class_def != MdClassOf<Vec_UpdateIns>()) return nullptr;
  return static_cast<const Vec_UpdateIns*>(result->object);
}

bool RunScript(const Vec_UpdateIns& script, const std::string& path, CVexoXML* engine, CLogVexo* log) {
  UpdateScriptRunner runner;
  const bool done = runner.Init(log, engine) && runner.Run(script);
  runner.Destroy();
  log->Printf(done ? "run update script success %s" : "run update script failed %s", path.c_str());
  return done;
}

// Carries out a loaded script; answers whether every file was written.
bool Update(const Vec_UpdateIns& script, const std::string& path, CVexoXML* engine, CLogVexo* log) {
  const bool in_folder = chdir(platform::ToDiskPath(script.work_dir).c_str()) == 0;
  if (!in_folder) log->Printf("fail to set current work directory");
  // Waited for also without the folder, so that a restarted client never
  // meets the one that is still closing.
  WaitForClient(script, log);
  return in_folder && RunScript(script, path, engine, log);
}

int RunWith(CVexoXML* engine, CLogVexo* log, const char* command_line) {
  log->NewLine();
  const std::string named = FindScriptPath(command_line, log);
  if (named.empty()) {
    log->Printf("no valid update scirpt file");
    return -1;
  }
  // Made absolute now: the work folder becomes current before the script is deleted.
  std::string path = CFileSysUtil().GetFullPath(named);
  if (path.empty()) path = named;
  // A path that names no file leaves nothing to run or keep.
  if (!CFileSysUtil::FileExists(path)) {
    log->Printf("update script not found: %s", path.c_str());
    return 0;
  }
  const Vec_UpdateIns* script = LoadScript(engine, path);
  if (script == nullptr) {
    log->Printf("invalid update script, kept: %s", path.c_str());
    return 0;
  }
  // Kerno replaces files of its own folder only, and starts or ends only
  // programs of it, whatever folder the script names.
  const std::string why = WhyScriptLeavesFolder(*script, platform::ExecutableDir());
  if (!why.empty()) {
    log->Printf("refuse update script, kept: %s (%s)", path.c_str(), why.c_str());
    return 0;
  }
  if (Update(*script, path, engine, log)) {
    if (platform::RemovePath(path.c_str()) != 0) log->Printf("fail to delete update script: %s", path.c_str());
  } else {
    log->Printf("update script kept for the next try: %s", path.c_str());
  }
  if ((script->act_to_parent & ACT_RESTART_PARENT) != 0) RestartClient(*script, log);
  return 0;
}

}  // namespace

int KernoMain(const char* command_line) {
  // Without its configuration the root ends the process, before any log line.
  CHalcorRoot* root = nullptr;
  if (!__halcor_create(&root) || root == nullptr) return 1;
  root->GetMetaDataManager()->RegisterPackage(&md_package_accounting_cfg);
  CVexoXML* engine = nullptr;
  __vexo_xml_create(root, &engine);
  // The log factory owns the log and closes it when the process ends.
  CLogVexo* log = CreateKernoLog(root);
  if (engine == nullptr || log == nullptr) {
    if (engine != nullptr) engine->Release();
    return 1;
  }
  const int code = RunWith(engine, log, command_line);
  engine->Release();
  return code;
}

}  // namespace kerno
