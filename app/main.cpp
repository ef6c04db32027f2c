#include <cstdio>

int main() {
  std::puts("fareway");
  return 0;
}
