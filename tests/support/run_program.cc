// Test helper: runs a built program in a child process.
#include "support/run_program.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "support/test_files.h"

namespace survey::testing {

// Without SURVEY_BIN_DIR the bare name is used as a relative path.
std::filesystem::path ProgramPath(const std::string& program) {
#ifdef SURVEY_BIN_DIR
  return ExecutablePath(std::filesystem::path(SURVEY_BIN_DIR) / program);
#else
  return ExecutablePath(std::filesystem::path(program));
#endif
}

// Only an extension-less name changes ("prog" becomes "prog.exe", while "a.b" stays as it is), and
// only on Windows.
std::filesystem::path ExecutablePath(const std::filesystem::path& program) {
#ifdef _WIN32
  if (!program.has_extension()) {
    std::filesystem::path exe = program;
    exe += ".exe";
    return exe;
  }
#endif
  return program;
}

#ifndef _WIN32
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd,
                         const std::vector<std::string>& extra_env,
                         std::chrono::milliseconds timeout) {
  ProgramResult result;
  int out_pipe[2];
  int err_pipe[2];
  // If a pipe cannot be made, the default result (exit_code -1, no output) is returned.
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return result;
  const std::string exe = ProgramPath(program).string();
  // The user's settings folder of the run: an empty one of its own, never the home folder.
  TempDir config_home;
  // config_home is created before the fork so the child can use its path, and the parent removes
  // it when the function returns.
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    close(out_pipe[0]);
    close(err_pipe[0]);
    // Standard input is /dev/null, so a program that reads input sees end of file at once; if the
    // open fails, the inherited stdin stays.
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    // `exe` is resolved by execv after this chdir, so a relative program path is looked up from
    // `cwd`. Exit code 127 here is the same as for a failed execv.
    if (chdir(cwd.c_str()) != 0) _exit(127);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", config_home.path().c_str(), 1);
    // These entries come after the two defaults, so they can override or remove them. The first
    // '=' splits each entry: "A=b=c" sets A to "b=c", and "DISPLAY" unsets DISPLAY.
    for (const auto& entry : extra_env) {
      const auto eq = entry.find('=');
      if (eq == std::string::npos) {
        unsetenv(entry.c_str());
      } else {
        setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
      }
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // argv[0] is the program path, and the list ends with the nullptr that execv needs.
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  // The parent must close its write ends, or read would never return 0 and the loop below would
  // not end.
  close(out_pipe[1]);
  close(err_pipe[1]);
  // fork failed: the read ends are closed too, and the default result is returned.
  if (pid < 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    return result;
  }
  // Both pipes are polled together so that a child filling one pipe cannot stall while the other
  // is being read. The loop ends only when both have reached end of file.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_count = 2;
  char buffer[4096];
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (open_count > 0) {
    // -1 makes poll wait without limit: with a zero timeout, or once the child has been killed.
    // For example, with 120 ms left poll waits 121 ms, so rounding down cannot wake it just before
    // the deadline.
    int wait_ms = -1;
    if (timeout > std::chrono::milliseconds::zero() && !result.timed_out) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // SIGKILL is sent once, since timed_out then skips this branch; reading goes on until the
      // pipes close.
      if (left <= std::chrono::milliseconds::zero()) {
        kill(pid, SIGKILL);
        result.timed_out = true;
      } else {
        wait_ms = static_cast<int>(left.count()) + 1;
      }
    }
    const int ready = poll(fds, 2, wait_ms);
    // A poll error ends reading, and 0 ready means the wait ran out, so the deadline is checked
    // again.
    if (ready < 0) break;
    if (ready == 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      // End of file or a read error: the descriptor is set to -1, which poll ignores from then on.
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      } else {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal (including the SIGKILL of a timeout) gets -1.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
#else
namespace {

// The first call measures the UTF-16 length and the second fills the string. Empty input returns
// early because a zero-length conversion fails.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
  return out;
}

// One argument as CommandLineToArgvW (and the C runtime) reads it back.
void AppendQuoted(const std::wstring& argument, std::wstring* line) {
  if (!line->empty()) line->push_back(L' ');
  // An empty argument is quoted as "" so that it still counts as an argument.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line->append(argument);
    return;
  }
  line->push_back(L'"');
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote is escaped.
    line->append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line->push_back(c);
  }
  line->append(backslashes * 2, L'\\');  // before the closing quote
  line->push_back(L'"');
}

// Windows variable names ignore case, so "Path" and "PATH" are one key, and a change keeps the
// spelling that was inherited.
struct NoCase {
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    return _wcsicmp(a.c_str(), b.c_str()) < 0;
  }
};

