// The change journal's replay over any file content. The first byte picks
// the form: even, the rest is the file as it is; odd, the rest is a list of
// texts separated by zero bytes, each written as one Base64 line, so that
// mutations reach the XML of the lines and of their operands. Every line is
// either handed over or counted as skipped (only a text that ends as the
// writer ends its lines can be handed over), every hole of zeros counted; a
// trim cuts the zeros off the end, after which a second replay gives the
// same answer. A text the journal's own line reader takes is read by the
// XML engine as the same change.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/codecs/base64.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_host.h"
#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/log_config.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "host/testing/test_root.h"
#include "md/__dat_act_segment.h"
#include "md/accounting_db_def.h"
#include "metadata/codecs/journal_fixed_line.h"
#include "metadata/codecs/vexo_action_segment.h"

namespace {

using zel_fuzz::Check;

CHalcorRoot* g_root = nullptr;
std::string g_path;

// The file content the input stands for.
std::string FileText(const uint8_t* data, size_t size) {
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) return rest;
  std::string file;
  for (size_t start = 0; start <= rest.size();) {
    size_t end = rest.find('\0', start);
    if (end == std::string::npos) end = rest.size();
    file += CBase64().Base64EncodeToString(rest.data() + start, end - start) + "\r\n";
    start = end + 1;
  }
  return file;
}

// The lines and holes a replay meets: each LF ends a line (empty ones too);
// a run of zeros that text follows is a hole and ends the line it cuts
// into; a last line without LF counts when it is not empty; the zeros at
// the end are no hole.
void CountLines(const std::string& file, int* lines, int* holes) {
  *lines = 0;
  *holes = 0;
  const size_t text_end = file.find_last_not_of('\0') + 1;  // 0 for zeros only
  bool in_line = false;
  for (size_t i = 0; i < text_end; ++i) {
    if (file[i] == '\0') {
      if (i == 0 || file[i - 1] != '\0') {  // zeros at the start are a hole too
        ++*holes;
        *lines += in_line;
        in_line = false;
      }
    } else if (file[i] == '\n') {
      ++*lines;
      in_line = false;
    } else {
      in_line = true;
    }
  }
  *lines += in_line;
}

bool CountChange(int /*ins_code*/, const MdClassDef* type, void* record, void* context) {
  Check(type != nullptr && record != nullptr, "a replayed change has a type and a record");
  ++*static_cast<int*>(context);
  return false;  // the answer is not looked at
}

// Replays the journal; the number of changes handed over goes to *changes.
bool Replay(int* changes, int* skipped, int* holes) {
  CVexoActionSegment journal(g_root, g_path.c_str());
  *changes = 0;
  const bool read = journal.Replay(CountChange, changes);
  *skipped = journal.SkippedLines();
  *holes = journal.SkippedHoles();
  return read;
}

CVexoXML* g_engine = nullptr;
CVexoXML* g_operands = nullptr;

std::string Saved(const MdClassDef* type, const void* record) {
  int length = 0;
  char* text = g_engine->SaveToBuffer(type, record, kVexoXmlAttributeForm, &length);
  if (text == nullptr) return "";
  std::string copy(text, static_cast<size_t>(length));
  g_engine->FreeBuffer(text);
  return copy;
}

// "<code> <record's XML>" of the change the engine reads from `line`, or "".
std::string ByEngine(std::string line) {
  if (line.empty() || !g_engine->LoadBuffer(line.data(), static_cast<int>(line.size()))) return "";
  const VexoXmlResult* loaded = g_engine->GetResult();
  if (loaded->class_def != MdClassOf<DatActionIns>() || loaded->object == nullptr) return "";
  auto* action = static_cast<DatActionIns*>(loaded->object);
  std::string operand = action->operand;
  const int code = action->ins_code;
  if (operand.empty() || !g_operands->LoadBuffer(operand.data(), static_cast<int>(operand.size()))) return "";
  const VexoXmlResult* change = g_operands->GetResult();
  if (change->object == nullptr) return "";
  return std::to_string(code) + " " + Saved(change->class_def, change->object);
}

