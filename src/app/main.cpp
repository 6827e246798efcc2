#include <cstdio>

int main(int, char**) {
  std::puts("durudo: not yet wired");
  return 0;
}