// The caller's environment with `changes` ("NAME=value" sets, "NAME" removes) as a block
// for CreateProcessW, sorted by name as Windows keeps it.
std::wstring EnvironmentBlock(const std::vector<std::string>& changes) {
  std::map<std::wstring, std::wstring, NoCase> variables;
  if (wchar_t* block = GetEnvironmentStringsW(); block != nullptr) {
    // The block is a run of NUL-ended entries closed by an empty one.
    for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
      const std::wstring text(entry);
      const size_t eq = text.find(L'=', 1);  // names like "=C:" begin with '='
      if (eq != std::wstring::npos) variables[text.substr(0, eq)] = text.substr(eq + 1);
    }
    FreeEnvironmentStringsW(block);
  }
  // Changes apply in order, so a later entry for the same name wins.
  for (const std::string& change : changes) {
    const std::wstring text = Wide(change);
    const size_t eq = text.find(L'=');
    if (eq == std::wstring::npos) {
      variables.erase(text);
    } else {
      variables[text.substr(0, eq)] = text.substr(eq + 1);
    }
  }
  std::wstring out;
  for (const auto& [name, value] : variables) {
    out.append(name).append(L"=").append(value).push_back(L'\0');
  }
  // The final extra NUL closes the block.
  out.push_back(L'\0');
  return out;
}

// Appends what `pipe` holds now to `out`, without waiting; false when it held nothing.
bool ReadWaiting(HANDLE pipe, std::string* out) {
  bool got = false;
  char buffer[4096];
  DWORD waiting = 0;
  // PeekNamedPipe tells how much is waiting without blocking, and reads take at most 4096 bytes
  // each. A failed peek, which happens once the writers are gone, also stops the loop.
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
    DWORD n = 0;
    if (!ReadFile(pipe, buffer, waiting < sizeof buffer ? waiting : sizeof buffer, &n, nullptr) ||
        n == 0) {
      break;
    }
    out->append(buffer, n);
    got = true;
  }
  return got;
}