// Every text of an odd input that the line reader takes, the engine reads
// as the same change.
void CheckFixedLines(const uint8_t* data, size_t size) {
  if (data[0] % 2 == 0) return;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  CJournalFixedLineReader reader(g_root->GetMetaDataManager());
  for (size_t start = 0; start <= rest.size();) {
    size_t end = rest.find('\0', start);
    if (end == std::string::npos) end = rest.size();
    const std::string line = rest.substr(start, end - start);
    start = end + 1;
    int code = 0;
    const MdClassDef* type = nullptr;
    void* record = nullptr;
    if (!reader.Read(line, &code, &type, &record)) continue;
    Check(std::to_string(code) + " " + Saved(type, record) == ByEngine(line),
          "a line the line reader takes is the change the engine reads");
  }
}

bool WriteFile(const std::string& text) {
  const int fd = open(g_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

}  // namespace

// The texts of an odd input that end as the writer ends its lines: only
// their lines may be handed over.
int TextsEndingAsWritten(const uint8_t* data, size_t size) {
  if (data[0] % 2 == 0) return -1;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  int count = 0;
  for (size_t start = 0; start <= rest.size();) {
    size_t end = rest.find('\0', start);
    if (end == std::string::npos) end = rest.size();
    const std::string_view text(rest.data() + start, end - start);
    count += text.ends_with("/>\r\n") || text.ends_with("</DatActionIns>\r\n");
    start = end + 1;
  }
  return count;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "Asia/Shanghai", 1);
  g_root = zel_test::TestRoot();
  Check(g_root != nullptr, "the root starts");
  zel_fuzz::SilenceErrorLog(g_root);
  CMetaDataManager* manager = g_root->GetMetaDataManager();
  manager->RegisterPackage(&md_package_accounting_db_def);
  manager->RegisterPackage(&md_package_dat_act_segment);
  CHalcorModule* xml = g_root->GetXmlModule();
  Check(xml != nullptr, "the root has its XML module");
  g_engine = static_cast<CVexoXML*>(xml->Create(reinterpret_cast<intptr_t>("fuzz_journal_replay")));
  g_operands = static_cast<CVexoXML*>(xml->Create(reinterpret_cast<intptr_t>("fuzz_journal_replay")));
  Check(g_engine != nullptr && g_operands != nullptr, "the XML engines start");
  const char* folder = std::getenv("TMPDIR");
  g_path = std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") + "/zel_fuzz_journal_" +
           std::to_string(getpid()) + ".act";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  CheckFixedLines(data, size);
  const std::string file = FileText(data, size);
  Check(WriteFile(file), "the journal file is written");
  int changes = 0;
  int skipped = 0;
  int holes = 0;
  Check(Replay(&changes, &skipped, &holes) == !file.empty(), "a journal replays when it is not empty");
  int lines = 0;
  int holes_in_file = 0;
  CountLines(file, &lines, &holes_in_file);
  Check(changes + skipped == lines, "every line is handed over or counted as skipped");
  Check(holes == holes_in_file, "every hole is counted once");
  const int ending_as_written = TextsEndingAsWritten(data, size);
  Check(ending_as_written < 0 || changes <= ending_as_written,
        "no line is handed over that does not end as the writer ends its lines");

  Check(CVexoActionSegment(g_root, g_path.c_str()).TrimFile() == !file.empty(), "a journal trims when not empty");
  int changes_after = 0;
  int skipped_after = 0;
  int holes_after = 0;
  const bool has_text = file.find_first_not_of('\0') != std::string::npos;
  Check(Replay(&changes_after, &skipped_after, &holes_after) == has_text, "a trimmed journal replays when not empty");
  Check(changes_after == changes && skipped_after == skipped && holes_after == holes,
        "a trim changes nothing a replay sees");
  unlink(g_path.c_str());
  return 0;
}
