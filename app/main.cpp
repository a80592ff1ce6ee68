/*
 * Passes the arguments after the program name to Runner::Main and returns its result.
 */
#include <string>
#include <vector>

#include "app/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::Runner::Main(args);
}
