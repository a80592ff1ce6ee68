#include <cstdio>

int main() {
    std::fprintf(stderr, "openworld: no scenes in the build list\n");
    return 2;
}
