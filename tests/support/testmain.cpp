#include "testmain.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char testVariable[] = "PM_TEST_NAME";

std::map<std::string, pmtest::Main> &tests()
{
    static std::map<std::string, pmtest::Main> all;
    return all;
}

std::string testName(const char *sourceFile)
{
    std::string name = sourceFile;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

bool pmtest::addTest(const char *sourceFile, Main run)
{
    return tests().emplace(testName(sourceFile), run).second;
}

int main(int argc, char **argv)
{
    // The first argument names the test, and QtTest reads the rest. A process started by a test
    // (a child in another locale, a stub program, a peer's product) finds it in the environment.
    std::vector<char *> arguments(argv, argv + argc);
    std::string name;
    if (argc > 1 && tests().count(argv[1])) {
        name = argv[1];
        arguments.erase(arguments.begin() + 1);
    } else if (const char *inherited = std::getenv(testVariable)) {
        name = inherited;
    }
    const auto test = tests().find(name);
    if (test == tests().end()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest arguments]\ntests:", argv[0]);
        for (const auto &entry : tests())
            std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    setenv(testVariable, name.c_str(), 1);
    arguments.push_back(nullptr);
    return test->second(int(arguments.size()) - 1, arguments.data());
}
