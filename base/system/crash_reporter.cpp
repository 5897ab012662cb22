/*
 * Turns a fatal signal into a text report and then lets the process die of that signal. Install
 * prepares what the handler depends on before any fault: the program name, the unwinder, the
 * alternate stack and the previous actions. On a crash OnCrash runs the callback, builds the file
 * name and has WriteReport send its text through one Line object straight to the descriptor. Names
 * and lines are built in fixed buffers, because the fault may have struck while a heap or stream
 * lock was held. Lines are flushed as they are finished, so those already written survive a
 * further fault.
 */
#include "base/system/crash_reporter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>

namespace base {
namespace {

// A signal's position here is also its slot in g_previous, so Install, Uninstall and OnCrash must
// all index by this order.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr int kMaxFrames = 64;

struct sigaction g_previous[kSignalCount];
bool g_installed = false;
std::atomic<CCrashReporter::PreDumpCallback> g_pre_dump{nullptr};
// Set by the first crash and never cleared: a further signal, from another thread or from the
// report code itself, skips the report and is only handed on.
std::atomic<bool> g_crashing{false};
char g_program[256] = "program";
// Static, so it outlives Install. After a stack overflow the ordinary stack has no room left for
// the handler.
alignas(16) char g_alt_stack[64 * 1024];

struct CodeName {
  uint32_t code;
  const char* name;
};

const CodeName kCodeNames[] = {
    {0x80000001, "GUARD_PAGE"},
    {0x80000002, "DATATYPE_MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},
    {0x80000004, "SINGLE_STEP"},
    {0xC0000005, "ACCESS_VIOLATION"},
    {0xC0000006, "IN_PAGE_ERROR"},
    {0xC0000008, "INVALID_HANDLE"},
    {0xC000001D, "ILLEGAL_INSTRUCTION"},
    {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "INVALID_DISPOSITION"},
    {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "FLT_DENORMAL_OPERAND"},
    {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "FLT_INEXACT_RESULT"},
    {0xC0000090, "FLT_INVALID_OPERATION"},
    {0xC0000091, "FLT_OVERFLOW"},
    {0xC0000092, "FLT_STACK_CHECK"},
    {0xC0000093, "FLT_UNDERFLOW"},
    {0xC0000094, "INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "INT_OVERFLOW"},
    {0xC0000096, "PRIV_INSTRUCTION"},
    {0xC00000FD, "STACK_OVERFLOW"},
    {0x40000015, "FATAL_APP_EXIT"},
};

// A fixed buffer of one report line, written with write(2): nothing here
// allocates or locks. Lines longer than the buffer are cut.
class Line {
 public:
  explicit Line(int fd) : fd_(fd) {}
  Line& Text(const char* text) {
    while (text != nullptr && *text != '\0' && length_ < sizeof(buffer_)) buffer_[length_++] = *text++;
    return *this;
  }
  // At least `width` digits, more when the value needs them.
  Line& Hex(uint64_t value, int width) {
    // Digits are collected lowest first and copied out reversed: 0x1A with width 4 collects A, 1,
    // 0, 0 and prints 001A. Sixteen places hold any 64-bit value.
    char digits[16];
    int count = 0;
    do {
      digits[count++] = "0123456789ABCDEF"[value & 0xF];
      value >>= 4;
    } while (value != 0);
    while (count < width && count < 16) digits[count++] = '0';
    while (count > 0 && length_ < sizeof(buffer_)) buffer_[length_++] = digits[--count];
    return *this;
  }
  void Flush() {
    for (size_t done = 0; done < length_;) {
      // write may take only part of the line, so the loop goes on from done; on failure the rest
      // of the line is dropped.
      ssize_t put = write(fd_, buffer_ + done, length_ - done);
      if (put <= 0) break;
      done += static_cast<size_t>(put);
    }
    length_ = 0;
  }

 private:
  int fd_;
  char buffer_[1024];
  size_t length_ = 0;
};

// Appends `value` in decimal with at least `width` digits to `out`.
char* Decimal(char* out, int value, int width) {
  char digits[12];
  int count = 0;
  // The do loop gives zero its one digit, and the padding turns 7 with width 2 into 07. No
  // terminator is written; the caller continues at the returned pointer.
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && count < 12);
  while (count < width) digits[count++] = '0';
  while (count > 0) *out++ = digits[--count];
  return out;
}

// "<program>_YYYY-MM-DD hh.mm.ss" of the current UTC time.
void CrashName(char* out, size_t size) {
  time_t now = time(nullptr);
  struct tm utc = {};
  gmtime_r(&now, &utc);
  // Holds back 32 bytes, enough for the 20-character date suffix and the terminator. A size below
  // 32 would wrap the unsigned subtraction.
  size_t length = strnlen(g_program, size - 32);
  memcpy(out, g_program, length);
  char* at = out + length;
  *at++ = '_';
  at = Decimal(at, utc.tm_year + 1900, 4);
  *at++ = '-';
  at = Decimal(at, utc.tm_mon + 1, 2);
  *at++ = '-';
  at = Decimal(at, utc.tm_mday, 2);
  *at++ = ' ';
  at = Decimal(at, utc.tm_hour, 2);
  *at++ = '.';
  at = Decimal(at, utc.tm_min, 2);
  *at++ = '.';
  at = Decimal(at, utc.tm_sec, 2);
  *at = '\0';
}

// "<section>:<offset> <module>" of an address without a symbol: the loaded
// module image counts as section 1 and the offset is from its load address.
void WriteModulePlace(Line& line, uintptr_t address, const Dl_info& info, bool found) {
  // Without a module the base is 0, so the offset printed is the whole address, under section 00.
  uintptr_t base = found ? reinterpret_cast<uintptr_t>(info.dli_fbase) : 0;
  line.Hex(found ? 1 : 0, 2).Text(":").Hex(address - base, 16).Text(" ").Text(found ? info.dli_fname : "");
}

void WriteRegisters(Line& line, const ucontext_t* context) {
  const greg_t* r = context->uc_mcontext.gregs;
  line.Text("\r\nRegisters:\r\n").Flush();
  struct Named {
    const char* name;
    int index;
  };
  const Named kRegisters[] = {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"RSI", REG_RSI},
                              {"RDI", REG_RDI}, {"R8", REG_R8},   {"R9", REG_R9},   {"R10", REG_R10}, {"R11", REG_R11},
                              {"R12", REG_R12}, {"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15}};
  for (const Named& reg : kRegisters) line.Text(reg.name).Text(":").Hex(r[reg.index], 16).Text("\r\n").Flush();
  // For example, 0x002B000000000033 prints CS 0033, GS 0000 and FS 0000; the top 16 bits are not
  // printed.
  uint64_t segments = static_cast<uint64_t>(r[REG_CSGSFS]);  // cs, gs, fs, pad: 16 bits each
  line.Text("CS:RIP:").Hex(segments & 0xFFFF, 4).Text(":").Hex(r[REG_RIP], 16).Text("\r\n").Flush();
  line.Text("RSP:").Hex(r[REG_RSP], 16).Text("  RBP:").Hex(r[REG_RBP], 16).Text("\r\n").Flush();
  line.Text("FS:").Hex((segments >> 32) & 0xFFFF, 4).Text("  GS:").Hex((segments >> 16) & 0xFFFF, 4).Text("\r\n");
  line.Flush();
  line.Text("Flags:").Hex(static_cast<uint64_t>(r[REG_EFL]) & 0xFFFFFFFF, 8).Text("\r\n").Flush();
}

void WriteFrame(Line& line, uintptr_t pc) {
  Dl_info info = {};
  bool found = dladdr(reinterpret_cast<void*>(pc), &info) != 0;
  line.Hex(pc, 16).Text("  ");
  if (found && info.dli_sname != nullptr) {
    // Width 1 means no padding: an address 0x1A bytes into a symbol ends in +1A.
    line.Text(info.dli_sname).Text("+").Hex(pc - reinterpret_cast<uintptr_t>(info.dli_saddr), 1);
    line.Text("  ").Text(info.dli_fname);
  } else {
    WriteModulePlace(line, pc, info, found);
  }
  line.Text("\r\n").Flush();
}

// The frames from the faulting one outward; the handler's own frames (those
// before the fault address in the walk) are left out when it is found.
void WriteCallStack(Line& line, uintptr_t fault_pc) {
  line.Text("\r\nCall stack:\r\n").Text("Address           Function            Module\r\n").Flush();
  void* frames[kMaxFrames];
  int count = backtrace(frames, kMaxFrames);
  // Stays 0 when the fault address is not among the frames, as with a null context, so the whole
  // walk is printed. The kMaxFrames limit counts the handler's own frames too.
  int first = 0;
  for (int i = 0; i < count; ++i) {
    if (reinterpret_cast<uintptr_t>(frames[i]) == fault_pc) {
      first = i;
      break;
    }
  }
  for (int i = first; i < count; ++i) WriteFrame(line, reinterpret_cast<uintptr_t>(frames[i]));
}

void WriteReport(int fd, int signal, const siginfo_t* info, const ucontext_t* context) {
  Line line(fd);
  uint32_t code = CCrashReporter::ExceptionCode(signal, info != nullptr ? info->si_code : 0);
  line.Text("//=====================================================\r\n").Flush();
  line.Text("Exception code: ").Hex(code, 8).Text(" ").Text(CCrashReporter::ExceptionName(code)).Text("\r\n").Flush();
  uintptr_t pc = context != nullptr ? static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RIP]) : 0;
  Dl_info place = {};
  bool found = pc != 0 && dladdr(reinterpret_cast<void*>(pc), &place) != 0;
  line.Text("Fault address:  ").Hex(pc, 16).Text(" ");
  WriteModulePlace(line, pc, place, found);
  line.Text("\r\n").Flush();
  // For these two signals si_addr is the memory address accessed; for SIGFPE and SIGILL it is that
  // of the instruction.
  if (info != nullptr && (signal == SIGSEGV || signal == SIGBUS)) {
    line.Text("Accessed address: ").Hex(reinterpret_cast<uintptr_t>(info->si_addr), 16).Text("\r\n").Flush();
  }
  if (context != nullptr) WriteRegisters(line, context);
  WriteCallStack(line, pc);
  line.Text("\r\n").Flush();
}

int SignalSlot(int signal) {
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == signal) return i;
  }
  return -1;
}

