// measure: runs one command and prints its wall time and peak memory.
//
//   measure [-i <stdin file>] [-o <stdout file>] [-e NAME=VALUE]... -- <command> [<argument>...]
//
// Prints one line "<seconds> <peak resident KiB> <CPU seconds> <minor page faults> <exit
// code>" to standard output; the exit code is 128 + the signal number when the command was
// killed. The time runs from
// just before the fork to the end of the wait, the memory is the child's ru_maxrss. Each
// -e sets one environment variable of the command.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int Usage() {
  std::fprintf(stderr, "usage: measure [-i file] [-o file] [-e NAME=VALUE]... -- command...\n");
  return 2;
}

// Points descriptor `target` at `path`; ends the child on failure.
void Redirect(const char* path, int flags, int target) {
  const int fd = open(path, flags | O_CLOEXEC, 0666);
  if (fd < 0 || dup2(fd, target) < 0) {
    std::fprintf(stderr, "measure: %s: %s\n", path, std::strerror(errno));
    _exit(127);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* input = nullptr;
  const char* output = nullptr;
  std::vector<char*> environment;
  int i = 1;
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (i + 1 >= argc) return Usage();
    if (std::strcmp(argv[i], "-i") == 0) {
      input = argv[++i];
    } else if (std::strcmp(argv[i], "-o") == 0) {
      output = argv[++i];
    } else if (std::strcmp(argv[i], "-e") == 0 && std::strchr(argv[i + 1], '=') != nullptr) {
      environment.push_back(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (i + 1 >= argc) return Usage();
  std::vector<char*> command(argv + i + 1, argv + argc);
  command.push_back(nullptr);

  const double start = Now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("measure: fork");
    return 2;
  }
  if (child == 0) {
    if (input != nullptr) Redirect(input, O_RDONLY, STDIN_FILENO);
    if (output != nullptr) Redirect(output, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    for (char* setting : environment) ::putenv(setting);
    execvp(command[0], command.data());
    std::fprintf(stderr, "measure: %s: %s\n", command[0], std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("measure: wait4");
      return 2;
    }
  }
  const double seconds = Now() - start;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  std::printf("%.6f %ld %.6f %ld %d\n", seconds, static_cast<long>(usage.ru_maxrss), cpu,
              static_cast<long>(usage.ru_minflt), code);
  return 0;
}
