// Test helper: runs a built program in a child process.
#include "support/run_program.h"

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>

#include "support/test_files.h"

namespace survey::testing {

std::filesystem::path ProgramPath(const std::string& program) {
#ifdef SURVEY_BIN_DIR
  return std::filesystem::path(SURVEY_BIN_DIR) / program;
#else
  return std::filesystem::path(program);
#endif
}

#ifndef _WIN32
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd,
                         const std::vector<std::string>& extra_env,
                         std::chrono::milliseconds timeout) {
  ProgramResult result;
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return result;
  const std::string exe = ProgramPath(program).string();
  // The user's settings folder of the run: an empty one of its own, never the home folder.
  TempDir config_home;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    close(out_pipe[0]);
    close(err_pipe[0]);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    if (chdir(cwd.c_str()) != 0) _exit(127);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", config_home.path().c_str(), 1);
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
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (pid < 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    return result;
  }
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_count = 2;
  char buffer[4096];
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (open_count > 0) {
    int wait_ms = -1;
    if (timeout > std::chrono::milliseconds::zero() && !result.timed_out) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left <= std::chrono::milliseconds::zero()) {
        kill(pid, SIGKILL);
        result.timed_out = true;
      } else {
        wait_ms = static_cast<int>(left.count()) + 1;
      }
    }
    const int ready = poll(fds, 2, wait_ms);
    if (ready < 0) break;
    if (ready == 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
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
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
#else
ProgramResult RunProgram(const std::string&, const std::vector<std::string>&,
                         const std::filesystem::path&, const std::vector<std::string>&,
                         std::chrono::milliseconds) {
  return ProgramResult{};
}
#endif

std::filesystem::path CopyProgramTo(const std::string& program,
                                    const std::filesystem::path& folder) {
  const std::filesystem::path from = std::filesystem::path(program).is_absolute()
                                         ? std::filesystem::path(program)
                                         : ProgramPath(program);
  std::filesystem::create_directories(folder);
  const std::filesystem::path to = folder / from.filename();
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  return to;
}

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
  loaded->clear();
  // One file per process: loader.<pid>.
  for (const std::string& name : ListFolder(log.path()))
    loaded->append(ReadBytes(log.path() / name));
  return result;
}

}  // namespace survey::testing