void OnCrash(int signal, siginfo_t* info, void* context) {
  int slot = SignalSlot(signal);
  if (!g_crashing.exchange(true)) {
    CCrashReporter::PreDumpCallback callback = g_pre_dump.load();
    // Runs before the file is opened, so a callback that crashes leaves no report.
    if (callback != nullptr) callback();
    char name[300];
    CrashName(name, sizeof(name));
    char path[320] = "./crash_report/";
    // The prefix takes 15 of the 320 bytes and 5 are kept for the extension and the terminator, so
    // at most 300 characters of the name are added.
    strncat(path, name, sizeof(path) - strlen(path) - 5);
    strcat(path, ".txt");
    // The result is ignored because mkdir also fails when the directory exists; open decides
    // whether a report can be written.
    mkdir("./crash_report", 0755);
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_SYNC, 0644);
    if (fd >= 0) {
      WriteReport(fd, signal, info, static_cast<const ucontext_t*>(context));
      close(fd);
    }
  }
  // Hand the signal on: the kept action (or the default one) takes it as
  // soon as this handler returns.
  if (slot >= 0) sigaction(signal, &g_previous[slot], nullptr);
  // Without SA_NODEFER the signal is blocked while its handler runs, so raise leaves it pending
  // until the return. The action must be replaced first, or the pending signal would enter OnCrash
  // again.
  raise(signal);
}