// A Windows program's standard output and error are text streams: their lines end with
// CR LF. The tests compare lines as the Linux programs write them.
std::string LfLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly followed by LF is dropped: "a\r\nb\r" becomes "a\nb\r".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd,
                         const std::vector<std::string>& extra_env,
                         std::chrono::milliseconds timeout) {
  ProgramResult result;
  // The name is tried as a path, then with ".exe" added; a name that is still relative is replaced
  // by ProgramPath.
  std::filesystem::path exe = std::filesystem::path(Wide(program));
  if (!std::filesystem::exists(exe)) exe = ExecutablePath(exe);
  if (!exe.is_absolute()) exe = ProgramPath(program);
  std::wstring line;
  // The program path is also the first word of the command line, which the child reads as argv[0].
  AppendQuoted(exe.wstring(), &line);
  for (const std::string& argument : args) AppendQuoted(Wide(argument), &line);

  // The user's settings folder of the run: an empty one of its own, never the prefix's.
  TempDir config_home;
  // The defaults come first so that the caller's extra_env entries, applied later, can change or
  // remove them.
  std::vector<std::string> changes = {"QT_QPA_PLATFORM=offscreen",
                                      "APPDATA=" + config_home.path().string()};
  changes.insert(changes.end(), extra_env.begin(), extra_env.end());
  std::wstring environment = EnvironmentBlock(changes);

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
  if (!CreatePipe(&out_read, &out_write, &inherit, 0)) return result;
  if (!CreatePipe(&err_read, &err_write, &inherit, 0)) {
    CloseHandle(out_read);
    CloseHandle(out_write);
    return result;
  }
  // Only the write ends and NUL are passed to the child; the parent keeps the read ends to itself.
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  // If NUL cannot be opened, INVALID_HANDLE_VALUE is passed as standard input and is not closed
  // afterwards.
  HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                          OPEN_EXISTING, 0, nullptr);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out_write;
  startup.hStdError = err_write;
  PROCESS_INFORMATION process = {};
  const std::wstring folder = cwd.wstring();
  // Under load wine now and then fails a start with ERROR_INTERNAL_ERROR before the program
  // runs at all (nothing of it has happened yet): such a start is tried again.
  BOOL started = FALSE;
  // Up to three starts, 200 ms apart, and only after ERROR_INTERNAL_ERROR; any other failure stops
  // at once.
  for (int attempt = 0; attempt < 3; ++attempt) {
    started = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE,
                             CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                             folder.c_str(), &startup, &process);
    if (started || GetLastError() != ERROR_INTERNAL_ERROR) break;
    Sleep(200);
  }
  // Closed whether or not the start worked, so the pipes hold only the child's (and its
  // children's) write ends.
  CloseHandle(out_write);
  CloseHandle(err_write);
  if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
  if (!started) {
    CloseHandle(out_read);
    CloseHandle(err_read);
    result.err = "cannot start " + program + ": error " + std::to_string(GetLastError());
    return result;
  }
  // The output is read while the program runs and once more when it has ended. Reads never
  // wait for the pipes to close: a process the program started (wine starts its desktop
  // process from the first window) may hold them open for longer.
  std::string out, err;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    bool got = ReadWaiting(out_read, &out);
    got = ReadWaiting(err_read, &err) || got;
    // The wait is 0 ms right after data arrived, to keep draining, and 10 ms when idle. The loop
    // ends once the process has ended.
    if (WaitForSingleObject(process.hProcess, got ? 0 : 10) == WAIT_OBJECT_0) break;
    if (timeout > std::chrono::milliseconds::zero() &&
        std::chrono::steady_clock::now() >= deadline) {
      // On timeout the process is ended with code 255 and waited for, but exit_code is still set
      // to -1 below.
      TerminateProcess(process.hProcess, 255);
      WaitForSingleObject(process.hProcess, INFINITE);
      result.timed_out = true;
      break;
    }
  }
  // These final reads pick up what the program wrote just before it ended.
  ReadWaiting(out_read, &out);
  ReadWaiting(err_read, &err);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  result.exit_code = result.timed_out ? -1 : static_cast<int>(code);
  CloseHandle(out_read);
  CloseHandle(err_read);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  result.out = LfLines(out);
  result.err = LfLines(err);
  return result;
}
#endif

// An absolute path is used as given, and anything else goes through ProgramPath. The ".exe" retry
// changes the name only on Windows. An existing copy is overwritten, and a failed copy throws
// filesystem_error.
std::filesystem::path CopyProgramTo(const std::string& program,
                                    const std::filesystem::path& folder) {
  std::filesystem::path from = std::filesystem::path(program).is_absolute()
                                   ? std::filesystem::path(program)
                                   : ProgramPath(program);
  if (!std::filesystem::exists(from)) from = ExecutablePath(from);
  std::filesystem::create_directories(folder);
  const std::filesystem::path to = folder / from.filename();
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  return to;
}

// The LD_DEBUG entries are added after extra_env, so they take effect over it. No timeout is
// passed, so the run waits for as long as it takes.
ProgramResult RunProgramTracingLibraries(const std::string& program,
                                         const std::vector<std::string>& args,
                                         const std::filesystem::path& cwd,
                                         const std::vector<std::string>& extra_env,
                                         std::string* loaded) {
  TempDir log;
  std::vector<std::string> env = extra_env;
  env.push_back("LD_DEBUG=libs");
  env.push_back("LD_DEBUG_OUTPUT=" + log.File("loader"));
  ProgramResult result = RunProgram(program, args, cwd, env);
  // The loader files are appended in sorted name order and read before `log` is removed on return.
  // Where none were written, `loaded` stays empty.
  loaded->clear();
  // One file per process: loader.<pid>.
  for (const std::string& name : ListFolder(log.path()))
    loaded->append(ReadBytes(log.path() / name));
  return result;
}

}  // namespace survey::testing
