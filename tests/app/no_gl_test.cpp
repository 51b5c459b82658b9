// The program on a machine where no GL context can be made at all: one line, exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_world.h"

namespace {

using altar::testing::TempFolder;

TEST(NoGl, TheProgramSaysSoInOneLineAndExitsWithTwo) {
    TempFolder tmp;
    const auto out = tmp.path() / "output.txt";
    // The GL dispatch library finds no driver: EGL has no display to give.
    const std::string command = std::string("__EGL_VENDOR_LIBRARY_FILENAMES='") +
                                (tmp.path() / "none.json").string() + "' '" + ALTARCRAFT_BINARY +
                                "' --headless --content '" + PROGRAM_FIXTURES +
                                "/content' --frames 2 --data-dir '" +
                                (tmp.path() / "data").string() + "' > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::string output = text.str();
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    const std::string line = "[error] Renderer: no OpenGL ES 3.0 context can be made (";
    ASSERT_EQ(output.rfind(line, 0), 0u) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "more than one line: " << output;
}

}  // namespace