void ReadProgramName() {
  char path[4096];
  // readlink adds no terminator, so one byte is held back for it. On failure g_program keeps its
  // default.
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return;
  path[length] = '\0';
  const char* name = strrchr(path, '/');
  name = name != nullptr ? name + 1 : path;
  char* end = stpncpy(g_program, name, sizeof(g_program) - 1);
  *end = '\0';
  char* dot = strrchr(g_program, '.');  // the base name drops its extension
  // A leading dot starts no extension: .tool stays whole, while a.b.exe becomes a.b.
  if (dot != nullptr && dot != g_program) *dot = '\0';
}

}  // namespace
}  // namespace base

bool CCrashReporter::Install() {
  // Installing twice would store OnCrash itself in g_previous, and a signal handed on would keep
  // coming back to it.
  if (base::g_installed) return true;
  base::ReadProgramName();
  void* prime[2];
  backtrace(prime, 2);  // loads the unwinder now, not inside the handler
  stack_t stack = {};
  stack.ss_sp = base::g_alt_stack;
  stack.ss_size = sizeof(base::g_alt_stack);
  sigaltstack(&stack, nullptr);
  struct sigaction action = {};
  action.sa_sigaction = &base::OnCrash;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < base::kSignalCount; ++i) {
    if (sigaction(base::kSignals[i], &action, &base::g_previous[i]) != 0) {
      // Undoes a partial installation: a failure at index 2 puts back the actions of SIGSEGV and
      // SIGBUS.
      for (int j = 0; j < i; ++j) sigaction(base::kSignals[j], &base::g_previous[j], nullptr);
      return false;
    }
  }
  base::g_installed = true;
  return true;
}

void CCrashReporter::Uninstall() {
  if (!base::g_installed) return;
  // This also replaces any action that other code set for these signals after Install.
  for (int i = 0; i < base::kSignalCount; ++i) sigaction(base::kSignals[i], &base::g_previous[i], nullptr);
  base::g_installed = false;
}

// The callback runs inside the signal handler, so it should keep to async-signal-safe calls.
void CCrashReporter::SetPreDumpCallback(PreDumpCallback callback) { base::g_pre_dump.store(callback); }

void CCrashReporter::SetReportPath(const char*) {}

uint32_t CCrashReporter::ExceptionCode(int signal, int si_code) {
  switch (signal) {
    case SIGSEGV: return 0xC0000005;
    case SIGBUS: return si_code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL: return si_code == ILL_PRVOPC ? 0xC0000096 : 0xC000001D;
    case SIGABRT: return 0x40000015;
    case SIGFPE:
      switch (si_code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        // Also takes the si_code of 0 that WriteReport passes when it has no siginfo.
        default: return 0xC0000090;
      }
    // No table entry has code 0, so ExceptionName answers UNKNOWN for it.
    default: return 0;
  }
}

const char* CCrashReporter::ExceptionName(uint32_t code) {
  for (const base::CodeName& entry : base::kCodeNames) {
    if (entry.code == code) return entry.name;
  }
  return "UNKNOWN";
}
