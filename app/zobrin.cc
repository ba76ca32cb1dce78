// Entry point of the program; the real start-up comes with the program's own code.
#include <cstdio>

int main() {
  std::fputs("not built yet\n", stderr);
  return 2;
}
